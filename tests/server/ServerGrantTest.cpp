// The Kcoin grant: what a player short of Kcoin gets from the server while its operator allows it,
// and the clear answer that credits nothing while the grant is off.

#include "ServerFixture.h"

namespace servertest {
namespace {

class GrantTest : public ServerTest {
protected:
    server::ServerSettings settings() override {
        server::ServerSettings s = ServerTest::settings();
        s.kcoinGrant = grant;
        s.kcoinGrantOffText = "No Kcoin today.";
        return s;
    }
    int grant = 100;
};

class GrantOffTest : public GrantTest {
protected:
    void SetUp() override {
        grant = 0;
        GrantTest::SetUp();
    }
};

TEST_P(GrantTest, EachAskCreditsTheSettingsAmountAndTheLoginShowsIt) {
    Device device(*server);
    ASSERT_EQ(device.login().code, "success");
    const State before = stateOf(device);
    for (int ask = 1; ask <= 2; ++ask) {
        const Answer answer = device.save("KcoinGrant.php", {});
        ASSERT_EQ(answer.code, "success");
        EXPECT_EQ(answer.root().child("kirakira").text().as_int(), 100);
        const State after = stateOf(device);
        EXPECT_EQ(after.kirakira, before.kirakira + 100 * ask);
        EXPECT_EQ(after.gameCoin, before.gameCoin);
    }
    // The granted Kcoin are real Kcoin: the exchange takes them.
    const State now = stateOf(device);
    ASSERT_EQ(
        device.save("PlayerInfoUpdate.php", {{"updateType", "coinUpdate"}, {"gCoin", "1000"}, {"kCoin", "-10"}}).code,
        "success");
    EXPECT_EQ(stateOf(device).kirakira, now.kirakira - 10);
}

TEST_P(GrantTest, AStaleSessionGetsNothing) {
    Device device(*server);
    ASSERT_EQ(device.login().code, "success");
    const State before = stateOf(device);
    Device stale = device;
    stale.setSession("not-the-session");
    EXPECT_EQ(stale.save("KcoinGrant.php", {}).code, "relogin");
    EXPECT_EQ(stateOf(device).kirakira, before.kirakira);
}

TEST_P(GrantOffTest, AnAskWhileTheGrantIsOffIsToldWhyAndCreditsNothing) {
    Device device(*server);
    ASSERT_EQ(device.login().code, "success");
    const State before = stateOf(device);
    const Answer answer = device.save("KcoinGrant.php", {});
    // Not a refusal: any other code would end the player's session over a setting.
    ASSERT_EQ(answer.code, "success");
    EXPECT_EQ(answer.root().child("kirakira").text().as_int(-1), 0);
    EXPECT_STREQ(answer.root().child("descript").text().as_string(), "No Kcoin today.");
    EXPECT_EQ(stateOf(device), before);
}

INSTANTIATE_TEST_SUITE_P(Storage, GrantTest, ::testing::ValuesIn(storageKinds()));
INSTANTIATE_TEST_SUITE_P(Storage, GrantOffTest, ::testing::ValuesIn(storageKinds()));

} // namespace
} // namespace servertest
