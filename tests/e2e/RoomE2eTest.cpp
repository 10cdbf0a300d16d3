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

json advance(ControlSession& game, int ms) {
    const json answer = game.send({{"cmd", "advance"}, {"ms", ms}});
    EXPECT_TRUE(answer["ok"]) << answer.dump();
    return game.state();
}

std::vector<std::string> names(const json& nodes) {
    std::vector<std::string> out;
    for (const json& node : nodes) {
        out.push_back(node["name"]);
    }
    return out;
}

std::vector<std::string> furniture(const json& room) {
    return names(room["furniture"]);
}

// Start leads a new player into the lobby (a guest is asked once whether to bind: Cancel), and
// the lobby's first tile into the first room, empty but for the prompt.
void enterFirstRoom(ControlSession& game) {
    ASSERT_TRUE(game.settle(15'000)) << game.log();
    game.click("uiMainMenu/#0/_btnStart");
    ASSERT_TRUE(game.settle(5'000)) << game.log();
    if (game.state()["message"]["shown"] == true) {
        game.click("uiMessage/_btnMessage0");
    }
    game.skipStory();
    game.click("uiLobby/UiLobby/_mcContent/tile0");
    ASSERT_TRUE(game.settle(5'000)) << game.log();
}

// A new player's first room, the block storage, a block placed from it, and the room again at
// the next start: what the player sees at each step, on the game's own server.
TEST(RoomE2eTest, ABlockPlacedInTheEmptyFirstRoomFallsInWithItsTvAndStaysThere) {
    const auto storage = std::filesystem::temp_directory_path() / ("pw-room-e2e-" + std::to_string(getpid()));
    std::filesystem::remove_all(storage);
    std::filesystem::create_directories(storage);
    markTutorialsSeen(storage);
    {
        ControlSession game(PAWBURY_GAME, {"--storage-dir", storage.string()});
        enterFirstRoom(game);
        json state = game.state();
        json room = state["room"];
        EXPECT_EQ(state["page"], "Room") << state.dump();
        EXPECT_EQ(room["shown"], true);
        EXPECT_EQ(room["own"], true);
        EXPECT_EQ(room["roomSerial"], 1);
        EXPECT_EQ(room["cat"], nullptr);
        EXPECT_EQ(room["emptyPrompt"], true);
        EXPECT_TRUE(room["furniture"].empty()) << room.dump();
        const json shown = game.tree("uiRoom/UiRoom")["children"];
        EXPECT_EQ(names(shown), (std::vector<std::string>{"_mcRoomBack", "_btnEmptyBlockCell", "_btnEmptyBlockTag"}));

        game.click("uiRoom/UiRoom/_btnEmptyBlockTag");
        state = advance(game, 100);
        EXPECT_EQ(state["page"], "StorageBlock");
        const json list = state["storageBlock"];
        EXPECT_EQ(list["shown"], true);
        ASSERT_FALSE(list["tiles"].empty());
        EXPECT_EQ(list["tiles"][0], "B0001") << list.dump();
        EXPECT_EQ(list["ok"], true);

        game.click("uiStorageBlock/UiStorageBlock/_btnOK");
        // The block lands after 0.8 s and waits for the TV, which lands at 1.5 s.
        state = advance(game, 850);
        room = state["room"];
        EXPECT_EQ(state["page"], "Room");
        EXPECT_EQ(room["emptyPrompt"], false);
        ASSERT_TRUE(room["cat"].is_object()) << room.dump();
        EXPECT_EQ(room["cat"]["phase"], 0);
        EXPECT_EQ(room["cat"]["y"], 450.0);
        EXPECT_EQ(room["isPauseAI"], true);
        EXPECT_EQ(furniture(room), std::vector<std::string>{"_mcTV"});
        EXPECT_EQ(room["furniture"][0]["atRest"], false);

        state = advance(game, 700);
        room = state["room"];
        EXPECT_EQ(room["furniture"][0]["atRest"], true) << room.dump();
        EXPECT_EQ(room["isPauseAI"], false);
        EXPECT_FALSE(room["lastAction"].get<std::string>().empty());
        ASSERT_EQ(state["model"]["cats"].size(), 1u);
        for (const json& entry : state["model"]["storage"]) {
            EXPECT_NE(entry["type"], "B") << "the block left the storage";
        }

        // A minute of the loop: the block only ever does what a block can.
        const std::vector<std::string> blockOptions = {"Normal", "Walk", "Sleep", "Jump", "WatchTV", "FindCoin"};
        for (int i = 0; i < 12; ++i) {
            room = advance(game, 5'000)["room"];
            for (const json& option : room["options"]) {
                EXPECT_NE(std::find(blockOptions.begin(), blockOptions.end(), option.get<std::string>()),
                          blockOptions.end())
                    << option;
            }
        }
        EXPECT_EQ(furniture(room), std::vector<std::string>{"_mcTV"});
        game.settle(3'000);
        EXPECT_EQ(game.state()["session"]["failures"], 0) << game.log();
        EXPECT_TRUE(game.send({{"cmd", "quit"}})["ok"]);
        EXPECT_EQ(game.finish(), 0) << game.log();
    }
    // The server kept the block: the next start shows it in its room with its TV.
    ControlSession again(PAWBURY_GAME, {"--storage-dir", storage.string()});
    ASSERT_TRUE(again.settle(15'000)) << again.log();
    // A room with a cat need not come to rest: a coin it digs up may still be falling when the
    // next step starts a walk.
    again.enterFirstRoom();
    const json room = advance(again, 1'500)["room"];
    ASSERT_TRUE(room["cat"].is_object()) << room.dump() << again.log();
    EXPECT_EQ(room["cat"]["phase"], 0);
    EXPECT_EQ(room["cat"]["catid"], "B0001");
    EXPECT_EQ(room["emptyPrompt"], false);
    EXPECT_EQ(furniture(room), std::vector<std::string>{"_mcTV"});
    EXPECT_TRUE(again.send({{"cmd", "quit"}})["ok"]);
    EXPECT_EQ(again.finish(), 0) << again.log();
    std::filesystem::remove_all(storage);
}

// A block that is for sale is bought on the spot: the price question with its Gcoin button, then
// the block in the room, the coins taken and the owned block left in the storage.
TEST(RoomE2eTest, ABlockBoughtOnTheSpotIsPlacedAndPaidWhileTheOwnedOneStays) {
    TempDir storage;
    markTutorialsSeen(storage.path());
    ControlSession game(PAWBURY_GAME, {"--storage-dir", storage.str(), "--lang", "en"});
    enterFirstRoom(game);
    game.click("uiRoom/UiRoom/_btnEmptyBlockCell");
    json state = advance(game, 100);
    const json tiles = state["storageBlock"]["tiles"];
    ASSERT_GE(tiles.size(), 2u) << state["storageBlock"].dump();
    const std::string bought = tiles[1];
    const std::string boughtId = bought.substr(1);
    game.click("uiStorageBlock/UiStorageBlock/_mcContent/tile1");
    state = advance(game, 100);
    EXPECT_EQ(state["storageBlock"]["buy"], true);
    EXPECT_EQ(state["storageBlock"]["ok"], false);
    const int coins = state["model"]["player"]["gameCoin"];

    game.click("uiStorageBlock/UiStorageBlock/_btnBuy");
    state = advance(game, 600);
    const json box = state["message"];
    ASSERT_EQ(box["shown"], true) << box.dump();
    ASSERT_EQ(box["buttons"].size(), 2u);
    EXPECT_EQ(box["buttons"][0]["code"], "Cancel");
    const std::string price = box["buttons"][1]["code"];
    ASSERT_EQ(price.rfind("C=", 0), 0u) << price;
    EXPECT_NE(box["text"].get<std::string>().find("Block"), std::string::npos) << box["text"];

    game.click("uiMessage/_btnMessage1");
    state = advance(game, 1'600);
    const json room = state["room"];
    ASSERT_TRUE(room["cat"].is_object()) << room.dump();
    EXPECT_EQ(room["cat"]["catid"], bought);
    // Every block is drawn from the one block package, tinted.
    EXPECT_EQ(room["cat"]["figure"], "B0001");
    EXPECT_EQ(room["cat"]["placeholder"], false);
    EXPECT_EQ(state["model"]["player"]["gameCoin"], coins - std::stoi(price.substr(2)));
    bool ownedStays = false;
    for (const json& entry : state["model"]["storage"]) {
        ownedStays = ownedStays || (entry["type"] == "B" && entry["id"] == "0001" && entry["ownCount"] == 1);
        EXPECT_FALSE(entry["type"] == "B" && entry["id"] == boughtId) << entry.dump();
    }
    EXPECT_TRUE(ownedStays) << state["model"]["storage"].dump();
    ASSERT_EQ(state["model"]["cats"].size(), 1u);
    EXPECT_EQ(state["model"]["cats"][0]["catid"], bought) << state["model"]["cats"].dump();
    game.settle(3'000);
    EXPECT_EQ(game.state()["session"]["failures"], 0) << game.log();
}

} // namespace
