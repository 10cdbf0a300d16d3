// Recovery codes over HTTP to a real server: shown, replaced, taken on another device.

#include "ServerFixture.h"

#include <random>

namespace servertest {
namespace {

std::string codeOf(Device& device, const std::string& act = "show") {
    Answer a = device.save("RecoveryCode.php", {{"act", act}});
    EXPECT_EQ(a.code, "success");
    return a.root().child_value("code");
}

Answer redeem(TestServer& server, const std::string& code) {
    return server.post("RecoveryRedeem.php", {{"code", code}, {"version", "1.0.0"}});
}

class RecoveryTest : public ServerTest {
protected:
    // The attempts of one address live in the database, which a PostgreSQL run shares between tests.
    server::ServerSettings settings() override {
        server::ServerSettings s = ServerTest::settings();
        s.recoveryAttemptsPerMinute = 0;
        return s;
    }
};

TEST_P(RecoveryTest, TheCodeGivesAnotherDeviceTheSameAccountWithItsCats) {
    Device home(*server);
    ASSERT_EQ(home.login().code, "success");
    TestCat kitten;
    raiseKitten(home, kitten);
    const std::string code = codeOf(home);
    ASSERT_EQ(code.size(), 23u) << code; // four groups of five, joined by dashes
    // Shown again, it is the same code: the player may copy it at any time.
    EXPECT_EQ(codeOf(home), code);

    // Typed in lower case with blanks instead of dashes, as a player might.
    std::string typed = code;
    for (char& c : typed) {
        c = c == '-' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    Answer taken = redeem(*server, typed);
    ASSERT_EQ(taken.code, "success");
    EXPECT_EQ(std::string(taken.root().child_value("status")), "ok");
    EXPECT_EQ(std::string(taken.root().child_value("fbid")), home.fbid());

    Device away(*server, taken.root().child_value("fbid"));
    State there = stateOf(away);
    EXPECT_EQ(there, stateOf(home));
    EXPECT_EQ(there.cats.size(), 1u);
    // The log names neither the code nor the account id.
    for (const std::string& line : server->logLines()) {
        EXPECT_EQ(line.find(code), std::string::npos) << line;
        EXPECT_EQ(line.find(home.fbid()), std::string::npos) << line;
    }
}

TEST_P(RecoveryTest, ANewCodeRevokesTheOldOneAndWrongCodesOpenNothing) {
    Device home(*server), other(*server);
    ASSERT_EQ(home.login().code, "success");
    ASSERT_EQ(other.login().code, "success");
    const std::string old = codeOf(home);
    const std::string fresh = codeOf(home, "new");
    EXPECT_NE(fresh, old);
    EXPECT_EQ(codeOf(home), fresh);
    const std::string otherCode = codeOf(other);

    for (const std::string& wrong : {old, std::string("AAAAA-AAAAA-AAAAA-AAAAA"), std::string("x")}) {
        Answer a = redeem(*server, wrong);
        EXPECT_EQ(a.code, "success") << wrong;
        EXPECT_EQ(std::string(a.root().child_value("status")), "unknown") << wrong;
        EXPECT_TRUE(a.root().child("fbid").empty()) << wrong;
    }
    // Each code opens its own account only.
    EXPECT_EQ(std::string(redeem(*server, fresh).root().child_value("fbid")), home.fbid());
    EXPECT_EQ(std::string(redeem(*server, otherCode).root().child_value("fbid")), other.fbid());
}

TEST_P(RecoveryTest, TheCodeScriptTakesTheCurrentSessionOnly) {
    Device home(*server);
    ASSERT_EQ(home.login().code, "success");
    Device stale(*server, home.fbid());
    stale.setSession("0123456789abcdef0123456789abcdef");
    EXPECT_EQ(stale.save("RecoveryCode.php", {{"act", "show"}}).code, "relogin");
    EXPECT_EQ(home.save("RecoveryCode.php", {{"act", "print"}}).code, "badRequest");
    EXPECT_EQ(redeem(*server, "").code, "badRequest");
}

class RecoveryLimitTest : public ServerTest {
protected:
    server::ServerSettings settings() override {
        server::ServerSettings s = ServerTest::settings();
        s.recoveryAttemptsPerMinute = 3;
        s.trustForwardedFor = true;
        return s;
    }
    void SetUp() override {
        ServerTest::SetUp();
        if (server) {
            // An address of this test's own: the allowances live in a database that outlives it.
            std::random_device random;
            server->forwardedFor = "10." + std::to_string(random() % 256) + "." + std::to_string(random() % 256) + "." +
                                   std::to_string(random() % 256);
        }
    }
};

TEST_P(RecoveryLimitTest, WrongCodesUseUpTheAddressesAttemptsAndEvenARightCodeWaits) {
    Device home(*server);
    ASSERT_EQ(home.login().code, "success");
    const std::string code = codeOf(home);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::string(redeem(*server, "WRONG-CODE-" + std::to_string(i)).root().child_value("status")),
                  "unknown");
    }
    Answer held = redeem(*server, code);
    EXPECT_EQ(held.code, "busy");
    // One more attempt every twenty seconds.
    server->nowMs += 20000;
    EXPECT_EQ(std::string(redeem(*server, code).root().child_value("fbid")), home.fbid());
    EXPECT_EQ(redeem(*server, code).code, "busy");
}

INSTANTIATE_TEST_SUITE_P(Storage, RecoveryTest, ::testing::ValuesIn(storageKinds()));
INSTANTIATE_TEST_SUITE_P(Storage, RecoveryLimitTest, ::testing::ValuesIn(storageKinds()));

} // namespace
} // namespace servertest
