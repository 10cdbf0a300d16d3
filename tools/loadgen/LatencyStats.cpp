/*
 * Collects latency samples and answers percentile queries over them. The adding methods and merge
 * append to two vectors and clear their sorted flags; the next query sorts the vector it needs in
 * place and sets its flag, even on a const object, so concurrent readers need a lock too.
 */
#include "LatencyStats.h"

#include <algorithm>
#include <cmath>

namespace loadgen {

void LatencyStats::addSuccess(std::int64_t latencyUs, std::int64_t serviceUs) {
    latencyUs_.push_back(latencyUs);
    serviceUs_.push_back(serviceUs);
    latencySorted_ = serviceSorted_ = false;
}

void LatencyStats::addError(const std::string& kind, std::int64_t latencyUs, std::int64_t serviceUs) {
    // Failed requests are samples too, so they enter count() and the percentiles.
    addSuccess(latencyUs, serviceUs);
    ++errorCount_;
    ++errorKinds_[kind];
}

void LatencyStats::merge(const LatencyStats& other) {
    latencyUs_.insert(latencyUs_.end(), other.latencyUs_.begin(), other.latencyUs_.end());
    serviceUs_.insert(serviceUs_.end(), other.serviceUs_.begin(), other.serviceUs_.end());
    latencySorted_ = serviceSorted_ = false;
    errorCount_ += other.errorCount_;
    for (const auto& [kind, n] : other.errorKinds_)
        errorKinds_[kind] += n;
}

double LatencyStats::latencyMs(double q) const {
    return quantile(latencyUs_, latencySorted_, q);
}

double LatencyStats::serviceMs(double q) const {
    return quantile(serviceUs_, serviceSorted_, q);
}

double LatencyStats::quantile(std::vector<std::int64_t>& values, bool& sorted, double q) {
    if (values.empty())
        return 0.0;
    if (!sorted) {
        std::sort(values.begin(), values.end());
        sorted = true;
    }
    // Nearest rank: the smallest value with at least q of the samples at or below it.
    auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(values.size())));
    // A q of 0 or rounding can put the rank outside the samples. Five samples at q 0.5 give
    // ceil(2.5) = 3, so values[2] is returned, in ms.
    rank = std::clamp<std::size_t>(rank, 1, values.size());
    return static_cast<double>(values[rank - 1]) / 1000.0;
}

} // namespace loadgen
