/*
 * Opens the storage and shop screen in its two modes, works it through chooseTile and the click
 * methods, and reads the result back from three places: the JSON of writeState, the counts in
 * Storage and the player's coins. Goods are put into the storage with own before open, so that the
 * list is built from them. Selling and buying first raise a question in the shared message box,
 * and nothing is paid or moved until press answers it. Tests that buy or use something for the
 * room need openRoom first.
 */
#include "games/tabby/ui/GuiStorageAndShop.h"

#include "ShopFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/GuiRoom.h"
#include "games/tabby/ui/GuiStore.h"
#include "games/tabby/ui/ScreenKit.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/time/Clock.h"
#include "util/widgets/TulaPage.h"

#include <nlohmann/json.hpp>

namespace {

using namespace tabby;
using nlohmann::json;

class GuiStorageAndShopTest : public ShopFixture {
protected:
    // Reads the screen through the global, so a test must have called open before. It still works
    // after the screen was taken away, because the object stays in the global and only "shown"
    // turns false.
    json state() const {
        json out;
        Global::uiStorageAndShop->writeState(out);
        return out;
    }
    // Keeps the order of the tiles, so comparing with a list checks sorting and filtering at once.
    static std::vector<std::string> codes(const json& s) {
        std::vector<std::string> out;
        for (const json& tile : s["tiles"]) {
            out.push_back(tile["code"]);
        }
        return out;
    }
    static GuiStorageAndShop& screen() { return *Global::uiStorageAndShop; }
    // The room screen over the own room with a kitten in it, for the use mode's operations.
    std::shared_ptr<Cat> openRoom() {
        // The kitten is full and its last meal and play are set to the test clock's present, so no
        // hunger from elapsed time gets into a test. Its room number matches the 1 given to init
        // below, and it joins the player's cats before the room screen is built over them.
        auto cat = std::make_shared<Cat>();
        cat->serial = 1;
        cat->room = 1;
        cat->phase = Cat::CAT_PHASE_CHILD_PURE;
        cat->catid = "C0001";
        cat->fullship = 100;
        cat->friendship = 50;
        cat->eatLatestTime = clock_->nowMs();
        cat->playLatestTime = clock_->nowMs();
        me->arryCats.push_back(cat);
        Global::uiRoom = std::make_shared<GuiRoom>();
        Global::spMain->addChild(Global::uiRoom);
        Global::uiRoom->init(me, 1);
        // 75 frames of 16 ms, for the room to settle before a test acts on it.
        runFor(1200);
        return cat;
    }
};

// Salmon was stored before Warm Milk and so comes first, although its sortId is the higher one:
// storage mode doesn't sort. F0013 is left out for its isSell="0", and T0001 because only type F
// was asked for.
TEST_F(GuiStorageAndShopTest, StorageListsOwnedGoodsThatMayBeSoldInStorageOrderWithCountsAndSell) {
    own("F0002", 5);
    own("F0013", 1); // may not be sold
    own("T0001", 1); // another type
    own("F0001", 2);
    GuiStorageAndShop::open(GuiStorageAndShop::MODE_STORAGE, "F");
    const json s = state();
    EXPECT_EQ(s["shown"], true);
    EXPECT_EQ(codes(s), (std::vector<std::string>{"F0002", "F0001"}));
    EXPECT_EQ(s["tiles"][0]["count"], 5);
    EXPECT_EQ(s["tiles"][1]["count"], 2);
    EXPECT_EQ(s["sell"], true);
    EXPECT_EQ(s["use"], false);
    EXPECT_EQ(s["buy"], false);
    // The first tile is chosen on opening, so the detail and the price are Salmon's, with its
    // sellCoin of 20.
    EXPECT_EQ(s["sellPrice"], 20);
    EXPECT_EQ(s["name"], "Salmon");
    EXPECT_EQ(s["pages"], 1);
    EXPECT_EQ(s["arrowLeft"], false);
    EXPECT_EQ(s["arrowRight"], false);
    // The last entry of popUps is the screen on top.
    EXPECT_EQ(Global::popUps().back(), Global::uiStorageAndShop);
    // Only the food title shows.
    for (const char* title : {"_mcTxtCube", "_mcTxtVidio", "_mcTxtToy"}) {
        EXPECT_FALSE(screen().asset()->getChildByName(title)->visible()) << title;
    }
    EXPECT_TRUE(screen().asset()->getChildByName("_mcTxtFood")->visible());
}

// Tile 1 is Salmon here, the second of the two foods stored. Cancel leaves the count and the coins
// alone; OK adds the sellCoin, 1000 + 20 = 1020. With the only Salmon gone the list shrinks to one
// tile, so index 1 no longer exists and the choice falls back to 0.
TEST_F(GuiStorageAndShopTest, SellingAsksFirstThenPaysTheSalePriceAndKeepsTheListWhereItWas) {
    own("F0001", 2);
    own("F0002", 1);
    GuiStorageAndShop::open(GuiStorageAndShop::MODE_STORAGE, "F");
    screen().chooseTile(1);
    screen().clickSell();
    ASSERT_TRUE(Global::uiMessage->isShown());
    EXPECT_EQ(Global::uiMessage->content(), "Sell Salmon?");
    EXPECT_EQ(Global::uiMessage->arrySelectContent(), (std::vector<std::string>{"Cancel", "OK"}));
    press(0);
    EXPECT_EQ(Storage::countOf("F", "0002"), 1);
    EXPECT_EQ(me->gameCoin, 1000);

    // The choice outlives the cancelled question, so the same tile can be sold without choosing it
    // again.
    screen().clickSell();
    press(1);
    EXPECT_EQ(Storage::countOf("F", "0002"), 0);
    EXPECT_EQ(me->gameCoin, 1020);
    const json s = state();
    EXPECT_EQ(s["shown"], true);
    EXPECT_EQ(codes(s), std::vector<std::string>{"F0001"});
    EXPECT_EQ(s["chosen"], 0);
    EXPECT_EQ(s["tiles"][0]["count"], 2);
}

// Warm Milk sells for 10, which gives 1010. With no tile left the screen leaves popUps and a
// notice without buttons takes its place; popUps is empty while that notice shows, so the message
// box isn't counted there.
TEST_F(GuiStorageAndShopTest, SellingTheLastItemTakesTheScreenAwayAndShowsTheEmptyNotice) {
    own("F0001", 1);
    GuiStorageAndShop::open(GuiStorageAndShop::MODE_STORAGE, "F");
    screen().clickSell();
    press(1);
    EXPECT_EQ(Storage::countOf("F", "0001"), 0);
    EXPECT_EQ(me->gameCoin, 1010);
    EXPECT_EQ(state()["shown"], false);
    EXPECT_TRUE(Global::popUps().empty());
    ASSERT_TRUE(Global::uiMessage->isShown());
    EXPECT_EQ(Global::uiMessage->content(), "Nothing in your storage yet.");
    EXPECT_TRUE(Global::uiMessage->arrySelectContent().empty());

    // Opening an empty storage never shows the screen either.
    Global::uiMessage->closeGui();
    GuiStorageAndShop::open(GuiStorageAndShop::MODE_STORAGE, "T");
    EXPECT_EQ(state()["shown"], false);
    EXPECT_EQ(Global::uiMessage->content(), "Nothing in your storage yet.");
}

// Unlike storage mode, this lists goods the player doesn't own, in sortId order. V0009 is missing
// because of its isBuy="0". An owned tile carries a count where the others carry a price and a
// currency, C or K. "buy" is true at first because the chosen tile, V0001, isn't owned.
TEST_F(GuiStorageAndShopTest, UseModeListsEveryGoodsForSaleInSortOrderOwnedWithUseOthersWithTheirPrice) {
    own("V0003", 99);
    GuiStorageAndShop::open(GuiStorageAndShop::MODE_USE, "V");
    json s = state();
    EXPECT_EQ(codes(s), (std::vector<std::string>{"V0001", "V0002", "V0003", "V0004", "V0005", "V0006", "V0007"}));
    EXPECT_EQ(s["tiles"][0]["price"], 150);
    EXPECT_EQ(s["tiles"][0]["currency"], "C");
    EXPECT_EQ(s["tiles"][1]["price"], 3);
    EXPECT_EQ(s["tiles"][1]["currency"], "K");
    EXPECT_EQ(s["tiles"][2]["count"], 99);
    EXPECT_EQ(s["buy"], true);
    // Owned goods, at the limit of 99 too, are used from the storage: never bought on top.
    screen().chooseTile(2);
    s = state();
    EXPECT_EQ(s["use"], true);
    EXPECT_EQ(s["buy"], false);
    EXPECT_EQ(s["tiles"][2]["count"], 99);
}

// V0001 is chosen on opening. Its item has a color element with two colours and two video
// elements, which become the two children in each container.
TEST_F(GuiStorageAndShopTest, AVideosDetailShowsItsTimeColoursAndAttributes) {
    GuiStorageAndShop::open(GuiStorageAndShop::MODE_USE, "V");
    auto& asset = *screen().asset();
    auto time = std::dynamic_pointer_cast<platform::MovieClip>(asset.getChildByName("_mcVideoTime"));
    ASSERT_TRUE(time);
    EXPECT_TRUE(time->visible());
    auto text = std::dynamic_pointer_cast<platform::TextField>(time->getChildByName("_txtTime"));
    // The item's time is in seconds: 1800 / 60 = 30 minutes.
    EXPECT_EQ(text->text(), "00:30:00");
    auto colors = std::dynamic_pointer_cast<platform::Sprite>(asset.getChildByName("_mcAttrColor"));
    ASSERT_EQ(colors->numChildren(), 2); // red, then orange, left to right
    EXPECT_GT(colors->getChildAt(1)->x(), colors->getChildAt(0)->x());
    auto attributes = std::dynamic_pointer_cast<platform::Sprite>(asset.getChildByName("_mcAttrIconContent"));
    ASSERT_EQ(attributes->numChildren(), 2); // right to left
    // The icons grow leftwards from the container's origin, so the first already has a negative x
    // and the second lies further left.
    EXPECT_LT(attributes->getChildAt(0)->x(), 0);
    EXPECT_LT(attributes->getChildAt(1)->x(), attributes->getChildAt(0)->x());
    // A video without colours or attributes clears them.
    screen().chooseTile(1);
    // V0002 has no child elements. Both containers were fetched before this choice, so the screen
    // has to empty these same sprites for the check to hold.
    EXPECT_EQ(colors->numChildren(), 0);
    EXPECT_EQ(attributes->numChildren(), 0);
}

// Seven videos don't fit on one page. The page index counts from 0, and each arrow shows only
// while there is a page on its side.
TEST_F(GuiStorageAndShopTest, SevenGoodsMakeTwoPagesAndTheArrowsShowWhichWayTheStripGoesOn) {
    GuiStorageAndShop::open(GuiStorageAndShop::MODE_USE, "V");
    json s = state();
    EXPECT_EQ(s["pages"], 2);
    EXPECT_EQ(s["arrowLeft"], false);
    EXPECT_EQ(s["arrowRight"], true);
    screen().page()->turnPage(1);
    // 125 frames give the page turn time to finish before the index and the arrows are read.
    runFor(2000);
    s = state();
    EXPECT_EQ(s["pageIndex"], 1);
    EXPECT_EQ(s["arrowLeft"], true);
    EXPECT_EQ(s["arrowRight"], false);
}

// The million Gcoin rule out any other shortage: only the price of 3 Kcoin against a balance of 2
// can stop the buy. Yes opens the exchange on top and charges nothing.
TEST_F(GuiStorageAndShopTest, AThreeKcoinVideoWithTwoKcoinGoesToTheExchangeAndBackToTheSamePage) {
    me->gameCoin = 1'000'000;
    me->kirakiraCoin = 2;
    GuiStorageAndShop::open(GuiStorageAndShop::MODE_USE, "V");
    screen().page()->turnPage(1);
    runFor(2000);
    screen().chooseTile(6);
    // Tile 1 belongs to the first page while the second is showing. That makes the chosen tile and
    // the page differ from their opening values, so the checks after the return prove that both
    // were kept and not merely reset.
    screen().chooseTile(1);
    ASSERT_EQ(state()["name"], "Sparrows");
    screen().clickBuy();
    ASSERT_TRUE(Global::uiMessage->isShown());
    EXPECT_EQ(Global::uiMessage->subject(), "Shop");
    EXPECT_EQ(Global::uiMessage->content(), "Not enough coins. Visit the exchange?");
    EXPECT_EQ(Global::uiMessage->arrySelectContent(), (std::vector<std::string>{"No", "Yes"}));
    press(1);
    ASSERT_TRUE(Global::uiStore);
    EXPECT_EQ(Global::popUps().back(), Global::uiStore);
    EXPECT_EQ(me->kirakiraCoin, 2);
    EXPECT_EQ(me->gameCoin, 1'000'000);

    Global::uiStore->closeGui();
    runFor(100);
    EXPECT_EQ(Global::popUps().back(), Global::uiStorageAndShop);
    const json s = state();
    EXPECT_EQ(s["shown"], true);
    EXPECT_EQ(s["chosen"], 1);
    EXPECT_EQ(s["pageIndex"], 1);
    EXPECT_EQ(s["buy"], true);
}

// The second button carries the currency and the price in place of "OK". Confirming takes 150 from
// 1000, sets the video playing in the room and closes the screen. The count stays 0, since a video
// bought in use mode is used at once and doesn't remain in the storage.
TEST_F(GuiStorageAndShopTest, ABuyWithinTheBalanceAsksWithThePriceButtonThenPlaysAndPays) {
    openRoom();
    me->gameCoin = 1000;
    GuiStorageAndShop::open(GuiStorageAndShop::MODE_USE, "V");
    screen().clickBuy();
    EXPECT_EQ(Global::uiMessage->content(), "Buy Goldfish?");
    EXPECT_EQ(Global::uiMessage->arrySelectContent(), (std::vector<std::string>{"Cancel", "C=150"}));
    press(1);
    EXPECT_EQ(me->gameCoin, 850);
    EXPECT_EQ(Global::uiRoom->NowRoom()->video, "0001");
    EXPECT_EQ(Storage::countOf("V", "0001"), 0);
    EXPECT_EQ(state()["shown"], false);
}

TEST_F(GuiStorageAndShopTest, TheFoodAlreadyInTheBowlDoesNothingButClick) {
    openRoom();
    own("F0001", 3);
    // The room holds the id without its type letter, so this is the owned F0001.
    Global::uiRoom->NowRoom()->food = "0001";
    GuiStorageAndShop::open(GuiStorageAndShop::MODE_USE, "F");
    ASSERT_EQ(state()["use"], true);
    screen().clickUse();
    EXPECT_FALSE(Global::uiMessage->isShown());
    EXPECT_EQ(Storage::countOf("F", "0001"), 3);
    // Salmon isn't in the bowl, so buying it does ask. This shows that the silence above came from
    // the food being the same and not from a screen that no longer reacts.
    screen().chooseTile(1);
    screen().clickBuy();
    EXPECT_TRUE(Global::uiMessage->isShown());
}

// The refusal comes after the player has confirmed, and the 80 Gcoin must still be there: the
// cat's answer decides before anything is paid or stored. The screen closes all the same.
TEST_F(GuiStorageAndShopTest, AToyTheCatRefusesIsNeitherPaidNorUsed) {
    auto cat = openRoom();
    // Set after openRoom, so the refusal must go by the cat's state at the time of the click.
    cat->fullship = 0; // a hungry kitten never plays
    GuiStorageAndShop::open(GuiStorageAndShop::MODE_USE, "T");
    screen().clickBuy();
    press(1);
    EXPECT_EQ(me->gameCoin, 1000);
    EXPECT_EQ(Storage::countOf("T", "0001"), 0);
    EXPECT_EQ(state()["shown"], false);
}

} // namespace

namespace {

// The stage's shadow is where the TV of a video stands in use mode; under any other large
// picture, each with a shadow of its own, it lay bare below a floating picture.
TEST_F(GuiStorageAndShopTest, TheStageShadowLiesOnlyUnderAVideosTvInUseMode) {
    // One of each type is owned because storage mode shows only a notice, and no screen, when the
    // type has no goods.
    own("F0001", 1);
    own("T0001", 1);
    own("V0001", 1);
    const struct {
        int mode;
        const char* type;
        bool shadow;
    } cases[] = {{GuiStorageAndShop::MODE_STORAGE, "F", false},
                 {GuiStorageAndShop::MODE_STORAGE, "V", false},
                 {GuiStorageAndShop::MODE_USE, "F", false},
                 {GuiStorageAndShop::MODE_USE, "T", false},
                 {GuiStorageAndShop::MODE_USE, "V", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " in mode " + std::to_string(c.mode));
        // Each case opens over the one before without closing it, so open must also set the shadow
        // anew when the screen is already up.
        GuiStorageAndShop::open(c.mode, c.type);
        auto& asset = *screen().getChild<platform::Sprite>("UiStorageAndShop");
        const auto shadow = ScreenKit::find(asset, "_mcStageShadow");
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->visible(), c.shadow);
        if (c.shadow) {
            const auto picture = ScreenKit::find(asset, "_mcDemo/_mcDemoBmp/demo");
            ASSERT_NE(picture, nullptr);
            const platform::Rect tv = picture->getBounds();
            const platform::Rect under = shadow->getBounds();
            // y grows downwards, so the TV's lower edge has to lie between the top and the bottom
            // of the shadow.
            EXPECT_GE(tv.bottom(), under.top()) << "the TV stands on the shadow";
            EXPECT_LE(tv.bottom(), under.bottom());
        }
    }
}

} // namespace
