// Sessions, maintenance and the minimum version.

#include "ServerFixture.h"

namespace servertest {
namespace {

// Checks what result codes a client gets from a normal server, one under maintenance and one with
// a minimum version, once per storage kind. A login comes first where a test needs a session,
// because the device then sends that session id with its saves. The maintenance and upgrade
// fixtures start from the base settings and change a few, so only those can alter the answers. A
// new fixture needs its own instantiation at the end to run.
class SessionTest : public ServerTest {};

TEST_P(SessionTest, TheOlderOfTwoDevicesOnOneAccountIsToldToLogInAgain) {
    Device first(*server);
    ASSERT_EQ(first.login().code, "success");
    Device second(*server, first.fbid());
    ASSERT_EQ(second.login().code, "success");
    EXPECT_EQ(second.fbid(), first.fbid());
    EXPECT_NE(second.sessionId(), first.sessionId());

    Fields sale = trade("F", "0001", "sell", 20, 0, 1);
    EXPECT_EQ(first.save("TradeGoods.php", sale).code, "relogin");
    EXPECT_EQ(second.save("TradeGoods.php", sale).code, "success");
    // The account starts with 10000 coins, so 10020 means that one sale of 20 was booked; 10040
    // would mean the refused one counted too.
    EXPECT_EQ(stateOf(second).gameCoin, 10020);
}

TEST_P(SessionTest, WrongOrMissingSessionsAndAccountsAreRefused) {
    Device device(*server);
    ASSERT_EQ(device.login().code, "success");
    Fields coins = {{"gameCoin", "5"}, {"clickTimes", "0"}};
    const std::string good = device.sessionId();
    // The second value differs from the good id only in its last character, and the fourth merely
    // starts with it, so a prefix match would let it in. The login must have given a non-empty id,
    // since back() needs a character.
    for (const std::string& bad : {std::string(""), good.substr(0, good.size() - 1) + (good.back() == '0' ? "1" : "0"),
                                   std::string("' OR '1'='1"), good + good}) {
        device.setSession(bad);
        EXPECT_EQ(device.save("FindCoin.php", coins).code, "relogin") << bad;
    }
    // A valid session id is bound to its account and must not open another one.
    Device stranger(*server, "guest" + std::string(64, 'a'));
    stranger.setSession(good);
    EXPECT_EQ(stranger.save("FindCoin.php", coins).code, "relogin");
    device.setSession(good);
    // Still 10000, so none of the refused saves added its 5 coins.
    EXPECT_EQ(stateOf(device).gameCoin, 10000);
}

TEST_P(SessionTest, NoSecretReachesTheLog) {
    Device device(*server);
    ASSERT_EQ(device.login().code, "success");
    device.save("TradeGoods.php", {{"goodsType", "X"}});
    // This login replaces the first device's session, so the next save carries an outdated id,
    // which must stay out of the log too.
    Device old(*server, device.fbid());
    ASSERT_EQ(old.login().code, "success");
    device.save("FindCoin.php", {{"gameCoin", "5"}, {"clickTimes", "0"}});
    std::vector<std::string> lines = server->logLines();
    // With no lines at all, the loop below would pass without checking anything.
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(device.fbid()), std::string::npos) << line;
        EXPECT_EQ(line.find(device.sessionId()), std::string::npos) << line;
        EXPECT_EQ(line.find(old.sessionId()), std::string::npos) << line;
    }
}

class MaintenanceTest : public ServerTest {
protected:
    server::ServerSettings settings() override {
        server::ServerSettings s = ServerTest::settings();
        s.maintain = true;
        s.maintainText = "Back at noon";
        return s;
    }
};

TEST_P(MaintenanceTest, EveryScriptAnswersMaintainAndALoginKeepsTheDevicesId) {
    Answer version = server->post("version.php", {{"version", "1.0.0"}, {"lang", "en"}, {"os", "android"}});
    EXPECT_EQ(version.code, "maintain");
    EXPECT_EQ(std::string(version.root().child_value("descript")), "Back at noon");
    Device device(*server, "guestkept");
    Answer login = device.login();
    EXPECT_EQ(login.code, "maintain");
    EXPECT_EQ(std::string(login.root().child("Member").child_value("fbid")), "guestkept");
    // No login has succeeded here, so maintenance must be answered ahead of the session check,
    // which would say relogin.
    EXPECT_EQ(device.save("FindCoin.php", {{"gameCoin", "5"}, {"clickTimes", "0"}}).code, "maintain");
}

class UpgradeTest : public ServerTest {
protected:
    server::ServerSettings settings() override {
        server::ServerSettings s = ServerTest::settings();
        s.minimumVersion = "1.10.0";
        s.upgradeText = "Please update";
        s.upgradeLink = "https://example.org/get";
        return s;
    }
};

TEST_P(UpgradeTest, OlderVersionsAreSentToTheUpgradePageNewerOnesPlay) {
    struct Case {
        const char* version;
        const char* code;
    };
    // Versions compare part by part as numbers: 9 is below 10, though as text "1.9.9" would sort
    // after "1.10.0". A lone "2" wins on its first part, and an empty version counts as too old.
    for (const Case& c : {Case{"1.9.9", "upgrade"}, Case{"1.10.0", "success"}, Case{"1.10.1", "success"},
                          Case{"2", "success"}, Case{"", "upgrade"}}) {
        Answer a = server->post("version.php", {{"version", c.version}, {"lang", "en"}, {"os", "android"}});
        EXPECT_EQ(a.code, c.code) << c.version;
        if (std::string(c.code) == "upgrade") {
            EXPECT_EQ(std::string(a.root().child_value("descript")), "Please update");
            EXPECT_EQ(std::string(a.root().child_value("link")), "https://example.org/get");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Storage, SessionTest, ::testing::ValuesIn(storageKinds()));
INSTANTIATE_TEST_SUITE_P(Storage, MaintenanceTest, ::testing::ValuesIn(storageKinds()));
INSTANTIATE_TEST_SUITE_P(Storage, UpgradeTest, ::testing::ValuesIn(storageKinds()));

} // namespace
} // namespace servertest
