/*
 * Checks how Letterbox::fit places a logical screen in an output of another shape, with one scale
 * for both axes, and how output positions are turned back into logical ones.
 */
#include "platform/app/Letterbox.h"

#include <gtest/gtest.h>

namespace {

using platform::Letterbox;

TEST(LetterboxTest, ScalesUniformlyAndCentresWithBarsOnTheLongSide) {
    struct Case {
        // The output size and the logical size go in; the next line holds the expected picture
        // rectangle in output pixels.
        int ow, oh, lw, lh;
        int x, y, w, h;
        float scale;
    };
    const Case cases[] = {
        {1136, 640, 1136, 640, 0, 0, 1136, 640, 1.0f},    // the same size
        {2272, 1280, 1136, 640, 0, 0, 2272, 1280, 2.0f},  // a double-density screen
        {1136, 1000, 1136, 640, 0, 180, 1136, 640, 1.0f}, // taller: bars above and below
        {1920, 640, 1136, 640, 392, 0, 1136, 640, 1.0f},  // wider: bars on the sides
        {568, 640, 1136, 640, 0, 160, 568, 320, 0.5f},    // a portrait window still shows landscape
    };
    for (const Case& c : cases) {
        // For 1920 by 640 the height limits the scale to 1, and the spare 1920 - 1136 = 784 is
        // split into bars of 392.
        const Letterbox b = Letterbox::fit(c.ow, c.oh, c.lw, c.lh);
        EXPECT_EQ(b.x, c.x) << c.ow << "x" << c.oh;
        EXPECT_EQ(b.y, c.y) << c.ow << "x" << c.oh;
        EXPECT_EQ(b.width, c.w) << c.ow << "x" << c.oh;
        EXPECT_EQ(b.height, c.h) << c.ow << "x" << c.oh;
        EXPECT_FLOAT_EQ(b.scale, c.scale) << c.ow << "x" << c.oh;
    }
}

TEST(LetterboxTest, PointerPositionsMapBackToLogicalUnits) {
    // The bars are (1920 - 960) / 2 = 480 wide, so 480 maps to 0 and 1440 to 960.
    const Letterbox b = Letterbox::fit(1920, 640, 960, 640);
    EXPECT_FLOAT_EQ(b.toLogicalX(480), 0);
    EXPECT_FLOAT_EQ(b.toLogicalX(1440), 960);
    EXPECT_LT(b.toLogicalX(100), 0) << "a press on the bar lies outside the screen";
    // No bars here, only a scale of 0.5, so 240 maps to 480.
    const Letterbox half = Letterbox::fit(480, 320, 960, 640);
    EXPECT_FLOAT_EQ(half.toLogicalX(240), 480);
    EXPECT_FLOAT_EQ(half.toLogicalY(160), 320);
}

} // namespace
