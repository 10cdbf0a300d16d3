#pragma once

#include "platform/time/Scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace util {

// A timer with a delay and a repeat count (0 for endless) that can be paused: the cat figure's
// waits and the game clock use it. It ticks on the main scheduler and measures time on the
// device clock.
class TulaTimer {
public:
    TulaTimer(std::int64_t delayMs, int repeatCount = 0);
    ~TulaTimer();
    TulaTimer(const TulaTimer&) = delete;
    TulaTimer& operator=(const TulaTimer&) = delete;

    // Called on every tick with the tick's number from 1.
    void setOnTimer(std::function<void(int)> fn) { onTimer_ = std::move(fn); }
    // Called once after the last tick of a timer with a repeat count.
    void setOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }

    // Records the start instant and starts ticking (a running timer starts over).
    void start();
    // Stops ticking for good; keepTime() stays at what it was.
    void stop();
    // Stops and marks paused; does nothing when already paused or not running.
    void pause();
    // Starts ticking again when paused; the next tick comes one full delay later.
    void resume();

    // Milliseconds since start() minus the total paused time.
    std::int64_t keepTime() const;
    bool isPause() const { return paused_; }
    bool running() const { return running_; }
    int currentCount() const { return count_; }
    std::int64_t delay() const { return delayMs_; }
    int repeatCount() const { return repeatCount_; }

private:
    void schedule();
    void fire();

    std::int64_t delayMs_;
    int repeatCount_;
    std::function<void(int)> onTimer_;
    std::function<void()> onComplete_;
    platform::Scheduler::Id pending_ = 0;
    bool running_ = false;
    bool paused_ = false;
    int count_ = 0;
    std::int64_t startMs_ = 0;
    std::int64_t pausedAtMs_ = 0;
    std::int64_t pausedTotalMs_ = 0;
    std::int64_t stoppedKeepMs_ = 0;
    // Ticks fall due a whole number of delays after the anchor: the start, or the last resume.
    std::int64_t anchorKeepMs_ = 0;
    int anchorCount_ = 0;
    // Guards callbacks that outlive the timer: they hold a weak copy of this token.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace util
