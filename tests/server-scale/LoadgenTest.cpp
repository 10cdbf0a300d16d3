// The load generator's own rules: it loads only this machine, reads login answers as the game does,
// and reports percentiles that mean what they say.

#include "GameClient.h"
#include "LatencyStats.h"

#include <gtest/gtest.h>

namespace {

using loadgen::GameClient;
using loadgen::LatencyStats;

TEST(LoadgenTest, OnlyLoopbackAddressesMayBeLoaded) {
    // The last name starts like a loopback address but is an ordinary host name that DNS may
    // resolve to anything, so comparing the beginning of the text is not enough. The empty host is
    // refused too.
    const std::pair<const char*, bool> cases[] = {
        {"127.0.0.1", true},  {"127.1.2.3", true},    {"localhost", true},
        {"128.0.0.1", false}, {"10.0.0.1", false},    {"192.168.1.10", false},
        {"0.0.0.0", false},   {"example.com", false}, {"127.0.0.1.nip.io", false},
        {"", false},
    };
    for (const auto& [host, allowed] : cases)
        EXPECT_EQ(GameClient::isLoopback(host), allowed) << host;
}

TEST(LoadgenTest, LoginAnswerFillsThePlayer) {
    loadgen::PlayerState state;
    ASSERT_TRUE(GameClient::parseLogin(
        "<r><resultCode>success</resultCode><sessionId>s1</sessionId><Member><fbid>guestX</fbid><gameCoin>120"
        "</gameCoin><kirakiraCoin>7</kirakiraCoin><leaderRoom>2</leaderRoom></Member><Rooms><room><serial>1</serial>"
        "</room><room><serial>2</serial></room></Rooms><Cats><cat><serial>3</serial><catid>B0001</catid><catName>Mi"
        "</catName><room>2</room></cat></Cats><Storages><storage><type>F</type><id>0001</id><ownCount>4</ownCount>"
        "</storage></Storages></r>",
        state));
    EXPECT_EQ(state.fbid, "guestX");
    EXPECT_EQ(state.sessionId, "s1");
    EXPECT_EQ(state.gameCoin, 120);
    EXPECT_EQ(state.kirakiraCoin, 7);
    EXPECT_EQ(state.rooms, (std::vector<int>{1, 2}));
    ASSERT_EQ(state.cats.size(), 1u);
    EXPECT_EQ(state.cats[0].serial, 3);
    EXPECT_EQ(state.cats[0].room, 2);
    EXPECT_EQ(state.cats[0].name, "Mi");
    // The storage key is the type followed by the id: F and 0001 become F0001.
    EXPECT_EQ(state.storage.at("F0001"), 4);
    EXPECT_FALSE(GameClient::parseLogin("not xml <", state));
}

TEST(LoadgenTest, PercentilesAreNearestRankOverEverySample) {
    LatencyStats stats;
    // Samples are given in microseconds and read back in milliseconds: 1000 to 100,000 become 1 to
    // 100 ms.
    for (int ms = 1; ms <= 100; ++ms)
        stats.addSuccess(ms * 1000, ms * 500);
    // A failed request counts as a sample as well. Its 1,000,000 microseconds are the 1000 ms
    // maximum expected below.
    stats.addError("code:refused", 1'000'000, 1000);
    EXPECT_EQ(stats.count(), 101);
    EXPECT_EQ(stats.errors(), 1);
    // With 101 samples the median has rank ceil(0.5 * 101) = 51, which is 51 ms. The 99th
    // percentile has rank ceil(99.99) = 100, which is 100 ms, so the slow error at rank 101 shows
    // only in the maximum.
    EXPECT_DOUBLE_EQ(stats.latencyMs(0.5), 51.0);
    EXPECT_DOUBLE_EQ(stats.latencyMs(0.99), 100.0);
    EXPECT_DOUBLE_EQ(stats.maxLatencyMs(), 1000.0);
    LatencyStats other;
    other.addError("code:refused", 2000, 2000);
    stats.merge(other);
    // Merging adds up errors of the same kind, here 1 + 1.
    EXPECT_EQ(stats.errorKinds().at("code:refused"), 2);
    // Without samples the answer is 0, not a failure.
    EXPECT_DOUBLE_EQ(LatencyStats().latencyMs(0.99), 0.0);
}

} // namespace
