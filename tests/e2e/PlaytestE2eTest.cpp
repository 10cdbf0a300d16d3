// Paths a new player takes through the real game, where playing it by hand found a fault.
#include "ControlSession.h"
#include "support/SeenTutorials.h"
#include "support/TempDir.h"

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

// Start, Cancel on the question whether to bind, and past the story that plays over the first lobby.
void enterLobby(ControlSession& game) {
    ASSERT_TRUE(game.settle(15'000)) << game.log();
    game.click("uiMainMenu/#0/_btnStart");
    ASSERT_TRUE(game.settle(5'000)) << game.log();
    game.click("uiMessage/_btnMessage0");
    game.skipStory();
    advance(game, 1'000);
    ASSERT_EQ(game.state()["page"], "Lobby");
}

// A screen the lobby's menu opens takes the menu buttons away while it is shown: pressing one of
// them over it opened a second screen, and the back button then took the page to the lobby with
// the first still standing over it (and a second press went on to the title).
TEST(PlaytestE2eTest, TheComposeScreenAndTheExchangeLeaveNoWayToStrandThemOverTheLobby) {
    TempDir storage;
    markTutorialsSeen(storage.path());
    ControlSession game(PAWBURY_GAME, {"--storage-dir", storage.str(), "--lang", "en"});
    enterLobby(game);

    struct Case {
        const char* button;
        const char* page;
        const char* screen;
    };
    for (const Case& c : {Case{"_btnCompose", "UiCompose", "compose"}, Case{"_btnShop", "UiStore", "store"}}) {
        SCOPED_TRACE(c.button);
        game.click(std::string("uiMenu/UiMenu/_mcBack/") + c.button);
        json state = advance(game, 1'100);
        ASSERT_EQ(state["page"], c.page);
        EXPECT_EQ(state["menu"]["nowStatus"], 2);

        // What a player would try: the album's button where it stood in the lobby.
        game.send({{"cmd", "click"}, {"path", "uiMenu/UiMenu/_mcBack/_btnAlbum"}});
        state = advance(game, 1'100);
        for (int backs = 0; backs < 3 && state["page"] != "Lobby"; ++backs) {
            game.click("uiMenu/UiMenu/_btnBack");
            state = advance(game, 1'100);
        }
        EXPECT_EQ(state["page"], "Lobby");
        EXPECT_EQ(state["popUps"], json::array());
        EXPECT_EQ(state[c.screen]["shown"], false);
        EXPECT_EQ(state["menu"]["nowStatus"], 1);
    }
}

// The neighbour's card opens the neighbour's room, whose way back is the friends screen: with the
// page left at the friends screen the back button went to the lobby's page with the room still in
// front, and the neighbour's cat stood still.
TEST(PlaytestE2eTest, AVisitedRoomIsTheFriendsRoomPageAndBackReturnsToTheFriendsScreen) {
    TempDir storage;
    markTutorialsSeen(storage.path());
    ControlSession game(PAWBURY_GAME, {"--storage-dir", storage.str(), "--lang", "en"});
    enterLobby(game);

    game.click("uiMenu/UiMenu/_mcBack/_btnFriends");
    ASSERT_TRUE(game.settle(5'000)) << game.log();
    json state = game.state();
    ASSERT_EQ(state["page"], "UiFriend");
    ASSERT_EQ(state["friends"]["cards"][0]["kind"], "friend");
    game.click("uiFriend/UiFriend/_mcContent/McFriend");
    state = advance(game, 1'100);
    EXPECT_EQ(state["page"], "FriendRoom");
    EXPECT_EQ(state["room"]["own"], false);
    EXPECT_EQ(state["room"]["page"], "FriendRoom");

    game.click("uiMenu/UiMenu/_btnBack");
    state = advance(game, 1'100);
    EXPECT_EQ(state["page"], "UiFriend");
    EXPECT_EQ(state["friends"]["shown"], true);
    EXPECT_EQ(state["room"]["shown"], false);
}

// A name typed on the cat's page is the cat's once the page is left with the back button; it was
// dropped, and the page asked for a name again next time.
TEST(PlaytestE2eTest, ANameTypedOnTheCatsPageIsKeptWhenThePageIsLeft) {
    TempDir storage;
    markTutorialsSeen(storage.path());
    ControlSession game(PAWBURY_GAME, {"--storage-dir", storage.str(), "--lang", "en"});
    enterLobby(game);
    game.click("uiLobby/UiLobby/_mcContent/tile0");
    advance(game, 1'500);
    game.click("uiRoom/UiRoom/_btnEmptyBlockCell");
    advance(game, 500);
    game.click("uiStorageBlock/UiStorageBlock/_btnOK");
    json state = advance(game, 2'500);
    ASSERT_EQ(state["catAbality"]["shown"], true);

    game.click("uiMenu/UiMenu/_mcBack/_btnCatContent");
    // The page takes presses once the cat has walked to its spotlight there.
    state = advance(game, 6'000);
    ASSERT_EQ(state["page"], "AlbumCat");
    game.click("uiCatContent/UICatContent/_txtCatName");
    game.send({{"cmd", "type"}, {"text", "Momo"}});
    // A tap beside the field ends the editing; the back button then leaves the page.
    game.click("mcComponetHitBg");
    game.click("uiMenu/UiMenu/_btnBack");
    state = advance(game, 1'000);
    EXPECT_EQ(state["page"], "Room");
    EXPECT_EQ(state["catContent"]["shown"], false);
    ASSERT_EQ(state["model"]["cats"].size(), 1u);
    EXPECT_EQ(state["model"]["cats"][0]["catName"], "Momo");
    // The cat's loop keeps timers due, so this waits out the request rather than the room.
    game.settle(3'000);
    EXPECT_EQ(game.state()["page"], "Room") << "the server took the new name" << game.log();
}

} // namespace
