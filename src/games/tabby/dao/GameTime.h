#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tabby {

// Time as the model's rules see it: instants are milliseconds since the epoch, read from the
// game clock, and the text forms the server and the requests use. Rules that depend on time
// also take the instant as an argument, so tests and the server can pass their own.
class GameTime {
public:
    using Source = std::function<std::int64_t()>;

    // The game clock's current time to the millisecond.
    static std::int64_t nowMs();
    // Replaces where nowMs() reads from (an empty function restores the game clock).
    static Source setSource(Source source);

    // "yyyyMMddHHmmss" in the device's time zone; unset when the text is shorter than 14
    // characters or holds no valid date.
    static std::optional<std::int64_t> parseStamp14(const std::string& text);
    // The 14-digit form of an instant, in the device's time zone.
    static std::string formatStamp14(std::int64_t ms);
    // "yyyy-MM-dd HH:mm:ss", the form sent as request fields; "" for an unset time.
    static std::string formatFields(const std::optional<std::int64_t>& ms);
    // The device's own date (not the game time) as "yyyy/MM/dd".
    static std::string localDate();
};

} // namespace tabby
