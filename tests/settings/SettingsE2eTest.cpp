// The settings screen in the real game: a language change seen on every screen that exists, and a
// recovery code that moves an account between two storage folders against one server.

#include "ControlSession.h"
#include "server/EmbeddedServer.h"
#include "support/SeenTutorials.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using e2e::ControlSession;
using nlohmann::json;

const char* const GAME = PAWBURY_GAME_BINARY;

json advance(ControlSession& game, int ms) {
    game.send({{"cmd", "advance"}, {"ms", ms}});
    return game.state();
}

// Paths of the clips below `node` that show a language frame other than `lang`.
void otherLanguage(const json& node, const std::string& path, const std::string& lang, std::vector<std::string>& out) {
    static const std::set<std::string> LANGS = {"en", "zh_CN", "zh_TW", "ja"};
    const std::string here = path + "/" + node.value("name", "?");
    if (node.contains("label") && node["label"].is_string() && LANGS.count(node["label"].get<std::string>()) &&
        node["label"] != lang) {
        out.push_back(here + " shows " + node["label"].get<std::string>());
    }
    if (node.contains("children")) {
        for (const json& child : node["children"]) {
            otherLanguage(child, here, lang, out);
        }
    }
}

std::vector<std::string> otherLanguage(ControlSession& game, const std::string& lang) {
    std::vector<std::string> out;
    otherLanguage(game.tree(), "", lang, out);
    return out;
}

TEST(SettingsE2eTest, PickingJapaneseRelabelsEveryScreenBuiltAndTheNextStartIsJapanese) {
    ControlSession game(GAME, {"--window", "960x640", "--lang", "en"});
    ASSERT_TRUE(game.settle(20'000)) << game.log();
    // Build the navigation bar and the goods menu in English, then go back to the title.
    game.click("uiMainMenu/#0/_btnStart");
    ASSERT_TRUE(game.settle(5'000)) << game.log();
    game.click("uiMessage/_btnMessage0");
    game.skipStory();
    advance(game, 1'000);
    game.click("uiMenu/UiMenu/_mcBack/_btnStorage");
    ASSERT_EQ(advance(game, 1'100)["page"], "GoodsMenu_Lobby");
    game.click("uiMenu/UiMenu/_btnBack");
    advance(game, 1'100);
    game.click("uiMenu/UiMenu/_btnBack");
    ASSERT_EQ(advance(game, 1'000)["page"], "MainMenu");

    game.click("uiMainMenu/#0/_btnSetting");
    json state = advance(game, 1'100);
    ASSERT_EQ(state["setting"]["shown"], true) << state.dump();
    EXPECT_EQ(state["setting"]["language"], "en");
    EXPECT_EQ(state["setting"]["lettering"], "en");
    game.click("uiSetting/#0/_mcSetContent/_btnLang_ja");
    state = game.state();
    EXPECT_EQ(state["loading"]["status"], "Setting  Language ...") << state["loading"].dump();
    ASSERT_TRUE(game.settle(10'000)) << game.log();
    state = game.state();
    EXPECT_EQ(state["setting"]["language"], "ja");
    EXPECT_EQ(state["loading"]["shown"], false);
    EXPECT_EQ(state["texts"]["MsgYes"], "はい") << state["texts"].dump();
    EXPECT_EQ(state["settings"]["lang"], "ja");
    EXPECT_EQ(otherLanguage(game, "ja"), std::vector<std::string>{});

    // Back to the title, into the lobby and the goods menu built before the change.
    game.click("uiSetting/#0/_btnBack");
    EXPECT_EQ(advance(game, 100)["page"], "MainMenu");
    EXPECT_EQ(otherLanguage(game, "ja"), std::vector<std::string>{});
    game.click("uiMainMenu/#0/_btnStart");
    EXPECT_EQ(advance(game, 1'000)["page"], "Lobby");
    EXPECT_EQ(otherLanguage(game, "ja"), std::vector<std::string>{});
    game.click("uiMenu/UiMenu/_mcBack/_btnStorage");
    EXPECT_EQ(advance(game, 1'100)["page"], "GoodsMenu_Lobby");
    EXPECT_EQ(otherLanguage(game, "ja"), std::vector<std::string>{});
    ASSERT_EQ(game.finish(), 0);

    // The device still reports English; the settings file's choice wins.
    ControlSession again(GAME, {"--window", "960x640", "--lang", "en", "--storage-dir", game.storageDir().string()});
    ASSERT_TRUE(again.settle(20'000)) << again.log();
    EXPECT_EQ(again.state()["lang"], "ja");
    EXPECT_EQ(otherLanguage(again, "ja"), std::vector<std::string>{});
}

// Logs in, places the starting block as the room's cat, and answers the recovery code shown.
std::string raiseACatAndReadTheCode(ControlSession& game) {
    EXPECT_TRUE(game.enterFirstRoom()) << game.log();
    game.click("uiRoom/UiRoom/_btnEmptyBlockTag");
    advance(game, 100);
    game.click("uiStorageBlock/UiStorageBlock/_btnOK");
    advance(game, 2'000);
    EXPECT_EQ(game.state()["model"]["cats"].size(), 1u) << game.log();
    game.click("uiMenu/UiMenu/_btnBack");
    advance(game, 1'000);
    game.click("uiMenu/UiMenu/_btnBack");
    EXPECT_EQ(advance(game, 1'000)["page"], "MainMenu");
    game.click("uiMainMenu/#0/_btnSetting");
    EXPECT_TRUE(game.settle(5'000));
    return game.state()["setting"]["recoveryCode"];
}

// Types a code into the account panel of a fresh device's title screen and sends it.
json typeCode(ControlSession& game, const std::string& code) {
    game.click("uiMainMenu/uiLoginUser");
    game.settle();
    json state = game.state();
    EXPECT_EQ(state["message"]["buttons"].size(), 3u) << state["message"].dump();
    game.click("uiMessage/_btnMessage2");
    game.settle();
    state = game.state();
    EXPECT_EQ(state["message"]["title"], "Recovery code") << state["message"].dump();
    game.send({{"cmd", "type"}, {"text", code}});
    game.click("uiMessage/_btnMessage1");
    game.settle(10'000);
    return advance(game, 2'000);
}

TEST(SettingsE2eTest, ARecoveryCodeBringsTheAccountAndItsCatToAnotherStorageFolder) {
    TempDir serverDir;
    server::EmbeddedServer server(serverDir.str(), PAWBURY_APP_DIR);
    const std::vector<std::string> args = {"--window", "960x640", "--lang", "en", "--server", server.baseUrl()};

    TempDir homeDir;
    markTutorialsSeen(homeDir.path());
    std::vector<std::string> homeArgs = args;
    homeArgs.insert(homeArgs.end(), {"--storage-dir", homeDir.str()});
    ControlSession home(GAME, homeArgs);
    ASSERT_TRUE(home.settle(20'000)) << home.log();
    const std::string code = raiseACatAndReadTheCode(home);
    ASSERT_EQ(code.size(), 23u) << code;
    const json homeState = home.state();
    const std::string account = homeState["settings"]["guestId"];

    ControlSession away(GAME, args);
    ASSERT_TRUE(away.settle(20'000)) << away.log();
    ASSERT_NE(away.state()["settings"]["guestId"], account);

    // A wrong code is told as such and changes nothing.
    json state = typeCode(away, "WRONG-WRONG-WRONG-WRONG");
    EXPECT_EQ(state["message"]["title"], "Recovery code");
    EXPECT_NE(state["message"]["text"].get<std::string>().find("opens no account"), std::string::npos)
        << state["message"].dump();
    EXPECT_NE(state["settings"]["guestId"], account);
    EXPECT_EQ(state["page"], "uiMainMenu");
    away.click("uiMessage/_btnMessage0");
    away.settle();

    // The right one, typed as a player might: the account, its cat, written for the next start.
    std::string typed = code;
    for (char& c : typed) {
        c = c == '-' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    state = typeCode(away, typed);
    EXPECT_EQ(state["settings"]["guestId"], account) << away.log();
    EXPECT_EQ(state["page"], "Lobby") << state.dump();
    ASSERT_EQ(state["model"]["cats"].size(), 1u) << state["model"].dump();
    for (const char* field : {"serial", "catid", "phase", "colors", "room", "friendship"}) {
        EXPECT_EQ(state["model"]["cats"][0][field], homeState["model"]["cats"][0][field]) << field;
    }
    EXPECT_EQ(state["message"]["text"], "Welcome back! Your account and your cats are on this device now.");
    ASSERT_EQ(away.finish(), 0);
    ControlSession awayAgain(GAME, {"--window", "960x640", "--lang", "en", "--server", server.baseUrl(),
                                    "--storage-dir", away.storageDir().string()});
    ASSERT_TRUE(awayAgain.settle(20'000));
    EXPECT_EQ(awayAgain.state()["settings"]["guestId"], account);

    // The device that logged in last shows the same code, and makes a new one: the old one opens
    // nothing from then on.
    awayAgain.click("uiMainMenu/#0/_btnSetting");
    ASSERT_TRUE(awayAgain.settle(5'000));
    EXPECT_EQ(awayAgain.state()["setting"]["recoveryCode"], code);
    awayAgain.click("uiSetting/#0/_btnRecoveryNew");
    awayAgain.settle();
    awayAgain.click("uiMessage/_btnMessage1");
    ASSERT_TRUE(awayAgain.settle(5'000));
    const std::string fresh = awayAgain.state()["setting"]["recoveryCode"];
    EXPECT_EQ(fresh.size(), 23u) << fresh;
    EXPECT_NE(fresh, code);
    ControlSession third(GAME, args);
    ASSERT_TRUE(third.settle(20'000)) << third.log();
    state = typeCode(third, code);
    EXPECT_NE(state["settings"]["guestId"], account);
    EXPECT_NE(state["message"]["text"].get<std::string>().find("opens no account"), std::string::npos);
}

} // namespace
