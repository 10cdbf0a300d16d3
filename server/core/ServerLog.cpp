/*
 * Puts together a whole line, time first, before emit takes the mutex and hands it to the sink or
 * standard error, so lines from different threads do not mix. The sink runs with the mutex held
 * and must not log through the same ServerLog, or it would deadlock.
 */
#include "server/core/ServerLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace server {

namespace {

// UTC with milliseconds, the form log tools read without being told a zone.
std::string utcNow() {
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<int>(ms % 1000));
    return text;
}

} // namespace

std::string ServerLog::quote(const std::string& value) {
    // An empty value is quoted too, so it shows as "" and not as a key with nothing after it.
    bool bare = !value.empty();
    for (unsigned char c : value) {
        if (c <= ' ' || c == '"' || c == '=' || c == '\\' || c >= 0x7f) {
            bare = false;
            break;
        }
    }
    if (bare) {
        return value;
    }
    std::string out = "\"";
    // Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable inside its quotes. A tab
    // becomes a blank, and a"b is written as "a\"b".
    for (unsigned char c : value) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < ' ' || c == 0x7f) {
            out += ' ';
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

void ServerLog::write(const std::string& message) {
    emit("time=" + utcNow() + " msg=" + quote(message));
}

void ServerLog::fields(const Fields& values) {
    std::string line = "time=" + utcNow();
    for (const auto& [key, value] : values) {
        // Only the value is quoted; a blank or an equals sign in a key would split the pair.
        line += " " + key + "=" + quote(value);
    }
    emit(line);
}

void ServerLog::emit(const std::string& line) {
    std::lock_guard lock(mutex_);
    if (sink_) {
        sink_(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

} // namespace server
