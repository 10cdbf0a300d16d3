#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text with A-Z made a-z and every other byte as it is: for names that are ASCII by
// definition (locale codes, font families, file extensions), never for text a player reads,
// and the same whatever locale the process runs in.
inline std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

} // namespace platform
