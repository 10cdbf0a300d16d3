#pragma once

#include <cstdint>

namespace soundgen {

// Random: a small fixed-seed generator, so every run writes the same files.
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed ? seed : 1u) {}

    // Uniform in [0, 1).
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ / 4294967296.0;
    }
    // Uniform in [-1, 1).
    double noise() { return next() * 2.0 - 1.0; }

private:
    std::uint32_t state_;
};

} // namespace soundgen
