/*
 * Starts the game program and steers it with JSON commands through ControlSession, then compares
 * its reported state, its log and its screen tree with what a player should get. One test starts
 * it twice on the same storage folder, so that what the first run saved decides how the second
 * logs in. The other points it at a server with a prepared refusal, or at a port where nothing
 * listens, and expects start-up to halt with a message. Each session is read after it settles and
 * ends with quit and a check of the exit code.
 */
#include "ControlSession.h"
#include "RecordingServer.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace channel_test {
namespace {

using e2e::ControlSession;
using nlohmann::json;

// Settling comes first, so that the state is read after start-up has come to rest and not halfway
// through. The checks are EXPECT because gtest's ASSERT macros need a function that returns void.
json settledState(ControlSession& game) {
    const json settled = game.send({{"cmd", "settle"}, {"max_ms", 15'000}});
    EXPECT_TRUE(settled["ok"]) << settled.dump() << game.log();
    const json state = game.send({{"cmd", "state"}});
    EXPECT_TRUE(state["ok"]) << state.dump() << game.log();
    return state["state"];
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int occurrences(const std::string& text, const std::string& word) {
    int n = 0;
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        ++n;
    }
    return n;
}

// The real game on its own server: the first start makes a guest account and keeps its id in the
// settings file, the second start logs in with that id.
TEST(ChannelE2eTest, AFreshStartLogsInAsAGuestAndTheNextStartReusesTheAccount) {
    // The process id keeps test processes running side by side out of each other's folder. The
    // folder is made outside the loop because both starts must share it.
    const auto storage = std::filesystem::temp_directory_path() / ("pw-channel-e2e-" + std::to_string(getpid()));
    std::filesystem::remove_all(storage);
    std::filesystem::create_directories(storage);
    std::string guestId;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first start" : "second start");
        ControlSession game(PAWBURY_GAME, {"--storage-dir", storage.string()});
        const json state = settledState(game);
        EXPECT_EQ(state["loadingIndex"], 5) << game.log();
        EXPECT_EQ(state["session"]["loggedIn"], true) << game.log();
        EXPECT_EQ(state["session"]["failures"], 0) << state["session"].dump();
        const std::string id = state["settings"]["guestId"];
        // rfind from position 0 can match only at the very start, so this is a prefix test.
        EXPECT_EQ(id.rfind("guest", 0), 0u) << id;
        if (run == 0) {
            guestId = id;
        } else {
            EXPECT_EQ(id, guestId);
        }
        EXPECT_TRUE(game.send({{"cmd", "quit"}})["ok"]);
        EXPECT_EQ(game.finish(), 0) << game.log();
        // The server makes an account only for a device that has none.
        EXPECT_EQ(occurrences(game.log(), "new account"), run == 0 ? 1 : 0) << game.log();
    }
    std::filesystem::remove_all(storage);
}

// Start-up stops at the version check when the server refuses or cannot be reached.
TEST(ChannelE2eTest, AVersionCheckThatFailsStopsStartUpWithItsMessage) {
    RecordingServer server;
    server.answer("version.php", RecordingServer::encoded("<r><resultCode>upgrade</resultCode><descript>Get 2.0"
                                                          "</descript><link>https://example.org/get</link></r>"));
    struct Case {
        const char* name;
        std::string url;
        std::string title;
        std::string text;
        std::string buttonCode;
        std::string buttonLabel;
    };
    // The upgrade button carries the link from the server's answer behind "L=", while the
    // connection message has a plain Yes.
    const std::vector<Case> cases = {
        {"upgrade", server.baseUrl(), "Update Needed", "Get 2.0", "L=https://example.org/get", "Go"},
        {"nothing listens", "http://127.0.0.1:" + std::to_string(RecordingServer::closedPort()) + "/data/",
         "Connection Problem", "We couldn't reach the server. Please check your connection and try again.", "Yes",
         "Yes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControlSession game(PAWBURY_GAME, {"--server", c.url, "--lang", "en"});
        const json state = settledState(game);
        // A start that completes reaches 5, as in the test above.
        EXPECT_EQ(state["loadingIndex"], 4) << game.log();
        EXPECT_EQ(state["session"]["loggedIn"], false);
        EXPECT_EQ(state["isLogouted"], true);
        const json failure = state["session"]["lastFailure"];
        // This has to be an ASSERT: indexing a const json value by key throws when it is not an
        // object.
        ASSERT_TRUE(failure.is_object()) << state.dump();
        EXPECT_EQ(failure["title"], c.title);
        EXPECT_EQ(failure["text"], c.text);
        // What the player sees: the message box over the title screen, with its one button.
        const json box = state["message"];
        EXPECT_EQ(box["shown"], true) << box.dump();
        EXPECT_EQ(box["title"], c.title);
        EXPECT_EQ(box["text"], c.text);
        // Also an ASSERT, since the lines below read element 0 and a const json array must not be
        // indexed past its end.
        ASSERT_EQ(box["buttons"].size(), 1u) << box.dump();
        EXPECT_EQ(box["buttons"][0]["code"], c.buttonCode);
        EXPECT_EQ(box["buttons"][0]["label"], c.buttonLabel);
        // Logout put the title screen back under it.
        const json tree = game.send({{"cmd", "tree"}});
        std::vector<std::string> screens;
        for (const json& child : tree["tree"]["children"]) {
            screens.push_back(child["name"]);
        }
        EXPECT_NE(std::find(screens.begin(), screens.end(), "uiMainMenu"), screens.end()) << tree.dump().substr(0, 400);
        EXPECT_TRUE(game.send({{"cmd", "quit"}})["ok"]);
        EXPECT_EQ(game.finish(), 0) << game.log();
    }
}

} // namespace
} // namespace channel_test
