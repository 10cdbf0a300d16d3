/*
 * Scrambles text by XOR with a repeating key and writes the result as Base64, and reverses both
 * steps on the way back. Decoding checks its input twice, first as Base64 and then, once the key
 * is applied, as UTF-8, and reports either failure with the same exception type. The keys are
 * fixed at build time, and a missing key or one of the wrong length stops the build. There is no
 * shared mutable state, so calls do not depend on each other.
 */
#include "util/codec/TulaString.h"

#include <array>
#include <stdexcept>

#ifndef PAWBURY_DATA_KEY
#error "PAWBURY_DATA_KEY must be defined by the build"
#endif
#ifndef PAWBURY_DISPLAY_KEY
#error "PAWBURY_DISPLAY_KEY must be defined by the build"
#endif

namespace util {

namespace {

constexpr std::string_view DATA_KEY = PAWBURY_DATA_KEY;
constexpr std::string_view DISPLAY_KEY = PAWBURY_DISPLAY_KEY;
static_assert(DATA_KEY.size() == 9, "PAWBURY_DATA_KEY must be 9 characters");
static_assert(DISPLAY_KEY.size() == 2, "PAWBURY_DISPLAY_KEY must be 2 characters");

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Builds the inverse of ALPHABET at compile time: 'A' gives 0, '/' gives 63, and every other byte,
// '=' included, gives -1. The loop stops at 64 so that the literal's closing NUL is not taken for
// a symbol.
constexpr std::array<signed char, 256> makeReverse() {
    std::array<signed char, 256> table{};
    for (auto& v : table) {
        v = -1;
    }
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<signed char>(i);
    }
    return table;
}
constexpr std::array<signed char, 256> REVERSE = makeReverse();

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

std::string TulaString::encode(std::string_view text, std::string_view key) {
    return base64Encode(xorWithKey(text, key));
}

std::string TulaString::decode(std::string_view text, std::string_view key) {
    // XOR is its own inverse, so the same helper serves encode and decode; only the order of the
    // two steps is swapped.
    std::string plain = xorWithKey(base64Decode(text), key);
    if (!isValidUtf8(plain)) {
        throw std::invalid_argument("unscrambled bytes are not UTF-8 text");
    }
    return plain;
}

// Catches only std::invalid_argument, the type that both checks in decode throw; anything else,
// such as a failed allocation, still reaches the caller.
std::optional<std::string> TulaString::tryDecode(std::string_view text, std::string_view key) {
    try {
        return decode(text, key);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

std::string_view TulaString::dataKey() {
    return DATA_KEY;
}
std::string_view TulaString::displayKey() {
    return DISPLAY_KEY;
}

std::string TulaString::displayPlayerId(std::string_view guestId) {
    std::string shown = "000";
    // Keeps substr within range: an id of five characters or fewer shows as the scrambled "000"
    // alone, while "abcde42" becomes "00042" before scrambling.
    if (guestId.size() > 5) {
        shown.append(guestId.substr(5));
    }
    return encode(shown, DISPLAY_KEY);
}

// Returns as many bytes as it was given, and applying the same key twice restores them. With a
// 2-character key, bytes 0, 2, 4 use key[0] and bytes 1, 3, 5 use key[1]. An empty key leaves the
// bytes unchanged and must return early, as key[k] would have nothing to read.
std::string TulaString::xorWithKey(std::string_view bytes, std::string_view key) {
    std::string out(bytes);
    if (key.empty()) {
        return out;
    }
    // The key restarts at every multiple of its length, counted from the first byte.
    std::size_t k = 0;
    for (char& c : out) {
        c = static_cast<char>(static_cast<unsigned char>(c) ^ static_cast<unsigned char>(key[k]));
        if (++k == key.size()) {
            k = 0;
        }
    }
    return out;
}

std::string TulaString::base64Encode(std::string_view bytes) {
    std::string out;
    // Exact output size: each started group of three bytes becomes four characters, so 4 bytes
    // give 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        const auto b2 = static_cast<unsigned char>(bytes[i + 2]);
        out.push_back(ALPHABET[b0 >> 2]);
        out.push_back(ALPHABET[((b0 & 0x03) << 4) | (b1 >> 4)]);
        out.push_back(ALPHABET[((b1 & 0x0F) << 2) | (b2 >> 6)]);
        out.push_back(ALPHABET[b2 & 0x3F]);
    }
    // The last one or two bytes are filled up with zero bits and the group with '='. "Hi" (0x48
    // 0x69) gives the values 18, 6 and 36, written as "SGk=".
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        out.push_back(ALPHABET[b0 >> 2]);
        out.push_back(ALPHABET[(b0 & 0x03) << 4]);
        out.append("==");
    } else if (rest == 2) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        out.push_back(ALPHABET[b0 >> 2]);
        out.push_back(ALPHABET[((b0 & 0x03) << 4) | (b1 >> 4)]);
        out.push_back(ALPHABET[(b1 & 0x0F) << 2]);
        out.push_back('=');
    }
    return out;
}

std::string TulaString::base64Decode(std::string_view text) {
    // Upper bound for the bytes written below, trimmed at the end; text without padding can leave
    // two bytes beyond the full groups.
    std::string out(text.size() / 4 * 3 + 3, '\0');
    std::size_t n = 0;
    unsigned int buffer = 0;
    int bits = 0;
    std::size_t symbols = 0;
    int padding = 0;
    for (char c : text) {
        const int v = REVERSE[static_cast<unsigned char>(c)];
        // Once a '=' has been seen, a further symbol falls through to the throw below, so padding
        // can only stand at the end.
        if (v >= 0 && padding == 0) {
            ++symbols;
            buffer = (buffer << 6) | static_cast<unsigned int>(v);
            bits += 6;
            // Each symbol adds 6 bits and a byte leaves as soon as 8 are waiting. For "SGk", the
            // second symbol makes 12 bits, giving 0x48 with 4 left, and the third makes 10, giving
            // 0x69 with 2 left. Older bits shifted out of the buffer have already been written.
            if (bits >= 8) {
                bits -= 8;
                out[n++] = static_cast<char>((buffer >> bits) & 0xFF);
            }
        } else if (c == '=') {
            ++padding;
        } else if (!isSpace(c)) {
            throw std::invalid_argument("not Base64 text");
        }
    }
    // A lone symbol in the last group cannot carry a byte; padding, when present, must complete
    // the group.
    if (symbols % 4 == 1 || padding > 2 || (padding > 0 && (symbols + padding) % 4 != 0)) {
        // Padding is optional: "SGk" and "SGk=" both pass, while "SGk==" fails because it makes
        // five characters.
        throw std::invalid_argument("not Base64 text");
    }
    out.resize(n);
    return out;
}

// Walks one code point at a time: the lead byte tells how many continuation bytes follow and gives
// the top bits. For E2 82 AC, extra is 2 and cp grows from 0x2 to 0x82 to 0x20AC. Empty input
// counts as valid.
bool TulaString::isValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        int extra = 0;
        unsigned int cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            // A continuation byte without a lead, or a byte from 0xF8 up, cannot begin a
            // character.
            return false;
        }
        // The last continuation byte sits at i + extra, so a sequence cut off by the end of the
        // input is refused before it is read.
        if (i + extra >= bytes.size()) {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(bytes[i + k]);
            if ((cc & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not text.
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
            (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            // C0 80, for example, has the right bit pattern but decodes to 0, which fits in one
            // byte, so it is refused.
            return false;
        }
        i += extra + 1;
    }
    return true;
}

} // namespace util
