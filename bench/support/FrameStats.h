#pragma once

// The one timing summary of the frame benchmarks: p50, p99 and mean of a run of frame times.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace bench {

struct FrameStats {
    double p50 = 0, p99 = 0, mean = 0;
};

// Quantiles by rank of the sorted times; an empty run gives zeros.
inline FrameStats frameStats(std::vector<double> ms) {
    if (ms.empty()) {
        return {};
    }
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) {
        sum += v;
    }
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * double(ms.size())))]; };
    return {at(0.5), at(0.99), sum / double(ms.size())};
}

// Milliseconds since t0 on the steady clock.
inline double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace bench
