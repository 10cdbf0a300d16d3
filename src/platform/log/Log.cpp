/*
 * Writes each log line to standard error and then to the registered sinks in id order. One mutex
 * covers both steps, so lines logged from different threads do not mix.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace platform {

namespace {

struct Sinks {
    std::mutex mutex;
    std::map<int, std::function<void(const std::string&)>> sinks;
    int nextId = 1;
};

Sinks& sinks() {
    static Sinks s;
    return s;
}

} // namespace

void debugLog(std::string_view line) {
    std::string text(line);
    Sinks& s = sinks();
    // The lock is held while the sinks run and is not recursive, so a sink must not log, add or
    // remove sinks itself.
    std::lock_guard<std::mutex> lock(s.mutex);
    std::fprintf(stderr, "%s\n", text.c_str());
    for (auto& [id, sink] : s.sinks) {
        sink(text);
    }
}

int addLogSink(std::function<void(const std::string&)> sink) {
    Sinks& s = sinks();
    std::lock_guard<std::mutex> lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void removeLogSink(int id) {
    Sinks& s = sinks();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sinks.erase(id);
}

} // namespace platform
