#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace server {

// ServerClock: the server's time, and the 14-digit local-time stamps in which the client
// receives it and in which times are stored. Tests give it a source of their own.
class ServerClock {
public:
    using Source = std::function<std::int64_t()>; // ms since 1970

    ServerClock();
    explicit ServerClock(Source source) : source_(std::move(source)) {}
    // A clock whose now is the number in the file at path, read at every use. A file that cannot
    // be read or holds no number leaves the last instant read (the system clock before the first),
    // so a writer replacing the file never makes time jump back to zero.
    static ServerClock fromFile(const std::string& path);

    std::int64_t nowMs() const { return source_(); }
    std::string nowStamp() const { return stamp(nowMs()); }

    // "yyyyMMddHHmmss" in the server's time zone.
    static std::string stamp(std::int64_t ms);
    // The instant of a stamp; none for a text that is not 14 digits of a real time.
    static std::optional<std::int64_t> parseStamp(const std::string& text);
    // "yyyyMMdd": the day a daily visit counts for.
    static std::string day(std::int64_t ms) { return stamp(ms).substr(0, 8); }

private:
    Source source_;
};

} // namespace server
