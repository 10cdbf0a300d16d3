#pragma once

#include <string>
#include <string_view>

namespace util {

// Writes text as XML character data: "&", "<" and ">" always, and both quotes too when the
// text may end up in an attribute.
void appendXmlEscaped(std::string& out, std::string_view text, bool quotes = false);
std::string xmlEscaped(std::string_view text, bool quotes = false);

} // namespace util
