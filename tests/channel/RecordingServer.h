#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace channel_test {

// RecordingServer: a loopback HTTP server standing in for the game server. It records every
// request (script, query, form fields in the order of the body) and answers each script with
// a text set by the test, after an optional delay.
class RecordingServer {
public:
    struct Request {
        std::string method;
        std::string script; // the path below /data/
        std::string query;  // what follows "?"
        std::vector<std::pair<std::string, std::string>> fields;
    };

    RecordingServer();
    ~RecordingServer();

    // "http://127.0.0.1:PORT/data/".
    std::string baseUrl() const;
    // The answer of a script (the text as sent, percent-encoding is the test's), and how long
    // to wait before sending it. Unset scripts answer a percent-encoded "success".
    void answer(const std::string& script, std::string body, int delayMs = 0);
    // Holds the answers of a script until release(), so a test decides the order of answers.
    void hold(const std::string& script);
    void release(const std::string& script);
    std::vector<Request> requests() const;
    void clear();

    // The envelope the real server sends: percent-encoded XML.
    static std::string encoded(const std::string& xml);
    static std::string success();
    // A loopback port that nothing listens on.
    static int closedPort();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace channel_test
