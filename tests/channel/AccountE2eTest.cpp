#include "ControlSession.h"
#include "RecordingServer.h"
#include "util/codec/TulaString.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace channel_test {
namespace {

namespace fs = std::filesystem;
using e2e::ControlSession;
using nlohmann::json;

// A storage folder made before the game starts, so its settings file is in place for step 2.
class StorageFolder {
public:
    explicit StorageFolder(const std::string& name)
        : path_(fs::temp_directory_path() / ("pw-account-e2e-" + name + "-" + std::to_string(getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_ / "save");
    }
    ~StorageFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    fs::path settings() const { return path_ / "save/BaseSetting.dat"; }

private:
    fs::path path_;
};

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::string settingsText(const fs::path& file) {
    return util::TulaString::decode(readFile(file), util::TulaString::dataKey());
}

const char* const LOGIN_ANSWER = "<r><resultCode>success</resultCode><sysTime>20251217193320</sysTime>"
                                 "<sessionId>S-1</sessionId><Member><fbid>guest-fresh</fbid>"
                                 "<gameCoin>100</gameCoin></Member></r>";

// The start-up writes the settings file long before the login answers (the new version's
// record at step 5); over an unreadable file that write would lose the account for good.
TEST(AccountE2eTest, AnUnreadableSettingsFileIsKeptUntilALoginCompletesAndThenSetAside) {
    StorageFolder storage("unreadable");
    const std::string damaged = "this file was cut sho";
    writeFile(storage.settings(), damaged);
    RecordingServer server;
    server.hold("member.php");
    server.answer("member.php", RecordingServer::encoded(LOGIN_ANSWER));
    ControlSession game(PAWBURY_GAME, {"--server", server.baseUrl(), "--storage-dir", storage.path().string()});
    for (int i = 0; i < 40 && game.state()["loadingIndex"] != 5; ++i) {
        game.send({{"cmd", "settle"}, {"max_ms", 500}});
    }
    game.send({{"cmd", "frames"}, {"n", 120}});
    ASSERT_EQ(game.state()["loadingIndex"], 5) << game.log();
    EXPECT_EQ(readFile(storage.settings()), damaged);
    EXPECT_FALSE(fs::exists(storage.path() / "save/BaseSetting.dat.bad"));
    // The new version's record was due at step 5, and held back.
    EXPECT_NE(game.log().find("not written over before a login completes"), std::string::npos) << game.log();

    server.release("member.php");
    game.send({{"cmd", "settle"}, {"max_ms", 15'000}});
    EXPECT_EQ(game.state()["session"]["loggedIn"], true) << game.log();
    EXPECT_EQ(readFile(storage.path() / "save/BaseSetting.dat.bad"), damaged);
    EXPECT_NE(settingsText(storage.settings()).find("<guestId>guest-fresh</guestId>"), std::string::npos) << game.log();
    EXPECT_TRUE(game.send({{"cmd", "quit"}})["ok"]);
    EXPECT_EQ(game.finish(), 0) << game.log();
}

// Any server but ours may answer a login with another code and no account; the device's
// account id is then all there is, and it stays in the settings file.
TEST(AccountE2eTest, ALoginAnswerWithoutAnAccountLeavesTheAccountIdInTheSettingsFile) {
    const auto enc = RecordingServer::encoded;
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"maintain", enc("<r><resultCode>maintain</resultCode><descript>Back soon</descript></r>")},
        {"upgrade", enc("<r><resultCode>upgrade</resultCode><descript>New</descript><link>https://x/</link></r>")},
        {"missing code", enc("<r><sysTime>20251217193320</sysTime><sessionId>S-2</sessionId></r>")},
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        StorageFolder storage(name);
        writeFile(storage.settings(),
                  util::TulaString::encode("<TulaMobile><Version>0</Version><Lang>en</Lang>"
                                           "<guestId>guest-known</guestId><firstname>Me</firstname></TulaMobile>",
                                           util::TulaString::dataKey()));
        RecordingServer server;
        server.answer("member.php", body);
        ControlSession game(PAWBURY_GAME, {"--server", server.baseUrl(), "--storage-dir", storage.path().string()});
        game.send({{"cmd", "settle"}, {"max_ms", 15'000}});
        const json state = game.state();
        ASSERT_EQ(state["loadingIndex"], 5) << game.log();
        EXPECT_EQ(state["session"]["loggedIn"], true) << game.log();
        const auto logins = server.requests();
        ASSERT_FALSE(logins.empty());
        EXPECT_NE(settingsText(storage.settings()).find("<guestId>guest-known</guestId>"), std::string::npos)
            << settingsText(storage.settings());
        EXPECT_TRUE(game.send({{"cmd", "quit"}})["ok"]);
        EXPECT_EQ(game.finish(), 0) << game.log();
    }
}

// A garbled answer with status 200 ends like a failed request: the connection message over the
// title screen, and no loading overlay left waiting.
TEST(AccountE2eTest, AnAnswerThatCannotBeReadEndsOnTheTitleScreenWithTheConnectionMessage) {
    for (const char* script : {"version.php", "member.php"}) {
        SCOPED_TRACE(script);
        RecordingServer server;
        server.answer(script, "<html>\xFF\xFE gateway says hello");
        ControlSession game(PAWBURY_GAME, {"--server", server.baseUrl(), "--lang", "en"});
        game.send({{"cmd", "settle"}, {"max_ms", 15'000}});
        const json state = game.state();
        EXPECT_EQ(state["session"]["loggedIn"], false);
        EXPECT_EQ(state["loading"]["shown"], false) << state["loading"].dump();
        const json box = state["message"];
        EXPECT_EQ(box["shown"], true) << box.dump() << game.log();
        EXPECT_EQ(box["title"], "Connection Problem");
        const json tree = game.tree();
        bool title = false;
        for (const json& child : tree["children"]) {
            title = title || child["name"] == "uiMainMenu";
        }
        EXPECT_TRUE(title) << tree.dump().substr(0, 400);
        // The state stays readable after a garbled answer.
        EXPECT_TRUE(game.send({{"cmd", "state"}})["ok"]);
        EXPECT_TRUE(game.send({{"cmd", "quit"}})["ok"]);
        EXPECT_EQ(game.finish(), 0) << game.log();
    }
}

} // namespace
} // namespace channel_test
