#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace loadgen {

// LatencyStats: the answers of one kind of request in one window of a run: counts, errors by
// kind, and every latency, so percentiles are exact rather than read from buckets.
class LatencyStats {
public:
    void addSuccess(std::int64_t latencyUs, std::int64_t serviceUs);
    void addError(const std::string& kind, std::int64_t latencyUs, std::int64_t serviceUs);
    void merge(const LatencyStats& other);

    std::int64_t count() const { return static_cast<std::int64_t>(latencyUs_.size()); }
    std::int64_t errors() const { return errorCount_; }
    const std::map<std::string, std::int64_t>& errorKinds() const { return errorKinds_; }
    // The q-quantile (0..1) of the latency from the moment the request was due, in ms; 0
    // without samples. Sorts lazily.
    double latencyMs(double q) const;
    // The same of the time from sending to the answer, without the generator's own lag.
    double serviceMs(double q) const;
    double maxLatencyMs() const { return latencyMs(1.0); }

private:
    static double quantile(std::vector<std::int64_t>& values, bool& sorted, double q);

    mutable std::vector<std::int64_t> latencyUs_;
    mutable std::vector<std::int64_t> serviceUs_;
    mutable bool latencySorted_ = true;
    mutable bool serviceSorted_ = true;
    std::int64_t errorCount_ = 0;
    std::map<std::string, std::int64_t> errorKinds_;
};

} // namespace loadgen
