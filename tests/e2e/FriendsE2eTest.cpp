#include "ControlSession.h"
#include "FastGrowthApp.h"
#include "ServerProcess.h"
#include "support/TempDir.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using e2e::ControlSession;
using e2e::ServerProcess;
using nlohmann::json;
namespace fs = std::filesystem;

constexpr int MINUTE_MS = 60'000;

// Noon of today, local time: the server's clock stands there, so that a day's visits cannot
// straddle midnight while the test runs.
std::int64_t noonToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = 12;
    local.tm_min = 0;
    local.tm_sec = 0;
    return static_cast<std::int64_t>(std::mktime(&local)) * 1000;
}

// One player: a storage folder of their own and runs of the game on the shared server.
class Player {
public:
    Player(const fs::path& folder, const std::string& serverUrl, const fs::path& app)
        : storage_(folder), url_(serverUrl), app_(app) {
        fs::create_directories(storage_);
        fs::permissions(storage_, fs::perms::owner_all);
        ControlSession::skipTutorials(storage_);
    }
    void start() {
        game_ = std::make_unique<ControlSession>(
            PAWBURY_GAME, std::vector<std::string>{"--app-dir", app_.string(), "--storage-dir", storage_.string(),
                                                   "--server", url_, "--lang", "en"});
        ASSERT_TRUE(game_->settle(15'000)) << game_->log();
    }
    void quit() {
        EXPECT_EQ(game_->state()["session"]["failures"], 0) << game_->log();
        EXPECT_TRUE(game_->send({{"cmd", "quit"}})["ok"]);
        EXPECT_EQ(game_->finish(), 0) << game_->log();
        game_.reset();
    }
    ControlSession& game() { return *game_; }
    json state() { return game_->state(); }
    json advance(int ms) {
        EXPECT_TRUE(game_->send({{"cmd", "advance"}, {"ms", ms}})["ok"]);
        return game_->state();
    }
    void settle() { game_->settle(5'000); }
    json click(const std::string& path) {
        const json answer = game_->send({{"cmd", "click"}, {"path", path}});
        EXPECT_TRUE(answer["ok"]) << answer.dump();
        return answer;
    }
    void type(const std::string& field, const std::string& text) {
        click(field);
        EXPECT_TRUE(game_->send({{"cmd", "type"}, {"text", text}})["ok"]);
    }
    // From the title into the first room.
    void enterFirstRoom() {
        click("uiMainMenu/#0/_btnStart");
        settle();
        if (state()["message"]["shown"] == true) {
            click("uiMessage/_btnMessage0");
        }
        click("uiLobby/UiLobby/_mcContent/tile0");
        settle();
        ASSERT_EQ(state()["page"], "Room");
    }
    // A new player's block in the first room, hatched by a stroke, and back to the lobby: the
    // server gives visit rewards only to players who have raised a cat.
    void raiseAKitten() {
        enterFirstRoom();
        click("uiRoom/UiRoom/_btnEmptyBlockTag");
        advance(100);
        click("uiStorageBlock/UiStorageBlock/_btnOK");
        advance(1'600);
        ASSERT_TRUE(touchCat());
        for (int t = 0; t < 20'000 && state()["model"]["cats"][0]["phase"] != 11; t += 500) {
            advance(500);
        }
        ASSERT_EQ(state()["model"]["cats"][0]["phase"], 11);
        for (int t = 0; t < 20'000 && state()["room"]["isTurning"] == true; t += 500) {
            advance(500);
        }
        advance(2'000);
        settle();
        toLobby();
    }
    void toLobby() {
        click("uiMenu/UiMenu/_btnBack");
        advance(1'500);
    }
    json openFriends() {
        click("uiMenu/UiMenu/_mcBack/_btnFriends");
        settle();
        json s = advance(1'500);
        EXPECT_EQ(s["page"], "UiFriend") << s.dump();
        return s["friends"];
    }
    // The invitation card of the friends screen: a guest is asked to bind and signs in with a
    // name; a signed-in player gets the friend code dialog. Returns the own code.
    std::string signIn(const std::string& name) {
        openFriends();
        click("uiFriend/UiFriend/_mcContent/#1");
        advance(800);
        click("uiMessage/_btnMessage1");
        settle();
        advance(1'000);
        type("uiMessage/_txtSocialName", name);
        click("uiMessage/_btnMessage1");
        settle();
        const json friends = advance(1'000)["friends"];
        EXPECT_EQ(friends["shown"], true);
        return friends["friendCode"];
    }
    // A friend's code entered in the dialog of the first invitation card; the answer shown.
    json enterCode(const std::string& code) {
        const json cards = state()["friends"]["cards"];
        std::size_t invite = 0;
        while (invite < cards.size() && cards[invite]["kind"] != "invite") {
            ++invite;
        }
        click("uiFriend/UiFriend/_mcContent/#" + std::to_string(invite + 1));
        json s = advance(800);
        EXPECT_NE(s["message"]["text"].get<std::string>().find("Type a friend's code"), std::string::npos)
            << s["message"].dump();
        type("uiMessage/_txtFriendCode", code);
        click("uiMessage/_btnMessage1");
        settle();
        const json answer = advance(600)["message"];
        click("uiMessage/_btnMessage0");
        settle();
        advance(1'500);
        return answer;
    }
    // Presses the cat of the room shown once its loop runs; true when the press reached it.
    bool touchCat() {
        for (int attempt = 0; attempt < 40; ++attempt) {
            const json room = state()["room"];
            if (room["isPauseAI"] == false) {
                const json hit = game_->send({{"cmd", "click"}, {"path", "uiRoom/UiRoom/mainRole"}});
                if (hit["ok"] == true) {
                    return true;
                }
            }
            advance(500);
        }
        return false;
    }
    static std::vector<std::string> friendNames(const json& friends) {
        std::vector<std::string> out;
        for (const json& card : friends["cards"]) {
            if (card["kind"] == "friend") {
                out.push_back(card["name"]);
            }
        }
        return out;
    }

private:
    fs::path storage_;
    std::string url_;
    fs::path app_;
    std::unique_ptr<ControlSession> game_;
};

class FriendsE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ServerProcess::sharedClockAvailable()) {
            GTEST_SKIP() << "the server's clock stands still through libfaketime (the faketime package)";
        }
        app_ = e2e::makeFastGrowthAppFolder(root_.path());
        server_ = std::make_unique<ServerProcess>(PAWBURY_SERVER, std::vector<std::string>{"--app-dir", app_.string()},
                                                  true, noonToday());
    }
    std::unique_ptr<Player> player(const std::string& folder) {
        return std::make_unique<Player>(root_.path() / folder, server_->url(), app_);
    }

    TempDir root_;
    fs::path app_;
    std::unique_ptr<ServerProcess> server_;
};

// Two players exchange codes, one visits and plays with the other's cat once, and the gift it
// leaves reaches the host at the next login.
TEST_F(FriendsE2eTest, TwoPlayersBecomeFriendsAndAVisitGiftReachesTheHost) {
    auto ann = player("ann");
    auto bob = player("bob");
    ann->start();
    ann->raiseAKitten();
    const std::string annCode = ann->signIn("Ann");
    bob->start();
    bob->raiseAKitten();
    const std::string bobCode = bob->signIn("Bob");
    ASSERT_FALSE(annCode.empty());
    ASSERT_NE(annCode, bobCode);

    // Codes that name nobody or oneself are told apart and make no friend.
    EXPECT_NE(bob->enterCode("ZZZZ9999")["text"].get<std::string>().find("No player has this code"), std::string::npos);
    EXPECT_NE(bob->enterCode(bobCode)["text"].get<std::string>().find("your own code"), std::string::npos);
    EXPECT_TRUE(Player::friendNames(bob->state()["friends"]).empty());

    EXPECT_NE(ann->enterCode(bobCode)["text"].get<std::string>().find("once they enter your code"), std::string::npos);
    EXPECT_EQ(bob->enterCode(annCode)["text"], "You and Ann are friends now.");
    EXPECT_EQ(Player::friendNames(bob->state()["friends"]), std::vector<std::string>{"Ann"});
    ann->toLobby();
    EXPECT_EQ(Player::friendNames(ann->openFriends()), std::vector<std::string>{"Bob"});

    // Ann visits Bob's room and strokes his cat: a gift for her the first time, a head shake the
    // second, which costs and gives nothing.
    ann->click("uiFriend/UiFriend/_mcContent/#1");
    ann->settle();
    json s = ann->advance(2'000);
    ASSERT_EQ(s["room"]["own"], false) << s["room"].dump();
    ASSERT_TRUE(s["room"]["cat"].is_object());
    const json before = s["model"]["player"];
    const json storageBefore = s["model"]["storage"];
    ASSERT_TRUE(ann->touchCat());
    ann->settle();
    s = ann->advance(4'000);
    const json afterGift = s["model"]["player"];
    const json storageAfterGift = s["model"]["storage"];
    EXPECT_TRUE(afterGift["gameCoin"] != before["gameCoin"] || s["model"]["storage"] != storageBefore)
        << "the first play of the day gives a gift: " << s["model"].dump();
    ASSERT_TRUE(ann->touchCat());
    ann->settle();
    s = ann->advance(4'000);
    EXPECT_EQ(s["model"]["player"], afterGift);
    EXPECT_EQ(s["model"]["storage"], storageAfterGift);
    EXPECT_EQ(s["session"]["failures"], 0) << ann->game().log();
    ann->quit();

    // At his next login Bob finds the gift in his leader room and picks it up.
    bob->quit();
    bob->start();
    bob->enterFirstRoom();
    s = bob->advance(1'000);
    ASSERT_EQ(s["room"]["gifts"].size(), 1u) << s["room"].dump();
    const json coins = s["model"]["player"];
    const json storage = s["model"]["storage"];
    const std::string star = "uiRoom/UiRoom/" + s["room"]["gifts"][0]["name"].get<std::string>();
    // The cat may walk over the star: a press is tried again until one reaches it.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (bob->game().send({{"cmd", "click"}, {"path", star}})["ok"] == true) {
            break;
        }
        bob->advance(500);
    }
    bob->settle();
    s = bob->advance(3'000);
    EXPECT_TRUE(s["room"]["gifts"].empty()) << s["room"].dump();
    EXPECT_TRUE(s["model"]["player"] != coins || s["model"]["storage"] != storage) << s["model"].dump();
    const json picked = s["model"];
    bob->quit();
    bob->start();
    bob->enterFirstRoom();
    s = bob->state();
    EXPECT_TRUE(s["room"]["gifts"].empty());
    EXPECT_EQ(s["model"]["player"], picked["player"]);
    bob->quit();
}

// The friend list is asked for at most once in ten minutes of the game's clock after the last
// time: a friendship the other player completes meanwhile shows on the screen only once they have
// passed.
TEST_F(FriendsE2eTest, TheFriendListIsAskedForAgainOnlyTenMinutesAfterTheLastTime) {
    auto ann = player("ann");
    auto bob = player("bob");
    ann->start();
    ann->raiseAKitten();
    const std::string annCode = ann->signIn("Ann");
    bob->start();
    bob->raiseAKitten();
    const std::string bobCode = bob->signIn("Bob");
    ann->toLobby();
    // The first opening after signing in asks the service for the list.
    EXPECT_TRUE(Player::friendNames(ann->openFriends()).empty());
    const std::int64_t asked = ann->game().send({{"cmd", "frames"}, {"n", 0}})["time"];
    EXPECT_NE(ann->enterCode(bobCode)["text"].get<std::string>().find("once they enter your code"), std::string::npos);
    EXPECT_EQ(bob->enterCode(annCode)["text"], "You and Ann are friends now.");

    auto reopenAt = [&](std::int64_t at) {
        ann->toLobby();
        const std::int64_t now = ann->game().send({{"cmd", "frames"}, {"n", 0}})["time"];
        EXPECT_LT(now, at);
        ann->advance(static_cast<int>(std::max<std::int64_t>(0, at - now)));
        return ann->openFriends();
    };
    EXPECT_TRUE(Player::friendNames(reopenAt(asked + 10 * MINUTE_MS - 3'000)).empty())
        << "asked again before ten minutes passed";
    EXPECT_EQ(Player::friendNames(reopenAt(asked + 10 * MINUTE_MS + 10'000)), std::vector<std::string>{"Bob"});
    ann->quit();
    bob->quit();
}

} // namespace
