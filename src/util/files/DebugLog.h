#pragma once

#include <functional>
#include <string_view>

namespace util {

// DebugLog: the game's debug log, one plain text line per failure caught in a handler. Lines go
// to standard error unless a sink is set (tests, the headless control).
class DebugLog {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void write(std::string_view line);
    // Replaces the sink; an empty one restores standard error. Returns the previous sink.
    static Sink setSink(Sink sink);
};

} // namespace util
