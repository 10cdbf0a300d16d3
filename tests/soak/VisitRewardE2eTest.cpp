#include "ControlSession.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using e2e::ControlSession;
using nlohmann::json;

std::map<std::string, int> goods(const json& state) {
    std::map<std::string, int> out;
    for (const auto& g : state["model"]["storage"]) {
        if (g["ownCount"].get<int>() != 0) {
            out[g["type"].get<std::string>() + g["id"].get<std::string>()] = g["ownCount"];
        }
    }
    return out;
}

// A new player whose only cat is still a block strokes the neighbour's cat: the server pays a
// visitor who has raised no cat nothing, so the game must not show a reward the next login takes back.
TEST(VisitRewardE2eTest, AVisitorWithOnlyABlockIsShownNoRewardTheServerDoesNotKeep) {
    std::map<std::string, int> shown;
    TempDir folder;
    const std::string storage = (folder.path() / "storage").string();
    ControlSession::skipTutorials(folder.path() / "storage");
    {
        ControlSession game(PAWBURY_GAME, {"--storage-dir", storage, "--lang", "en"});
        ASSERT_TRUE(game.settle(15'000)) << game.log();
        ASSERT_TRUE(game.enterFirstRoom()) << game.log();
        game.click("uiRoom/UiRoom/_btnEmptyBlockTag");
        game.send({{"cmd", "advance"}, {"ms", 300}});
        game.click("uiStorageBlock/UiStorageBlock/_btnOK");
        game.send({{"cmd", "advance"}, {"ms", 3'000}});
        ASSERT_EQ(game.state()["model"]["cats"].size(), 1u);
        game.click("uiMenu/UiMenu/_btnBack");
        game.settle(3'000);
        game.click("uiMenu/UiMenu/_mcBack/_btnFriends");
        game.settle(3'000);
        game.click("uiFriend/UiFriend/_mcContent/McFriend");
        game.settle(3'000);
        ASSERT_EQ(game.state()["room"]["own"], false) << "the neighbour's room";
        // The first touch may find the cat asleep or turning; strokes are tried for a while.
        int strokes = 0;
        for (int attempt = 0; attempt < 12 && strokes < 2; ++attempt) {
            const json hit = game.send({{"cmd", "click"}, {"path", "uiRoom/UiRoom/mainRole"}});
            if (hit["hit"].is_string() && hit["hit"].get<std::string>().rfind("uiRoom/UiRoom/mainRole", 0) == 0) {
                ++strokes;
            }
            game.send({{"cmd", "advance"}, {"ms", 5'000}});
        }
        ASSERT_GE(strokes, 1) << game.log();
        game.settle(3'000);
        const json state = game.state();
        EXPECT_EQ(state["session"]["failures"], 0) << game.log();
        shown = goods(state);
        EXPECT_TRUE(game.send({{"cmd", "quit"}})["ok"]);
        EXPECT_EQ(game.finish(), 0) << game.log();
    }
    ControlSession again(PAWBURY_GAME, {"--storage-dir", storage, "--lang", "en"});
    ASSERT_TRUE(again.settle(15'000)) << again.log();
    const json state = again.state();
    ASSERT_TRUE(state["session"]["loggedIn"]) << again.log();
    EXPECT_EQ(goods(state), shown) << "what the visit showed against what the server kept";
    EXPECT_TRUE(again.send({{"cmd", "quit"}})["ok"]);
    EXPECT_EQ(again.finish(), 0) << again.log();
}

} // namespace
