/*
 * Plays the room screen frame by frame on a clock moved by hand, and checks the furniture, the
 * cat's idle behaviour, the growth scenes and what logout removes. A test gives a player a cat,
 * opens the room for that player, runs frames until loading and scenes have passed, and then reads
 * the screen's state. Screen, display and gifts are reached through statics, so each step sees
 * what the one before has left. With fixed random draws and 16 ms a frame, the timing of a scene
 * can be checked closely.
 */
#include "games/tabby/ui/GuiRoom.h"

#include "RoomStageFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/CatsAlbum.h"
#include "games/tabby/dao/GameRandom.h"
#include "games/tabby/dao/ModelStatics.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/dao/VisitGift.h"
#include "games/tabby/map/RoleSprite.h"
#include "games/tabby/map/RoomGift.h"
#include "games/tabby/ui/GuiEmotion.h"
#include "games/tabby/ui/GuiTransform1.h"
#include "games/tabby/ui/GuiTransform2.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"
#include "util/sound/RecordingAudioBackend.h"
#include "util/sound/TulaSound.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace tabby;

// The room screen over the shipped packages on a stage with a manual clock; every random draw
// is 0, so the loop alternates between its first two options.
class GuiRoomTest : public room_test::RoomStageFixture {
protected:
    class Zero final : public GameRandom {
    public:
        // 0 lies within every positive bound, so it is a valid draw however many options there
        // are.
        int nextBelow(int) override { return 0; }
    };

    void SetUp() override {
        setUpStage({1'700'000'000'000,
                    std::make_shared<Zero>(),
                    {"Common.pkg", "Message.pkg", "PlayerCoin.pkg", "CatParts.pkg", "Room.pkg", "Friends.pkg"},
                    "guest-secret"});
        // The growth test counts on this amount: its final 1300 coins hold it once, and a reward
        // paid twice would leave 1600.
        BaseParameters::Z0001Coin = 300;
        Global::uiRoom = std::make_shared<GuiRoom>();
    }

    void frame() {
        // The clock moves first, so timers, tweens and frame handlers all see the same new time
        // within a frame.
        clock_->advance(16);
        platform::Scheduler::main().tick();
        platform::TweenManager::main().tick();
        stage_->enterFrame();
    }
    void runFor(int ms) {
        // Rounds up to whole frames: 100 ms runs 7 frames, which is 112 ms on the clock.
        for (int t = 0; t < ms; t += 16) {
            frame();
        }
    }
    // Runs frames until `done` holds, at most `ms`; whether it came.
    template <class F> bool runUntil(F done, int ms = 10'000) {
        // The condition is tested before each frame, so one that already holds costs no time; the
        // check after the loop catches what the last frame brought about.
        for (int t = 0; t < ms; t += 16) {
            if (done()) {
                return true;
            }
            frame();
        }
        return done();
    }

    // The cat starts full and has just eaten and played, so a test that wants it needy must say
    // so. The returned pointer is the one the player holds, and changing it later changes the
    // player's cat.
    std::shared_ptr<Cat> addCat(Player& owner, int phase, const std::string& catid) {
        auto cat = std::make_shared<Cat>();
        // Serials count from 1 in the order of adding; after arryCats is cleared they begin at 1
        // again.
        cat->serial = static_cast<int>(owner.arryCats.size()) + 1;
        cat->room = 1;
        cat->phase = phase;
        cat->catid = catid;
        cat->fullship = 100;
        cat->friendship = 50;
        cat->eatLatestTime = clock_->nowMs();
        cat->playLatestTime = clock_->nowMs();
        owner.arryCats.push_back(cat);
        return cat;
    }
    // Opens the room and waits for the cat's package and the fade.
    void open(const std::shared_ptr<Player>& owner) {
        Global::uiRoom->init(owner, 1);
        runFor(1200);
    }
    std::vector<std::string> shownFurniture() const {
        std::vector<std::string> names;
        for (const auto& slot : Global::uiRoom->roomItems()) {
            // A slot keeps its clip even while the room does not show it, so the parent tells
            // which pieces are on display.
            if (slot.mcItem->parent() == Global::uiRoom->asset().get()) {
                names.push_back(slot.mcItem->name());
            }
        }
        // Sorted by name, so that expected lists do not depend on the order of the slots.
        std::sort(names.begin(), names.end());
        return names;
    }
    bool furnitureAtRest() const {
        for (const auto& slot : Global::uiRoom->roomItems()) {
            // A piece still dropping is off its slot's place, so exact equality tells a finished
            // drop from a running one.
            if (slot.mcItem->x() != float(slot.posX) || slot.mcItem->y() != float(slot.posY)) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(GuiRoomTest, AnEmptyRoomShowsOnlyThePromptAndRunsNoLoop) {
    open(me);
    std::vector<std::string> shown;
    for (const auto& child : Global::uiRoom->asset()->children()) {
        shown.push_back(child->name());
    }
    // The names are compared in child order, so the drawing order is checked along with them.
    EXPECT_EQ(shown, (std::vector<std::string>{"_mcRoomBack", "_btnEmptyBlockCell", "_btnEmptyBlockTag"}));
    EXPECT_EQ(Global::uiRoom->role(), nullptr);
    runFor(5000);
    // No choice has been recorded after 5 s, as there is no cat to choose for.
    EXPECT_TRUE(Global::uiRoom->lastChosen().empty());
}

TEST_F(GuiRoomTest, TheFurnitureFollowsTheCatsPhaseAndTheLoopStartsOnceTheCatHasLoaded) {
    struct Case {
        int phase;
        const char* catid;
        std::vector<std::string> furniture;
    };
    // Phase 0 has the television only, 11 and 12 share one set, and 101 adds the teleport to it.
    const std::vector<Case> cases = {
        {0, "B0001", {"_mcTV"}},
        {11, "C0001", {"_mcFood", "_mcTV", "_mcToilet", "_mcToy"}},
        {12, "C0001", {"_mcFood", "_mcTV", "_mcToilet", "_mcToy"}},
        {101, "C0101", {"_mcFood", "_mcTV", "_mcTeleport", "_mcToilet", "_mcToy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        // Leaves one cat for each case, so the room cannot pick up the cat of the case before.
        me->arryCats.clear();
        addCat(*me, c.phase, c.catid);
        open(me);
        EXPECT_EQ(shownFurniture(), c.furniture);
        EXPECT_TRUE(furnitureAtRest());
        ASSERT_NE(Global::uiRoom->role(), nullptr);
        EXPECT_TRUE(Global::uiRoom->role()->isLoaded());
        EXPECT_FALSE(Global::uiRoom->pausedAI());
        // A recorded choice proves that the loop has run since loading; a draw of 0 takes the
        // first option.
        EXPECT_EQ(Global::uiRoom->lastChosen(), "Normal");
    }
}

// The stars of friends' gifts lie among the furniture; one behind the toy stand must still take
// the press that picks it up.
TEST_F(GuiRoomTest, AGiftStarLyingBehindTheFurnitureStillTakesThePress) {
    me->leaderRoom = 1;
    addCat(*me, 11, "C0001");
    auto gift = std::make_shared<VisitGift>();
    gift->fbid = "visitor";
    gift->gift = "D0011";
    // Must be in the list before the room opens, so that its star is there to be found.
    VisitGift::arryGifts.push_back(gift);
    open(me);
    // The loop walks the cat, and the room orders what it holds by height as it goes.
    runFor(5'000);
    ASSERT_EQ(RoomGift::stars.size(), 1u);
    const auto star = RoomGift::stars[0];
    const auto& toy = Global::uiRoom->roomItems()[GuiRoom::SLOT_TOY].mcItem;
    const auto toyBounds = toy->getBounds(nullptr);
    ASSERT_FALSE(toyBounds.isEmpty());
    // Moves the star by the distance between the two centres, wherever its own origin lies: with
    // the toy's centre at 300 and the star's at 120, x grows by 180.
    star->setX(star->x() + (toyBounds.x + toyBounds.width / 2) -
               (star->getBounds(nullptr).x + star->getBounds(nullptr).width / 2));
    star->setY(star->y() + (toyBounds.y + toyBounds.height / 2) -
               (star->getBounds(nullptr).y + star->getBounds(nullptr).height / 2));
    // The new height may change the star's place among the furniture, so the order is worked out
    // again before the hit test.
    Global::uiRoom->sortChildIndex();
    const auto bounds = star->getBounds(nullptr);
    ASSERT_FALSE(bounds.isEmpty());
    const platform::DisplayObject* hit = stage_->hitTest(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    // The hit may be a part inside the star, which counts as well.
    EXPECT_TRUE(hit == star.get() || star->contains(hit)) << (hit ? hit->name() : "nothing");
    // Stars and gifts are kept in statics, so they are released here and not left to the next
    // test.
    RoomGift::clearVisitGifts();
    VisitGift::release();
}

TEST_F(GuiRoomTest, WhileAnotherScreenCoversTheRoomTheCatOnlyStands) {
    addCat(*me, 101, "C0101");
    open(me);
    // A bare sprite with a screen's name is enough of a cover for the loop; no real screen is
    // needed.
    auto cover = std::make_shared<platform::Sprite>();
    cover->setName("uiStorageBlock");
    Global::popUiWithBlack(cover);
    std::set<std::string> chosen;
    // Looks at the choice after each of 2500 frames, so even one that lasts a single frame would
    // be caught.
    for (int t = 0; t < 40'000; t += 16) {
        frame();
        chosen.insert(Global::uiRoom->lastChosen());
    }
    // The step that was under way when the cover came may still end as it began.
    chosen.erase("Walk");
    EXPECT_EQ(chosen, std::set<std::string>{"Normal"});
    EXPECT_EQ(Global::uiRoom->lastOptions(), std::vector<std::string>{"Normal"});
    EXPECT_EQ(Global::uiRoom->role()->ActNow(), "Normal");
}

TEST_F(GuiRoomTest, AFriendsCatNeverAsksForAnythingOfTheOwnRoom) {
    auto friendPlayer = std::make_shared<Player>();
    friendPlayer->fbid = "friend";
    // The new room gets number 1, which getRoom and the opening below rely on.
    friendPlayer->addRoom();
    auto cat = addCat(*friendPlayer, 101, "C0101");
    // A hungry cat with low friendship, a strong will to interact and an empty bowl would have
    // reasons to ask, so their absence must come from the room being a friend's.
    cat->fullship = 0;
    cat->friendship = 10;
    cat->interactWill = 100;
    friendPlayer->getRoom(1)->food.clear();
    open(friendPlayer);
    // Collects what was offered and not what was chosen: with every draw at 0 the later options
    // are never picked, and choices alone would not reveal them.
    std::set<std::string> offered;
    for (int t = 0; t < 60'000; t += 16) {
        frame();
        for (const auto& option : Global::uiRoom->lastOptions()) {
            offered.insert(option);
        }
    }
    EXPECT_EQ(offered, (std::set<std::string>{"Normal", "Walk", "Sleep", "Sit"}));
    EXPECT_EQ(Global::uiRoom->nowPage(), "FriendRoom");
}

TEST_F(GuiRoomTest, HatchingSwapsTheFigureAndDropsTheKittensFurnitureThenTheLoopRunsAgain) {
    auto cat = addCat(*me, 0, "B0001");
    open(me);
    // Kept so that the old figure can still be examined once the room has replaced it.
    const auto block = Global::uiRoom->role();
    // Phase and kind change before growUp is called, so that the scene finds the cat's new state.
    cat->phase = Cat::CAT_PHASE_CHILD_PURE;
    cat->catid = "C0001";
    // Hatching returns nothing, while growing into an adult in the next test does return
    // something.
    EXPECT_EQ(Global::uiRoom->growUp(), nullptr);
    EXPECT_TRUE(Global::uiRoom->turning());

    // Stops at the first frame with step 1, to see the state between the old figure and the new
    // one.
    ASSERT_TRUE(runUntil([] { return Global::uiRoom->transform1()->step() == 1; }));
    // The swap point: the block is gone and the kitten's furniture is on its way down.
    EXPECT_FALSE(block->isLoaded());
    EXPECT_EQ(shownFurniture(), (std::vector<std::string>{"_mcFood", "_mcTV", "_mcToilet", "_mcToy"}));
    EXPECT_FALSE(furnitureAtRest());
    EXPECT_TRUE(Global::uiRoom->turning());

    ASSERT_TRUE(runUntil([] { return !Global::uiRoom->turning(); }));
    EXPECT_EQ(Global::uiRoom->transform1()->parent(), nullptr);
    const auto kitten = Global::uiRoom->role();
    ASSERT_NE(kitten, block);
    EXPECT_EQ(kitten->catId(), "C0001");
    EXPECT_EQ(kitten->parent(), Global::uiRoom->asset().get());
    EXPECT_FALSE(Global::uiRoom->pausedAI());
    // The player's first kitten finds a litter in its box at once, and only the first.
    EXPECT_EQ(me->getRoom(1)->getLittersNum(), 1);
    EXPECT_EQ(Storage::countOf("Z", "0002"), 1);
    // Two more seconds let the dropping furniture reach its place and the loop make a choice.
    runFor(2000);
    EXPECT_TRUE(furnitureAtRest());
    EXPECT_FALSE(Global::uiRoom->lastChosen().empty());
}

TEST_F(GuiRoomTest, GrowingUpNamesTheKindWaitsForATouchAndRewardsTheFirstAdultOnce) {
    auto cat = addCat(*me, 12, "C0001");
    auto room = me->getRoom(1);
    room->video = "0001";
    // A full minute is left, so the video can vanish only through the growth and not by running
    // out.
    room->videoEndTime = clock_->nowMs() + 60'000;
    open(me);
    // Both rounds grow into the same kind. The cat count, the stored items and the 1300 coins are
    // the same after each, which shows that the second round adds nothing.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // In the second round this is the adult that the first round left behind.
        const auto kitten = Global::uiRoom->role();
        cat->phase = Cat::CAT_PHASE_ADULD_NORMAL;
        cat->catid = "C0101";
        EXPECT_NE(Global::uiRoom->growUp(), nullptr);
        EXPECT_NE(CatsAlbum::getCatsAlbum("C0101"), nullptr);
        EXPECT_EQ(me->catsCount, 1);
        const auto& scene = Global::uiRoom->transform2();
        // The scene comes to this point by itself and then stays until it is pressed.
        ASSERT_TRUE(runUntil([&] { return scene->waitsForTouch(); }));
        EXPECT_EQ(scene->step(), 2);
        EXPECT_FALSE(kitten->isLoaded());
        EXPECT_EQ(shownFurniture(),
                  (std::vector<std::string>{"_mcFood", "_mcTV", "_mcTeleport", "_mcToilet", "_mcToy"}));
        // Adults watch no videos.
        EXPECT_TRUE(room->video.empty());
        EXPECT_FALSE(room->videoEndTime.has_value());
        EXPECT_TRUE(Global::uiRoom->turning());

        // Sent straight to the scene, so no hit test on the stage takes part.
        platform::MouseEvent press(platform::MouseEvent::MOUSE_DOWN, 500, 300);
        scene->dispatchEvent(press);
        runFor(100);
        EXPECT_TRUE(Global::popUps().empty());
        EXPECT_FALSE(Global::uiRoom->turning());
        EXPECT_FALSE(Global::uiRoom->pausedAI());
        EXPECT_EQ(Global::uiRoom->role()->catId(), "C0101");
        EXPECT_EQ(Storage::countOf("Z", "0001"), 1);
        EXPECT_EQ(Storage::countOf("D", "0041"), 1);
        EXPECT_EQ(me->gameCoin, 1300);
        // A second growth of the same kind for the test: the mark is owned now.
        cat->phase = Cat::CAT_PHASE_CHILD_TAIL;
    }
}

TEST_F(GuiRoomTest, ARefusedPlayShakesTheHeadSixTimesAndThenTheLoopGoesOn) {
    auto cat = addCat(*me, 101, "C0101");
    cat->friendship = 90;
    open(me);
    const auto figure = Global::uiRoom->role();
    const std::string facing = figure->Dir();
    // A turn is a change of direction from one look to the next, so the direction before the scene
    // is the starting value and is not counted.
    int turns = 0;
    std::string last = facing;
    Global::uiRoom->addToyReject();
    EXPECT_TRUE(Global::uiRoom->pausedAI());
    EXPECT_FALSE(Global::spMain->mouseChildren());
    EXPECT_EQ(Global::uiRoom->emotion()->emotion(), "Reject1");
    // The pause has to hold at each look through 125 frames, and the 200 ms after the loop must be
    // enough to end the scene. Turning that came later than the loop would go uncounted.
    for (int t = 0; t < 2'000; t += 16) {
        if (figure->Dir() != last) {
            ++turns;
            last = figure->Dir();
        }
        frame();
        ASSERT_TRUE(Global::uiRoom->pausedAI()) << t;
    }
    runFor(200);
    // Six is an even number, so the figure ends up facing the way it began.
    EXPECT_EQ(turns, 6);
    EXPECT_EQ(figure->Dir(), facing);
    EXPECT_FALSE(Global::uiRoom->pausedAI());
    EXPECT_TRUE(Global::spMain->mouseChildren());
    // The first refusal of a close cat costs nothing.
    EXPECT_EQ(cat->friendship, 90);
    EXPECT_EQ(cat->rejectTimes, 1);
}

TEST_F(GuiRoomTest, TheTvCountsDownAndKeepsItsFinishedMarkAcrossVisits) {
    addCat(*me, 12, "C0001");
    auto room = me->getRoom(1);
    room->video = "0001";
    room->videoEndTime = clock_->nowMs() + 62'000;
    open(me);
    // This reference is used again after the second opening, so the slot must keep the same clip
    // across visits.
    auto& tv = *Global::uiRoom->roomItems()[GuiRoom::SLOT_TV].mcItem;
    // Gives "none" when the timer clip is not there, so that its absence shows as a failed
    // comparison of texts.
    auto text = [&] {
        auto field = std::dynamic_pointer_cast<platform::TextField>(
            tv.getChildByName("_mcTVTime") ? std::dynamic_pointer_cast<platform::Sprite>(tv.getChildByName("_mcTVTime"))
                                                 ->getChildByName("_txtTime")
                                           : nullptr);
        return field ? field->text() : std::string("none");
    };
    EXPECT_EQ(tv.currentFrame(), 1);
    // Opening took 1.2 s, yet the full 62 s still show: the frames run so far have not changed the
    // text, and the call to updateTime below does.
    EXPECT_EQ(text(), "00:01:02");
    // 1.2 s later the remaining 60.8 s show as a whole second more.
    Global::uiRoom->updateTime();
    EXPECT_EQ(text(), "00:01:01");
    // Together with the 1.2 s of opening this makes about 62.2 s, just past the end at 62 s.
    runFor(61'000);
    Global::uiRoom->updateTime();
    EXPECT_TRUE(tv.getChildByName("_mcTVOK")->visible());
    EXPECT_FALSE(tv.getChildByName("_mcTVTime")->visible());
    // The mark must be right after opening alone, with no further call to updateTime.
    open(me);
    EXPECT_TRUE(tv.getChildByName("_mcTVOK")->visible());
    EXPECT_FALSE(tv.getChildByName("_mcTVTime")->visible());
}

TEST_F(GuiRoomTest, LogoutFromARoomLeavesNothingOfItOnTheDisplay) {
    addCat(*me, 101, "C0101");
    open(me);
    ASSERT_NE(Global::uiRoom->parent(), nullptr);
    // Kept so that the figure can be examined after the room has let go of it.
    const auto figure = Global::uiRoom->role();
    // In the middle of a scene, with input blocked.
    Global::uiRoom->addToyReject();
    Global::logout();
    EXPECT_TRUE(Global::spMain->mouseChildren());
    EXPECT_EQ(Global::uiRoom->parent(), nullptr);
    EXPECT_EQ(Global::uiRoom->role(), nullptr);
    EXPECT_FALSE(figure->isLoaded());
    EXPECT_EQ(Global::spMain->numChildren(), 0);
    // Gives timers and tweens of the interrupted scene time to fire; none of them may put the
    // figure back on the display.
    runFor(10'000);
    EXPECT_EQ(figure->parent(), nullptr);
}

TEST_F(GuiRoomTest, AnEmotionEndsAfterItsLoopsOrStaysAndFacesTheFigure) {
    auto bubble = std::make_shared<GuiEmotion>();
    Global::spMain->addChild(bubble);
    bubble->changeEmotion("Left", "Happy1", 3);
    int frames = 0;
    // The limit of 600 frames ends the loop if the emotion never stops, and the frame count then
    // fails the check.
    while (bubble->emotion() != "None" && frames < 600) {
        frame();
        ++frames;
    }
    // The two parts end at 60, 90 and 120 frames: three endings take two seconds.
    EXPECT_NEAR(frames, 120, 3);
    EXPECT_EQ(bubble->asset()->currentLabel(), "None");

    // A count of -1 sets no end, so the emotion is still there after 10 s.
    bubble->changeEmotion("Right", "Hungry", -1);
    runFor(10'000);
    EXPECT_EQ(bubble->emotion(), "Hungry");
    // Facing right is done by mirroring, which makes the horizontal scale negative.
    EXPECT_LT(bubble->scaleX(), 0);
    bubble->setScaleByPhase(Cat::CAT_PHASE_CHILD_TAIL);
    // The phase sets the size to 0.65 and the sign keeps the direction. Turning left below gives
    // +0.65, so the size outlasts a change of emotion.
    EXPECT_FLOAT_EQ(bubble->scaleX(), -0.65f);
    bubble->changeEmotion("Left", "Sleep", 0);
    EXPECT_FLOAT_EQ(bubble->scaleX(), 0.65f);
}

} // namespace
