/*
 * Drives the display effects by dispatching ENTER_FRAME events by hand and watches the position,
 * alpha and colour transform they leave on their target. A last test compares the font chosen for
 * two language names.
 */
#include "games/tabby/util/TulaObjEffect.h"

#include "games/tabby/util/TulaEmbedFonts.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

#include <algorithm>
#include <gtest/gtest.h>

using tabby::TulaObjEffect;

namespace {

void frames(platform::DisplayObject& obj, int n) {
    for (int i = 0; i < n; ++i) {
        platform::Event e(platform::Event::ENTER_FRAME);
        obj.dispatchEvent(e);
    }
}

} // namespace

TEST(TulaObjEffectTest, ShakeBobsThroughAboutFifteenPixels) {
    auto button = std::make_shared<platform::Sprite>();
    button->setY(100);
    TulaObjEffect effect(button, "shake");
    float low = 100, high = 100;
    // Taking the extremes over many frames keeps the test independent of the bob's period and
    // starting direction.
    for (int i = 0; i < 200; ++i) {
        frames(*button, 1);
        low = std::min(low, button->y());
        high = std::max(high, button->y());
    }
    EXPECT_NEAR(high - low, 15.0f, 1.0f);
    // The button starts at 100 and may go at most 1.5 below that value, so nearly all the travel
    // is towards larger y.
    EXPECT_GE(low, 98.5f);
}

TEST(TulaObjEffectTest, AlphaPulsesBetweenItsBoundsAndLightBrightensOnce) {
    auto pic = std::make_shared<platform::Sprite>();
    TulaObjEffect pulse(pic, "alpha");
    float low = 1, high = 0;
    for (int i = 0; i < 300; ++i) {
        frames(*pic, 1);
        low = std::min(low, pic->alpha());
        high = std::max(high, pic->alpha());
    }
    EXPECT_LT(low, 0.25f);
    EXPECT_GT(low, 0.1f);
    EXPECT_LE(high, 1.05f);

    auto lit = std::make_shared<platform::Sprite>();
    TulaObjEffect light(lit, "Light");
    // The transform is in place before the first frame; 76.5 is 0.3 * 255.
    EXPECT_FLOAT_EQ(lit->colorTransform().redMultiplier, 0.7f);
    EXPECT_FLOAT_EQ(lit->colorTransform().blueOffset, 76.5f);
    frames(*lit, 10);
    EXPECT_FLOAT_EQ(lit->alpha(), 1.0f);
}

TEST(TulaEmbedFontsTest, SimplifiedChineseNamesShareTheTraditionalFace) {
    platform::TextField a, b;
    tabby::TulaEmbedFonts::setFontEmbed(a, "cnCatName");
    tabby::TulaEmbedFonts::setFontEmbed(b, "twCatName");
    EXPECT_EQ(a.fontId(), b.fontId());
}
