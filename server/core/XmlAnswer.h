#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace server {

// XmlAnswer: builds the XML document of an answer, element by element, with every text escaped.
// The finished document goes out percent-encoded (encoded()), the form every script answers in.
class XmlAnswer {
public:
    explicit XmlAnswer(std::string_view resultCode);

    XmlAnswer& open(std::string_view name);
    XmlAnswer& close(std::string_view name);
    XmlAnswer& leaf(std::string_view name, std::string_view text);
    XmlAnswer& leaf(std::string_view name, std::int64_t value);
    XmlAnswer& leafReal(std::string_view name, double value);
    // An element with one attribute and a text: <video id="...">12</video>.
    XmlAnswer& leafWithAttribute(std::string_view name, std::string_view attribute, std::string_view attributeValue,
                                 std::string_view text);
    XmlAnswer& openWithAttribute(std::string_view name, std::string_view attribute, std::string_view value);

    // The document, closed.
    std::string document() const;
    // The whole answer of a request that succeeded and has nothing more to say (most saves).
    static std::string success();
    // The document, percent-encoded as UTF-8 bytes.
    std::string encoded() const { return percentEncode(document()); }

    static std::string escape(std::string_view text);
    // Every byte outside A-Z a-z 0-9 - _ . ~ becomes %XX, so a "+" is never read as a blank.
    static std::string percentEncode(std::string_view text);

private:
    std::string body_;
};

} // namespace server
