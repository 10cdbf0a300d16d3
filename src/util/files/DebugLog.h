#pragma once

#include <functional>
#include <string_view>

namespace util {

// DebugLog: the program's one door to the debug log: failures caught inside a handler are
// written here as one plain text line (there are no levels). Lines go to standard error unless
// a sink is set (tests read them there). Thread-safe, since the embedded server logs from its own
// threads.
class DebugLog {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void write(std::string_view line);
    // Replaces the sink; an empty one restores standard error. Returns the previous sink.
    static Sink setSink(Sink sink);
};

} // namespace util
