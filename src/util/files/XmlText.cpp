/*
 * Escapes text for XML in one pass, appending to the caller's string or returning a new one. The
 * replaced characters are plain ASCII, so multi-byte UTF-8 sequences pass through whole.
 */
#include "util/files/XmlText.h"

namespace util {

void appendXmlEscaped(std::string& out, std::string_view text, bool quotes) {
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += quotes ? "&quot;" : "\"";
            break;
        case '\'':
            out += quotes ? "&apos;" : "'";
            break;
        default:
            out.push_back(c);
        }
    }
}

std::string xmlEscaped(std::string_view text, bool quotes) {
    std::string out;
    // Reserves for the unescaped length; each escape adds more.
    out.reserve(text.size());
    appendXmlEscaped(out, text, quotes);
    return out;
}

} // namespace util
