/*
 * Tests caring for the cat in the room screen: feeding, refusing, playing, stroking, watching TV,
 * selling, visiting a friend and the sounds that go with it. A test sets the cat and room data,
 * enters the room, acts through the screen's own methods and lets frames run until the scene
 * reaches the point of interest. Scenes pause the cat's own loop, so pausedAI tells whether one is
 * still running. Effects are checked twice, in the local data and in the requests received by the
 * recording server, which must be settled before they are counted. Tests that loop over cases
 * clear the server or the sound log so each round is judged alone.
 */
#include "CareFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/RoomLitter.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/map/RoleSprite.h"
#include "games/tabby/map/RoomCoin.h"
#include "games/tabby/ui/GuiCatAbality.h"
#include "games/tabby/ui/GuiCatContent.h"
#include "games/tabby/ui/GuiEmotion.h"
#include "games/tabby/ui/GuiNowTv.h"
#include "games/tabby/ui/GuiRoom.h"
#include "platform/display/MovieClip.h"
#include "util/sound/RecordingAudioBackend.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using namespace tabby;
using care_test::CareFixture;

class RoomCareTest : public CareFixture {
protected:
    GuiRoom& room() { return *Global::uiRoom; }
    Room& roomData() { return *me->getRoom(1); }
};

TEST_F(RoomCareTest, TheSameFoodTwiceSendsNothingAndAReplacedFoodGoesBackToTheStorage) {
    addGoods("F", "0001", 30, 1);
    addGoods("F", "0002", 20, 1);
    Storage::updateStorageCount("F", "0001", 2);
    Storage::updateStorageCount("F", "0002", 1);
    openRoom();

    room().addFood("F", "0001");
    // Repeats the food already in the bowl. Of two portions one is used, so the storage shows 1
    // and not 0.
    room().addFood("F", "0001");
    settle();
    ASSERT_EQ(sent("RoomAddItem.php").size(), 1u);
    EXPECT_EQ(Storage::countOf("F", "0001"), 1);
    // foodId names what lay in the bowl before: empty for the first food, 0001 once 0002 replaces
    // it.
    EXPECT_EQ(field(sent("RoomAddItem.php")[0], "foodId"), "");
    EXPECT_EQ(roomData().food, "0001");

    room().addFood("F", "0002");
    settle();
    const auto requests = sent("RoomAddItem.php");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(field(requests[1], "itemId"), "0002");
    EXPECT_EQ(field(requests[1], "foodType"), "F");
    EXPECT_EQ(field(requests[1], "foodId"), "0001");
    // The replaced portion comes back, 1 + 1 = 2, although it had been placed in the bowl.
    EXPECT_EQ(Storage::countOf("F", "0001"), 2);
    EXPECT_EQ(Storage::countOf("F", "0002"), 0);
    EXPECT_EQ(roomData().food, "0002");
}

// The coins picked up in the room are reported as the bowl, the toy stand or an empty TV hands
// over to the storage screen, not only after every tenth coin or when the room is left.
TEST_F(RoomCareTest, TheBowlToyStandAndTvReportThePickedUpCoinsBeforeTheStorageOpens) {
    openRoom();
    settle();
    const std::vector<std::pair<const char*, void (GuiRoom::*)()>> handOvers = {
        {"bowl", &GuiRoom::clickFood}, {"toy stand", &GuiRoom::clickToy}, {"TV", &GuiRoom::clickTV}};
    for (const auto& [name, click] : handOvers) {
        SCOPED_TRACE(name);
        server.clear();
        // The totals are set directly instead of picking up coins. Three clicks fall short of the
        // tenth, so only the hand-over can cause the report.
        RoomCoin::coinsTotal = 14;
        RoomCoin::clickTotal = 3;
        (room().*click)();
        settle();
        const auto reports = sent("FindCoin.php");
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(field(reports[0], "gameCoin"), "14");
        EXPECT_EQ(field(reports[0], "clickTimes"), "0");
        // Both totals have to be back at zero, or the second click below would report the same 14
        // coins again.
        EXPECT_EQ(RoomCoin::coinsTotal, 0);
        EXPECT_EQ(RoomCoin::clickTotal, 0);
        // With nothing picked up since, the next hand-over reports nothing.
        (room().*click)();
        settle();
        EXPECT_EQ(sent("FindCoin.php").size(), 1u);
    }
}

// The refusal test at the satiety edge: a draw of 99 against full will still plays, and no
// draw makes a cat at 40 play.
TEST_F(RoomCareTest, SatietyFortyAlwaysRefusesAndFortyOneWithFullWillAlwaysPlays) {
    openRoom();
    struct Case {
        int fullship;
        int draw;
        bool refuses;
    };
    for (const Case c : {Case{40, 0, true}, Case{40, 99, true}, Case{41, 0, false}, Case{41, 99, false}}) {
        // Everything the decision may depend on is set again for each case, with both times at the
        // present, so that nothing carries over and no elapsed time shifts the satiety off its
        // edge.
        cat->fullship = c.fullship;
        cat->eatLatestTime = now();
        cat->friendship = 50;
        cat->interactWill = 50;
        cat->playLatestTime = now();
        // Assigning the whole queue also drops a draw that the case before may have left unused.
        draws->queue = {c.draw};
        EXPECT_EQ(room().isRejectPlayToy(), c.refuses) << "satiety " << c.fullship << " draw " << c.draw;
    }
}

// At 80 a cat forgives the first refusal; the second costs a point, and from 79 every one does.
TEST_F(RoomCareTest, RefusalEmotionsAndFriendshipCostsAroundEighty) {
    Storage::updateStorageCount("T", "0001", 1);
    openRoom();
    struct Case {
        int friendshipBefore;
        const char* emotion;
        int friendshipAfter;
    };
    cat->friendship = 80;
    // The three cases are one continuous run, not separate set-ups: each starts with the
    // friendship and the count of refusals left by the one before, 80 to 80 to 79 to 78.
    const std::vector<Case> cases = {{80, "Reject1", 80}, {80, "Reject2", 79}, {79, "Reject3", 78}};
    size_t expectedReports = 0;
    for (const auto& c : cases) {
        ASSERT_EQ(cat->friendship, c.friendshipBefore);
        room().addToyReject();
        EXPECT_EQ(room().emotion()->emotion(), c.emotion) << c.friendshipBefore;
        EXPECT_EQ(cat->friendship, c.friendshipAfter);
        // Only a refusal that changes the friendship is reported, so the three cases add up to two
        // reports.
        expectedReports += c.friendshipAfter != c.friendshipBefore ? 1 : 0;
        runFor(2'800);
        EXPECT_FALSE(room().pausedAI()) << "the head shake ends by resuming the loop";
    }
    settle();
    EXPECT_EQ(sent("RoomAddFriendship.php").size(), expectedReports);
    // A refusal neither uses nor pays for the toy.
    EXPECT_EQ(Storage::countOf("T", "0001"), 1);
    EXPECT_EQ(me->gameCoin, 1000);

    // Below 80 the very first refusal costs.
    cat->rejectTimes = 0;
    cat->friendship = 60;
    room().addToyReject();
    EXPECT_EQ(room().emotion()->emotion(), "Reject2");
    EXPECT_EQ(cat->friendship, 59);
}

TEST_F(RoomCareTest, TheRefusalHeadShakeEndsFacingAsItStartedAndAskingForTheLitterTheOtherWay) {
    openRoom();
    // Kept before the refusal, because the head shake turns the cat while it plays.
    const std::string start = room().role()->Dir();
    room().addToyReject();
    runFor(2'800);
    EXPECT_EQ(room().role()->Dir(), start);

    roomData().createLitter("Coin1", now() - 1000);
    // Ends whatever the cat is doing, so that the named action starts from a stopped figure.
    room().stopActionPauseAI();
    room().resumeAI(std::string("Ask4Litter"));
    std::string walking;
    // Runs on until a walk has begun and ended again, for ten seconds at most. The direction of
    // the last walking frame stays in walking; if no walk ever starts it remains empty and the
    // assertion after the loop fails.
    for (int t = 0; t < 10'000 && (walking.empty() || room().role()->ActNow() == RoleSprite::CAT_ACT_WALK); t += 16) {
        if (room().role()->ActNow() == RoleSprite::CAT_ACT_WALK) {
            walking = room().role()->Dir();
        }
        frame();
    }
    ASSERT_FALSE(walking.empty());
    // Gives the cat time to turn at the box, but not so long that the loop picks another action,
    // which the next check confirms.
    runFor(1'500);
    EXPECT_EQ(room().lastChosen(), "Ask4Litter") << "still at the litter box";
    EXPECT_NE(room().role()->Dir(), walking);
}

// The eaten mark is collected at the bowl: the harvest of a food comes before the friendship
// crossing, so litters are planned as after a food.
TEST_F(RoomCareTest, AFoodHarvestFromSeventyNineToEightyReplansLittersAsAfterAFood) {
    addGoods("F", "0001", 30, 1);
    roomData().food = "0001";
    roomData().isFoodEaten = true;
    cat->friendship = 79;
    openRoom();
    // With the queue empty every draw is 0, so the plan worked out here and the one made by the
    // click get the same random numbers.
    draws->fallback = 0;

    // The expected plan is made on copies, with the friendship already at 80, and before the
    // click, which empties the bowl. The manual clock does not move in between, so times in both
    // plans start from the same moment.
    Room expected = roomData();
    Cat grown = *cat;
    grown.friendship = 80;
    expected.updateLitters(&grown, Room::LITTER_AFTER_FOOD);

    room().clickFood();
    EXPECT_EQ(cat->friendship, 80);
    EXPECT_EQ(roomData().food, "");
    EXPECT_FALSE(roomData().isFoodEaten);
    settle();
    ASSERT_EQ(sent("RoomCaculateItem.php").size(), 1u);
    const auto toilets = sent("RoomToilet.php");
    ASSERT_EQ(toilets.size(), 1u);
    EXPECT_EQ(field(toilets[0], "litters"), expected.littersJson());
    // The wobble over the food, then the loop again.
    EXPECT_TRUE(room().pausedAI());
    runFor(1'700);
    EXPECT_FALSE(room().pausedAI());
}

TEST_F(RoomCareTest, AToyThatTakesFriendshipBelowEightyReplansLittersAndOneThatStaysAboveDoesNot) {
    // The toy takes one point: 80 becomes 79 and crosses the edge, while 90 becomes 89 and stays
    // above it.
    addGoods("T", "0003", 0, -1);
    for (const int before : {80, 90}) {
        server.clear();
        cat->friendship = before;
        // Entered anew in each round, after the friendship is set, so the toy starts from a
        // freshly opened room.
        openRoom();
        room().addToy("T", "0003");
        runFor(4'000);
        settle();
        EXPECT_EQ(cat->friendship, before - 1);
        EXPECT_EQ(sent("RoomCaculateItem.php").size(), 1u) << before;
        EXPECT_EQ(sent("RoomToilet.php").size(), before == 80 ? 1u : 0u) << before;
    }
}

// Stroking: three cycles of four 100 ms steps, the toy's close, then the harvest is reported.
TEST_F(RoomCareTest, StrokingPlaysThreeCyclesBeforeTheHarvest) {
    addGoods("A", "0001", 0, 2, 3);
    cat->friendship = 50;
    cat->interactWill = 50;
    openRoom();
    draws->fallback = 0;
    room().clickRole();
    EXPECT_EQ(room().emotion()->emotion(), "Happy2");
    // The strokes take 3 x 4 x 100 = 1'200 ms. These 69 frames stop at 1'104 ms, just before the
    // last step is over.
    runFor(1'100);
    settle();
    EXPECT_TRUE(sent("RoomCaculateItem.php").empty()) << "still stroking";
    // Brings the total to 2'416 ms, enough for the rest of the strokes and the close. The harvest
    // then adds the 2 points of the goods to 50.
    runFor(1'300);
    settle();
    ASSERT_EQ(sent("RoomCaculateItem.php").size(), 1u);
    EXPECT_EQ(field(sent("RoomCaculateItem.php")[0], "itemType"), "A");
    EXPECT_EQ(cat->friendship, 52);
    EXPECT_FALSE(room().pausedAI());
}

TEST_F(RoomCareTest, EachToyScenePlaysThenItsEffectIsCollected) {
    addGoods("T", "0001", 0, 1);
    addGoods("T", "0002", 0, 1);
    for (const char* id : {"0001", "0002"}) {
        server.clear();
        openRoom();
        room().addToy("T", id);
        EXPECT_TRUE(room().pausedAI());
        // Long enough for either toy's scene from start to harvest, after which the cat's loop
        // must be running again.
        runFor(8'000);
        settle();
        ASSERT_EQ(sent("RoomCaculateItem.php").size(), 1u) << id;
        EXPECT_EQ(field(sent("RoomCaculateItem.php")[0], "itemId"), id);
        EXPECT_FALSE(room().pausedAI()) << id;
    }
}

TEST_F(RoomCareTest, AFinishedVideoIsCollectedAtTheTvAndLeavesItEmpty) {
    // A play time of 60 seconds; the 61 seconds run below take the clock past its end.
    addGoods("V", "0001", 0, 0, 0, 60);
    Storage::updateStorageCount("V", "0001", 1);
    openRoom();
    room().addVideo("V", "0001");
    EXPECT_EQ(roomData().video, "0001");
    EXPECT_EQ(room().lastChosen(), "WatchTV");
    runFor(61'000);
    room().clickTV();
    // The TV is empty straight after the click, before the report has been answered.
    EXPECT_TRUE(roomData().video.empty());
    EXPECT_FALSE(roomData().videoEndTime);
    settle();
    ASSERT_EQ(sent("RoomCaculateItem.php").size(), 1u);
    EXPECT_EQ(field(sent("RoomCaculateItem.php")[0], "itemType"), "V");
    // The screen may never have been created, so the pointer is tested before its parent.
    EXPECT_FALSE(Global::uiNowTv && Global::uiNowTv->parent()) << "an ended video never opens the TV screen";
}

TEST_F(RoomCareTest, TheTeleportSellsTheAdultAndLeavesTheEmptyRoom) {
    cat->phase = Cat::CAT_PHASE_ADULD_NORMAL;
    cat->catid = "C0000";
    openRoom();
    room().sellCat();
    // Covers the whole teleport; the sale and the empty room are checked only after it.
    runFor(12'000);
    settle();
    ASSERT_EQ(sent("SellCat.php").size(), 1u);
    // The player starts with 1'000 coins, so a price of 1 gives 1'001.
    EXPECT_EQ(me->gameCoin, 1001) << "a kind the catalogue lacks sells for 1";
    EXPECT_TRUE(me->arryCats.empty());
    EXPECT_EQ(room().getCatData(), nullptr);
}

} // namespace

namespace {

using namespace tabby;

class FriendRoomCareTest : public care_test::CareFixture {};

TEST_F(FriendRoomCareTest, AFriendsCatGivesAGiftOncePerDayAndThenOnlyShakesItsHead) {
    addGoods("A", "0001", 0, 1, 1);
    auto friendPlayer = std::make_shared<Player>();
    friendPlayer->fbid = "friend-1";
    friendPlayer->addRoom();
    // A copy with its own state: it keeps room 1, so it lives in the friend's first room, and
    // changes to it do not reach the player's own cat.
    auto friendCat = std::make_shared<Cat>(*cat);
    friendPlayer->arryCats.push_back(friendCat);
    Player::arryPlayers.push_back(friendPlayer);
    // openRoom enters the own room, so the friend's is entered directly, with the same wait as
    // there.
    Global::uiRoom->init(friendPlayer, 1);
    runFor(1'200);
    auto& room = *Global::uiRoom;
    const int coins = me->gameCoin;

    room.clickRole();
    runFor(3'000);
    settle();
    ASSERT_EQ(sent("VisitFriend.php").size(), 1u);
    EXPECT_TRUE(friendPlayer->isDailyVisited);
    EXPECT_TRUE(sent("RoomCaculateItem.php").empty()) << "a friend's cat is not harvested";
    EXPECT_GT(me->gameCoin, coins) << "the gift of a kind without litter table is coins";

    // The loop has to be running again before the second click, or the pause seen after it could
    // still belong to the gift.
    runFor(2'000);
    ASSERT_FALSE(room.pausedAI());
    room.clickRole();
    EXPECT_TRUE(room.pausedAI()) << "the head shake";
    runFor(3'000);
    settle();
    // The count covers both clicks, as the server was not cleared: the second visit of the day
    // reports nothing.
    EXPECT_EQ(sent("VisitFriend.php").size(), 1u);
}

} // namespace

namespace {

using namespace tabby;

class RoomSoundTest : public care_test::CareFixture {
protected:
    Room& roomData() { return *me->getRoom(1); }
    bool played(const std::string& file) const {
        // Looks for a log line that begins with playChunk and contains the file name anywhere, so
        // other kinds of audio calls do not count.
        for (const auto& line : audio->log()) {
            if (line.rfind("playChunk", 0) == 0 && line.find(file) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

// Each scene plays the effects a player hears with it.
TEST_F(RoomSoundTest, EachSceneSoundsAsItShould) {
    addGoods("T", "0001", 0, 1);
    addGoods("T", "0002", 0, 1);
    addGoods("A", "0001", 0, 1);
    addGoods("F", "0001", 30, 1);
    struct Case {
        const char* scene;
        std::vector<std::string> sounds;
    };
    const std::vector<Case> cases = {
        {"hungry touch", {"hungry.mp3", "Meow1.mp3"}},
        {"yarn ball", {"Meow2.mp3", "PlayT0001.mp3"}},
        {"teaser stick", {"Meow2.mp3", "PlayT0002.mp3"}},
        {"eaten bowl", {"Result.mp3"}},
        {"empty bowl", {"Click.mp3"}},
    };
    for (const auto& c : cases) {
        const std::string scene = c.scene;
        // Satiety and bowl are set before the room is entered. The two bowl scenes make the same
        // click, and only this data decides which sound is heard.
        cat->fullship = scene == "hungry touch" ? 20 : 100;
        cat->eatLatestTime = now();
        roomData().food = scene == "eaten bowl" ? "0001" : "";
        roomData().isFoodEaten = scene == "eaten bowl";
        openRoom();
        // Cleared after the room has opened, so sounds of entering it are not taken for the
        // scene's.
        audio->clearLog();
        if (scene == "hungry touch") {
            Global::uiRoom->clickRole();
        } else if (scene == "yarn ball") {
            Global::uiRoom->addToy("T", "0001");
        } else if (scene == "teaser stick") {
            Global::uiRoom->addToy("T", "0002");
        } else {
            Global::uiRoom->clickFood();
        }
        runFor(5'000);
        for (const auto& sound : c.sounds) {
            // Checks only that the listed sounds occur; further sounds and their order are not
            // judged.
            EXPECT_TRUE(played(sound)) << scene << ": " << sound;
        }
        // Lets the scene finish, so its late sounds and actions do not run into the next case.
        runFor(5'000);
    }
}

} // namespace

namespace {

// The room is entered empty, so only the placing of the block can bring up the cat's status
// strip; before, it stayed away until the player left the room and came back.
TEST_F(RoomCareTest, ABlockPlacedInAnEmptyRoomBringsUpTheCatsStatusStrip) {
    // Removes the kitten every test of this fixture starts with.
    me->arryCats.clear();
    me->leaderRoom = 1;
    addGoods("B", "0001", 80, 40, 40);
    Storage::updateStorageCount("B", "0001", 1);
    openRoom();
    ASSERT_TRUE(Global::uiCatAbality);
    // The strip exists as soon as the room is open; having no parent is what keeps it off the
    // screen.
    EXPECT_FALSE(Global::uiCatAbality->parent()) << "no cat, no strip";

    room().addBlock("B", "0001");
    runFor(2'000);
    ASSERT_EQ(me->arryCats.size(), 1u);
    EXPECT_TRUE(Global::uiCatAbality->parent());
    nlohmann::json strip;
    Global::uiCatAbality->writeState(strip);
    EXPECT_EQ(strip["cat"], 1) << strip.dump();
    // This is the friendship given to the block above. The fixture's kitten had 50, so the value
    // belongs to the new cat.
    EXPECT_EQ(strip["relationship"], "40");
    EXPECT_EQ(strip["leaderMark"], true) << "the first room is the leader room";
}

// The status button opens the cat's page and the cat walks out of the room onto it, to its
// spotlight; the way back brings it home.
TEST_F(RoomCareTest, TheStatusPageTakesTheCatToItsSpotlightAndBackBringsItHome) {
    cat->phase = Cat::CAT_PHASE_ADULD_NORMAL;
    cat->catid = "C0101";
    openRoom();
    ASSERT_TRUE(Global::uiCatAbality && Global::uiCatAbality->parent());
    Global::uiCatAbality->clickCatContent();
    runFor(4'000);
    ASSERT_TRUE(Global::uiCatContent);
    const auto& figure = room().role();
    ASSERT_TRUE(figure);
    // The figure has moved from the room to the page, so the position checked next is measured in
    // the page's coordinates.
    EXPECT_EQ(figure->parent(), Global::uiCatContent.get());
    EXPECT_NEAR(figure->x(), 560, 1);
    EXPECT_NEAR(figure->y(), 520, 1);
    room().back2Room();
    // No frame runs after back2Room, so the figure has to change parent within the call itself.
    EXPECT_EQ(figure->parent(), static_cast<platform::Sprite*>(room().asset().get()));
}

} // namespace
