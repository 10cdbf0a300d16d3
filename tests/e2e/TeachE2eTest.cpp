#include "ControlSession.h"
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

// From the title screen to the lobby's first tile, pressed; the room has just begun to show.
void pressFirstRoom(ControlSession& game) {
    ASSERT_TRUE(game.settle(15'000)) << game.log();
    game.click("uiMainMenu/#0/_btnStart");
    ASSERT_TRUE(game.settle(5'000)) << game.log();
    if (game.state()["message"]["shown"] == true) {
        game.click("uiMessage/_btnMessage0");
    }
    game.skipStory();
    game.click("uiLobby/UiLobby/_mcContent/tile0");
}

} // namespace

// A new player's first room: the tutorial covers it, takes presses only once its hint has
// arrived, and after a restart over the same storage the room comes without it.
TEST(TeachE2eTest, TheFirstRoomsTutorialCoversTheRoomClosesOnATapAndNeverComesBack) {
    TempDir storage;
    {
        ControlSession game(PAWBURY_GAME, {"--storage-dir", storage.str(), "--lang", "en"});
        pressFirstRoom(game);
        json state = advance(game, 1'000);
        ASSERT_EQ(state["teach"]["shown"], true) << state["teach"].dump() << game.log();
        EXPECT_EQ(state["teach"]["step"], "TeachNew");
        EXPECT_EQ(state["teach"]["guide"]["mirrored"], false);
        EXPECT_EQ(state["settings"]["TeachNew"], true);
        EXPECT_EQ(state["page"], "Room");

        // Too early: the tap lands on the tutorial and does nothing, nor does the Escape key.
        EXPECT_EQ(game.click("uiTeach"), "uiTeach/UiTeach");
        EXPECT_EQ(game.send({{"cmd", "key"}, {"name", "Escape"}})["ok"], true);
        state = game.state();
        EXPECT_EQ(state["teach"]["shown"], true);
        EXPECT_EQ(state["page"], "Room");
        state = advance(game, 3'000);
        EXPECT_EQ(state["teach"]["listening"], true) << state["teach"].dump();
        // The room's prompt lies under it and cannot be reached.
        const json covered = game.send({{"cmd", "click"}, {"path", "uiRoom/UiRoom/_btnEmptyBlockCell"}});
        EXPECT_EQ(covered["ok"], false) << covered.dump();
        EXPECT_EQ(covered["hit"], "uiTeach/UiTeach");
        // That press closed it; nothing opened beneath.
        state = game.state();
        EXPECT_EQ(state["teach"]["shown"], false);
        EXPECT_EQ(state["popUps"], json::array());
        ASSERT_TRUE(game.settle(2'000));
        EXPECT_EQ(game.click("uiRoom/UiRoom/_btnEmptyBlockCell").rfind("uiRoom/", 0), 0u);
        EXPECT_EQ(game.finish(), 0);
    }
    ControlSession again(PAWBURY_GAME, {"--storage-dir", storage.str(), "--lang", "en"});
    pressFirstRoom(again);
    ASSERT_TRUE(again.settle(5'000)) << again.log();
    const json state = again.state();
    EXPECT_EQ(state["settings"]["TeachNew"], true);
    EXPECT_EQ(state["page"], "Room");
    EXPECT_EQ(state["teach"]["shown"], false) << state["teach"].dump();
    EXPECT_EQ(again.click("uiRoom/UiRoom/_btnEmptyBlockCell").rfind("uiRoom/", 0), 0u);
}

// The friends screen and then a friend's room each bring their step, with the guide mirrored on
// the right, over the bars and the pop-up they come with.
TEST(TeachE2eTest, TheFriendsScreenAndAFriendsRoomShowTheirStepsWithTheGuideOnTheRight) {
    ControlSession game(PAWBURY_GAME, {"--lang", "en"});
    pressFirstRoom(game);
    ASSERT_TRUE(game.settle(5'000)) << game.log();
    game.click("uiTeach");
    game.click("uiMenu/UiMenu/_btnBack");
    ASSERT_TRUE(game.settle(3'000)) << game.log();
    game.click("uiMenu/UiMenu/_mcBack/_btnFriends");
    ASSERT_TRUE(game.settle(6'000)) << game.log();
    json state = game.state();
    EXPECT_EQ(state["teach"]["step"], "TeachFriend") << state["teach"].dump();
    EXPECT_EQ(state["teach"]["guide"]["mirrored"], true);
    EXPECT_EQ(state["popUps"], json::array({"uiFriend"}));
    // The navigation bar is under it too: the Escape key, its back button on the desktop, closes
    // the tutorial as a tap would and leaves the friends screen beneath alone.
    EXPECT_EQ(game.send({{"cmd", "key"}, {"name", "Escape"}})["ok"], true);
    state = game.state();
    EXPECT_EQ(state["teach"]["shown"], false);
    EXPECT_EQ(state["popUps"], json::array({"uiFriend"}));
    game.click("uiMenu/UiMenu/_btnBack");
    ASSERT_TRUE(game.settle(3'000)) << game.log();
    game.click("uiMenu/UiMenu/_mcBack/_btnFriends");
    ASSERT_TRUE(game.settle(6'000)) << game.log();
    EXPECT_EQ(game.state()["teach"]["shown"], false) << "the friends screen's step came once";

    game.click("uiFriend/UiFriend/_mcContent/McFriend");
    ASSERT_TRUE(game.settle(6'000)) << game.log();
    state = game.state();
    EXPECT_EQ(state["room"]["own"], false) << state["room"].dump();
    EXPECT_EQ(state["teach"]["shown"], true);
    EXPECT_EQ(state["teach"]["step"], "TeachVisit");
    EXPECT_EQ(state["teach"]["guide"]["mirrored"], true);
    EXPECT_EQ(state["teach"]["guide"]["x"], state["screen"][0].get<double>() / 2 + 800);
    EXPECT_EQ(state["settings"]["TeachVisit"], true);
}
