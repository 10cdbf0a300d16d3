#include "ControlSession.h"
#include "support/SeenTutorials.h"
#include "support/TempDir.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using e2e::ControlSession;
using nlohmann::json;

// The real game played with the keyboard alone: every move of the focus is checked against what a press
// at the focused point would hit, so the focus never rests on something hidden or covered.
class KeyboardE2eTest : public ::testing::Test {
protected:
    json key(const std::string& name, bool shift = false) {
        const json answer = game.send({{"cmd", "key"}, {"name", name}, {"shift", shift}});
        EXPECT_TRUE(answer["ok"]) << answer.dump() << game.log();
        return answer;
    }
    // One Tab, and the focus it lands on is what a press there reaches.
    std::string tab(bool shift = false) {
        const json moved = key("Tab", shift);
        if (!moved["focus"].is_string()) {
            ADD_FAILURE() << "Tab found nothing to press on " << page();
            return {};
        }
        const std::string focus = moved["focus"];
        const json hit = game.send({{"cmd", "hit"}, {"x", moved["point"]["x"]}, {"y", moved["point"]["y"]}});
        const std::string reached = hit["hit"].is_string() ? hit["hit"].get<std::string>() : "";
        EXPECT_EQ(reached.rfind(focus, 0), 0U) << "the focus on " << focus << " is covered by " << reached;
        return focus;
    }
    // Tabs until the focus is on the path, then presses it with Return and lets the game settle.
    void pressByKeyboard(const std::string& path) {
        for (int i = 0; i < 60; ++i) {
            if (tab() == path) {
                key("Return");
                // A room with a cat never comes to rest (a dug-up coin may be falling), so this only
                // waits; the page each step lands on is what the walk checks.
                game.settle(5'000);
                return;
            }
        }
        ADD_FAILURE() << path << " is never focused on " << page();
    }
    void escape() {
        key("Escape");
        game.settle(5'000);
    }
    std::string page() { return game.state()["menu"]["nowPage"].get<std::string>(); }

    // The walk is about the screens, not the first-time tutorial that would cover them.
    static std::vector<std::string> seenTutorials(const TempDir& storage) {
        markTutorialsSeen(storage.path());
        return {"--storage-dir", storage.str()};
    }

    TempDir storage;
    ControlSession game{PAWBURY_GAME, seenTutorials(storage)};
};

TEST_F(KeyboardE2eTest, EveryScreenIsOpenedAndLeftWithTabEnterAndEscapeAlone) {
    ASSERT_TRUE(game.settle());
    pressByKeyboard("uiMainMenu/UiMainMenu/_btnStart");
    ASSERT_EQ(game.state()["message"]["shown"], true) << game.log();
    // The question over the lobby holds the focus: nothing under it is reached.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tab().rfind("uiMessage/", 0), 0U);
    }
    pressByKeyboard("uiMessage/_btnMessage0");
    ASSERT_EQ(game.state()["message"]["shown"], false);
    ASSERT_EQ(page(), "Lobby");
    // The story plays over the lobby the first time; the keyboard skips it and closes it.
    ASSERT_EQ(game.state()["story"]["shown"], true);
    ASSERT_TRUE(game.settle(5'000));
    pressByKeyboard("uiStory/_btnSkip");
    pressByKeyboard("uiStory/_btnOk");
    ASSERT_EQ(game.state()["story"]["shown"], false);

    struct Step {
        std::string press;
        std::string page;
    };
    const Step walk[] = {
        {"uiLobby/UiLobby/_mcContent/tile0", "Room"},
        {"uiRoom/UiRoom/_btnEmptyBlockCell", "StorageBlock"},
        {"uiStorageBlock/UiStorageBlock/_mcContent/tile0", "StorageBlock"},
        {"uiStorageBlock/UiStorageBlock/_btnOK", "Room"},
        {"uiRoom/UiRoom/_mcTV", "Room_Use"},
        {"", "Room"},
        {"", "Lobby"},
        {"uiMenu/UiMenu/_mcBack/_btnStorage", "GoodsMenu_Lobby"},
        {"uiGoodsMenu/UiGoodsMenu/_btnTypeFood", "StrAndShop_Lobby"},
        {"uiPlayerCoin/UiPlayerCoin/_btnAddCoin", "UiStore"},
        {"", "StrAndShop_Lobby"},
        {"", "GoodsMenu_Lobby"},
        {"", "Lobby"},
        {"uiMenu/UiMenu/_mcBack/_btnShop", "UiStore"},
        {"", "Lobby"},
        {"uiMenu/UiMenu/_mcBack/_btnAlbum", "Album"},
        {"uiAlbum/UiAlbum/_mcList/_mcCats/card0", "AlbumContent"},
        {"", "Album"},
        {"", "Lobby"},
        {"uiMenu/UiMenu/_mcBack/_btnFriends", "UiFriend"},
        // A visit to the neighbour's room, whose way back is the friends screen.
        {"uiFriend/UiFriend/_mcContent/McFriend", "FriendRoom"},
        {"", "UiFriend"},
        {"", "Lobby"},
        {"uiMenu/UiMenu/_mcBack/_btnCompose", "UiCompose"},
        {"", "Lobby"},
    };
    for (const Step& step : walk) {
        if (step.press.empty()) {
            escape();
        } else {
            pressByKeyboard(step.press);
        }
        ASSERT_EQ(page(), step.page) << (step.press.empty() ? "Escape" : step.press) << game.log();
    }
    // Back in the lobby the focus is on the button last pressed, shown by the ring.
    const json state = game.state();
    EXPECT_EQ(state["focus"], "uiMenu/UiMenu/_mcBack/_btnCompose");
    EXPECT_TRUE(state["focusRing"].is_object());
}

TEST_F(KeyboardE2eTest, ArrowKeysTurnTheListOfTheFocusedScreenWithThePointerAway) {
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(game.enterFirstRoom()) << game.log();
    escape();
    pressByKeyboard("uiMenu/UiMenu/_mcBack/_btnAlbum");
    ASSERT_EQ(page(), "Album");
    ASSERT_GT(game.state()["album"]["pages"].get<int>(), 1);
    // The pointer rests on the coin bar, far from the list.
    game.send({{"cmd", "move"}, {"x", 700}, {"y", 30}});
    // The strip glides on frame ticks, which settling does not wait for.
    key("Right");
    game.send({{"cmd", "advance"}, {"ms", 2'000}});
    EXPECT_EQ(game.state()["album"]["page"], 1);
    key("Left");
    game.send({{"cmd", "advance"}, {"ms", 2'000}});
    EXPECT_EQ(game.state()["album"]["page"], 0);
}

TEST_F(KeyboardE2eTest, F11TogglesFullScreenAndBackToTheWindowsSize) {
    ASSERT_TRUE(game.settle());
    const json before = game.state()["window"];
    ASSERT_EQ(before["fullScreen"], false);
    key("F11");
    EXPECT_EQ(game.state()["window"]["fullScreen"], true);
    key("F11");
    const json after = game.state()["window"];
    EXPECT_EQ(after["fullScreen"], false);
    EXPECT_EQ(after["width"], before["width"]);
    EXPECT_EQ(after["height"], before["height"]);
}

TEST_F(KeyboardE2eTest, AResizedWindowIsLetterboxedAndAClickInItLandsOnTheRightLogicalPoint) {
    ASSERT_TRUE(game.settle());
    // Taller than the logical screen's shape: bars above and below.
    const json resized = game.send({{"cmd", "resize"}, {"width", 1400}, {"height", 1000}});
    ASSERT_TRUE(resized["ok"]) << resized.dump();
    const json box = resized["window"]["letterbox"];
    EXPECT_EQ(box["x"], 0);
    EXPECT_EQ(box["width"], 1400);
    const double scale = 1400.0 / 1136.0;
    EXPECT_NEAR(box["height"].get<double>(), 640 * scale, 1);
    EXPECT_NEAR(box["y"].get<double>(), (1000 - 640 * scale) / 2, 1);

    // The start button, found in logical units, pressed where the window shows it.
    const json start = game.tree("uiMainMenu/UiMainMenu/_btnStart")["bounds"];
    const double lx = start["x"].get<double>() + start["width"].get<double>() / 2;
    const double ly = start["y"].get<double>() + start["height"].get<double>() / 2;
    const json click =
        game.send({{"cmd", "windowClick"}, {"x", lx * scale}, {"y", box["y"].get<double>() + ly * scale}});
    ASSERT_TRUE(click["ok"]) << click.dump();
    EXPECT_NEAR(click["x"].get<double>(), lx, 1);
    EXPECT_NEAR(click["y"].get<double>(), ly, 1);
    EXPECT_EQ(click["hit"].get<std::string>().rfind("uiMainMenu/UiMainMenu/_btnStart", 0), 0U) << click.dump();
    ASSERT_TRUE(game.settle());
    EXPECT_EQ(game.state()["message"]["shown"], true);

    // A click on the bar above the picture lands above the logical screen.
    const json bar = game.send({{"cmd", "windowClick"}, {"x", 700}, {"y", 10}});
    EXPECT_LT(bar["y"].get<double>(), 0);
}

TEST_F(KeyboardE2eTest, ThePointerShowsAHandOverAButtonAndTheArrowOverTheBackground) {
    ASSERT_TRUE(game.settle());
    const json start = game.tree("uiMainMenu/UiMainMenu/_btnStart")["bounds"];
    struct Case {
        double x, y;
        const char* cursor;
    };
    const double sx = start["x"].get<double>() + start["width"].get<double>() / 2;
    const double sy = start["y"].get<double>() + start["height"].get<double>() / 2;
    for (const Case& c : {Case{sx, sy, "hand"}, Case{560, 300, "arrow"}, Case{sx, sy, "hand"}}) {
        game.send({{"cmd", "move"}, {"x", c.x}, {"y", c.y}});
        EXPECT_EQ(game.state()["cursor"], c.cursor) << c.x << "," << c.y;
    }
}

} // namespace
