/*
 * Checks that 60 ticks a second stay exact in whole milliseconds, both when stepping on and after
 * a jump.
 */
#include "platform/app/TickTimeline.h"

#include <gtest/gtest.h>

namespace {

using platform::TickTimeline;

TEST(TickTimelineTest, SixtyTicksAreExactlyOneSecondWithoutDrift) {
    TickTimeline t(5000);
    std::int64_t last = 5000;
    for (int i = 0; i < 600; ++i) {
        const std::int64_t at = t.step();
        const std::int64_t gap = at - last;
        // A tick is 1000 / 60 = 16.67 ms, so whole-millisecond gaps are a mix of 16 and 17.
        EXPECT_TRUE(gap == 16 || gap == 17) << "tick " << i << " gap " << gap;
        last = at;
        if ((i + 1) % 60 == 0) {
            EXPECT_EQ(at, 5000 + (i + 1) / 60 * 1000);
        }
    }
    EXPECT_EQ(t.ticks(), 600);
}

TEST(TickTimelineTest, AJumpCountsItsTickAndTheFollowingOnesKeepTheirSpacing) {
    TickTimeline t(0);
    t.step();
    t.step();
    t.jumpTo(3'600'000);
    EXPECT_EQ(t.nextTickMs(), 3'600'016);
    for (int i = 0; i < 60; ++i) {
        t.step();
    }
    EXPECT_EQ(t.nextTickMs(), 3'601'016);
    // Two steps, the jump and sixty steps make 63.
    EXPECT_EQ(t.ticks(), 63);
}

} // namespace
