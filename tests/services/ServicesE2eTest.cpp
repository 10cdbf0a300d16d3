/*
 * Starts a real game process against a game server that runs on a thread of the test, then drives
 * the game through ControlSession and checks its advertisements and rating dialog from outside. A
 * test calls serve first, because args hands the game the url_ that serve fills in; it then
 * constructs a session, lets it settle, sends commands and reads back state or tree. The folder
 * made in SetUp holds the pictures, the list, the database and, for the rating test, the game's
 * storage. That is why TearDown stops the server before it deletes the folder.
 */
#include "ControlSession.h"
#include "platform/display/BitmapData.h"
#include "platform/render/ImageCodec.h"
#include "server/GameServer.h"
#include "server/core/ServerSettings.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using e2e::ControlSession;
using nlohmann::json;

const char* const GAME = PAWBURY_GAME_BINARY;

// A game server of its own with an ads folder, which the game is pointed at with --server.
class ServicesE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test programs running side by side out of each
        // other's folders. Emptying the folder first removes what an interrupted run under the
        // same name left.
        folder_ =
            std::filesystem::temp_directory_path() / ("pw-services-e2e-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "ads");
        ASSERT_TRUE(platform::ImageCodec::savePng(platform::BitmapData(600, 400, false, 0xFF60B0E0),
                                                  (folder_ / "ads" / "splash.png").string()));
    }
    void TearDown() override {
        // The pointer is empty when a test has already released its server, as the banner test
        // does. Joining the finished thread a second time would throw.
        if (server_) {
            server_->stop();
            // stop makes run return, and join waits for that. A thread object destroyed while
            // still joinable ends the whole program.
            thread_.join();
        }
        std::filesystem::remove_all(folder_);
    }
    void serve(bool withList) {
        if (withList) {
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the server starts.
            std::ofstream(folder_ / "ads" / "AdInfo_en.xml")
                << "<AdInfoList><LastVersion>2</LastVersion><AdInfo><imgId>data/ads/splash.png</imgId>"
                   "<LinkUrl>https://pawbury.example/news</LinkUrl></AdInfo></AdInfoList>";
        }
        server::ServerSettings settings;
        // Port 0 lets the system pick a free port. The number bind returns is the real one and
        // goes into url_.
        settings.listenPort = 0;
        settings.database = "sqlite:" + (folder_ / "pawbury.db").string();
        settings.appDir = PAWBURY_APP_DIR;
        settings.adsDir = (folder_ / "ads").string();
        server_ = std::make_unique<server::GameServer>(settings);
        const int port = server_->bind();
        ASSERT_GT(port, 0);
        // Binding comes before the thread so that the port is known here; waiting comes after it
        // because run does its work on that thread.
        thread_ = std::thread([this] { server_->run(); });
        server_->waitUntilReady();
        url_ = "http://127.0.0.1:" + std::to_string(port) + "/data/";
    }
    // Without a storage folder the flag is left out altogether. Sessions given the same folder
    // share their saved counters, which is how the rating test plays several launches.
    std::vector<std::string> args(const std::filesystem::path& storage = {}) const {
        std::vector<std::string> a = {"--server", url_, "--lang", "en", "--window", "960x640"};
        if (!storage.empty()) {
            a.insert(a.end(), {"--storage-dir", storage.string()});
        }
        return a;
    }
    // Children are listed from back to front, so the last one is what the player sees on top. The
    // tree must have at least one child, since back() on an empty array is undefined.
    static std::string top(ControlSession& game) {
        const json tree = game.tree();
        return tree["children"].back()["name"];
    }
    // Leaves the title screen for the lobby, which shows the waiting interstitial.
    static void enterLobby(ControlSession& game) {
        // ASSERT in a helper returns from the helper alone; the calling test carries on after it.
        ASSERT_TRUE(game.settle(20'000)) << game.log();
        game.send({{"cmd", "advance"}, {"ms", 2000}});
        game.click("uiMainMenu/UiMainMenu/_btnStart");
        ASSERT_TRUE(game.settle()) << game.log();
        game.send({{"cmd", "advance"}, {"ms", 1000}});
        // A guest is asked once whether to bind; the message box sits above the advertisement.
        if (game.state()["message"]["shown"] == true) {
            game.click("uiMessage/_btnMessage0");
            ASSERT_TRUE(game.settle()) << game.log();
        }
    }

    std::filesystem::path folder_;
    std::unique_ptr<server::GameServer> server_;
    std::thread thread_;
    std::string url_;
};

TEST_F(ServicesE2eTest, TheLobbyOpensUnderTheHouseInterstitialUntilItsButtonClosesIt) {
    serve(true);
    ControlSession game(GAME, args());
    ASSERT_TRUE(game.settle(20'000)) << game.log();
    json state = game.state();
    EXPECT_EQ(state["adBanner"]["shown"], false);
    EXPECT_EQ(state["houseAd"]["shown"], false);

    enterLobby(game);
    state = game.state();
    EXPECT_EQ(state["houseAd"]["shown"], true) << game.log();
    EXPECT_EQ(state["houseAd"]["imgId"], "data/ads/splash.png");
    EXPECT_EQ(state["adBanner"]["shown"], false);
    // The coin bar came after it and is beneath it.
    EXPECT_EQ(top(game), "uiHouseAd");
    // Sent as a raw command because the press is expected to be refused, and the refusal is read
    // from the reply's ok field.
    const json covered = game.send({{"cmd", "click"}, {"path", "uiPlayerCoin"}});
    EXPECT_EQ(covered["ok"], false);

    game.click("uiHouseAd/_btnClose");
    game.settle();
    EXPECT_EQ(game.state()["houseAd"]["shown"], false);
    // The first entry's story waits beneath the advertisement.
    EXPECT_EQ(top(game), "uiStory");
    game.skipStory();
    EXPECT_EQ(top(game), "uiMenu");
}

// The banner shows as the goods menu and the coin exchange open and goes at every back press;
// with no list nothing shows at all.
TEST_F(ServicesE2eTest, TheBannerShowsOnTheMenusThatOpenItAndGoesWithTheBackButton) {
    // The flag doubles as the expected banner state: true with a list, false without. After a back
    // press the expectation is false in both passes.
    for (const bool withList : {true, false}) {
        // serve(false) writes no list but does not delete one either, so the first pass's file has
        // to go here. Removing a file that does not exist is no error.
        std::filesystem::remove(folder_ / "ads" / "AdInfo_en.xml");
        serve(withList);
        ControlSession game(GAME, args());
        enterLobby(game);
        // In the pass without a list there is no interstitial, so its closing button must not be
        // pressed.
        if (game.state()["houseAd"]["shown"] == true) {
            game.click("uiHouseAd/_btnClose");
            game.settle();
        }
        game.skipStory();
        game.click("uiMenu/UiMenu/_mcBack/_btnStorage");
        game.send({{"cmd", "advance"}, {"ms", 1'100}});
        EXPECT_EQ(game.state()["adBanner"]["shown"], withList) << "goods menu";
        game.click("uiMenu/UiMenu/_btnBack");
        game.send({{"cmd", "advance"}, {"ms", 1'100}});
        EXPECT_EQ(game.state()["adBanner"]["shown"], false) << "back";
        game.click("uiMenu/UiMenu/_mcBack/_btnShop");
        game.send({{"cmd", "advance"}, {"ms", 200}});
        EXPECT_EQ(game.state()["adBanner"]["shown"], withList) << "coin exchange";
        game.click("uiMenu/UiMenu/_btnBack");
        game.send({{"cmd", "advance"}, {"ms", 200}});
        EXPECT_EQ(game.state()["adBanner"]["shown"], false) << "back";
        // The game is ended, and its exit code checked, before the server it talks to goes away.
        EXPECT_TRUE(game.send({{"cmd", "quit"}})["ok"]);
        EXPECT_EQ(game.finish(), 0) << game.log();
        server_->stop();
        thread_.join();
        // Leaves nothing for TearDown to stop. The thread was joined above as well, because serve
        // assigns a new one to thread_ in the next pass, and assigning over a joinable thread ends
        // the program.
        server_.reset();
    }
}

TEST_F(ServicesE2eTest, WithNoListTheLobbyOpensWithoutAnAdvertisement) {
    serve(false);
    ControlSession game(GAME, args());
    enterLobby(game);
    game.skipStory();
    const json state = game.state();
    EXPECT_EQ(state["houseAd"]["shown"], false);
    EXPECT_EQ(state["adBanner"]["shown"], false);
    EXPECT_EQ(top(game), "uiMenu");
}

TEST_F(ServicesE2eTest, TheRatingDialogComesAtTheFifthLaunchAndNeverAgainAfterNever) {
    serve(false);
    const std::filesystem::path storage = folder_ / "storage";
    const std::filesystem::path counters = storage / "save" / "RatePrompt.json";
    {
        // The block destroys this session before its counter file is examined and before the next
        // process opens the same storage.
        ControlSession first(GAME, args(storage));
        ASSERT_TRUE(first.settle(20'000)) << first.log();
        EXPECT_EQ(first.state()["rateBox"]["shown"], false);
        // Three returns from the background: four launches so far.
        for (int i = 0; i < 3; ++i) {
            first.send({{"cmd", "deactivate"}});
            first.send({{"cmd", "activate"}});
        }
        first.settle();
        EXPECT_EQ(first.state()["rateBox"]["shown"], false);
        first.send({{"cmd", "quit"}});
    }
    struct stat st {};
    ASSERT_EQ(::stat(counters.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for anyone else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    {
        // This start is the fifth launch: one start and three returns came before it, counted in
        // the shared storage.
        ControlSession second(GAME, args(storage));
        ASSERT_TRUE(second.settle(20'000)) << second.log();
        const json state = second.state();
        ASSERT_EQ(state["rateBox"]["shown"], true) << second.log();
        EXPECT_FALSE(state["rateBox"]["title"].get<std::string>().empty());
        EXPECT_EQ(state["rateBox"]["buttons"].size(), 3u);
        // Above the title screen, which takes no press while it is up.
        const json covered = second.send({{"cmd", "click"}, {"path", "uiMainMenu/UiMainMenu/_btnStart"}});
        EXPECT_EQ(covered["ok"], false);
        second.click("uiRateBox/UiRateBox/_btnRateNever");
        second.settle();
        EXPECT_EQ(second.state()["rateBox"]["shown"], false);
        second.send({{"cmd", "quit"}});
    }
    ControlSession third(GAME, args(storage));
    ASSERT_TRUE(third.settle(20'000)) << third.log();
    // The start is the sixth launch and these returns bring it to the eleventh, well past five, so
    // the dialog stays away because of the earlier answer and not for want of launches.
    for (int i = 0; i < 5; ++i) {
        third.send({{"cmd", "deactivate"}});
        third.send({{"cmd", "activate"}});
    }
    third.settle();
    EXPECT_EQ(third.state()["rateBox"]["shown"], false);
}

} // namespace
