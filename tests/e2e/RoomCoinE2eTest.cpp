#include "ControlSession.h"
#include "support/SeenTutorials.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using e2e::ControlSession;
using nlohmann::json;

json advance(ControlSession& game, int ms) {
    const json answer = game.send({{"cmd", "advance"}, {"ms", ms}});
    EXPECT_TRUE(answer["ok"]) << answer.dump();
    return game.state();
}

// A new player places the first block; the block digs coins up until five lie in the room,
// then stops; a coin picked up flies to the coin bar, and leaving the room reports the sum.
TEST(RoomCoinE2eTest, TheCatDigsUpToFiveCoinsAndThePickedUpOnesReachTheCoinBar) {
    TempDir storage;
    markTutorialsSeen(storage.path());
    ControlSession game(PAWBURY_GAME, {"--storage-dir", storage.str()});
    ASSERT_TRUE(game.settle(15'000)) << game.log();
    ASSERT_TRUE(game.enterFirstRoom()) << game.log();
    game.click("uiRoom/UiRoom/_btnEmptyBlockTag");
    advance(game, 100);
    game.click("uiStorageBlock/UiStorageBlock/_btnOK");
    json state = advance(game, 2'000);
    ASSERT_TRUE(state["room"]["cat"].is_object()) << state["room"].dump();

    // Digging is a chance at each step: in a few minutes of the loop five coins lie there.
    for (int i = 0; i < 120 && state["room"]["coins"].size() < 5; ++i) {
        state = advance(game, 5'000);
    }
    json coins = state["room"]["coins"];
    ASSERT_EQ(coins.size(), 5u) << state["room"].dump();
    for (int i = 0; i < 24; ++i) {
        state = advance(game, 5'000);
        EXPECT_EQ(state["room"]["coins"].size(), 5u);
        EXPECT_NE(state["room"]["lastAction"], "FindCoin") << "five coins stop the digging";
    }
    for (const json& coin : state["room"]["coins"]) {
        EXPECT_EQ(coin["state"], "lying");
    }
    const TempDir shots;
    game.send({{"cmd", "screenshot"}, {"file", (shots.path() / "room-coins.png").string()}});

    // Pick up two; their values reach the coin bar when the flight ends. Coins may lie over one
    // another or behind the cat, so each is pressed where a press reaches that very coin.
    const int before = state["model"]["player"]["gameCoin"];
    int picked = 0;
    // Presses a coin at a point where the press reaches that very coin; false if none does.
    auto pressCoin = [&](const json& bounds) {
        for (double fx : {0.5, 0.3, 0.7}) {
            for (double fy : {0.8, 0.6, 0.4}) {
                const double x = bounds["x"].get<double>() + bounds["width"].get<double>() * fx;
                const double y = bounds["y"].get<double>() + bounds["height"].get<double>() * fy;
                const json hit = game.send({{"cmd", "hit"}, {"x", x}, {"y", y}})["hit"];
                if (!hit.is_string() || hit.get<std::string>().find("RoomGameCoin") == std::string::npos) {
                    continue;
                }
                game.send({{"cmd", "press"}, {"x", x}, {"y", y}});
                game.send({{"cmd", "release"}, {"x", x}, {"y", y}});
                return true;
            }
        }
        return false;
    };
    const json room = game.tree("uiRoom/UiRoom");
    for (const json& node : room["children"]) {
        if (picked < 2 && node["name"] == "RoomGameCoin" && node["input"].get<bool>() && pressCoin(node["bounds"])) {
            picked = game.state()["room"]["clickTotal"];
        }
    }
    ASSERT_EQ(picked, 2);
    state = advance(game, 1'200);
    const int found = state["room"]["coinsTotal"];
    EXPECT_GE(found, 6);
    EXPECT_LE(found, 18);
    EXPECT_EQ(state["model"]["player"]["gameCoin"], before + found);
    EXPECT_EQ(state["room"]["coins"].size(), 3u);
}

} // namespace
