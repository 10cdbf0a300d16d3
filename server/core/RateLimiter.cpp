#include "server/core/RateLimiter.h"

#include <algorithm>

namespace server {

bool RateLimiter::allow(const std::string& key, std::int64_t nowMs) {
    if (perSecond_ <= 0) {
        return true;
    }
    std::lock_guard lock(mutex_);
    if (nowMs - lastSweep_ > 60000 || buckets_.size() > 100000) {
        // A bucket that has refilled completely says nothing more than a new one.
        const double refill = burst_ / perSecond_ * 1000;
        std::erase_if(buckets_, [&](const auto& entry) { return nowMs - entry.second.at > refill; });
        lastSweep_ = nowMs;
    }
    auto [it, inserted] = buckets_.try_emplace(key, Bucket{burst_, nowMs});
    Bucket& bucket = it->second;
    if (!inserted) {
        double earned = static_cast<double>(std::max<std::int64_t>(0, nowMs - bucket.at)) / 1000.0 * perSecond_;
        bucket.tokens = std::min(burst_, bucket.tokens + earned);
        bucket.at = nowMs;
    }
    if (bucket.tokens < 1) {
        return false;
    }
    bucket.tokens -= 1;
    return true;
}

} // namespace server
