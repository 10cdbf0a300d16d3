/*
 * Checks the one shared loading overlay through its static calls: the first status line makes it,
 * the next raises it and changes its text, and ending the load takes it off the display. The
 * object outlives that, so the second test can go on reading its wheel and start it again. Frames
 * from a local stage drive the turning.
 */
#include "games/tabby/ui/GuiLoading.h"

#include "UiFixture.h"
#include "games/tabby/Global.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using tabby::Global;
using tabby::GuiLoading;

namespace {

using GuiLoadingTest = UiFixture;

TEST_F(GuiLoadingTest, TwoStatusLinesShowOneOverlayOnTopWithTheSecondText) {
    GuiLoading::endLoading();
    EXPECT_EQ(GuiLoading::instance(), nullptr);
    GuiLoading::loadingStatus("Loading......");
    auto screen = std::make_shared<platform::Sprite>();
    screen->setName("uiMainMenu");
    Global::spMain->addChild(screen);
    // The menu was added after the overlay and so lies above it; a second status has to raise the
    // same overlay, not add another.
    GuiLoading::loadingStatus("Connecting......");
    EXPECT_EQ(display(), (std::vector<std::string>{"uiMainMenu", "uiLoading"}));
    EXPECT_EQ(GuiLoading::status(), "Connecting......");
    GuiLoading::endLoading();
    GuiLoading::endLoading();
    EXPECT_EQ(display(), std::vector<std::string>{"uiMainMenu"});
    EXPECT_FALSE(GuiLoading::isShown());
}

TEST_F(GuiLoadingTest, TheOverlayIsCentredOnTheScreenAndItsWheelTurnsOnlyWhileOnTheStage) {
    Global::screenWidth = 1136;
    Global::screenHeight = 640;
    platform::Stage stage(1136, 640);
    stage.addChild(Global::spMain);
    GuiLoading::loadingStatus("Loading......");
    const auto& cover = GuiLoading::instance();
    EXPECT_FLOAT_EQ(cover->x(), 0.f);
    EXPECT_FLOAT_EQ(cover->y(), -40.f);
    ASSERT_NE(cover->wheel(), nullptr);
    const float start = cover->wheel()->rotation();
    stage.enterFrame();
    stage.enterFrame();
    // Ten degrees a frame: two frames give 20, the frame after the end adds nothing, and the next
    // one shown makes 30.
    EXPECT_FLOAT_EQ(cover->wheel()->rotation(), start + 20);
    GuiLoading::endLoading();
    EXPECT_FALSE(cover->turning());
    stage.enterFrame();
    EXPECT_FLOAT_EQ(cover->wheel()->rotation(), start + 20);
    GuiLoading::loadingStatus("Connecting......");
    stage.enterFrame();
    EXPECT_FLOAT_EQ(cover->wheel()->rotation(), start + 30);
    stage.removeChild(Global::spMain);
}

} // namespace
