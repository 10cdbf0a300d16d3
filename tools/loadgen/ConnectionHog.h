#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace loadgen {

// ConnectionHog: holds idle and slow connections open against the server for as long as it
// lives, from a loopback address of its own, and opens each again as soon as the server closes
// it. A slow connection sends a request line and then one byte every slowGapMs.
class ConnectionHog {
public:
    ConnectionHog(std::string sourceAddress, int port, int idle, int slow, int slowGapMs = 2000);
    ~ConnectionHog();
    ConnectionHog(const ConnectionHog&) = delete;
    ConnectionHog& operator=(const ConnectionHog&) = delete;

    // Blocks until every connection has been opened once (or failed to).
    void waitUntilOpen() const;
    int openNow() const { return open_; }
    long long reopened() const { return reopened_; }

private:
    void loop();

    std::string source_;
    int port_;
    int idle_;
    int slow_;
    int slowGapMs_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> allOpened_{false};
    std::atomic<int> open_{0};
    std::atomic<long long> reopened_{0};
    std::thread thread_;
};

} // namespace loadgen
