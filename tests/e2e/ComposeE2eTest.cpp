/*
 * Runs the game against a separate server process and steers it with JSON commands, reading a new
 * state snapshot after each step. One session tries a recipe that lacks a component, makes
 * another, and checks storage, tiles and badge; a second session with the same arguments then
 * checks that the result was kept. The server starts first, because its address goes into those
 * arguments, and it outlives both sessions.
 */
#include "ControlSession.h"
#include "ServerProcess.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using e2e::ControlSession;
using e2e::ServerProcess;
using nlohmann::json;
namespace fs = std::filesystem;

// An item's code is its type and id joined together. An item missing from the list counts as 0, so
// one that was used up passes whether its entry stays with a zero or disappears.
int owned(const json& s, const std::string& code) {
    for (const json& entry : s["model"]["storage"]) {
        if (entry["type"].get<std::string>() + entry["id"].get<std::string>() == code) {
            return entry["ownCount"];
        }
    }
    return 0;
}

// The result refers into the given JSON, which must outlive it. The fallback is static so that the
// reference stays valid after a failed search.
const json& tile(const json& compose, const std::string& product) {
    for (const json& t : compose["tiles"]) {
        if (t["product"] == product) {
            return t;
        }
    }
    static const json none;
    ADD_FAILURE() << product << " is not listed";
    return none;
}

// A new player on the standalone server who owns one of the two components milk needs and the
// three a yarn ball needs: compose counts against the storage, a compose changes the storage on
// the server and the navigation bar's badge.
TEST(ComposeE2eTest, ARecipeIsMadeOnlyFromWhatIsOwnedAndTheServerKeepsTheResult) {
    TempDir root;
    // The kit holds one D0001, where milk needs two, and exactly the three D0002 of the yarn ball,
    // so one recipe fails and the other works once.
    ServerProcess server(PAWBURY_SERVER, {"--start-kit", "B0001:1,D0001:1,D0002:3"});
    const fs::path storage = root.path() / "player";
    fs::create_directories(storage);
    fs::permissions(storage, fs::perms::owner_all);
    ControlSession::skipTutorials(storage);
    const std::vector<std::string> args = {"--storage-dir", storage.string(), "--server", server.url(), "--lang", "en"};
    // ASSERT macros need a function that returns void, and a failure leaves only this lambda, not
    // the test.
    auto enterLobby = [](ControlSession& game) {
        ASSERT_TRUE(game.settle(15'000)) << game.log();
        game.click("uiMainMenu/#0/_btnStart");
        game.settle(5'000);
        // A message may lie over the lobby after the start; it is closed only if it is there.
        if (game.state()["message"]["shown"] == true) {
            game.click("uiMessage/_btnMessage0");
        }
        ASSERT_EQ(game.state()["page"], "Lobby");
    };
    auto advance = [](ControlSession& game, int ms) {
        EXPECT_TRUE(game.send({{"cmd", "advance"}, {"ms", ms}})["ok"]);
        return game.state();
    };
    json kept;
    {
        ControlSession game(PAWBURY_GAME, args);
        enterLobby(game);
        EXPECT_EQ(game.state()["menu"]["composeBadge"], 1) << "one recipe can be made";
        game.click("uiMenu/UiMenu/_mcBack/_btnCompose");
        game.settle(3'000);
        json s = advance(game, 1'500);
        ASSERT_EQ(s["page"], "UiCompose");
        // This is a copy, so it stays valid when the snapshot is replaced further down.
        const json milk = tile(s["compose"], "F0001");
        EXPECT_EQ(milk["makeable"], 0);
        EXPECT_EQ(milk["ready"], false);
        // JSON equality respects types: the needed count is a number, but the owned one is text.
        EXPECT_EQ(milk["components"], json::array({{{"code", "D0001"}, {"need", 2}, {"owned", "1"}, {"shown", true}}}));
        EXPECT_EQ(tile(s["compose"], "T0001")["makeable"], 1);

        // Milk cannot be made from one component: no question, nothing taken.
        game.send({{"cmd", "click"}, {"path", "uiCompose/UiCompose/_mcList/tile0"}});
        s = advance(game, 600);
        // Comparing with true also accepts a snapshot in which the field is absent or null.
        EXPECT_NE(s["message"]["shown"], true) << s["message"].dump();
        EXPECT_EQ(owned(s, "D0001"), 1);

        // The yarn ball is made from its three components.
        game.click("uiCompose/UiCompose/_mcList/tile1");
        s = advance(game, 600);
        ASSERT_EQ(s["message"]["shown"], true) << s.dump();
        // The last button confirms, whatever their number: with two buttons the index is 1.
        game.click("uiMessage/_btnMessage" + std::to_string(s["message"]["buttons"].size() - 1));
        game.settle(5'000);
        s = advance(game, 3'000);
        if (s["message"]["shown"] == true) {
            // The result's message.
            game.click("uiMessage/_btnMessage0");
            game.settle(5'000);
            s = advance(game, 1'000);
        }
        // Three components minus three leaves none, and one yarn ball is added. With no components
        // left, its tile falls back to 0.
        EXPECT_EQ(owned(s, "D0002"), 0);
        EXPECT_EQ(owned(s, "T0001"), 1);
        EXPECT_EQ(tile(s["compose"], "T0001")["makeable"], 0);
        // Back in the lobby the badge is refreshed: nothing can be made any more.
        game.click("uiMenu/UiMenu/_btnBack");
        s = advance(game, 1'500);
        EXPECT_EQ(s["page"], "Lobby");
        // An empty badge is null, not 0.
        EXPECT_EQ(s["menu"]["composeBadge"], nullptr);
        EXPECT_EQ(s["session"]["failures"], 0) << game.log();
        kept = s["model"]["storage"];
        EXPECT_TRUE(game.send({{"cmd", "quit"}})["ok"]);
        // The first game must have ended before the next one opens the same storage directory.
        EXPECT_EQ(game.finish(), 0);
    }
    ControlSession again(PAWBURY_GAME, args);
    enterLobby(again);
    const json s = again.state();
    EXPECT_EQ(owned(s, "D0002"), 0);
    EXPECT_EQ(owned(s, "T0001"), 1);
    // The single milk component is untouched, since the refused attempt took nothing.
    EXPECT_EQ(owned(s, "D0001"), 1);
    EXPECT_EQ(s["menu"]["composeBadge"], nullptr);
}

} // namespace
