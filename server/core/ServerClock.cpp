/*
 * Takes the time from a replaceable source and converts between milliseconds since 1970 and
 * 14-digit local stamps. A stamp has whole seconds only, so a trip through stamp and parseStamp
 * drops the milliseconds.
 */
#include "server/core/ServerClock.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>

namespace server {

ServerClock::ServerClock()
    : source_([] {
          return std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
              .count();
      }) {}

ServerClock ServerClock::fromFile(const std::string& path) {
    // Handler threads read the clock side by side; the last good instant is shared between them.
    auto last = std::make_shared<std::atomic<std::int64_t>>(ServerClock().nowMs());
    // The path is copied and the last instant shared, so the source outlives this call and its
    // copies agree on that instant.
    return ServerClock([path, last] {
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::int64_t ms = 0;
        const char* end = text.data() + text.size();
        const char* begin = text.data();
        while (begin < end && (*begin == ' ' || *begin == '\n')) {
            ++begin;
        }
        const auto [ptr, ec] = std::from_chars(begin, end, ms);
        // Text after the number is ignored, so a trailing newline does no harm. An empty file,
        // zero or a negative number leaves the stored instant alone.
        if (ec == std::errc() && ptr != begin && ms > 0) {
            last->store(ms);
        }
        return last->load();
    });
}

std::string ServerClock::stamp(std::int64_t ms) {
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return buffer;
}

std::optional<std::int64_t> ServerClock::parseStamp(const std::string& text) {
    // With exactly 14 digits established, stoi below cannot throw or meet a sign or a blank.
    if (text.size() != 14) {
        return std::nullopt;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    auto part = [&](std::size_t at, std::size_t len) { return std::stoi(text.substr(at, len)); };
    std::tm local{};
    // tm counts years from 1900 and months from 0: "20240315..." gives 124, 2 and 15.
    local.tm_year = part(0, 4) - 1900;
    local.tm_mon = part(4, 2) - 1;
    local.tm_mday = part(6, 2);
    local.tm_hour = part(8, 2);
    local.tm_min = part(10, 2);
    local.tm_sec = part(12, 2);
    // -1 lets mktime work out whether summer time applies; 0 would read a summer stamp as standard
    // time.
    local.tm_isdst = -1;
    if (local.tm_mon < 0 || local.tm_mon > 11 || local.tm_mday < 1 || local.tm_mday > 31 || local.tm_hour > 23 ||
        local.tm_min > 59 || local.tm_sec > 60 || local.tm_year < 0) {
        return std::nullopt;
    }
    std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(seconds) * 1000;
}

} // namespace server
