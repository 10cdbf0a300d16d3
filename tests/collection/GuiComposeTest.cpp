/*
 * Exercises the recipe screen against a small stock: which tiles are ready, what touching one
 * asks, and what an answer does to Storage. The path is touchTile, which opens the question in
 * Global::uiMessage, then answerCompose with the index of the chosen button. Stock lives in the
 * static Storage and tiles are read afresh through stateOf, so each check sees what the last step
 * left behind.
 */
#include "games/tabby/ui/GuiCompose.h"

#include "CollectionFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/dao/BaseCompose.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/ui/GuiMessage.h"

namespace {

using namespace tabby;
using nlohmann::json;

// The shipped recipes start with F0001 (2 × D0001), T0001 (3 × D0002) and T0002 (D0014 and
// 2 × D0002); thirteen recipes make four pages.
class GuiComposeTest : public CollectionFixture {
protected:
    void SetUp() override {
        CollectionFixture::SetUp();
        // One D0001 is short of the two F0001 needs. Seven D0002 make T0001 twice (7 / 3 = 2). The
        // single D0014 holds T0002 to one, although the D0002 would do for three.
        own("D", "0001", 1);
        own("D", "0002", 7);
        own("D", "0014", 1);
        screen_ = std::make_shared<GuiCompose>();
        Global::uiCompose = screen_;
    }
    // Tiles are numbered in recipe order: 0 is F0001, 1 is T0001 and 2 is T0002.
    json tile(int i) const { return stateOf(*screen_)["tiles"][i]; }
    std::shared_ptr<GuiCompose> screen_;
};

TEST_F(GuiComposeTest, TilesShowWhatIsOwnedAndWhichRecipesAreReady) {
    screen_->openGui();
    const json s = stateOf(*screen_);
    ASSERT_EQ(s["tiles"].size(), BaseCompose::allCompose.size());
    EXPECT_EQ(s["pages"], 4);
    // Matches the larger of the makeable numbers checked below, 2 for T0001 against 1 for T0002.
    EXPECT_EQ(s["composeMax"], 2);
    // Two of D0001 are needed and one is owned.
    EXPECT_EQ(tile(0)["product"], "F0001");
    EXPECT_EQ(tile(0)["ready"], false);
    EXPECT_EQ(tile(0)["components"][0]["owned"], "1");
    EXPECT_EQ(tile(1)["ready"], true);
    EXPECT_EQ(tile(1)["makeable"], 2);
    EXPECT_EQ(tile(2)["ready"], true);
    EXPECT_EQ(tile(2)["makeable"], 1);
    // One ingredient: one slot; the other two are taken off the tile.
    ASSERT_EQ(tile(0)["components"].size(), 1u);
    EXPECT_EQ(tile(0)["components"][0]["shown"], true);
    EXPECT_EQ(tile(0)["owned"], "");
    // The first opening brings up one pop-up and records in TeachCollection that it has been
    // shown.
    EXPECT_EQ(Global::popUps().size(), 1u);
    EXPECT_TRUE(BaseSetting::TeachCollection);
}

TEST_F(GuiComposeTest, ComposingAReadyTileAsksThenMakesOneProductAndRedrawsEveryTile) {
    screen_->openGui();
    screen_->touchTile(0);
    EXPECT_FALSE(Global::uiMessage->parent()) << "a tile that is not ready asks nothing";
    screen_->touchTile(1);
    json box;
    Global::uiMessage->writeState(box);
    ASSERT_EQ(box["shown"], true);
    ASSERT_EQ(box["buttons"].size(), 2u);
    EXPECT_EQ(box["buttons"][1]["code"], "OK");
    EXPECT_NE(box["text"].get<std::string>().find(tile(1)["name"].get<std::string>()), std::string::npos);
    // The argument is the button's index: 0 is Cancel and 1 is the button with code OK.
    screen_->answerCompose(0);
    EXPECT_EQ(Storage::countOf("D", "0002"), 7) << "Cancel composes nothing";

    // The cancelled question is over, so the tile has to be touched again before an answer counts.
    screen_->touchTile(1);
    screen_->answerCompose(1);
    EXPECT_EQ(Storage::countOf("D", "0002"), 4);
    EXPECT_EQ(Storage::countOf("T", "0001"), 1);
    EXPECT_EQ(tile(1)["owned"], "1");
    EXPECT_EQ(tile(1)["components"][0]["owned"], "4");
    // The other recipe on D0002 is redrawn too, and the badge count follows.
    EXPECT_EQ(tile(2)["components"][1]["owned"], "4");
    // Four D0002 left make one more T0001 (4 / 3 = 1), so the number falls from 2 to 1 although
    // both tiles stay ready.
    EXPECT_EQ(stateOf(*screen_)["composeMax"], 1);
}

TEST_F(GuiComposeTest, ComposingTheLastIngredientsLeavesTheTileNotReadyAtZero) {
    screen_->openGui();
    screen_->touchTile(2);
    screen_->answerCompose(1);
    // Spending the last piece removes the entry from Storage, so the tile has to show "0" for an
    // item that is no longer there.
    EXPECT_EQ(Storage::getInfoById("D", "0014"), nullptr);
    EXPECT_EQ(tile(2)["ready"], false);
    EXPECT_EQ(tile(2)["components"][0]["owned"], "0");
}

TEST_F(GuiComposeTest, AnIngredientSpentWhileTheQuestionWasOpenComposesNothing) {
    screen_->openGui();
    screen_->touchTile(2);
    // Takes the D0014 away after the question was asked. The answer must check the stock again and
    // spend nothing, not even the D0002 that would still suffice.
    own("D", "0014", 0);
    screen_->answerCompose(1);
    EXPECT_EQ(Storage::countOf("T", "0002"), 0);
    EXPECT_EQ(Storage::countOf("D", "0002"), 7);
}

TEST_F(GuiComposeTest, ReleaseDropsTheTilesAndReopeningBuildsThemAgain) {
    screen_->openGui();
    screen_->release();
    EXPECT_TRUE(stateOf(*screen_)["tiles"].empty());
    // The same screen object must build its tiles a second time, and not take itself for already
    // built.
    screen_->openGui();
    EXPECT_EQ(stateOf(*screen_)["tiles"].size(), BaseCompose::allCompose.size());
}

} // namespace
