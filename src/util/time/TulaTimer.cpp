#include "util/time/TulaTimer.h"

#include "platform/time/Clock.h"

#include <memory>

namespace util {

using platform::Clock;
using platform::Scheduler;

TulaTimer::TulaTimer(std::int64_t delayMs, int repeatCount)
    : delayMs_(delayMs < 0 ? 0 : delayMs), repeatCount_(repeatCount < 0 ? 0 : repeatCount) {}

TulaTimer::~TulaTimer() {
    Scheduler::main().cancel(pending_);
}

void TulaTimer::start() {
    Scheduler::main().cancel(pending_);
    running_ = true;
    paused_ = false;
    count_ = 0;
    startMs_ = Clock::device().nowMs();
    pausedTotalMs_ = 0;
    anchorKeepMs_ = 0;
    anchorCount_ = 0;
    schedule();
}

void TulaTimer::stop() {
    if (!running_) {
        return;
    }
    stoppedKeepMs_ = keepTime();
    Scheduler::main().cancel(pending_);
    pending_ = 0;
    running_ = false;
    paused_ = false;
}

void TulaTimer::pause() {
    if (!running_ || paused_) {
        return;
    }
    paused_ = true;
    pausedAtMs_ = Clock::device().nowMs();
    Scheduler::main().cancel(pending_);
    pending_ = 0;
}

void TulaTimer::resume() {
    if (!running_ || !paused_) {
        return;
    }
    paused_ = false;
    pausedTotalMs_ += Clock::device().nowMs() - pausedAtMs_;
    anchorKeepMs_ = keepTime();
    anchorCount_ = count_;
    schedule();
}

std::int64_t TulaTimer::keepTime() const {
    if (!running_) {
        return stoppedKeepMs_;
    }
    std::int64_t end = paused_ ? pausedAtMs_ : Clock::device().nowMs();
    return end - startMs_ - pausedTotalMs_;
}

void TulaTimer::schedule() {
    // Ticks are due at whole multiples of the delay in unpaused time, so a late frame does not
    // push every later tick back (a clock that ticks each second must not drift).
    std::int64_t dueKeep = anchorKeepMs_ + std::int64_t(count_ - anchorCount_ + 1) * delayMs_;
    std::int64_t wait = dueKeep - keepTime();
    if (wait < 0) {
        wait = 0;
    }
    std::weak_ptr<int> alive = alive_;
    pending_ = Scheduler::main().callAfter(wait, [this, alive] {
        if (alive.lock()) {
            fire();
        }
    });
}

void TulaTimer::fire() {
    pending_ = 0;
    ++count_;
    const bool last = repeatCount_ > 0 && count_ >= repeatCount_;
    if (last) {
        stoppedKeepMs_ = keepTime();
        running_ = false;
    } else {
        // Scheduled before the callback so that a callback calling stop() cancels it.
        schedule();
    }
    // The callback may destroy this timer: touch no member after it unless still alive.
    std::weak_ptr<int> alive = alive_;
    if (onTimer_) {
        auto fn = onTimer_;
        fn(count_);
    }
    if (last && alive.lock() && onComplete_) {
        auto fn = onComplete_;
        fn();
    }
}

} // namespace util
