/*
 * Opens the exchange screen, where Kcoin is traded for Gcoin, and checks its tiles, its selection
 * and both balances. Choosing a row both selects it and raises a question: the trade itself when
 * the Kcoin suffice, otherwise an offer of more. The balances change only when press confirms a
 * trade. The last test comes in from the block storage, whose own shortage question leads to this
 * screen.
 */
#include "games/tabby/ui/GuiStore.h"

#include "ShopFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/GuiStorageBlock.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

#include <nlohmann/json.hpp>

namespace {

using namespace tabby;
using nlohmann::json;

class GuiStoreTest : public ShopFixture {
protected:
    json state() const {
        json out;
        Global::uiStore->writeState(out);
        return out;
    }
    static GuiStore& store() { return *Global::uiStore; }
    // True when the named part of a tile is visible; the tiles exist only while the store is open.
    static bool shows(int tile, const char* part) { return store().tiles()[tile]->getChildByName(part)->visible(); }
};

TEST_F(GuiStoreTest, FiveRowsMakeTwoPagesOfFourWithTheFirstChosen) {
    GuiStore::open();
    const json s = state();
    EXPECT_EQ(s["shown"], true);
    ASSERT_EQ(s["rows"].size(), 5u);
    EXPECT_EQ(s["pages"], 2);
    EXPECT_EQ(s["chosen"], 0);
    EXPECT_EQ(Global::popUps().back(), Global::uiStore);
    // Two columns of two: the fifth row starts the second page.
    EXPECT_EQ(store().tiles()[1]->x(), 0);
    // Tiles fill a column downwards before the next begins, and the pages lie side by side, so
    // tile 4 starts at the third column.
    EXPECT_EQ(store().tiles()[1]->y(), GuiStore::ROW_HEIGHT);
    EXPECT_EQ(store().tiles()[4]->x(), 2 * GuiStore::COLUMN_WIDTH);
    auto title = std::dynamic_pointer_cast<platform::TextField>(store().tiles()[2]->getChildByName("_txtTitle"));
    EXPECT_EQ(title->text(), "60");
    EXPECT_TRUE(shows(2, "_mcKirakiraType"));
    EXPECT_FALSE(shows(2, "_mcGcoinType"));
    EXPECT_TRUE(shows(2, "_mcGcoin"));
    EXPECT_FALSE(shows(2, "_mcKirakira"));
    // The chosen tile hides its normal background.
    EXPECT_FALSE(shows(0, "_mcBackNormal"));
    EXPECT_TRUE(shows(1, "_mcBackNormal"));
}

// A balance equal to the price is enough: 10 - 10 = 0 Kcoin, and 1000 + 1000 = 2000 Gcoin. The
// store stays open afterwards.
TEST_F(GuiStoreTest, AnExchangeWithExactlyThePriceCreditsExactlyItsRow) {
    me->kirakiraCoin = 10;
    GuiStore::open();
    store().chooseRow(0);
    ASSERT_TRUE(Global::uiMessage->isShown());
    EXPECT_EQ(Global::uiMessage->content(), "Exchange for 1000 Gcoin?");
    EXPECT_EQ(Global::uiMessage->arrySelectContent(), (std::vector<std::string>{"Cancel", "K=10"}));
    press(1);
    EXPECT_EQ(me->kirakiraCoin, 0);
    EXPECT_EQ(me->gameCoin, 2000);
    EXPECT_EQ(state()["shown"], true);
}

TEST_F(GuiStoreTest, CancellingChangesNothingAndChoosingAnotherRowMovesTheSelection) {
    GuiStore::open();
    store().chooseRow(1);
    EXPECT_FALSE(shows(1, "_mcBackNormal"));
    EXPECT_TRUE(shows(0, "_mcBackNormal"));
    // Child 0 is drawn first, so the selection lies behind the tile's other parts.
    EXPECT_EQ(store().tiles()[1]->getChildAt(0)->name(), "selBg");
    // Row 1 costs 30 and the fixture gives 20 Kcoin, so the question cancelled here is the one
    // about too few coins.
    press(0);
    EXPECT_EQ(me->kirakiraCoin, 20);
    EXPECT_EQ(me->gameCoin, 1000);
}

TEST_F(GuiStoreTest, TooFewKcoinOffersToAskForMoreAndExchangesNothing) {
    me->kirakiraCoin = 9;
    GuiStore::open();
    store().chooseRow(0);
    ASSERT_TRUE(Global::uiMessage->isShown());
    EXPECT_EQ(Global::uiMessage->subject(), "Not Enough Coins");
    EXPECT_EQ(Global::uiMessage->content(), "Would you like more?");
    press(0);
    EXPECT_EQ(me->kirakiraCoin, 9);
    EXPECT_EQ(me->gameCoin, 1000);
}

TEST_F(GuiStoreTest, ClosingLetsGoOfTheTilesAndReopeningBuildsThemAgain) {
    GuiStore::open();
    store().chooseRow(3);
    press(0);
    store().closeGui();
    EXPECT_TRUE(store().tiles().empty());
    EXPECT_TRUE(Global::popUps().empty());
    GuiStore::open();
    EXPECT_EQ(store().tiles().size(), 5u);
    EXPECT_EQ(state()["chosen"], 0);
}

// The block costs 800, one more than the balance. No leaves the store uncreated; Yes creates it
// and puts it on top, with nothing spent.
TEST_F(GuiStoreTest, TheBlockStoragesNotEnoughQuestionLeadsHereOnYes) {
    me->gameCoin = 799;
    Global::uiStorageBlock = std::make_shared<GuiStorageBlock>();
    Global::uiStorageBlock->openGui();
    Global::uiStorageBlock->clickBuy();
    ASSERT_TRUE(Global::uiMessage->isShown());
    EXPECT_EQ(Global::uiMessage->arrySelectContent(), (std::vector<std::string>{"No", "Yes"}));
    press(0);
    EXPECT_FALSE(Global::uiStore);
    Global::uiStorageBlock->clickBuy();
    press(1);
    ASSERT_TRUE(Global::uiStore);
    EXPECT_EQ(Global::popUps().back(), Global::uiStore);
    EXPECT_EQ(me->gameCoin, 799);
}

} // namespace
