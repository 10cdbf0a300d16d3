/*
 * Builds an answer by appending to one string, beginning with the XML declaration, the root
 * element and the result code. The appending methods return the object so that calls can be
 * chained. Texts and attribute values are escaped, but element and attribute names go in as given,
 * and nothing checks that each open has its close in the right order.
 */
#include "server/core/XmlAnswer.h"

#include "util/files/XmlText.h"

#include <charconv>

namespace server {

XmlAnswer::XmlAnswer(std::string_view resultCode) {
    body_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root>";
    leaf("resultCode", resultCode);
}

XmlAnswer& XmlAnswer::open(std::string_view name) {
    body_ += '<';
    body_ += name;
    body_ += '>';
    return *this;
}

XmlAnswer& XmlAnswer::close(std::string_view name) {
    body_ += "</";
    body_ += name;
    body_ += '>';
    return *this;
}

XmlAnswer& XmlAnswer::leaf(std::string_view name, std::string_view text) {
    open(name);
    body_ += escape(text);
    return close(name);
}

XmlAnswer& XmlAnswer::leaf(std::string_view name, std::int64_t value) {
    // The temporary string lives until the inner call returns, by which time its text has been
    // copied into the body.
    return leaf(name, std::to_string(value));
}

XmlAnswer& XmlAnswer::leafReal(std::string_view name, double value) {
    char buffer[32];
    // to_chars writes the shortest text that reads back as the same double, with a point in every
    // locale: 0.1 gives "0.1". The 32 characters are enough for any double in this form.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return leaf(name, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

XmlAnswer& XmlAnswer::openWithAttribute(std::string_view name, std::string_view attribute, std::string_view value) {
    body_ += '<';
    body_ += name;
    body_ += ' ';
    body_ += attribute;
    body_ += "=\"";
    body_ += escape(value);
    body_ += "\">";
    return *this;
}

XmlAnswer& XmlAnswer::leafWithAttribute(std::string_view name, std::string_view attribute,
                                        std::string_view attributeValue, std::string_view text) {
    openWithAttribute(name, attribute, attributeValue);
    body_ += escape(text);
    return close(name);
}

std::string XmlAnswer::success() {
    return XmlAnswer("success").document();
}

std::string XmlAnswer::document() const {
    // The closing tag goes on a copy, so the document can be read more than once and extended in
    // between.
    return body_ + "</root>";
}

std::string XmlAnswer::escape(std::string_view text) {
    return util::xmlEscaped(text, true);
}

std::string XmlAnswer::percentEncode(std::string_view text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3 / 2);
    // Unsigned bytes keep the shift below from giving a negative index. The two UTF-8 bytes of "é"
    // become "%C3%A9".
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0x0f];
        }
    }
    return out;
}

} // namespace server
