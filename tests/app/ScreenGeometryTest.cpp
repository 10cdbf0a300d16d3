/*
 * Checks how ScreenGeometry::fromDevice turns a device size into a landscape size and a screen
 * size in design units. The table runs one test per device, and a separate test covers sizes that
 * are not positive.
 */
#include "platform/app/ScreenGeometry.h"

#include <gtest/gtest.h>

namespace {

using platform::ScreenGeometry;

struct GeometryCase {
    int deviceWidth;
    int deviceHeight;
    // The device size with the longer side as the width, so 1080 by 1920 is expected as 1920 by
    // 1080.
    int currentWidth;
    int currentHeight;
    int screenWidth;
    int screenHeight;
};

class ScreenGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

// The design is 960 by 640. A wider device keeps the height of 640 and gains width; a narrower one
// keeps the width, so 1024 by 768 gives 960 * 768 / 1024 = 720 for the height.
TEST_P(ScreenGeometryTest, StretchesTheDesignAlongOneAxisToTheDeviceRatio) {
    const GeometryCase& c = GetParam();
    const ScreenGeometry g = ScreenGeometry::fromDevice(c.deviceWidth, c.deviceHeight);
    EXPECT_EQ(g.currentWidth, c.currentWidth);
    EXPECT_EQ(g.currentHeight, c.currentHeight);
    EXPECT_EQ(g.screenWidth, c.screenWidth);
    EXPECT_EQ(g.screenHeight, c.screenHeight);
}

INSTANTIATE_TEST_SUITE_P(Devices, ScreenGeometryTest,
                         ::testing::Values(
                             // 16:9 either way round: 640 * 16 / 9 = 1137.78, truncated
                             GeometryCase{1920, 1080, 1920, 1080, 1137, 640},
                             GeometryCase{1080, 1920, 1920, 1080, 1137, 640},
                             GeometryCase{1280, 720, 1280, 720, 1137, 640},
                             // exactly representable only in integers: 640 * 1.775 must not become 1135
                             GeometryCase{1136, 640, 1136, 640, 1136, 640},
                             GeometryCase{2272, 1280, 2272, 1280, 1136, 640},
                             // 4:3 stretches the height instead
                             GeometryCase{1024, 768, 1024, 768, 960, 720}, GeometryCase{768, 1024, 1024, 768, 960, 720},
                             // the design ratio keeps the design size
                             GeometryCase{960, 640, 960, 640, 960, 640}, GeometryCase{1440, 960, 1440, 960, 960, 640},
                             // a square screen truncates 960 / 1
                             GeometryCase{800, 800, 800, 800, 960, 960}));

TEST(ScreenGeometryFallbackTest, ANonPositiveSizeGivesTheDesignSize) {
    // One side that is not positive is enough for the fallback, even when the other is valid.
    EXPECT_EQ(ScreenGeometry::fromDevice(0, 640), ScreenGeometry{});
    EXPECT_EQ(ScreenGeometry::fromDevice(-5, -5), ScreenGeometry{});
}

} // namespace
