#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The debug log: failures caught inside a handler are written here as one plain text line
// (there are no levels). Lines go to standard error; a test may add a sink to read them.
void debugLog(std::string_view line);

// Adds a receiver of every later line; returns an id for removeLogSink. Thread-safe, since
// the embedded server logs from its own threads.
int addLogSink(std::function<void(const std::string&)> sink);
void removeLogSink(int id);

} // namespace platform
