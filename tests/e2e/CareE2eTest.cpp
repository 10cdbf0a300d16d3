#include "ControlSession.h"
#include "support/SeenTutorials.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

using e2e::ControlSession;
using nlohmann::json;

json advance(ControlSession& game, int ms) {
    const json answer = game.send({{"cmd", "advance"}, {"ms", ms}});
    EXPECT_TRUE(answer["ok"]) << answer.dump();
    return game.state();
}

// A new player's block in the first room, as the block storage places it.
void placeFirstBlock(ControlSession& game) {
    ASSERT_TRUE(game.settle(15'000)) << game.log();
    ASSERT_TRUE(game.enterFirstRoom()) << game.log();
    game.click("uiRoom/UiRoom/_btnEmptyBlockTag");
    advance(game, 100);
    game.click("uiStorageBlock/UiStorageBlock/_btnOK");
    advance(game, 1'600);
}

// Touching the cat again and again: each touch is a stroke with its harvest or a refusal, and
// the server takes every report, so a fresh login shows the friendship the client worked out.
TEST(CareE2eTest, EveryReportOfTouchingTheCatIsTakenByTheServerAndKeptAcrossALogin) {
    const auto storage = std::filesystem::temp_directory_path() / ("pw-care-e2e-" + std::to_string(getpid()));
    std::filesystem::remove_all(storage);
    std::filesystem::create_directories(storage);
    markTutorialsSeen(storage);
    int friendship = 0;
    {
        ControlSession game(PAWBURY_GAME, {"--storage-dir", storage.string()});
        placeFirstBlock(game);
        json state = game.state();
        ASSERT_TRUE(state["room"]["cat"].is_object()) << state["room"].dump() << game.log();
        const int before = state["model"]["cats"][0]["friendship"];
        for (int touch = 0; touch < 4; ++touch) {
            // A touch reaches a cat whose loop runs; the press goes to the middle of the figure,
            // which a bubble over its head may move off the cat, so it is tried again a moment later.
            bool touched = false;
            for (int attempt = 0; attempt < 20 && !touched; ++attempt) {
                if (game.state()["room"]["isPauseAI"] == false) {
                    const json hit = game.send({{"cmd", "click"}, {"path", "uiRoom/UiRoom/mainRole"}});
                    touched = hit["hit"].get<std::string>().rfind("uiRoom/UiRoom/mainRole", 0) == 0;
                }
                if (!touched) {
                    advance(game, 500);
                }
            }
            ASSERT_TRUE(touched) << "touch " << touch;
            state = advance(game, 4'000);
        }
        // The reports are answered; the room itself need not come to rest (a dug-up coin may be
        // falling when the next step starts a walk).
        game.settle(5'000);
        state = game.state();
        EXPECT_EQ(state["session"]["failures"], 0) << game.log();
        EXPECT_EQ(state["room"]["shown"], true) << "a refused report would have logged out";
        friendship = state["model"]["cats"][0]["friendship"];
        EXPECT_NE(friendship, before) << "four touches change the friendship";
        EXPECT_TRUE(game.send({{"cmd", "quit"}})["ok"]);
        EXPECT_EQ(game.finish(), 0) << game.log();
    }
    ControlSession again(PAWBURY_GAME, {"--storage-dir", storage.string()});
    ASSERT_TRUE(again.settle(15'000)) << again.log();
    ASSERT_TRUE(again.enterFirstRoom()) << again.log();
    const json state = again.state();
    ASSERT_EQ(state["model"]["cats"].size(), 1u) << state["model"].dump();
    EXPECT_EQ(state["model"]["cats"][0]["friendship"], friendship);
    EXPECT_TRUE(again.send({{"cmd", "quit"}})["ok"]);
    EXPECT_EQ(again.finish(), 0) << again.log();
    std::filesystem::remove_all(storage);
}

// Hours jumped forward reach the embedded server too: the cat's will to play has come back on
// both sides, so touches after the jump are taken, where a server on its own clock refused them
// and ended the session.
TEST(CareE2eTest, TouchesAfterHoursJumpedForwardAreTakenByTheServer) {
    TempDir storage;
    markTutorialsSeen(storage.path());
    ControlSession game(PAWBURY_GAME, {"--storage-dir", storage.str()});
    placeFirstBlock(game);
    ASSERT_TRUE(game.state()["room"]["cat"].is_object()) << game.log();
    auto touch = [&game] {
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (game.state()["room"]["isPauseAI"] == false) {
                const json hit = game.send({{"cmd", "click"}, {"path", "uiRoom/UiRoom/mainRole"}});
                if (hit["hit"].get<std::string>().rfind("uiRoom/UiRoom/mainRole", 0) == 0) {
                    advance(game, 4'000);
                    return true;
                }
            }
            advance(game, 500);
        }
        return false;
    };
    ASSERT_TRUE(touch());
    ASSERT_TRUE(touch());
    EXPECT_TRUE(game.send({{"cmd", "jump"}, {"ms", 3 * 3600 * 1000}})["ok"]);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(touch()) << "touch " << i << " after the jump";
    }
    game.settle(5'000);
    const json state = game.state();
    EXPECT_EQ(state["session"]["failures"], 0) << game.log();
    EXPECT_EQ(state["room"]["shown"], true) << "a refused report would have logged out";
}

} // namespace
