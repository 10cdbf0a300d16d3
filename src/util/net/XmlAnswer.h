#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

namespace util {

// XmlAnswer: a server answer read through its envelope: the whole text percent-decoded (a plus
// sign stays a plus sign), then parsed as XML with white-space-only text dropped. The root's
// name is not checked; its children carry the result code and whatever the script adds.
class XmlAnswer {
public:
    // Empty, with the reason in error, when the text cannot be percent-decoded, is not UTF-8 once
    // decoded, or does not parse.
    static std::optional<XmlAnswer> read(std::string_view answer, std::string* error = nullptr);

    // The text of a child of the root; a missing child reads as the empty text.
    std::string child(const char* name) const;
    std::string resultCode() const { return child("resultCode"); }
    std::string descript() const { return child("descript"); }
    std::string link() const { return child("link"); }
    // The root element, for answers that carry sections beside the envelope.
    pugi::xml_node root() const;

private:
    XmlAnswer() = default;
    std::shared_ptr<pugi::xml_document> doc_;
};

} // namespace util
