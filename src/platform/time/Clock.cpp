/*
 * Holds the replaceable process-wide clock and the real one behind it, which turns system time
 * into a value that never decreases.
 */
#include "platform/time/Clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace platform {

namespace {

std::int64_t systemNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::shared_ptr<Clock>& deviceSlot() {
    static std::shared_ptr<Clock> clock = std::make_shared<RealClock>();
    return clock;
}

} // namespace

Clock& Clock::device() {
    return *deviceSlot();
}

std::shared_ptr<Clock> Clock::deviceShared() {
    return deviceSlot();
}

// Null puts a fresh RealClock in place, so the slot is never empty.
std::shared_ptr<Clock> Clock::setDevice(std::shared_ptr<Clock> clock) {
    std::shared_ptr<Clock> previous = deviceSlot();
    deviceSlot() = clock ? std::move(clock) : std::make_shared<RealClock>();
    return previous;
}

std::int64_t RealClock::nowMs() const {
    // The embedded server reads the clock from its own threads, hence the atomic.
    static std::atomic<std::int64_t> last{0};
    std::int64_t now = systemNowMs();
    std::int64_t seen = last.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once this or another thread has stored a
    // time at least as late. With 1000 stored and a system time of 990, the result is 1000.
    while (now > seen && !last.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
    return std::max(now, seen);
}

ManualClock::ManualClock(std::int64_t startMs) : nowMs_(startMs) {}

ManualClock::ManualClock() : nowMs_(systemNowMs()) {}

} // namespace platform
