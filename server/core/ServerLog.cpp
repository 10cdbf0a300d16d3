#include "server/core/ServerLog.h"

#include "server/core/ServerClock.h"

#include <chrono>
#include <cstdio>

namespace server {

void ServerLog::write(const std::string& line) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                  .count();
    std::string text = ServerClock::stamp(ms) + " " + line;
    // One line stays one line, whatever the request put into it.
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    std::lock_guard lock(mutex_);
    if (sink_) {
        sink_(text);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

} // namespace server
