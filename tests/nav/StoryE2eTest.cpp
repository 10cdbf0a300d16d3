#include "ControlSession.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using e2e::ControlSession;
using nlohmann::json;

// Start and Cancel on a guest's question whether to bind; the lobby is then the page.
json enterLobby(ControlSession& game) {
    EXPECT_TRUE(game.settle(15'000)) << game.log();
    game.click("uiMainMenu/#0/_btnStart");
    EXPECT_TRUE(game.settle(5'000)) << game.log();
    if (game.state()["message"]["shown"] == true) {
        game.click("uiMessage/_btnMessage0");
    }
    game.settle(5'000);
    return game.state();
}

// The first entry to the lobby on an installation plays the story with its music; it is recorded
// in the settings file, so neither a second entry nor a second run plays it again, while the
// Story button still does.
TEST(StoryE2eTest, TheStoryPlaysByItselfOncePerInstallation) {
    TempDir storage;
    const std::vector<std::string> args{"--storage-dir", storage.str(), "--lang", "en"};
    {
        ControlSession game(PAWBURY_GAME, args);
        json state = enterLobby(game);
        ASSERT_EQ(state["story"]["shown"], true) << game.log();
        EXPECT_EQ(state["story"]["button"], "skip");
        EXPECT_EQ(state["music"]["track"], "BGM_Story.mp3");
        EXPECT_EQ(state["settings"]["PlayStory"], true);
        game.click("uiStory/_btnSkip");
        game.click("uiStory/_btnOk");
        state = game.state();
        EXPECT_EQ(state["story"]["shown"], false);
        EXPECT_EQ(state["music"]["track"], "BGM_room.mp3");
        EXPECT_EQ(state["page"], "Lobby");

        // Back to the title and in again: no story.
        game.click("uiMenu/UiMenu/_btnBack");
        game.settle(5'000);
        game.click("uiMainMenu/#0/_btnStart");
        game.settle(5'000);
        EXPECT_EQ(game.state()["story"]["shown"], false);
        EXPECT_TRUE(game.send({{"cmd", "quit"}})["ok"]);
        EXPECT_EQ(game.finish(), 0) << game.log();
    }
    ControlSession again(PAWBURY_GAME, args);
    json state = enterLobby(again);
    EXPECT_EQ(state["page"], "Lobby");
    EXPECT_EQ(state["story"]["shown"], false) << "the story is not made on a later run";
    again.click("uiMenu/UiMenu/_mcBack/_btnStory");
    again.settle(5'000);
    state = again.state();
    EXPECT_EQ(state["story"]["shown"], true);
    EXPECT_EQ(state["story"]["button"], "skip");
    EXPECT_EQ(state["page"], "Lobby");
}

} // namespace
