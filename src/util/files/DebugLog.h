#pragma once

#include <functional>
#include <string_view>

namespace util {

// DebugLog: the toolkit's and the model's door to the debug log (one plain text line per failure
// caught in a handler). Lines go to the platform's log unless a sink is set (tests).
class DebugLog {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void write(std::string_view line);
    // Replaces the sink; an empty one restores the platform's log. Returns the previous sink.
    static Sink setSink(Sink sink);
};

} // namespace util
