/*
 * Follows the coin bar as its two counters run towards the player's balances. updatePlayerCoin
 * changes the player at once, while the shown numbers catch up tick by tick; the tests tick the
 * counters by hand, so no clock is needed.
 */
#include "games/tabby/ui/GuiPlayerCoin.h"

#include "UiFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/dao/Player.h"
#include "util/widgets/GraphicNumber.h"

using tabby::GuiPlayerCoin;
using tabby::Player;

namespace {

using GuiPlayerCoinTest = UiFixture;

TEST_F(GuiPlayerCoinTest, GcoinCountsByAHundredAndKcoinByOneToTheNewBalances) {
    Player::myPlayer = std::make_shared<Player>();
    Player::myPlayer->gameCoin = 1000;
    Player::myPlayer->kirakiraCoin = 10;
    GuiPlayerCoin bar;
    bar.init();
    EXPECT_EQ(bar.gameCoinNumber().shownText(), "1000");
    EXPECT_EQ(bar.kirakiraCoinNumber().shownText(), "10");

    bar.updatePlayerCoin(250, -3);
    EXPECT_EQ(Player::myPlayer->gameCoin, 1250);
    EXPECT_EQ(Player::myPlayer->kirakiraCoin, 7);
    // Steps of 100 with the last one cut to the 50 that remain; the other counter goes down by
    // one.
    const char* gcoin[] = {"1100", "1200", "1250"};
    const char* kcoin[] = {"9", "8", "7"};
    for (int tick = 0; tick < 3; ++tick) {
        bar.gameCoinNumber().tick();
        bar.kirakiraCoinNumber().tick();
        EXPECT_EQ(bar.gameCoinNumber().shownText(), gcoin[tick]) << tick;
        EXPECT_EQ(bar.kirakiraCoinNumber().shownText(), kcoin[tick]) << tick;
    }
}

TEST_F(GuiPlayerCoinTest, AChangeDuringACountStartsFromTheBalanceItWasCountingTo) {
    Player::myPlayer = std::make_shared<Player>();
    GuiPlayerCoin bar;
    bar.init();
    bar.updatePlayerCoin(500);
    bar.gameCoinNumber().tick();
    // The counter shows 100 on its way to 500. The new count starts from 500 and not from 100, so
    // the next tick shows 400 and the one after 300.
    bar.updatePlayerCoin(-200);
    EXPECT_EQ(Player::myPlayer->gameCoin, 300);
    bar.gameCoinNumber().tick();
    EXPECT_EQ(bar.gameCoinNumber().shownText(), "400");
    bar.gameCoinNumber().tick();
    EXPECT_EQ(bar.gameCoinNumber().shownText(), "300");
    // Zero deltas leave both counters alone; no own player, no change at all.
    bar.updatePlayerCoin(0, 0);
    EXPECT_EQ(bar.kirakiraCoinNumber().shownText(), "0");
    Player::myPlayer.reset();
    bar.updatePlayerCoin(100, 1);
    EXPECT_EQ(bar.gameCoinNumber().tempNum(), 300);
}

} // namespace
