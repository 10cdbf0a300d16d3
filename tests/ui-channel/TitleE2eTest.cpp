/*
 * Runs the game binary through a ControlSession and plays the title screen from outside: clicks by
 * node path, typed text and advanced game time go in, and JSON snapshots of the state and the
 * display tree come out. A snapshot doesn't follow the game, so the tests settle or advance the
 * game after an action and then fetch a new one. The settings file in the session's storage folder
 * is the other channel: one test reads it after a login, one writes it before the first frame, and
 * one carries it from a first run to a second.
 */
#include "ControlSession.h"
#include "games/tabby/dao/BaseSetting.h"
#include "util/codec/TulaString.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using e2e::ControlSession;
using nlohmann::json;

const char* const GAME = PAWBURY_GAME_BINARY;

// The child of a tree node with this name, or null.
const json* childNamed(const json& node, const std::string& name) {
    // The result points into the caller's tree, so that tree must stay in a variable for as long
    // as the pointer is used.
    if (!node.contains("children")) {
        return nullptr;
    }
    for (const auto& child : node["children"]) {
        // Only direct children are compared, and the first match wins. A child must have a name,
        // since [] on a const node supplies no default.
        if (child["name"] == name) {
            return &child;
        }
    }
    return nullptr;
}

// Searches depth first through the node itself and all levels below it, where childNamed looks one
// level down. A node without a name counts as having an empty one.
bool holdsNamed(const json& node, const std::string& name) {
    if (node.value("name", "") == name) {
        return true;
    }
    if (node.contains("children")) {
        for (const auto& child : node["children"]) {
            if (holdsNamed(child, name)) {
                return true;
            }
        }
    }
    return false;
}

// Fetches a new tree at each call and keeps the order of its children. The tests compare the whole
// list, so an extra, missing or reordered screen fails.
std::vector<std::string> topNames(ControlSession& game) {
    std::vector<std::string> names;
    const json tree = game.tree();
    for (const auto& child : tree["children"]) {
        names.push_back(child["name"]);
    }
    return names;
}

TEST(TitleE2eTest, AFreshStartRestsOnTheTitleWithTheAccountPanelUntilStartOpensTheLobby) {
    ControlSession game(GAME, {"--window", "960x640"});
    ASSERT_TRUE(game.settle(20'000)) << game.log();
    // Gives the account panel the game time to finish sliding in before its place is measured
    // below.
    game.send({{"cmd", "advance"}, {"ms", 3000}});

    json state = game.state();
    EXPECT_EQ(state["loadingIndex"], 5);
    EXPECT_EQ(state["session"]["loggedIn"], true) << game.log();
    EXPECT_EQ(state["loading"]["shown"], false);
    EXPECT_EQ(state["message"]["shown"], false);
    // This flag and loggedIn are both true here, so neither can be read as the opposite of the
    // other.
    EXPECT_EQ(state["isLogouted"], true);
    EXPECT_EQ(state["music"]["track"], "BGM_Subject.mp3");
    EXPECT_EQ(topNames(game), std::vector<std::string>{"uiMainMenu"});

    const json tree = game.tree("uiMainMenu");
    const json* panel = childNamed(tree, "uiLoginUser");
    // An assertion that stops the test, because the panel is dereferenced next.
    ASSERT_NE(panel, nullptr) << tree.dump();
    // The panel has slid in to the point (63, 65) of the screen.
    EXPECT_NEAR(panel->at("bounds")["x"].get<double>() + panel->at("bounds")["width"].get<double>() / 2, 63, 1.5)
        << panel->dump();
    // Half the size is added to the corner to get the centre: a panel 100 high passes with y from
    // 13.5 to 16.5.
    EXPECT_NEAR(panel->at("bounds")["y"].get<double>() + panel->at("bounds")["height"].get<double>() / 2, 65, 1.5)
        << panel->dump();

    // The account panel asks whether to bind; while the question is up the title beneath takes
    // no touch, and Cancel takes it down.
    game.click("uiMainMenu/uiLoginUser");
    game.settle();
    // Fetched again, since the earlier snapshot was taken before the click.
    state = game.state();
    EXPECT_EQ(state["message"]["shown"], true);
    EXPECT_EQ(state["message"]["buttons"][0]["code"], "Cancel");
    EXPECT_EQ(state["message"]["buttons"][1]["code"], "OK");
    const json covered = game.send({{"cmd", "click"}, {"path", "uiMainMenu/UiMainMenu/_btnStart"}});
    // The path names the start button, but hit names what took the touch, which is the message box
    // above it.
    EXPECT_EQ(covered["hit"], "uiMessage") << covered.dump();
    EXPECT_EQ(topNames(game), (std::vector<std::string>{"uiMainMenu", "uiMessage"}));
    // The number in the button's name is its index in the buttons list, so 0 is Cancel and 1 is
    // OK.
    game.click("uiMessage/_btnMessage0");
    EXPECT_EQ(game.state()["message"]["shown"], false);
    EXPECT_EQ(game.state()["settings"]["bindingMode"], "");

    // The same button as in the covered click; with the box gone it now reacts.
    game.click("uiMainMenu/UiMainMenu/_btnStart");
    game.settle();
    state = game.state();
    EXPECT_EQ(state["loading"]["shown"], false);
    EXPECT_EQ(state["session"]["failures"], 0);
    // The first entry on a fresh storage plays the story, with its music, over the lobby.
    EXPECT_EQ(state["music"]["track"], "BGM_Story.mp3");
    // Start leads into the lobby under the two bars, where a guest is asked once whether to bind.
    EXPECT_EQ(topNames(game), (std::vector<std::string>{"uiLobby", "uiPlayerCoin", "uiMenu", "uiStory", "uiMessage"}));
    EXPECT_EQ(state["page"], "Lobby");
    EXPECT_EQ(state["coinBar"]["shown"], true);
    // The bar is compared with the balance and not with fixed numbers, so other starting amounts
    // wouldn't break the test. The check above zero keeps gameCoin from passing just because both
    // sides are 0.
    EXPECT_EQ(state["coinBar"]["gameCoin"], state["coinBar"]["balance"]["gameCoin"]);
    EXPECT_EQ(state["coinBar"]["kirakiraCoin"], state["coinBar"]["balance"]["kirakiraCoin"]);
    EXPECT_GT(state["coinBar"]["gameCoin"].get<int>(), 0);

    // The model as the login made it: the own player with the balances the bar shows, the first
    // room, no cat yet and the starting kit (a block to hatch among it) in storage.
    const json& model = state["model"];
    // The model is a reference into state, so state must not be assigned again below this point.
    EXPECT_EQ(model["player"]["gameCoin"], state["coinBar"]["balance"]["gameCoin"]) << model.dump();
    EXPECT_EQ(model["player"]["kirakiraCoin"], state["coinBar"]["balance"]["kirakiraCoin"]);
    // Stops the test on an empty list, because the first room is read next.
    ASSERT_FALSE(model["rooms"].empty()) << model.dump();
    EXPECT_EQ(model["rooms"][0]["serial"], 1);
    // Asks for an empty array; null would not be equal to it.
    EXPECT_EQ(model["cats"], json::array());
    // Whole objects are compared, so an entry with ownCount 2 or with one more key would not
    // match.
    EXPECT_NE(std::find(model["storage"].begin(), model["storage"].end(),
                        json{{"type", "B"}, {"id", "0001"}, {"ownCount", 1}}),
              model["storage"].end())
        << model.dump();
    EXPECT_EQ(model["album"], json::array());

    // The account id the settings file keeps shows only as its fingerprint.
    std::ifstream file(game.storageDir() / "save" / "BaseSetting.dat", std::ios::binary);
    const std::string scrambled((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    tabby::BaseSetting::reset();
    // Fills the BaseSetting statics of the test process from the game's file. This is how the test
    // learns the real id, which the state answer doesn't show.
    ASSERT_TRUE(tabby::BaseSetting::readXml(util::TulaString::decode(scrambled, util::TulaString::dataKey())));
    const std::string secret = tabby::BaseSetting::guestId;
    // The search below uses the id from its sixth character on. An empty remainder would be found
    // in any text, so the id must be long enough to leave at least 6 characters.
    ASSERT_GT(secret.size(), 10u);
    EXPECT_EQ(state["settings"]["guestId"].get<std::string>().rfind("guest#", 0), 0u) << state["settings"].dump();
    EXPECT_EQ(state.dump().find(secret.substr(5)), std::string::npos);
    EXPECT_EQ(game.finish(), 0);
}

TEST(TitleE2eTest, ABoundAccountTheServerDoesNotKnowFailsToSignInWithTheMessageAndNoLogin) {
    ControlSession game(GAME, {"--window", "960x640", "--lang", "en"});
    // Written before the frames below, so the start-up reads it at step 2.
    tabby::BaseSetting::reset();
    // These statics belong to the test process and reach the game only through the file text that
    // buildXml makes from them.
    tabby::BaseSetting::guestId = "guest0123456789abcdef";
    tabby::BaseSetting::bindingMode = "facebook";
    tabby::BaseSetting::bindingId = "1234567";
    const std::string xml = tabby::BaseSetting::buildXml("en", false, false, false, false, false, 2);
    // Opening a file in a folder that doesn't exist fails without a word, and the game would then
    // start with no settings.
    std::filesystem::create_directories(game.storageDir() / "save");
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the game runs on.
    std::ofstream(game.storageDir() / "save" / "BaseSetting.dat", std::ios::binary)
        << util::TulaString::encode(xml, util::TulaString::dataKey());

    game.settle(20'000);
    game.send({{"cmd", "advance"}, {"ms", 3000}});
    const json state = game.state();
    // Shows that the game did read the prepared file; without it the failures below could have
    // another cause.
    EXPECT_EQ(state["settings"]["bindingMode"], "facebook") << game.log();
    EXPECT_EQ(state["session"]["loggedIn"], false);
    EXPECT_EQ(state["message"]["shown"], true);
    EXPECT_FALSE(state["message"]["text"].get<std::string>().empty());
    // One button marks a plain notice; the question whether to bind has two.
    EXPECT_EQ(state["message"]["buttons"].size(), 1u);
    EXPECT_EQ(state["loading"]["shown"], false);
    EXPECT_EQ(state["loading"]["status"], "Login failed.");
    EXPECT_EQ(topNames(game), (std::vector<std::string>{"uiMainMenu", "uiMessage"}));
    EXPECT_EQ(game.finish(), 0);
}

TEST(TitleE2eTest, BindingFromTheAccountPanelSignsInAtTheGamesOwnServerAndTheNextStartSignsInAgain) {
    // Kept over both runs (a session removes only a folder of its own making).
    char pattern[] = "/tmp/pw-bind-XXXXXX";
    // mkdtemp writes the real name over the X characters, so the pattern has to be a writable
    // array.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path storage = std::filesystem::path(pattern) / "storage";
    // Declared before both sessions and so destroyed after them, also when an assertion leaves the
    // test early. The folder is removed only once no game uses it.
    struct Cleanup {
        std::filesystem::path folder;
        ~Cleanup() { std::filesystem::remove_all(folder); }
    } cleanup{pattern};
    {
        // The braces end the first game before the second one opens the same storage.
        ControlSession game(GAME, {"--window", "960x640", "--lang", "en", "--storage-dir", storage.string()});
        ASSERT_TRUE(game.settle(20'000)) << game.log();
        game.send({{"cmd", "advance"}, {"ms", 3000}});
        game.click("uiMainMenu/uiLoginUser");
        game.settle();
        // Button 1 is OK, the answer that starts the binding.
        game.click("uiMessage/_btnMessage1");
        game.settle();
        // The service asks for the name friends will see.
        json state = game.state();
        EXPECT_EQ(state["message"]["title"], "Sign in") << state["message"].dump();
        game.send({{"cmd", "type"}, {"text", "Mia"}});
        game.click("uiMessage/_btnMessage1");
        ASSERT_TRUE(game.settle(20'000));
        game.send({{"cmd", "advance"}, {"ms", 2000}});
        state = game.state();
        EXPECT_EQ(state["settings"]["bindingMode"], "facebook") << game.log();
        EXPECT_EQ(state["settings"]["firstname"], "Mia");
        // Only the first three characters are compared; the rest of the id is not fixed by the
        // test.
        EXPECT_EQ(state["settings"]["bindingId"].get<std::string>().substr(0, 3), "pws") << state["settings"].dump();
        EXPECT_EQ(state["session"]["loggedIn"], true);
        EXPECT_EQ(state["session"]["failures"], 0) << game.log();
        EXPECT_EQ(state["message"]["shown"], false) << state["message"].dump();
        EXPECT_EQ(state["loading"]["shown"], false);

        // The bound player's picture comes from this server's social service.
        EXPECT_TRUE(holdsNamed(game.tree("uiMainMenu/uiLoginUser"), "_mcPicture")) << game.log();

        // The panel now tells the bound account's message.
        game.click("uiMainMenu/uiLoginUser");
        game.settle();
        state = game.state();
        EXPECT_EQ(state["message"]["shown"], true);
        EXPECT_NE(state["message"]["text"].get<std::string>().find("Mia"), std::string::npos)
            << state["message"].dump();
        // A bound account gets a notice with one button in place of the two-button question.
        EXPECT_EQ(state["message"]["buttons"].size(), 1u);
        EXPECT_EQ(game.finish(), 0);
    }
    // No click follows in this run: the binding and the login can come only from what the first
    // run left in the storage.
    ControlSession again(GAME, {"--window", "960x640", "--lang", "en", "--storage-dir", storage.string()});
    ASSERT_TRUE(again.settle(20'000)) << again.log();
    again.send({{"cmd", "advance"}, {"ms", 3000}});
    const json state = again.state();
    EXPECT_EQ(state["settings"]["bindingMode"], "facebook");
    EXPECT_EQ(state["session"]["loggedIn"], true) << again.log();
    EXPECT_EQ(state["message"]["shown"], false) << state["message"].dump();
    EXPECT_EQ(again.finish(), 0);
}

TEST(TitleE2eTest, CancellingTheSignInDialogBindsNothingAndSaysSigningInFailed) {
    ControlSession game(GAME, {"--window", "960x640", "--lang", "en"});
    ASSERT_TRUE(game.settle(20'000)) << game.log();
    game.send({{"cmd", "advance"}, {"ms", 3000}});
    game.click("uiMainMenu/uiLoginUser");
    game.settle();
    game.click("uiMessage/_btnMessage1");
    game.settle();
    // The bind question and the sign-in dialog share the same button names, so the title must be
    // checked first. Otherwise the next click might cancel the wrong box.
    ASSERT_EQ(game.state()["message"]["title"], "Sign in");
    game.click("uiMessage/_btnMessage0");
    game.settle();
    const json state = game.state();
    EXPECT_EQ(state["loading"]["status"], "Canceled facebook login.");
    EXPECT_EQ(state["loading"]["shown"], false);
    EXPECT_EQ(state["message"]["shown"], true);
    // A box is still up, but it must be the failure message and not the dialog that was cancelled.
    EXPECT_NE(state["message"]["title"], "Sign in");
    EXPECT_EQ(state["settings"]["bindingId"], "");
    // The guest login made at the start outlives the cancelled binding.
    EXPECT_EQ(state["session"]["loggedIn"], true);
    EXPECT_EQ(game.finish(), 0);
}

} // namespace
