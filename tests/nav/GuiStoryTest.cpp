/*
 * Exercises the story screen from the press on its icon to the OK that closes it. Opening shows
 * the screen at once, but the movie arrives with a later Scheduler tick that loads its package;
 * after that each stage frame moves it on. Skip, Escape or the last frame stops the movie and
 * brings up OK, which returns to the lobby, its music and the user badge. The tests read the
 * screen mostly through the JSON of writeState.
 */
#include "games/tabby/ui/GuiStory.h"

#include "NavFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/ui/GuiLoginUser.h"
#include "games/tabby/ui/GuiMenu.h"
#include "games/tabby/util/UiPackage.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/time/Scheduler.h"
#include "util/display/SymbolLibrary.h"
#include "util/sound/TulaMusic.h"

#include <nlohmann/json.hpp>

using namespace tabby;

namespace {

// Adds to the base fixture what a playing movie needs: a stage to send it frames, the user badge,
// and a music track to come back to.
class GuiStoryTest : public NavFixture {
protected:
    void SetUp() override {
        NavFixture::SetUp();
        // A failure here ends SetUp, and GoogleTest then skips the test body but still runs
        // TearDown, where resetting the empty stage_ does nothing.
        ASSERT_TRUE(util::SymbolLibrary::main().loadFile(std::string(PAWBURY_APP_DIR) + "/tabby/images/ui/Shell.pkg"));
        stage_ = std::make_shared<platform::Stage>(static_cast<float>(Global::screenWidth),
                                                   static_cast<float>(Global::screenHeight));
        // Screens get their frames through the stage, so the game's root has to hang on it before
        // one is opened.
        stage_->addChild(Global::spMain);
        Global::uiLoginUser = std::make_shared<GuiLoginUser>();
        showBar();
        util::TulaMusic::reset();
        // The lobby's track must be playing before the story starts, or there would be nothing to
        // return to on OK.
        util::TulaMusic::playMusic("BGM_room.mp3");
    }
    void TearDown() override {
        util::TulaMusic::reset();
        stage_.reset();
        NavFixture::TearDown();
    }
    // One tick of the frame loop: due calls (the package load), then the stage.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The tick comes first, so a package that is due has loaded before the stage moves on
            // in the same round.
            platform::Scheduler::main().tick();
            stage_->enterFrame();
        }
    }
    // Sends the click straight to the button, so it tests the handler and not whether the button
    // can be reached at its place on the screen.
    static void press(platform::DisplayObject& button) {
        platform::MouseEvent e(platform::MouseEvent::CLICK, 0, 0);
        button.dispatchEvent(e);
    }
    // Each call takes a new snapshot. One kept in a variable does not follow the screen, which
    // lets later states be compared with it.
    static nlohmann::json state() {
        nlohmann::json out;
        Global::uiStory->writeState(out);
        return out;
    }
    static bool badgeShown() { return Global::uiLoginUser->parent() == Global::uiMenu.get(); }

    std::shared_ptr<platform::Stage> stage_;
};

TEST_F(GuiStoryTest, TheStoryButtonPlaysTheMovieOnceItsPackageHasLoadedAndSkipShowsTheLastFrameAndOk) {
    Global::uiMenu->clickIcon(GuiMenu::ICON_STORY);
    ASSERT_TRUE(Global::uiStory);
    EXPECT_EQ(display().back(), "uiStory");
    EXPECT_EQ(Global::uiMenu->nowPage, "Lobby");
    EXPECT_EQ(util::TulaMusic::trackName(), GuiStory::STORY_MUSIC);
    // Before the package has loaded the screen shows without the movie and no button takes a press.
    EXPECT_EQ(state()["loaded"], false);
    EXPECT_TRUE(state()["button"].is_null());

    // Only the scheduler runs, not the stage, so the movie is loaded but still on frame 1.
    platform::Scheduler::main().tick();
    auto json = state();
    ASSERT_EQ(json["loaded"], true);
    EXPECT_EQ(json["frame"], 1);
    EXPECT_EQ(json["playing"], true);
    EXPECT_EQ(json["button"], "skip");
    const auto& movie = *Global::uiStory->movie();
    // Centred for its 912 x 551 picture drawn from (110, 80); the buttons 850 and 530 from its origin.
    EXPECT_FLOAT_EQ(movie.x(), (960 - 912) / 2.0f - 110);
    // The origin comes to x = 24 - 110 = -86 and y = 44.5 - 80 = -35.5, which puts Skip at 764,
    // 494.5.
    EXPECT_FLOAT_EQ(movie.y(), (640 - 551) / 2.0f - 80);
    EXPECT_FLOAT_EQ(Global::uiStory->btnSkip().x(), movie.x() + 850);
    EXPECT_FLOAT_EQ(Global::uiStory->btnSkip().y(), movie.y() + 530);

    // Moves the movie on from frame 1, so that Skip is pressed while it is playing.
    frames(30);
    press(Global::uiStory->btnSkip());
    json = state();
    EXPECT_EQ(json["frame"], json["totalFrames"]);
    EXPECT_EQ(json["playing"], false);
    EXPECT_EQ(json["button"], "ok");
    frames(10);
    EXPECT_EQ(state()["frame"], json["totalFrames"]) << "the movie stays on its last frame";

    EXPECT_FALSE(badgeShown());
    press(Global::uiStory->btnOk());
    EXPECT_FALSE(Global::uiStory->isShown());
    EXPECT_TRUE(badgeShown()) << "OK returns to the lobby with the user badge";
    EXPECT_EQ(util::TulaMusic::trackName(), "BGM_room.mp3") << "the lobby's music comes back";
    EXPECT_EQ(clicks(), 3) << "the Story button, Skip and OK";
}

TEST_F(GuiStoryTest, TheOkButtonOnTheLastFrameCoversNoneOfTheTownsCats) {
    Global::uiMenu->clickIcon(GuiMenu::ICON_STORY);
    platform::Scheduler::main().tick();
    press(Global::uiStory->btnSkip());
    ASSERT_EQ(state()["button"], "ok");
    const platform::Rect ok = Global::uiStory->btnOk().getBounds();
    int cats = 0;
    // The cats are numbered from 1 without a gap; the first missing name ends the search.
    for (int k = 1;; ++k) {
        auto cat = Global::uiStory->movie()->getChildByName("_mcFriend" + std::to_string(k));
        if (!cat) {
            break;
        }
        ++cats;
        EXPECT_TRUE(cat->getBounds().intersected(ok).isEmpty()) << "the OK button hides _mcFriend" << k;
    }
    // Without any cats the loop would pass having compared nothing, so at least one must be found.
    EXPECT_GT(cats, 0) << "the last frame shows the town's cats";
}

TEST_F(GuiStoryTest, WatchedToTheEndTheMovieStopsOnItsLastFrameAndShowsOkAndASecondOpeningStartsAgain) {
    Global::uiMenu->clickIcon(GuiMenu::ICON_STORY);
    platform::Scheduler::main().tick();
    const int total = state()["totalFrames"];
    ASSERT_GT(total, 1);
    // The movie starts on frame 1, so total - 2 steps reach the last frame but one: with 100
    // frames, 98 steps lead to 99.
    frames(total - 2);
    ASSERT_EQ(state()["frame"], total - 1);
    EXPECT_EQ(state()["button"], "skip") << "one frame before the end";
    frames(1);
    auto json = state();
    EXPECT_EQ(json["frame"], total);
    EXPECT_EQ(json["playing"], false);
    EXPECT_EQ(json["button"], "ok");
    press(Global::uiStory->btnOk());

    const auto first = Global::uiStory;
    Global::uiMenu->clickIcon(GuiMenu::ICON_STORY);
    EXPECT_EQ(Global::uiStory, first) << "one story screen for the run";
    // No tick comes before this: the package is already loaded, so the movie plays from frame 1 at
    // once.
    json = state();
    EXPECT_EQ(json["shown"], true);
    EXPECT_EQ(json["frame"], 1);
    EXPECT_EQ(json["playing"], true);
    EXPECT_EQ(json["button"], "skip");
    EXPECT_EQ(util::TulaMusic::trackName(), GuiStory::STORY_MUSIC);
}

// Escape leaves the story as its buttons do, and never acts on the lobby hidden beneath it.
TEST_F(GuiStoryTest, EscapeSkipsThenClosesTheStoryAndLeavesTheLobbyBeneathAlone) {
    Global::uiMenu->clickIcon(GuiMenu::ICON_STORY);
    platform::Scheduler::main().tick();
    // The first Escape acts as Skip, the second as OK. Had either gone through to the lobby, its
    // way back would have made the page MainMenu.
    Global::uiMenu->pressEscape();
    EXPECT_EQ(state()["button"], "ok");
    EXPECT_EQ(state()["frame"], state()["totalFrames"]);
    EXPECT_TRUE(Global::uiStory->isShown());
    Global::uiMenu->pressEscape();
    EXPECT_FALSE(Global::uiStory->isShown());
    EXPECT_EQ(Global::uiMenu->nowPage, "Lobby");
    EXPECT_TRUE(badgeShown());
}

// A story whose movie cannot be loaded would hold the player for ever; OK shows at once.
TEST_F(GuiStoryTest, WithoutItsMovieTheStoryOffersOkAtOnce) {
    const std::string folder = UiPackage::imgPath;
    // The folder is wrong only during open(), so the path must be read inside that call and not
    // when the load falls due. It is static, and is put back at once for the tests that follow.
    UiPackage::imgPath = "tabby/images/none";
    GuiStory::open();
    UiPackage::imgPath = folder;
    frames(2);
    EXPECT_EQ(state()["loaded"], false);
    EXPECT_EQ(state()["button"], "ok");
    const auto& ok = Global::uiStory->btnOk();
    // OK is normally placed from the movie's origin; with no movie it must still land on the
    // screen, or the player could not leave.
    EXPECT_GT(ok.x(), 0);
    EXPECT_LT(ok.x(), Global::screenWidth);
    press(Global::uiStory->btnOk());
    EXPECT_FALSE(Global::uiStory->isShown());
}

} // namespace
