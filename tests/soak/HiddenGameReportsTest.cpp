#include "CareFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/Main.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/map/RoomCoin.h"
#include "games/tabby/ui/GuiRoom.h"
#include "games/tabby/ui/GuiToilet.h"

#include <gtest/gtest.h>

namespace {

using namespace tabby;
using care_test::CareFixture;

// A game in the background may be ended by the system at any moment: the litter picked up on a
// toilet screen still open and the coins dug up since the last report must reach the server as it
// goes, not only when the screen closes or the room is left.
class HiddenGameReportsTest : public CareFixture {};

TEST_F(HiddenGameReportsTest, GoingIntoTheBackgroundReportsWhatAnOpenScreenHeldBack) {
    me->getRoom(1)->createLitter("Coin3", now() - 30'000);
    me->getRoom(1)->createLitter("Coin2", now() - 20'000);
    openRoom();
    Global::uiRoom->clickToilet();
    ASSERT_TRUE(Global::uiToilet && Global::uiToilet->parent());
    Global::uiToilet->clickLitter(0);
    runFor(100);
    RoomCoin::coinsTotal = 7;
    RoomCoin::clickTotal = 1;

    Main game;
    game.deactivate();
    settle();
    const auto toilet = sent("RoomToilet.php");
    ASSERT_EQ(toilet.size(), 1u) << "the picked-up litter";
    EXPECT_NE(field(toilet[0], "clicked").find("Coin3"), std::string::npos) << field(toilet[0], "clicked");
    const auto coins = sent("FindCoin.php");
    ASSERT_EQ(coins.size(), 1u) << "the dug-up coins";
    EXPECT_EQ(RoomCoin::coinsTotal, 0);

    // Back in front, the rest is picked up and reported once, as the screen closes.
    game.activate();
    Global::uiToilet->clickLitter(1);
    runFor(100);
    Global::removeUiWithBlack(Global::uiToilet);
    game.deactivate();
    settle();
    const auto after = sent("RoomToilet.php");
    ASSERT_EQ(after.size(), 2u);
    EXPECT_NE(field(after[1], "clicked").find("Coin2"), std::string::npos) << field(after[1], "clicked");
    EXPECT_EQ(sent("FindCoin.php").size(), 1u) << "nothing new dug up, nothing sent";
}

} // namespace
