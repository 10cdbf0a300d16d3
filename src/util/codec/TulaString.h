#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace util {

// TulaString: the program's scrambling codec. A text's UTF-8 bytes are combined by exclusive-or
// with a repeating key and written as standard Base64; the same key turns it back.
class TulaString {
public:
    // The scrambled form of text: Base64 (with "=" padding, no line breaks) of its bytes XOR key.
    static std::string encode(std::string_view text, std::string_view key);
    // The plain text of a scrambled form. Throws std::invalid_argument when the input is not
    // Base64 or the unscrambled bytes are not UTF-8 (a wrong key or a damaged file).
    static std::string decode(std::string_view text, std::string_view key);
    // decode() that answers none instead of throwing.
    static std::optional<std::string> tryDecode(std::string_view text, std::string_view key);

    // The key of the settings file and of every data table (a build setting, 9 characters).
    static std::string_view dataKey();
    // The key of the displayed player ID (a build setting, 2 characters).
    static std::string_view displayKey();

    // The player ID the title and settings screens show for an account id: the id without its
    // first five characters, behind "000", scrambled with the display key.
    static std::string displayPlayerId(std::string_view guestId);

    // Plain Base64 and exclusive-or, exposed for the table tool and the tests.
    static std::string base64Encode(std::string_view bytes);
    // Ignores ASCII white space; throws std::invalid_argument on any other stray character.
    static std::string base64Decode(std::string_view text);
    static std::string xorWithKey(std::string_view bytes, std::string_view key);
    static bool isValidUtf8(std::string_view bytes);
};

} // namespace util
