/*
 * Drives the tutorial screen and the room that opens it, and checks them through the JSON state
 * the tutorial writes and through its place in the display list. Time moves only when a test runs
 * frames, so positions and scales can be checked at chosen moments of an animation. Screens,
 * player, settings and devices are shared globals: the fixture builds them afresh for each test
 * and takes them down afterwards. The last test uses TeachHook alone, without the fixture.
 */
#include "games/tabby/ui/GuiTeach.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/GameRandom.h"
#include "games/tabby/dao/ModelStatics.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/map/RoleSprite.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/GuiPlayerCoin.h"
#include "games/tabby/ui/GuiRoom.h"
#include "games/tabby/ui/GuiTransform2.h"
#include "games/tabby/ui/PopUp.h"
#include "games/tabby/ui/TeachHook.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "support/TempDir.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"
#include "util/sound/RecordingAudioBackend.h"
#include "util/sound/TulaSound.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace tabby;

// The tutorial and the room screen over the shipped packages on a 1136 × 640 stage with a manual
// clock, the settings file in a folder of the test's own.
class GuiTeachTest : public ::testing::Test {
protected:
    class Zero final : public GameRandom {
    public:
        // Every random choice falls on 0, so the room behaves the same in each run.
        int nextBelow(int) override { return 0; }
    };

    void SetUp() override {
        // The devices are swapped before any screen is built, so that nothing starts on the real
        // clock, random source or audio; the old ones are kept for TearDown.
        previousSink_ = util::DebugLog::setSink([](std::string_view) {});
        clock_ = std::make_shared<platform::ManualClock>(1'700'000'000'000);
        previousClock_ = platform::Clock::setDevice(clock_);
        platform::Scheduler::main().clear();
        platform::TweenManager::main().clear();
        previousRandom_ = GameRandom::setSource(std::make_shared<Zero>());
        audio_ = std::make_shared<util::RecordingAudioBackend>();
        previousAudio_ = util::AudioBackend::install(audio_);
        util::TulaSound::reset();
        util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, PAWBURY_APP_DIR);
        util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_STORAGE, storage_.str());
        auto& library = util::SymbolLibrary::main();
        library.clear();
        for (const char* name :
             {"Common.pkg", "Message.pkg", "PlayerCoin.pkg", "CatParts.pkg", "Room.pkg", "Shell.pkg"}) {
            ASSERT_TRUE(library.loadFile(std::string(PAWBURY_APP_DIR) + "/tabby/images/ui/" + name)) << name;
        }
        ModelStatics::clearAll();
        BaseSetting::reset();
        BaseSetting::saveFolder = "save";
        Global::reset();
        Global::lang = "en";
        // Stage and Global must agree on the size: the positions expected below are worked out
        // from 1136 × 640.
        Global::screenWidth = 1136;
        Global::screenHeight = 640;
        stage_ = std::make_shared<platform::Stage>();
        stage_->setSize(1136, 640);
        Global::spMain = std::make_shared<platform::Sprite>();
        Global::spMain->setName("spMain");
        stage_->addChild(Global::spMain);
        BaseParameters::ToiletMax = 6;
        Storage::arrayStorages.emplace();
        me_ = std::make_shared<Player>();
        me_->fbid = "guest-secret";
        me_->addRoom();
        // Being myPlayer makes a room the player's own: the same init call opens TeachNew for me_
        // and TeachVisit for another player.
        Player::myPlayer = me_;
        Global::uiRoom = std::make_shared<GuiRoom>();
        Global::uiTeach = std::make_shared<GuiTeach>();
        // The package arrives on the next tick.
        frame();
    }
    void TearDown() override {
        // The room is released while the stage, the symbol library and the test devices still
        // stand; the old devices go back last.
        if (Global::uiRoom) {
            Global::uiRoom->release();
        }
        stage_->removeChildren();
        Global::reset();
        Player::myPlayer.reset();
        ModelStatics::clearAll();
        BaseSetting::reset();
        platform::Scheduler::main().clear();
        platform::TweenManager::main().clear();
        util::SymbolLibrary::main().clear();
        GameRandom::setSource(previousRandom_);
        util::TulaSound::reset();
        util::AudioBackend::install(previousAudio_);
        platform::Clock::setDevice(previousClock_);
        util::DebugLog::setSink(previousSink_);
    }

    void frame() {
        // The clock moves first, so that the scheduler and the tweens see the new time; the
        // stage's own frame comes after both.
        clock_->advance(16);
        platform::Scheduler::main().tick();
        platform::TweenManager::main().tick();
        stage_->enterFrame();
    }
    // Runs frames until `ms` after the mark.
    void runTo(std::int64_t mark, int ms) {
        // Time goes in steps of 16 ms, so this stops at the first frame on or past the target: 700
        // after the mark ends at 704. A target already passed runs no frame.
        while (clock_->nowMs() < mark + ms) {
            frame();
        }
    }
    void press(float x, float y) {
        // No frame runs between or after the two events, so checks right after a press see only
        // what the handlers did at once.
        stage_->pointerDown(x, y);
        stage_->pointerUp(x, y);
    }
    std::shared_ptr<Cat> addCat(Player& owner, int phase, const std::string& catid) {
        auto cat = std::make_shared<Cat>();
        cat->serial = static_cast<int>(owner.arryCats.size()) + 1;
        cat->room = 1;
        cat->phase = phase;
        cat->catid = catid;
        cat->fullship = 100;
        cat->friendship = 50;
        // Fed and played with just now by the test's clock, so no waiting time counts against the
        // cat yet.
        cat->eatLatestTime = clock_->nowMs();
        cat->playLatestTime = clock_->nowMs();
        owner.arryCats.push_back(cat);
        return cat;
    }
    nlohmann::json teach() const {
        nlohmann::json out;
        Global::uiTeach->writeState(out);
        return out;
    }
    bool shown() const { return Global::uiTeach->parent() == Global::spMain.get(); }
    // The last child is drawn in front, so being last means nothing in spMain covers the tutorial.
    bool onTop() const { return shown() && Global::spMain->children().back() == Global::uiTeach; }
    // The flags as the settings file holds them, read back into a fresh record.
    bool savedFlag(bool& flag) {
        // The reset clears the flags in memory, so what flag holds at the end came from the file.
        // It is taken by reference because it is read only after loading. The wait is capped at
        // 100 frames, 1.6 seconds of test time.
        BaseSetting::reset();
        BaseSetting::saveFolder = "save";
        bool done = false;
        BaseSetting::loadData([&] { done = true; });
        for (int i = 0; i < 100 && !done; ++i) {
            frame();
        }
        EXPECT_TRUE(done);
        return flag;
    }

    TempDir storage_;
    std::shared_ptr<platform::ManualClock> clock_;
    std::shared_ptr<platform::Clock> previousClock_;
    std::shared_ptr<GameRandom> previousRandom_;
    std::shared_ptr<util::RecordingAudioBackend> audio_;
    std::shared_ptr<util::AudioBackend> previousAudio_;
    util::DebugLog::Sink previousSink_;
    std::shared_ptr<platform::Stage> stage_;
    std::shared_ptr<Player> me_;
};

TEST_F(GuiTeachTest, TheFirstOwnRoomShowsTeachNewWhichGrowsInAndClosesOnlyOnceTheHintHasArrived) {
    Global::uiRoom->init(me_, 1);
    const std::int64_t opened = clock_->nowMs();
    ASSERT_TRUE(onTop());
    auto json = teach();
    EXPECT_EQ(json["step"], "TeachNew");
    EXPECT_EQ(json["label"], "en");
    EXPECT_FALSE(json["guide"]["mirrored"]);
    // The flag is set as the step opens, not when it is closed.
    EXPECT_TRUE(BaseSetting::TeachNew);

    // The empty room's block cell lies under the panel's left edge; count what reaches it.
    auto cell = Global::uiRoom->asset()->getChildByName("_btnEmptyBlockCell");
    ASSERT_NE(cell, nullptr);
    int cellPresses = 0;
    cell->addEventListener(platform::MouseEvent::MOUSE_DOWN, [&](platform::Event&) { ++cellPresses; });
    const auto bounds = cell->getBounds();
    const float cellX = bounds.x + bounds.width / 2, cellY = bounds.y + bounds.height / 2;

    runTo(opened, 700);
    // At 704 ms the panel has not begun to grow, and the guide is still left of its place at 568 -
    // 630 = -62.
    EXPECT_EQ(teach()["panelScale"], 0.0);
    EXPECT_LT(teach()["guide"]["x"].get<float>(), 1136 / 2 - 630);
    runTo(opened, 1400);
    EXPECT_EQ(teach()["panelScale"], 1.0);
    EXPECT_EQ(teach()["guide"]["x"], 1136 / 2 - 630);
    EXPECT_EQ(teach()["guide"]["y"], 640 / 2 - 200);
    runTo(opened, 2900);
    // The hint starts transparent at 976, 800 to the right of its place, and has not set out by
    // 2900 ms. The step listens only once the hint stands at 176.
    EXPECT_EQ(teach()["hint"]["alpha"], 0.0);
    EXPECT_EQ(teach()["hint"]["x"], 176 + 800);

    // Presses before the hint has arrived do nothing, and none reaches the room.
    press(cellX, cellY);
    runTo(opened, 3300);
    press(568, 320);
    EXPECT_TRUE(shown());
    EXPECT_FALSE(teach()["listening"]);
    runTo(opened, 3600);
    EXPECT_EQ(teach()["hint"]["x"], 176);
    EXPECT_EQ(teach()["hint"]["alpha"], 1.0);
    EXPECT_TRUE(teach()["listening"]);
    // This press is the one that closes the tutorial, and it too is kept from the cell beneath.
    press(cellX, cellY);
    EXPECT_FALSE(shown());
    EXPECT_EQ(cellPresses, 0);
    // With the tutorial gone the same spot is the room's again.
    press(cellX, cellY);
    EXPECT_EQ(cellPresses, 1);

    // The file written as it opened keeps the step: the room does not show it a second time.
    EXPECT_TRUE(savedFlag(BaseSetting::TeachNew));
    EXPECT_FALSE(BaseSetting::TeachVisit);
    Global::uiRoom->init(me_, 1);
    EXPECT_FALSE(shown());
}

TEST_F(GuiTeachTest, AFriendsRoomShowsTeachVisitWithTheGuideMirroredOnTheRight) {
    auto friendPlayer = std::make_shared<Player>();
    friendPlayer->fbid = "friend";
    friendPlayer->addRoom();
    addCat(*friendPlayer, 101, "C0101");
    Global::uiRoom->init(friendPlayer, 1);
    const std::int64_t opened = clock_->nowMs();
    ASSERT_TRUE(onTop());
    EXPECT_EQ(teach()["step"], "TeachVisit");
    EXPECT_TRUE(teach()["guide"]["mirrored"]);
    // The guide comes in from beyond its resting place at 568 + 800 = 1368.
    EXPECT_GT(teach()["guide"]["x"].get<float>(), 1136 / 2 + 800);
    runTo(opened, 900);
    EXPECT_EQ(teach()["guide"]["x"], 1136 / 2 + 800);
    EXPECT_TRUE(BaseSetting::TeachVisit);
    EXPECT_FALSE(BaseSetting::TeachNew);
}

TEST_F(GuiTeachTest, EveryStepShowsItsOwnPanelInTheLanguageWithTheGuideOnItsSide) {
    Global::lang = "ja";
    // True puts the guide on the left at -62, not mirrored; false puts it on the right at 1368,
    // mirrored.
    const std::vector<std::pair<std::string, bool>> steps = {
        {"TeachNew", true},       {"TeachVisit", false},  {"TeachTouch", false},      {"TeachEat", true},
        {"TeachFirstCat", false}, {"TeachLitter", true},  {"TeachCollection", false}, {"TeachAlbum", false},
        {"TeachStatus", false},   {"TeachFriend", false},
    };
    std::shared_ptr<platform::DisplayObject> previous;
    for (const auto& [step, left] : steps) {
        SCOPED_TRACE(step);
        // Opened straight over the step before, with no close between, so each later round also
        // checks the change of panels.
        Global::uiTeach->openGui(step);
        const std::int64_t opened = clock_->nowMs();
        runTo(opened, 3600);
        const auto json = teach();
        EXPECT_EQ(json["step"], step);
        EXPECT_EQ(json["label"], "ja");
        EXPECT_EQ(json["guide"]["mirrored"], !left);
        EXPECT_EQ(json["guide"]["x"], left ? 1136 / 2 - 630 : 1136 / 2 + 800);
        EXPECT_TRUE(json["listening"]);
        // The panel shown is the step's, in front of the guide, its marker hidden under the hint.
        const auto& asset = *std::dynamic_pointer_cast<platform::Sprite>(Global::uiTeach->getChildAt(0));
        const auto panel = std::dynamic_pointer_cast<platform::Sprite>(asset.children().back());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->name(), step);
        EXPECT_LT(asset.getChildIndex(asset.getChildByName("_mcRole")), asset.getChildIndex(panel));
        EXPECT_FALSE(panel->getChildByName(GuiTeach::MARKER)->visible());
        EXPECT_NE(panel->getChildByName("_mcTeachClick"), nullptr);
        // The panel before went back where the panels are kept.
        if (previous) {
            EXPECT_NE(previous->parent(), &asset);
            // The hint must have left the old panel too, not only the panel the screen.
            EXPECT_EQ(std::dynamic_pointer_cast<platform::Sprite>(previous)->getChildByName("_mcTeachClick"), nullptr);
        }
        previous = panel;
    }
}

TEST_F(GuiTeachTest, AStepAskedForAgainWhileShownWaitsForItsOwnHintBeforeItListens) {
    Global::uiTeach->openGui("TeachNew");
    runTo(clock_->nowMs(), 3600);
    ASSERT_TRUE(teach()["listening"]);
    Global::uiTeach->openGui("TeachEat");
    const std::int64_t opened = clock_->nowMs();
    // If listening carried over from TeachNew, the press below would close TeachEat before its
    // hint came.
    EXPECT_FALSE(teach()["listening"]);
    press(568, 320);
    EXPECT_TRUE(shown());
    runTo(opened, 3600);
    press(568, 320);
    EXPECT_FALSE(shown());
}

TEST_F(GuiTeachTest, AStepAskedForBeforeThePackageHasLoadedShowsWhenItHas) {
    Global::uiTeach = std::make_shared<GuiTeach>();
    // The tutorial goes on the stage at once, without a panel; the panel follows on the next tick.
    Global::uiTeach->openGui("TeachAlbum");
    EXPECT_TRUE(shown());
    EXPECT_FALSE(teach()["panel"]);
    frame();
    EXPECT_TRUE(teach()["panel"]);
    EXPECT_EQ(teach()["panelScale"], 0.0);
    // The time is counted from the tick that brought the panel, because its entry begins there, at
    // scale 0, and not at openGui.
    runTo(clock_->nowMs(), 3600);
    EXPECT_TRUE(teach()["listening"]);
}

TEST_F(GuiTeachTest, BarsPutBackOnTopStayUnderTheTutorial) {
    Global::uiPlayerCoin = std::make_shared<GuiPlayerCoin>();
    Global::spMain->addChild(Global::uiPlayerCoin);
    Global::uiTeach->openGui("TeachAlbum");
    // The bars are put back in front of other screens, but the tutorial has to remain the last
    // child.
    PopUp::raiseBars();
    EXPECT_TRUE(onTop());
    EXPECT_EQ(Global::uiPlayerCoin->parent(), Global::spMain.get());
}

TEST_F(GuiTeachTest, AStepWithoutAPanelCanStillBeClosed) {
    Global::uiTeach->openGui("TeachNothing");
    // With no panel there is no hint to wait for, so it listens at once; otherwise the player
    // would be left behind a screen that can't be closed.
    EXPECT_TRUE(teach()["listening"]);
    press(568, 320);
    EXPECT_FALSE(shown());
}

TEST_F(GuiTeachTest, TheRoomsCareOpensItsStepsTheFirstTimeOnlyAndTheFirstAdultsAfterTheRewardMessage) {
    Global::uiMessage = std::make_shared<GuiMessage>();
    auto cat = addCat(*me_, 0, "B0001");
    // Marked as seen, or init would open TeachNew and cover the steps under test.
    BaseSetting::TeachNew = true;
    Global::uiRoom->init(me_, 1);
    for (int t = 0; t < 1200; t += 16) {
        frame();
    }
    ASSERT_FALSE(shown());

    // A block hatched into a plain kitten.
    cat->phase = Cat::CAT_PHASE_CHILD_PURE;
    cat->catid = "C0001";
    Global::uiRoom->growUp();
    // Capped at 10 seconds of test time, so a change that never ends fails the checks below
    // instead of looping for ever.
    for (int t = 0; t < 10'000 && Global::uiRoom->turning(); t += 16) {
        frame();
    }
    EXPECT_TRUE(shown());
    EXPECT_EQ(teach()["step"], "TeachEat");
    Global::uiTeach->closeGui();

    // A video on the TV.
    auto video = std::make_shared<BaseItemGoods>();
    video->type = "V";
    video->id = "0001";
    video->playTime = 60;
    BaseItem::arryItems.push_back(video);
    Storage::updateStorageCount("V", "0001", 2);
    Global::uiRoom->addVideo("V", "0001");
    EXPECT_EQ(teach()["step"], "TeachTouch");
    Global::uiTeach->closeGui();
    // Emptied so that the second call meets a room without a video, as the first did; what keeps
    // TeachTouch shut is its flag.
    me_->getRoom(1)->video.clear();
    Global::uiRoom->addVideo("V", "0001");
    EXPECT_FALSE(shown());

    // The first adult: the step waits for the reward message's answer.
    cat->phase = Cat::CAT_PHASE_ADULD_NORMAL;
    cat->catid = "C0101";
    Global::uiRoom->growUp();
    const auto& scene = Global::uiRoom->transform2();
    for (int t = 0; t < 20'000 && !scene->waitsForTouch(); t += 16) {
        frame();
    }
    ASSERT_TRUE(scene->waitsForTouch());
    // The event goes straight to the scene, not through the stage, so it doesn't depend on what
    // lies at 500, 300.
    platform::MouseEvent touch(platform::MouseEvent::MOUSE_DOWN, 500, 300);
    scene->dispatchEvent(touch);
    EXPECT_FALSE(shown());
    // The flag stays unset while the step waits for the message, and is set only when the step
    // opens.
    EXPECT_FALSE(BaseSetting::TeachFirstCat);
    Global::uiMessage->pressButton(0);
    EXPECT_TRUE(onTop());
    EXPECT_EQ(teach()["step"], "TeachFirstCat");
}

TEST(TeachHookTest, AStepOpensOnlyWhileItsFlagIsUnsetAndSetsIt) {
    std::vector<std::string> opened;
    TeachHook::opener = [&](const std::string& step) { opened.push_back(step); };
    bool flag = false;
    EXPECT_TRUE(TeachHook::teachOnce(flag, "TeachAlbum"));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(TeachHook::teachOnce(flag, "TeachAlbum"));
    EXPECT_EQ(opened, std::vector<std::string>{"TeachAlbum"});
    // The opener refers to the local list, so it must be cleared before the test ends. The checks
    // above are EXPECT, so a failed one still lets this line run.
    TeachHook::opener = nullptr;
}

} // namespace
