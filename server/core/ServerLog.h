#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace server {

// ServerLog: one line per event in logfmt (key=value pairs, the time first), to standard error
// unless a sink is given (tests read it). Callers never pass secrets: accounts appear by public id
// only, and no form value is ever written.
class ServerLog {
public:
    using Sink = std::function<void(const std::string& line)>;
    using Fields = std::vector<std::pair<std::string, std::string>>;

    ServerLog() = default;
    explicit ServerLog(Sink sink) : sink_(std::move(sink)) {}

    // A line of prose: time=... msg="...".
    void write(const std::string& message);
    // A line of named values: time=... key=value ... (keys are the caller's fixed words).
    void fields(const Fields& values);

    // A value as logfmt writes it: bare when it is a plain word, else quoted, with quotes and
    // backslashes escaped; control characters become blanks so that one event stays one line.
    static std::string quote(const std::string& value);

private:
    void emit(const std::string& line);

    std::mutex mutex_;
    Sink sink_;
};

} // namespace server
