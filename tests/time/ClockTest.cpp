/*
 * Checks that the device clock can be swapped for a manual one, that each swap hands back the
 * clock it replaced, and that null brings in real time.
 */
#include "platform/time/Clock.h"

#include <gtest/gtest.h>
#include <memory>

using namespace platform;

TEST(ClockTest, DeviceClockCanBeSwappedAndNullRestoresARealOne) {
    auto manual = std::make_shared<ManualClock>(1'000);
    std::shared_ptr<Clock> original = Clock::setDevice(manual);
    EXPECT_EQ(Clock::device().nowMs(), 1'000);
    manual->advance(250);
    manual->advance(-5'000); // time never runs back through advance()
    EXPECT_EQ(Clock::device().nowMs(), 1'250);

    std::shared_ptr<Clock> previous = Clock::setDevice(nullptr);
    EXPECT_EQ(previous, manual);
    const std::int64_t a = Clock::device().nowMs();
    EXPECT_GT(a, 1'600'000'000'000); // a real wall clock, after 2020
    EXPECT_GE(Clock::device().nowMs(), a);
    // Puts back the clock found at the start, for whatever runs next in this process.
    Clock::setDevice(original);
}
