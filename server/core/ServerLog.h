#pragma once

#include <functional>
#include <mutex>
#include <string>

namespace server {

// ServerLog: one line per event, to standard error unless a sink is given (tests read it).
// Callers never pass secrets: accounts appear by public id only.
class ServerLog {
public:
    using Sink = std::function<void(const std::string& line)>;

    ServerLog() = default;
    explicit ServerLog(Sink sink) : sink_(std::move(sink)) {}

    void write(const std::string& line);

private:
    std::mutex mutex_;
    Sink sink_;
};

} // namespace server
