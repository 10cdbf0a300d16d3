#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace platform {

// The device clock: the one source of time for the game. Everything that reads time (game
// clock, timers, tweens, the HTTP cache-breaker, dates) asks this service, so a test or the
// headless control can swap in a ManualClock and move an hour forward in a moment.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the Unix epoch, as the device's wall clock shows them. Never goes
    // backwards during a run.
    virtual std::int64_t nowMs() const = 0;

    // The clock every caller uses. Starts as a RealClock.
    static Clock& device();
    // The same clock, for a holder that reads it from other threads or beyond a later swap.
    static std::shared_ptr<Clock> deviceShared();
    // Replaces the device clock (tests, headless control); returns the previous one.
    static std::shared_ptr<Clock> setDevice(std::shared_ptr<Clock> clock);
};

// Wall time, made monotonic: a wall clock stepped back by the system does not move game time
// back.
class RealClock final : public Clock {
public:
    std::int64_t nowMs() const override;
};

// Time that moves only when told to.
class ManualClock final : public Clock {
public:
    // Starts at the given instant (milliseconds since the epoch), or at the real time now.
    explicit ManualClock(std::int64_t startMs);
    ManualClock();

    std::int64_t nowMs() const override { return nowMs_.load(std::memory_order_relaxed); }
    void advance(std::int64_t ms) { nowMs_.fetch_add(ms < 0 ? 0 : ms, std::memory_order_relaxed); }
    void set(std::int64_t ms) { nowMs_.store(ms, std::memory_order_relaxed); }

private:
    // Atomic because the embedded server's threads read the game's clock while the game moves it.
    std::atomic<std::int64_t> nowMs_;
};

} // namespace platform
