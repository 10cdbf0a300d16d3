#include "ControlSession.h"
#include "support/SeenTutorials.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using e2e::ControlSession;
using nlohmann::json;

const char* const LOBBY_TILE = "uiLobby/UiLobby/_mcContent/tile";

json advance(ControlSession& game, int ms) {
    const json answer = game.send({{"cmd", "advance"}, {"ms", ms}});
    EXPECT_TRUE(answer["ok"]) << answer.dump();
    return game.state();
}

json key(ControlSession& game, const char* name) {
    const json answer = game.send({{"cmd", "key"}, {"name", name}});
    EXPECT_TRUE(answer["ok"]) << answer.dump();
    return advance(game, 100);
}

json pressBack(ControlSession& game) {
    game.click("uiMenu/UiMenu/_btnBack");
    return advance(game, 100);
}

std::vector<std::string> kinds(const json& lobby) {
    std::vector<std::string> out;
    for (const json& tile : lobby["tiles"]) {
        out.push_back(tile["kind"]);
    }
    return out;
}

// Start, and Cancel on a guest's question whether to bind (asked once a run).
void enterLobby(ControlSession& game) {
    ASSERT_TRUE(game.settle(15'000)) << game.log();
    game.click("uiMainMenu/#0/_btnStart");
    ASSERT_TRUE(game.settle(5'000)) << game.log();
    const json state = game.state();
    ASSERT_EQ(state["message"]["shown"], true) << state["message"].dump();
    EXPECT_EQ(state["message"]["buttons"][1]["code"], "OK");
    game.click("uiMessage/_btnMessage0");
    game.skipStory();
    advance(game, 1'000);
}

// Every way back the player can reach, by the back button and by Escape, with the page after each.
TEST(NavE2eTest, BackAndEscapeLeadOneFixedWayBackFromEveryPage) {
    TempDir storage;
    markTutorialsSeen(storage.path());
    ControlSession game(PAWBURY_GAME, {"--storage-dir", storage.str(), "--lang", "en"});
    enterLobby(game);
    json state = game.state();
    EXPECT_EQ(state["page"], "Lobby");
    EXPECT_EQ(state["menu"]["nowStatus"], 1);
    EXPECT_EQ(state["menu"]["backY"], 28.0);

    // Lobby → title, and Start again: the question is not asked a second time in a run.
    state = key(game, "Escape");
    EXPECT_EQ(state["page"], "MainMenu");
    EXPECT_EQ(state["menu"]["shown"], false);
    EXPECT_EQ(state["lobby"]["shown"], false);
    EXPECT_EQ(state["music"]["track"], "BGM_Subject.mp3");
    EXPECT_EQ(key(game, "Escape")["page"], "MainMenu") << "Escape on the title screen does nothing";
    game.click("uiMainMenu/#0/_btnStart");
    state = advance(game, 1'000);
    EXPECT_EQ(state["page"], "Lobby");
    EXPECT_EQ(state["message"]["shown"], false);
    EXPECT_EQ(state["lobby"]["shown"], true);

    // Goods menu → lobby, by the button and by Escape; the bar slides down and back up.
    for (const bool escape : {false, true}) {
        game.click("uiMenu/UiMenu/_mcBack/_btnStorage");
        state = advance(game, 1'100);
        EXPECT_EQ(state["page"], "GoodsMenu_Lobby");
        EXPECT_EQ(state["goodsMenu"]["shown"], true);
        EXPECT_EQ(state["menu"]["nowStatus"], 2);
        EXPECT_EQ(state["menu"]["backY"], 88.0);
        EXPECT_EQ(state["popUps"], json::array({"uiGoodsMenu"}));
        // A card opens the storage of its type (the starting kit has a food); back returns to the
        // goods menu, and back again to the lobby.
        game.click("uiGoodsMenu/UiGoodsMenu/_btnTypeFood");
        state = advance(game, 100);
        EXPECT_EQ(state["page"], "StrAndShop_Lobby");
        EXPECT_EQ(state["storageAndShop"]["shown"], true);
        state = escape ? key(game, "Escape") : pressBack(game);
        EXPECT_EQ(state["page"], "GoodsMenu_Lobby");
        EXPECT_EQ(state["storageAndShop"]["shown"], false);
        EXPECT_EQ(state["goodsMenu"]["shown"], true);
        state = advance(game, 1'100);
        state = escape ? key(game, "Escape") : pressBack(game);
        EXPECT_EQ(state["page"], "Lobby");
        EXPECT_EQ(state["goodsMenu"]["shown"], false);
        EXPECT_EQ(state["popUps"], json::array());
        state = advance(game, 800);
        EXPECT_EQ(state["menu"]["nowStatus"], 1);
        EXPECT_EQ(state["menu"]["backY"], 28.0);
    }

    // The coin exchange returns to the page it was opened from.
    game.click("uiMenu/UiMenu/_mcBack/_btnShop");
    state = advance(game, 100);
    EXPECT_EQ(state["page"], "UiStore");
    EXPECT_EQ(state["menu"]["storePrePage"], "Lobby");
    state = key(game, "Escape");
    EXPECT_EQ(state["page"], "Lobby");
    EXPECT_EQ(state["menu"]["nowStatus"], 1);

    // Room → lobby; the block storage → room.
    game.click(std::string(LOBBY_TILE) + "0");
    state = advance(game, 1'100);
    EXPECT_EQ(state["page"], "Room");
    EXPECT_EQ(state["room"]["shown"], true);
    EXPECT_EQ(state["menu"]["nowStatus"], 2);
    EXPECT_EQ(state["menu"]["shown"], true);
    game.click("uiRoom/UiRoom/_btnEmptyBlockCell");
    state = advance(game, 100);
    EXPECT_EQ(state["page"], "StorageBlock");
    state = key(game, "Escape");
    EXPECT_EQ(state["page"], "Room");
    EXPECT_EQ(state["storageBlock"]["shown"], false);
    EXPECT_EQ(state["room"]["shown"], true);
    game.click("uiRoom/UiRoom/_btnEmptyBlockCell");
    EXPECT_EQ(advance(game, 100)["page"], "StorageBlock");
    EXPECT_EQ(pressBack(game)["page"], "Room");
    state = pressBack(game);
    EXPECT_EQ(state["page"], "Lobby");
    EXPECT_EQ(state["room"]["shown"], false);
    EXPECT_EQ(state["lobby"]["shown"], true);
    game.click(std::string(LOBBY_TILE) + "0");
    advance(game, 1'100);
    EXPECT_EQ(key(game, "Escape")["page"], "Lobby");

    // A notice with one button is answered by Escape; a question is not.
    game.click(std::string(LOBBY_TILE) + "1");
    state = advance(game, 600);
    EXPECT_EQ(state["message"]["shown"], true);
    state = key(game, "Escape");
    EXPECT_EQ(state["message"]["shown"], true) << "a question waits for its answer";
    EXPECT_EQ(state["page"], "Lobby");
    game.click("uiMessage/_btnMessage0");
    EXPECT_EQ(game.state()["session"]["failures"], 0) << game.log();
    EXPECT_TRUE(game.send({{"cmd", "quit"}})["ok"]);
    EXPECT_EQ(game.finish(), 0) << game.log();
}

// Rooms bought one after another in table order, then one the player cannot pay: the question
// leads to the exchange, and the server has the rooms and balances of the purchases, nothing more.
TEST(NavE2eTest, RoomsAreBoughtInTableOrderAndOneTooDearChangesNothingOnTheServer) {
    const auto storage = std::filesystem::temp_directory_path() / ("pw-nav-e2e-" + std::to_string(getpid()));
    std::filesystem::remove_all(storage);
    std::filesystem::create_directories(storage);
    json afterPurchases;
    {
        ControlSession game(PAWBURY_GAME, {"--storage-dir", storage.string(), "--lang", "en"});
        enterLobby(game);
        json state = game.state();
        EXPECT_EQ(kinds(state["lobby"]),
                  (std::vector<std::string>{"room", "roomAdd", "roomLock", "roomLock", "roomLock", "roomLock"}));
        EXPECT_EQ(state["lobby"]["maxPage"], 1);
        EXPECT_EQ(state["lobby"]["dotsVisible"], false);
        const int gCoin = state["model"]["player"]["gameCoin"];
        const int kCoin = state["model"]["player"]["kirakiraCoin"];
        ASSERT_GE(gCoin, 9'000) << "a new player pays the first two rooms in Gcoin";

        struct Buy {
            const char* id;
            const char* button;
            int gCoin, kCoin;
        };
        const Buy buys[] = {{"0002", "C=3000", -3000, 0}, {"0003", "C=6000", -6000, 0}, {"0004", "K=30", 0, -30}};
        int g = gCoin, k = kCoin;
        for (std::size_t i = 0; i < std::size(buys); ++i) {
            const Buy& buy = buys[i];
            state = game.state();
            EXPECT_EQ(state["lobby"]["offer"]["id"], buy.id);
            const int offerTile = static_cast<int>(i) + 1;
            EXPECT_EQ(state["lobby"]["tiles"][offerTile]["kind"], "roomAdd");
            EXPECT_EQ(state["lobby"]["tiles"][offerTile]["icons"][0], buy.gCoin ? "gcoin" : "kcoin");
            game.click(std::string(LOBBY_TILE) + std::to_string(offerTile));
            state = advance(game, 600);
            ASSERT_EQ(state["message"]["shown"], true);
            EXPECT_EQ(state["message"]["buttons"][0]["code"], "Cancel");
            EXPECT_EQ(state["message"]["buttons"][1]["code"], buy.button);
            game.click("uiMessage/_btnMessage1");
            ASSERT_TRUE(game.settle(5'000));
            g += buy.gCoin;
            k += buy.kCoin;
            state = game.state();
            EXPECT_EQ(state["model"]["player"]["gameCoin"], g);
            EXPECT_EQ(state["model"]["player"]["kirakiraCoin"], k);
            EXPECT_EQ(state["model"]["rooms"].size(), i + 2);
            EXPECT_EQ(state["lobby"]["tiles"][offerTile]["kind"], "room");
            EXPECT_EQ(state["lobby"]["tiles"][offerTile]["frame"], 2) << "a new room is empty";
        }
        state = advance(game, 2'000);
        EXPECT_EQ(state["lobby"]["offer"]["id"], "0005");
        ASSERT_LT(state["model"]["player"]["gameCoin"].get<int>(), 12'000);

        // Too poor: No changes nothing; Yes leads to the exchange and back to the lobby.
        for (const int answer : {0, 1}) {
            game.click(std::string(LOBBY_TILE) + "4");
            state = advance(game, 600);
            ASSERT_EQ(state["message"]["shown"], true);
            EXPECT_EQ(state["message"]["buttons"].size(), 2u);
            EXPECT_EQ(state["message"]["buttons"][1]["code"], state["texts"]["MsgYes"]);
            game.click("uiMessage/_btnMessage" + std::to_string(answer));
            state = advance(game, 600);
            EXPECT_EQ(state["page"], answer == 1 ? "UiStore" : "Lobby");
            EXPECT_EQ(state["model"]["rooms"].size(), 4u);
            EXPECT_EQ(state["model"]["player"]["gameCoin"], g);
        }
        EXPECT_EQ(key(game, "Escape")["page"], "Lobby");
        ASSERT_TRUE(game.settle(3'000));
        afterPurchases = game.state()["model"]["player"];
        EXPECT_EQ(game.state()["session"]["failures"], 0) << game.log();
        EXPECT_TRUE(game.send({{"cmd", "quit"}})["ok"]);
        EXPECT_EQ(game.finish(), 0) << game.log();
    }
    // The next start logs in again: the server kept the three rooms, their prices and their logs.
    ControlSession again(PAWBURY_GAME, {"--storage-dir", storage.string(), "--lang", "en"});
    enterLobby(again);
    const json state = again.state();
    EXPECT_EQ(state["model"]["rooms"].size(), 4u) << state["model"].dump();
    EXPECT_EQ(state["model"]["player"]["gameCoin"], afterPurchases["gameCoin"]);
    EXPECT_EQ(state["model"]["player"]["kirakiraCoin"], afterPurchases["kirakiraCoin"]);
    EXPECT_EQ(state["lobby"]["offer"]["id"], "0005");
    EXPECT_EQ(kinds(state["lobby"]), (std::vector<std::string>{"room", "room", "room", "room", "roomAdd", "roomLock"}));
    EXPECT_TRUE(again.send({{"cmd", "quit"}})["ok"]);
    EXPECT_EQ(again.finish(), 0) << again.log();
    std::filesystem::remove_all(storage);
}

// A tap on a tile while the list still springs back from a drag is not a choice; once it rests, it is.
TEST(NavE2eTest, ATouchWhileTheListGlidesDoesNotOpenARoom) {
    ControlSession game(PAWBURY_GAME, {"--lang", "en"});
    enterLobby(game);
    const json tile = game.tree(std::string(LOBBY_TILE) + "0");
    const double x = tile["bounds"]["x"].get<double>() + 140;
    const double y = tile["bounds"]["y"].get<double>() + 90;
    game.send({{"cmd", "press"}, {"x", x}, {"y", y}});
    game.send({{"cmd", "frames"}, {"n", 2}});
    game.send({{"cmd", "move"}, {"x", x + 150}, {"y", y}});
    game.send({{"cmd", "frames"}, {"n", 2}});
    game.send({{"cmd", "release"}, {"x", x + 150}, {"y", y}});
    game.send({{"cmd", "frames"}, {"n", 2}});
    json state = game.state();
    ASSERT_GT(state["lobby"]["contentX"].get<double>(), 130.0) << "the list still springs back home";
    // The tile is under the pointer again a moment later, still gliding home.
    game.send({{"cmd", "press"}, {"x", x + 100}, {"y", y}});
    game.send({{"cmd", "release"}, {"x", x + 100}, {"y", y}});
    state = advance(game, 100);
    EXPECT_EQ(state["page"], "Lobby");
    EXPECT_EQ(state["room"]["shown"], false);

    state = advance(game, 2'000);
    EXPECT_EQ(state["lobby"]["moving"], false);
    EXPECT_NEAR(state["lobby"]["contentX"].get<double>(), 120.0, 1.0);
    game.click(std::string(LOBBY_TILE) + "0");
    EXPECT_EQ(advance(game, 100)["page"], "Room");
    EXPECT_TRUE(game.send({{"cmd", "quit"}})["ok"]);
    EXPECT_EQ(game.finish(), 0) << game.log();
}

} // namespace
