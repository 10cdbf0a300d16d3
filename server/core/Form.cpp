/*
 * Gives scripts checked access to request fields: each reader fetches a field by name, tests it
 * and returns a typed value or throws a Refusal. The readers build on one another, with find()
 * refusing duplicates, raw() adding presence and length, and the rest adding their format. Nothing
 * is checked when the form is built, so a bad field matters only once a script reads it.
 */
#include "server/core/Form.h"

#include "server/core/Refusal.h"
#include "server/core/ServerClock.h"

#include <charconv>
#include <cmath>

namespace server {

namespace {

// Names the field but never its value, so what the client sent stays out of the message. Being
// noreturn, it lets callers carry on as if the check had passed, without a return of their own.
[[noreturn]] void bad(const std::string& name, const char* why) {
    throw Refusal(Refusal::BAD_REQUEST, "field " + name + ": " + why);
}

} // namespace

bool isValidUtf8(const std::string& text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        std::uint32_t cp;
        // The lead byte tells the length and gives the first bits; each following byte adds six.
        // For C3 A9: 3, then 3 * 64 + 0x29 = 0xE9, a valid two-byte character.
        if ((c & 0xe0) == 0xc0) {
            len = 2;
            cp = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            len = 3;
            cp = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n) {
            return false;
        }
        for (std::size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xc0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (s[i + k] & 0x3f);
        }
        // Refuses characters written longer than needed, such as C0 AF for 0x2F, along with
        // surrogates and values past the end of Unicode.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10ffff ||
            (cp >= 0xd800 && cp <= 0xdfff)) {
            return false;
        }
        i += len;
    }
    return true;
}

Form::Form(std::vector<std::pair<std::string, std::string>> fields) {
    for (auto& [name, value] : fields) {
        fields_.emplace(std::move(name), std::move(value));
    }
}

bool Form::has(const std::string& name) const {
    return fields_.count(name) > 0;
}

// Null means absent. A doubled field throws rather than picking one of its values.
const std::string* Form::find(const std::string& name) const {
    auto [first, last] = fields_.equal_range(name);
    if (first == last) {
        return nullptr;
    }
    if (std::next(first) != last) {
        bad(name, "given more than once");
    }
    return &first->second;
}

std::string Form::raw(const std::string& name, std::size_t maxBytes) const {
    const std::string* value = find(name);
    if (!value) {
        bad(name, "missing");
    }
    if (value->size() > maxBytes) {
        bad(name, "too long");
    }
    return *value;
}

std::string Form::optionalRaw(const std::string& name, std::size_t maxBytes) const {
    // A field sent empty and one not sent look the same to the caller. A field that is present
    // must still pass the checks of raw().
    return has(name) ? raw(name, maxBytes) : std::string();
}

std::string Form::text(const std::string& name, std::size_t maxBytes) const {
    std::string value = raw(name, maxBytes);
    if (!isValidUtf8(value)) {
        bad(name, "not valid UTF-8");
    }
    for (unsigned char c : value) {
        // Tabs and line breaks are refused too. The bytes of multi-byte characters are 0x80 or
        // higher and pass.
        if (c < 0x20 || c == 0x7f) {
            bad(name, "control character");
        }
    }
    return value;
}

std::string Form::optionalText(const std::string& name, std::size_t maxBytes) const {
    return has(name) ? text(name, maxBytes) : std::string();
}

std::int64_t Form::integer(const std::string& name, std::int64_t min, std::int64_t max) const {
    std::string value = raw(name, 24);
    std::int64_t out = 0;
    // from_chars takes no leading blank or plus sign and reports overflow through ec. Comparing
    // end catches leftovers such as the "x" in "12x". The 24 bytes allowed exceed the 20 of the
    // longest 64-bit value.
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
    if (value.empty() || ec != std::errc() || end != value.data() + value.size()) {
        bad(name, "not an integer");
    }
    if (out < min || out > max) {
        bad(name, "out of range");
    }
    return out;
}

double Form::real(const std::string& name, double limit) const {
    std::string value = raw(name, 48);
    double out = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
    // from_chars also reads "inf" and "nan". They must be stopped here, as NaN compares false with
    // everything and would slip past the limit below. Exponents are accepted: "1e3" is 1000.
    if (value.empty() || ec != std::errc() || end != value.data() + value.size() || !std::isfinite(out)) {
        bad(name, "not a number");
    }
    if (std::fabs(out) > limit) {
        bad(name, "out of range");
    }
    return out;
}

bool Form::flag(const std::string& name) const {
    std::string value = raw(name, 8);
    if (value == "1" || value == "true") {
        return true;
    }
    if (value == "0" || value == "false") {
        return false;
    }
    bad(name, "not a flag");
}

std::string Form::time(const std::string& name) const {
    std::string value = raw(name, 32);
    if (value.empty()) {
        return value;
    }
    // yyyy-MM-dd HH:mm:ss
    static const char* shape = "dddd-dd-dd dd:dd:dd";
    if (value.size() != 19) {
        bad(name, "not a time");
    }
    std::string digits;
    for (std::size_t i = 0; i < 19; ++i) {
        char want = shape[i];
        char c = value[i];
        if (want == 'd') {
            if (c < '0' || c > '9') {
                bad(name, "not a time");
            }
            digits += c;
        } else if (c != want) {
            bad(name, "not a time");
        }
    }
    // The shape alone would let a month 13 through, so parseStamp decides on the 14 digits left
    // once the separators are dropped.
    if (!ServerClock::parseStamp(digits)) {
        bad(name, "not a time");
    }
    return digits;
}

std::string Form::optionalTime(const std::string& name) const {
    return has(name) ? time(name) : std::string();
}

} // namespace server
