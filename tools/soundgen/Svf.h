#pragma once

#include <cmath>
#include <numbers>

namespace soundgen {

// Svf: a state-variable filter (trapezoidal form), stable when its cutoff moves every sample,
// which the sweeps and formants need.
class Svf {
public:
    struct Out {
        double low, band, high;
    };

    Svf(int rate, double cutoff, double q) : rate_(rate) { set(cutoff, q); }

    void set(double cutoff, double q) {
        double limited = std::fmin(cutoff, 0.45 * rate_);
        g_ = std::tan(std::numbers::pi * limited / rate_);
        k_ = 1.0 / q;
    }

    Out process(double x) {
        double high = (x - (k_ + g_) * s1_ - s2_) / (1.0 + k_ * g_ + g_ * g_);
        double band = g_ * high + s1_;
        double low = g_ * band + s2_;
        s1_ = g_ * high + band;
        s2_ = g_ * band + low;
        return {low, band, high};
    }

private:
    int rate_;
    double g_ = 0.0;
    double k_ = 1.0;
    double s1_ = 0.0;
    double s2_ = 0.0;
};

} // namespace soundgen
