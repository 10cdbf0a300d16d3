#pragma once

// RawHttp: requests written byte by byte on plain sockets, for tests that hold the transport to
// its limits (slow, partial, oversized or many connections), where an HTTP client library would
// hide what is sent and when.

#include <string>

class RawHttp {
public:
    // A TCP connection to 127.0.0.1:port from a chosen loopback address (127.0.0.x), so that
    // per-address limits tell the test's clients apart; -1 when it cannot connect. Sends time
    // out after 2 s instead of blocking a test on a server that stopped reading.
    static int connectFrom(const char* source, int port);
    // Sends all of bytes; false when the connection cannot take them.
    static bool sendAll(int fd, const std::string& bytes);
    // Reads one answer (headers and a Content-Length body); "" when the connection ends first or
    // nothing comes within waitMs.
    static std::string readAnswer(int fd, int waitMs = 5000);
    // True when the server has closed its side (or reset the connection).
    static bool closedByServer(int fd);

    // The request line and Host header of a POST to a script under /data/ ("version.php?t=1"),
    // the part every request starts with.
    static std::string head(const std::string& script);
    // A whole form POST: the head, extraHeaders (each ending in "\r\n"), and the form body.
    static std::string post(const std::string& script, const std::string& body, const std::string& extraHeaders = "");
    // The version check, the smallest request every server answers.
    static std::string versionRequest(const std::string& extraHeaders = "");
    static constexpr const char* VERSION_BODY = "version=1.0.0&lang=en&os=android";
};
