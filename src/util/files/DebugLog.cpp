#include "util/files/DebugLog.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace util {

namespace {

struct Door {
    std::mutex mutex;
    DebugLog::Sink sink;
};

Door& door() {
    static Door d;
    return d;
}

} // namespace

void DebugLog::write(std::string_view line) {
    Door& d = door();
    // The sink runs under the lock, so lines from two threads never interleave in it either.
    std::lock_guard<std::mutex> lock(d.mutex);
    if (d.sink) {
        d.sink(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

DebugLog::Sink DebugLog::setSink(Sink sink) {
    Door& d = door();
    std::lock_guard<std::mutex> lock(d.mutex);
    return std::exchange(d.sink, std::move(sink));
}

} // namespace util
