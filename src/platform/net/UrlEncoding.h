#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Percent-encoding of addresses and HTML form bodies, on UTF-8 bytes.

// Form fields in the order they are sent: name and value, both plain text.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// Percent-encodes every byte except the unreserved ASCII letters, digits and "-._~", so the
// result is safe as a query value or a path segment (a space becomes "%20").
std::string urlEncode(std::string_view text);

// Decodes each "%XX" as one byte; "+" stays "+". Empty when a "%" is not followed by two hex
// digits. The bytes are not checked to be valid UTF-8.
std::optional<std::string> urlDecode(std::string_view text);

// The body of an application/x-www-form-urlencoded request: "name=value" pairs joined by "&",
// in the given order, each side encoded as HTML forms do (a space becomes "+", letters, digits
// and "*-._" stay, every other byte is "%XX").
std::string formEncode(const FormFields& fields);

} // namespace platform
