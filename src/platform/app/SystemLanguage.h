#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// SystemLanguage: the system language code a phone would report ("en", "ja", "zh-CN", ...), read from the
// POSIX locale settings of the desktop.
class SystemLanguage {
public:
    // Looks up an environment variable; null when it is unset.
    using Getenv = std::function<const char*(const char*)>;

    // "zh_CN.UTF-8" gives "zh-CN", "ja_JP.UTF-8" gives "ja", "C", "POSIX" and "" give "en". Chinese keeps its
    // region because the region decides the script; other languages are reported without it, as phones do.
    static std::string fromLocale(std::string_view locale);
    // The locale that decides the messages language: LC_ALL, then LC_MESSAGES, then LANG (the first that is
    // set and not empty).
    static std::string fromEnvironment(const Getenv& getenv);
    static std::string fromEnvironment();
};

} // namespace platform
