/*
 * Turns a POSIX locale string into a short language code. The environment overloads pick the
 * variable that counts and hand its value to fromLocale, which does the parsing. Missing or
 * unusable input ends as "en".
 */
#include "platform/app/SystemLanguage.h"

#include "platform/text/AsciiCase.h"

#include <cctype>
#include <cstdlib>

namespace platform {

namespace {

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

} // namespace

std::string SystemLanguage::fromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    std::string_view rest = locale.substr(0, locale.find_first_of(".@"));
    // With no separator, sep is npos: the language takes the whole string and the territory stays
    // empty.
    const auto sep = rest.find_first_of("_-");
    std::string language = asciiLower(rest.substr(0, sep));
    std::string territory = sep == std::string_view::npos ? std::string() : upper(rest.substr(sep + 1));
    if (language.empty() || language == "c" || language == "posix") {
        return "en";
    }
    // Non-letters are refused, so a malformed name such as "e1" gives "en" and is not passed on.
    for (char c : language) {
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            return "en";
        }
    }
    // Plain "zh" has no region to keep and falls through unchanged.
    if (language == "zh" && !territory.empty()) {
        return language + "-" + territory;
    }
    return language;
}

std::string SystemLanguage::fromEnvironment(const Getenv& getenv) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        if (value != nullptr && *value != '\0') {
            return fromLocale(value);
        }
    }
    return "en";
}

std::string SystemLanguage::fromEnvironment() {
    return fromEnvironment([](const char* name) { return std::getenv(name); });
}

} // namespace platform
