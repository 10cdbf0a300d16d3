// Two server processes behind nginx on one PostgreSQL database: a player's requests land on
// either, and each sees what the other stored, sessions included.

#include "ActionMix.h"
#include "GameClient.h"
#include "GameServerProcess.h"
#include "NginxProcess.h"
#include "PgTestDatabase.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace {

using loadgen::Action;
using loadgen::ActionMix;
using loadgen::GameClient;
using loadgen::PlayerState;
using scaletest::ChildProcess;
using scaletest::GameServerProcess;
using scaletest::NginxProcess;

TEST(ScaledOutTest, OneAccountPlaysAcrossTwoInstancesBehindNginx) {
    if (!GameServerProcess::built())
        GTEST_SKIP() << "pawbury-server is not built";
    if (!NginxProcess::available())
        GTEST_SKIP() << "nginx is not installed";
    scaletest::PgTestDatabase pg;
    if (!pg.available())
        GTEST_SKIP() << "PAWBURY_TEST_PG_URL is not set (scripts/pg-cluster start DIR)";

    auto dir = std::filesystem::temp_directory_path() / ("pw-lb-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const int portA = ChildProcess::freePort();
    GameServerProcess a(pg.url(), portA, (dir / "a.log").string(), {"--trust-forwarded-for", "on"});
    const int portB = ChildProcess::freePort();
    GameServerProcess b(pg.url(), portB, (dir / "b.log").string(), {"--trust-forwarded-for", "on"});
    NginxProcess nginx((dir / "nginx").string(), ChildProcess::freePort(), {portA, portB});

    GameClient viaBalancer("127.0.0.1", nginx.port(), false);
    GameClient atA("127.0.0.1", portA, false);
    GameClient atB("127.0.0.1", portB, false);
    // Every save buys the cheapest goods: a change of coins that each request makes (coin finds are
    // bounded by what a cat digs up, far below a request a second).
    const loadgen::GameKnowledge knowledge = loadgen::GameKnowledge::load(PAWBURY_APP_DIR);
    ASSERT_TRUE(knowledge.goods) << "the tables hold no goods to trade";
    const loadgen::GameKnowledge::Goods& goods = *knowledge.goods;

    PlayerState player;
    ASSERT_TRUE(viaBalancer.login(player).success()) << a.process().logTail() << nginx.errorLog();
    ASSERT_EQ(player.fbid.rfind("guest", 0), 0u) << player.fbid;

    // Round robin alternates the backends; each save must find the session the other made.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(ActionMix::trade(viaBalancer, player, goods, true).success()) << i;
    ASSERT_TRUE(ActionMix::trade(atA, player, goods, true).success());
    ASSERT_TRUE(ActionMix::trade(atB, player, goods, true).success());

    // Several requests of the account at once, through the balancer: none may be lost to the
    // other process.
    constexpr int THREADS = 4;
    std::vector<std::int64_t> gained(THREADS, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            PlayerState copy = player;
            GameClient client("127.0.0.1", nginx.port(), false);
            for (int i = 0; i < 10; ++i) {
                std::int64_t before = copy.gameCoin;
                EXPECT_TRUE(ActionMix::trade(client, copy, goods, true).success());
                gained[static_cast<std::size_t>(t)] += copy.gameCoin - before;
            }
        });
    }
    for (auto& t : threads)
        t.join();
    std::int64_t expected = player.gameCoin;
    for (auto g : gained)
        expected += g;

    auto served = nginx.requestsByBackend();
    EXPECT_GE(served["127.0.0.1:" + std::to_string(portA)], 10);
    EXPECT_GE(served["127.0.0.1:" + std::to_string(portB)], 10);

    // A fresh login straight at B returns everything, and ends the old session on A as well.
    PlayerState old = player;
    ASSERT_TRUE(atB.login(player).success());
    EXPECT_EQ(player.gameCoin, expected);
    EXPECT_NE(player.sessionId, old.sessionId);
    EXPECT_EQ(ActionMix::trade(atA, old, goods, true).resultCode, "relogin");
    EXPECT_TRUE(ActionMix::trade(atA, player, goods, true).success());
    std::filesystem::remove_all(dir);
}

} // namespace
