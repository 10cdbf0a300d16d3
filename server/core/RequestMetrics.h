#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

// RequestMetrics: the figures one server process exposes for Prometheus: requests, refusals and
// latency by script, storage errors and the accounts active lately. Safe from every thread.
class RequestMetrics {
public:
    // How long an account counts as active after its last successful request.
    static constexpr std::int64_t ACTIVE_WINDOW_MS = 15 * 60 * 1000;
    // Upper bounds of the latency histogram's buckets, in seconds (the last, +Inf, is implied).
    static constexpr std::array<double, 12> BUCKETS = {0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                       0.1,   0.25,   0.5,   1,    2.5,   5};

    // One answered request. script is a fixed name ("" for an address the server does not
    // have); resultCode is the answer's code, "" when it carries none.
    void observe(const std::string& script, const std::string& resultCode, double seconds, bool storageFailed);
    // An account (by the digest of its id, never the id) was served a request that succeeded.
    void sawAccount(const std::string& accountDigest, std::int64_t nowMs);
    std::size_t activeAccounts(std::int64_t nowMs);

    // The text exposition format (version 0.0.4), with the open connections given by the caller.
    std::string render(std::int64_t nowMs, std::size_t openConnections);

private:
    struct Latency {
        std::array<std::uint64_t, BUCKETS.size()> counts{}; // not cumulative; render sums them
        std::uint64_t count = 0;
        double sum = 0;
    };

    void forgetIdle(std::int64_t nowMs);

    std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, std::uint64_t> requests_; // (script, code)
    std::map<std::string, Latency> latency_;
    std::uint64_t storageErrors_ = 0;
    std::unordered_map<std::string, std::int64_t> lastSeen_;
    std::int64_t lastSweepMs_ = 0;
};

} // namespace server
