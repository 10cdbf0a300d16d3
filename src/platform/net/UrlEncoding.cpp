/*
 * Turns text into percent-encoded form and back one byte at a time, so a UTF-8 character of
 * several bytes becomes several escapes. Address and form encoding share the escape writer but
 * differ in what they leave alone: '~' stays only in addresses, '*' only in forms, and a space
 * becomes '+' only in forms.
 */
#include "platform/net/UrlEncoding.h"

namespace platform {

namespace {

constexpr char HEX[] = "0123456789ABCDEF";

// Fixed ASCII ranges rather than std::isalnum, so the locale cannot let other bytes through
// unescaped.
bool isAlnum(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

void appendEscaped(std::string& out, unsigned char c) {
    out += '%';
    out += HEX[c >> 4];
    out += HEX[c & 0x0F];
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

void appendFormEncoded(std::string& out, std::string_view text) {
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isAlnum(c) || c == '*' || c == '-' || c == '.' || c == '_') {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            appendEscaped(out, c);
        }
    }
}

} // namespace

std::string urlEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            appendEscaped(out, c);
        }
    }
    return out;
}

std::optional<std::string> urlDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: for "%4" the size is 2, and 0 + 2 >= 2 ends the
        // decoding as a failure.
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const int hi = hexValue(text[i + 1]);
        const int lo = hexValue(text[i + 2]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

std::string formEncode(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // A written pair leaves at least "=" behind, so even a first pair with an empty name and
        // value is followed by "&".
        if (!out.empty()) {
            out += '&';
        }
        appendFormEncoded(out, name);
        out += '=';
        appendFormEncoded(out, value);
    }
    return out;
}

} // namespace platform
