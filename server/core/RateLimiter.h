#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

// RateLimiter: a token bucket per key (an account, an address). A key may spend `burst` requests
// at once and earns `perSecond` back; idle keys are forgotten so the table stays small.
// Held in memory per process: with several processes each limits its own share.
class RateLimiter {
public:
    RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

    // Takes one token at time nowMs; false when the key has none left. A rate of 0 or less
    // switches the limit off.
    bool allow(const std::string& key, std::int64_t nowMs);

private:
    struct Bucket {
        double tokens;
        std::int64_t at;
    };

    double perSecond_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    std::int64_t lastSweep_ = 0;
};

} // namespace server
