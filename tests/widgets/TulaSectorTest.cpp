/*
 * Checks TulaSector in two ways: ticks must bring a sweep to its exact target with one callback,
 * and the pixels drawn into a bitmap must match the angle.
 */
#include "util/widgets/TulaSector.h"

#include "platform/display/BitmapData.h"

#include <gtest/gtest.h>

using util::TulaSector;

namespace {

// The bitmap starts fully transparent, so a non-zero top byte of the ARGB pixel means the sector
// covers it.
std::uint32_t alphaAt(const TulaSector& s, int x, int y) {
    platform::BitmapData out(100, 100, true, 0);
    out.draw(s);
    return out.getPixel32(x, y) >> 24;
}

} // namespace

TEST(TulaSectorTest, ASweepStopsExactlyOnItsTarget) {
    TulaSector s(50, 50, 40, -90, 36);
    int calls = 0;
    // 36 falls by 1 per tick to 33, then the fourth tick stops at 32.4.
    s.updateSector(32.4f, TulaSector::PLAY_MODE_INCREASE, 1, [&] { ++calls; });
    for (int i = 0; i < 10; ++i) {
        s.tick();
    }
    EXPECT_FLOAT_EQ(s.nowDegree(), 32.4f);
    EXPECT_EQ(calls, 1);
}

TEST(TulaSectorTest, TheDrawnAreaFollowsTheAngle) {
    // Starting straight up and growing clockwise: a quarter covers the upper right only.
    TulaSector quarter(50, 50, 40, -90, 90, 0, 0, 0x00ff00);
    EXPECT_GT(alphaAt(quarter, 70, 30), 0u);
    EXPECT_EQ(alphaAt(quarter, 30, 30), 0u);
    EXPECT_EQ(alphaAt(quarter, 70, 70), 0u);

    TulaSector none(50, 50, 40, -90, 0, 0, 0, 0x00ff00);
    EXPECT_TRUE(none.graphics().empty());

    TulaSector full(50, 50, 40, -90, 360, 0, 0, 0x00ff00);
    for (auto [x, y] : {std::pair{30, 30}, {70, 30}, {30, 70}, {70, 70}, {50, 14}}) {
        EXPECT_EQ(alphaAt(full, x, y), 255u) << x << "," << y;
    }
    EXPECT_EQ(alphaAt(full, 5, 5), 0u);
}
