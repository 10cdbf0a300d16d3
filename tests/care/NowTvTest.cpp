/*
 * Tests the TV screen: its speed-up price, its two questions, its icons and its closing. The
 * fixture puts a video into the room's TV, and each test then overwrites the end time to choose
 * how much is left before opening the screen from the room. Questions go through the shared
 * message box, where button 1 confirms and button 0 dismisses. The outcome is read from the room
 * data, the player's Kcoin and the recorded requests. A closed screen still exists as an object;
 * it is recognised by having no parent.
 */
#include "CareFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/GuiNowTv.h"
#include "games/tabby/ui/GuiRoom.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

#include <nlohmann/json.hpp>
#include <string>

namespace {

using namespace tabby;
using care_test::CareFixture;

TEST(NowTvPriceTest, OneKcoinForEveryStartedHourLeft) {
    struct Case {
        double leftMs;
        int price;
    };
    // The price is the time left divided by an hour, rounded up: 3'600'000 ms costs 1, one
    // millisecond more costs 2, and nothing or less than nothing left costs 0.
    for (const Case c : {Case{59 * 60'000 + 59'000, 1}, Case{3'600'001, 2}, Case{7'200'000, 2}, Case{3'600'000, 1},
                         Case{1, 1}, Case{0, 0}, Case{-5, 0}}) {
        EXPECT_EQ(GuiNowTv::priceFor(c.leftMs), c.price) << c.leftMs;
    }
}

class NowTvTest : public CareFixture {
protected:
    void SetUp() override {
        CareFixture::SetUp();
        // The play time is in seconds, so this video lasts three hours.
        addGoods("V", "0001", 0, 0, 0, 3 * 3600);
        Storage::updateStorageCount("V", "0001", 1);
        openRoom();
        Global::uiRoom->addVideo("V", "0001");
    }
    Room& roomData() { return *me->getRoom(1); }
    // Sets the time left and opens the TV screen from the room.
    void openWithLeft(std::int64_t leftMs) {
        // Replaces the end time that came from the play time, so a test sets what is left to the
        // millisecond.
        roomData().videoEndTime = now() + leftMs;
        Global::uiRoom->clickTV();
        ASSERT_TRUE(Global::uiNowTv && Global::uiNowTv->parent());
    }
    // The second button carries the price in its label, such as K=2. at throws if the box offers
    // fewer than two.
    std::string priceButton() const { return Global::uiMessage->arrySelectContent().at(1); }
};

TEST_F(NowTvTest, TheSpeedUpPriceFollowsAnHourBoundaryAndConfirmingChargesThePriceOfThatMoment) {
    me->kirakiraCoin = 2;
    openWithLeft(3'600'000 + 1'500);
    Global::uiNowTv->clickSpeedUp();
    EXPECT_EQ(priceButton(), "K=2");
    // 69 frames take 1'104 ms, leaving 3'600'396 ms, still just over the hour. The next 1'008 ms
    // leave 3'599'388 ms, and the price drops to 1.
    runFor(1'100);
    EXPECT_EQ(priceButton(), "K=2");
    runFor(1'000);
    EXPECT_EQ(priceButton(), "K=1") << "refreshed in place at the boundary";
    EXPECT_EQ(Global::uiNowTv->messageMode(), GuiNowTv::MESSAGE_SPEED_UP);

    Global::uiMessage->pressButton(1);
    settle();
    // The question opened at 2 but 1 is charged, so 1 of the 2 Kcoin remains.
    EXPECT_EQ(me->kirakiraCoin, 1);
    ASSERT_EQ(sent("VideoSpeedUp.php").size(), 1u);
    EXPECT_EQ(field(sent("VideoSpeedUp.php")[0], "kirakira"), "1");
    ASSERT_EQ(sent("RoomCaculateItem.php").size(), 1u);
    EXPECT_TRUE(roomData().video.empty());
    EXPECT_FALSE(Global::uiNowTv->parent());
}

TEST_F(NowTvTest, ExactlyThePriceSpeedsUpAndOneKcoinLessOnlyShowsTheNotice) {
    // The price is 2 for an hour and a minute. The round with 1 Kcoin has to come first: it leaves
    // the video running, while the round that can pay ends it.
    for (const int coins : {1, 2}) {
        server.clear();
        me->kirakiraCoin = coins;
        openWithLeft(3'600'000 + 60'000);
        Global::uiNowTv->clickSpeedUp();
        Global::uiMessage->pressButton(1);
        settle();
        if (coins == 1) {
            EXPECT_EQ(me->kirakiraCoin, 1);
            EXPECT_TRUE(sent("VideoSpeedUp.php").empty());
            EXPECT_EQ(Global::uiMessage->content(), "Too few Kcoin");
            EXPECT_TRUE(Global::uiNowTv->parent());
            EXPECT_EQ(Global::uiNowTv->messageMode(), GuiNowTv::MESSAGE_SPEED_UP);
            // Dismisses the notice, so the next round opens its question with no box left over.
            Global::uiMessage->pressButton(0);
        } else {
            EXPECT_EQ(me->kirakiraCoin, 0);
            EXPECT_EQ(sent("VideoSpeedUp.php").size(), 1u);
        }
    }
}

TEST_F(NowTvTest, StoppingEmptiesTheTvAndSendsNothing) {
    openWithLeft(600'000);
    // Whatever was sent while the room was set up is answered and cleared first, so the final
    // check sees only what stopping sends.
    settle();
    server.clear();
    Global::uiNowTv->clickStop();
    EXPECT_EQ(Global::uiNowTv->messageMode(), GuiNowTv::MESSAGE_STOP);
    Global::uiMessage->pressButton(1);
    settle();
    EXPECT_TRUE(roomData().video.empty());
    EXPECT_FALSE(roomData().videoEndTime);
    EXPECT_FALSE(Global::uiNowTv->parent());
    EXPECT_TRUE(server.requests().empty());
}

// What the video gives the cat shows as the shop shows it: colour icons left to right, a statue
// per known attribute right to left, words that are no attribute left out; the next video's
// icons replace them.
TEST_F(NowTvTest, TheVideosColourAndAttributeIconsShowAndMakeWayForTheNextVideos) {
    auto& video = *BaseItemGoods::getItemById("V", "0001");
    // The amounts do not multiply the icons: 3 and 1 give one icon each, and so do the attributes'
    // 2 and 1.
    video.colors.at(0) = 3;
    video.colors.at(6) = 1;
    video.arrayVideos.emplace();
    video.arrayVideos->set(Global::vidAttr_Animal, 2);
    // Set between the two known attributes, so the expected list also shows that skipping it does
    // not end the row early.
    video.arrayVideos->set("unknown", 1);
    video.arrayVideos->set(Global::vidAttr_Faith, 1);
    openWithLeft(600'000);
    nlohmann::json s;
    Global::uiNowTv->writeState(s);
    EXPECT_EQ(s["colors"], (std::vector<std::string>{"McVidColor_Red", "McVidColor_Blue"}));
    EXPECT_EQ(s["attributes"], (std::vector<std::string>{"McVidStatues_Animal", "McVidStatues_Faith"}));
    auto& asset = *Global::uiNowTv->asset();
    auto colors = asset.getChild<platform::Sprite>("_mcAttrColor");
    auto attributes = asset.getChild<platform::Sprite>("_mcAttrIconContent");
    ASSERT_TRUE(colors && attributes);
    EXPECT_GT(colors->getChildAt(1)->x(), colors->getChildAt(0)->x() + colors->getChildAt(0)->width());
    // The statues grow leftwards from the container's origin: the first ends at or before 0, and
    // the second ends left of where the first begins.
    EXPECT_LE(attributes->getChildAt(0)->x() + attributes->getChildAt(0)->width(), 0);
    EXPECT_LT(attributes->getChildAt(1)->x() + attributes->getChildAt(1)->width(), attributes->getChildAt(0)->x());
    // Icons drawn from their package, not empty stand-ins.
    EXPECT_GT(colors->getChildAt(0)->width(), 0);

    addGoods("V", "0002", 0, 0, 0, 3600);
    roomData().video = "0002";
    // The screen stays open and is filled a second time, so icons of the first video would remain
    // if init only added new ones.
    Global::uiNowTv->init(me->getRoom(1));
    Global::uiNowTv->writeState(s);
    EXPECT_TRUE(s["colors"].empty());
    EXPECT_TRUE(s["attributes"].empty());
}

TEST_F(NowTvTest, TheScreenClosesItselfWhenTheVideoEndsAndClosesAnOpenQuestion) {
    openWithLeft(3'000);
    Global::uiNowTv->clickSpeedUp();
    ASSERT_TRUE(Global::uiMessage->isShown());
    // The frames cover 4'112 ms, over a second more than the 3'000 ms left, so at least one tick
    // of the game clock, which comes every second, falls after the end.
    runFor(4'100);
    EXPECT_FALSE(Global::uiNowTv->parent());
    EXPECT_FALSE(Global::uiMessage->isShown());
    EXPECT_EQ(Global::uiNowTv->messageMode(), GuiNowTv::MESSAGE_NONE);
    EXPECT_EQ(Global::uiRoom->nowPage(), "Room");
}

} // namespace
