#pragma once

#include <cstdint>

namespace platform {

// TickTimeline: when the fixed 60 Hz ticks fall on a millisecond clock. Tick k after the base falls at
// base + floor(k * 1000 / 60), so sixty ticks are exactly one second and no drift builds up from rounding
// 16.67 ms to whole milliseconds.
class TickTimeline {
public:
    static constexpr int TICKS_PER_SECOND = 60;

    explicit TickTimeline(std::int64_t startMs = 0) : baseMs_(startMs) {}

    // The instant of the next tick.
    std::int64_t nextTickMs() const { return at(count_ + 1); }
    // Counts a tick as run; returns its instant.
    std::int64_t step() { return at(++count_); }
    // Counts a tick run at nowMs, off the grid (after a jump of the clock), and puts the following ticks on a
    // grid from there, so they keep their spacing.
    void jumpTo(std::int64_t nowMs);
    // Ticks run since the start.
    std::int64_t ticks() const { return totalTicks_ + count_; }

private:
    std::int64_t at(std::int64_t k) const { return baseMs_ + k * 1000 / TICKS_PER_SECOND; }

    std::int64_t baseMs_;
    std::int64_t count_ = 0;
    std::int64_t totalTicks_ = 0;
};

} // namespace platform
