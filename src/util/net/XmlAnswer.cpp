#include "util/net/XmlAnswer.h"

#include "platform/net/UrlEncoding.h"
#include "util/codec/TulaString.h"

#include <pugixml.hpp>

namespace util {

std::optional<XmlAnswer> XmlAnswer::read(std::string_view answer, std::string* error) {
    const std::optional<std::string> decoded = platform::urlDecode(answer);
    if (!decoded) {
        if (error) {
            *error = "the answer cannot be percent-decoded";
        }
        return std::nullopt;
    }
    // The XML reader takes any bytes as UTF-8; text the game cannot hold must not get past here
    // into the model, the screens and the state the game reports.
    if (!util::TulaString::isValidUtf8(*decoded)) {
        if (error) {
            *error = "the answer is not UTF-8 once percent-decoded";
        }
        return std::nullopt;
    }
    auto doc = std::make_shared<pugi::xml_document>();
    // parse_default drops white-space-only text; entities and CDATA are read as usual.
    const pugi::xml_parse_result parsed =
        doc->load_buffer(decoded->data(), decoded->size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        if (error) {
            *error = std::string("the answer is not well-formed XML: ") + parsed.description() + " at offset " +
                     std::to_string(parsed.offset);
        }
        return std::nullopt;
    }
    if (!doc->document_element()) {
        if (error) {
            *error = "the answer holds no XML element";
        }
        return std::nullopt;
    }
    XmlAnswer out;
    out.doc_ = std::move(doc);
    return out;
}

std::string XmlAnswer::child(const char* name) const {
    return doc_->document_element().child(name).child_value();
}

pugi::xml_node XmlAnswer::root() const {
    return doc_->document_element();
}

} // namespace util
