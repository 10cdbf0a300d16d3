// A client that lies about what the rules gave it: the coins, goods and moods it claims are held
// against the model's rules, the prices and the limits, while what an honest client sends passes.

#include "ServerFixture.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/GameRandom.h"
#include "games/tabby/dao/RoomBehaviour.h"
#include "server/rules/CoinRules.h"

#include <atomic>
#include <ctime>
#include <functional>
#include <random>
#include <thread>

namespace servertest {
namespace {

class EconomyTest : public ServerTest {};

Answer play(Device& device, TestCat& cat, const std::string& toy) {
    cat.apply("T", toy);
    return device.save("RoomCaculateItem.php", cat.harvestFields("T", toy, false));
}

TEST_P(EconomyTest, ACatWhoseWillIsSpentRefusesTheToyUntilTimeBringsItBack) {
    Device device(*server);
    ASSERT_EQ(device.login().code, "success");
    ASSERT_EQ(device.save("TradeGoods.php", trade("T", "0004", "buy", -80, 0, 1)).code, "success");
    TestCat cat;
    cat.colors.red = 10;
    ASSERT_EQ(device.save("RoomAddBlock.php", cat.blockFields("0001", "C", 100)).code, "success");

    // Will 30: a play costs 22, so two plays back to back leave nothing for a third.
    ASSERT_EQ(play(device, cat, "0004").code, "success");
    // A report may not claim back the will a play took.
    TestCat liar = cat;
    liar.apply("T", "0004");
    liar.will = 30;
    EXPECT_EQ(device.save("RoomCaculateItem.php", liar.harvestFields("T", "0004", false)).code, "refused");
    ASSERT_EQ(play(device, cat, "0004").code, "success");
    ASSERT_EQ(cat.willNow(), 0);
    liar = cat;
    EXPECT_EQ(play(device, liar, "0004").code, "refused");

    // One point of will a minute: after a minute the cat may play again, and only once.
    server->nowMs += 61000;
    EXPECT_EQ(play(device, cat, "0004").code, "success");
    liar = cat;
    EXPECT_EQ(play(device, liar, "0004").code, "refused");
    // The stored cat is the one of the honest plays.
    EXPECT_EQ(stateOf(device).cats[0].at("colors.red"), "13");
}

TEST_P(EconomyTest, AKittenPlaysOnlyOnceItHasEatenEnough) {
    Device device(*server);
    ASSERT_EQ(device.login().code, "success");
    TestCat cat;
    raiseKitten(device, cat);
    ASSERT_EQ(device.save("TradeGoods.php", trade("T", "0004", "buy", -80, 0, 1)).code, "success");

    // It has never eaten: satiety 0.
    TestCat tried = cat;
    EXPECT_EQ(play(device, tried, "0004").code, "refused");

    // A report of a meal that was never put in the bowl is refused.
    TestCat liar = cat;
    liar.fullship = 90;
    liar.eatMs = testNowMs();
    liar.apply("A", "0001");
    EXPECT_EQ(device.save("RoomCaculateItem.php", liar.harvestFields("A", "0001", false)).code, "refused");

    // One food (30) is not enough to play (above 40), two are; each meal eaten once.
    for (int meal = 0; meal < 2; ++meal) {
        ASSERT_EQ(device.save("RoomAddItem.php", cat.foodFields("0001")).code, "success");
        cat.eat("0001");
        if (meal == 0) {
            TestCat twice = cat;
            twice.eat("0001"); // the same food eaten again
            twice.apply("A", "0001");
            EXPECT_EQ(device.save("RoomCaculateItem.php", twice.harvestFields("A", "0001", false)).code, "refused");
        }
        cat.apply("F", "0001");
        ASSERT_EQ(device.save("RoomCaculateItem.php", cat.harvestFields("F", "0001", false)).code, "success");
    }
    EXPECT_EQ(cat.fullship, 60);
    EXPECT_EQ(play(device, cat, "0004").code, "success");
}

TEST_P(EconomyTest, AnHonestDayOfMealsPlaysAndStrokesIsNeverRefused) {
    Device device(*server);
    ASSERT_EQ(device.login().code, "success");
    TestCat cat;
    raiseKitten(device, cat);
    ASSERT_EQ(device.save("TradeGoods.php", trade("F", "0004", "buy", -10 * 30, 0, 30)).code, "success");
    ASSERT_EQ(device.save("TradeGoods.php", trade("T", "0004", "buy", -80, 0, 1)).code, "success");
    auto later = [&](std::int64_t ms) { server->nowMs += ms; };
    int plays = 0, strokes = 0;
    for (int halfHour = 0; halfHour < 30; ++halfHour) {
        SCOPED_TRACE("half hour " + std::to_string(halfHour));
        // A meal put in the bowl, eaten a while later when the cat walks there, then collected.
        ASSERT_EQ(device.save("RoomAddItem.php", cat.foodFields("0004")).code, "success");
        later(97 * 1000 + 431);
        cat.eat("0004");
        later(41 * 1000 + 7);
        cat.apply("F", "0004");
        ASSERT_EQ(device.save("RoomCaculateItem.php", cat.harvestFields("F", "0004", false)).code, "success");
        // Play and stroke whenever the room's test can say yes, a few seconds between test and harvest.
        for (int minute = 0; minute < 25; minute += 5) {
            later(5 * 60 * 1000 + 211);
            const std::string toy = minute % 10 ? "T" : "A";
            const std::string id = toy == "T" ? "0004" : "0001";
            if (cat.willNow() <= 0) {
                continue;
            }
            tabby::Cat model;
            model.fullship = static_cast<int>(cat.fullship);
            model.eatLatestTime = cat.eatMs;
            if (model.getFullshipAt(testNowMs()) <= 40) {
                continue;
            }
            later(3 * 1000 + 900);
            cat.apply(toy, id);
            ASSERT_EQ(device.save("RoomCaculateItem.php", cat.harvestFields(toy, id, false)).code, "success");
            (toy == "T" ? plays : strokes)++;
        }
    }
    EXPECT_GT(plays, 20);
    EXPECT_GT(strokes, 20);
}

TEST_P(EconomyTest, GoodsPlacedBeforeTheirPurchaseArePaidExactlyOnceInEitherOrder) {
    struct Case {
        const char* name;
        std::string type, id;
        std::int64_t gCoin, kCoin;
        std::function<Answer(Device&, TestCat&)> place;
    };
    auto food = [](const std::string& id) {
        return [id](Device& d, TestCat& c) { return d.save("RoomAddItem.php", c.foodFields(id)); };
    };
    const std::vector<Case> cases = {
        {"a block", "B", "0002", 0, -20,
         [](Device& d, TestCat& c) {
             TestCat block;
             block.serial = 2;
             block.room = 2;
             block.catid = "B0002";
             block.fullship = 40;
             block.friendship = block.will = 25;
             block.colors.red = 45;
             block.videos = {{"人文", 3}};
             (void)c;
             return d.save("RoomAddBlock.php", block.blockFields("0002", "K", 20));
         }},
        {"a food", "F", "0002", 0, -20, food("0002")},
        {"a video", "V", "0001", -80, 0,
         [](Device& d, TestCat&) { return d.save("RoomAddItem.php", videoFields(testNowMs() + 7200 * 1000, 0)); }},
        {"a toy", "T", "0002", -15, 0, [](Device& d, TestCat& c) { return play(d, c, "0002"); }},
    };
    for (const Case& k : cases) {
        for (int order = 0; order < 3; ++order) {
            SCOPED_TRACE(std::string(k.name) + (order == 0   ? ": placed first"
                                                : order == 1 ? ": bought first"
                                                             : ": never bought"));
            Device device(*server);
            ASSERT_EQ(device.login().code, "success");
            ASSERT_EQ(device
                          .save("RoomAdd.php", {{"unlockType", "buy"},
                                                {"unlockId", "0002"},
                                                {"coinType", "G"},
                                                {"buyCoin", "1000"},
                                                {"unlockSerial", "2"},
                                                {"roomSerialId", "2"}})
                          .code,
                      "success");
            TestCat cat;
            cat.colors.red = 10;
            ASSERT_EQ(device.save("RoomAddBlock.php", cat.blockFields("0001", "C", 100)).code, "success");
            State before = stateOf(device);
            Fields purchase = trade(k.type, k.id, "useBuy", k.gCoin, k.kCoin, 1);
            if (order == 1) {
                ASSERT_EQ(device.save("TradeGoods.php", purchase).code, "success");
            }
            ASSERT_EQ(k.place(device, cat).code, "success");
            if (order == 0) {
                ASSERT_EQ(device.save("TradeGoods.php", purchase).code, "success");
            }
            State after = stateOf(device);
            EXPECT_EQ(after.gameCoin, before.gameCoin + k.gCoin);
            EXPECT_EQ(after.kirakira, before.kirakira + k.kCoin);
            EXPECT_EQ(after.storage.count(k.type + k.id), 0u);
        }
    }
}

TEST_P(EconomyTest, AFoodSwappedOutOfTheBowlWasPaidForAndAnUnaffordablePlacementIsRefused) {
    Device device(*server);
    ASSERT_EQ(device.login().code, "success");
    TestCat cat;
    raiseKitten(device, cat);
    State start = stateOf(device);
    // Neither rich food is owned: each placement pays for itself, so each one taken back out of
    // the bowl was bought.
    ASSERT_EQ(device.save("RoomAddItem.php", cat.foodFields("0002")).code, "success");
    ASSERT_EQ(device.save("RoomAddItem.php", cat.foodFields("0001", "0002")).code, "success");
    State s = stateOf(device);
    EXPECT_EQ(s.storage.at("F0002"), 1);
    EXPECT_EQ(s.kirakira, start.kirakira - 20);
    // With the Kcoin spent, a placement without its purchase is refused and changes nothing.
    Device poor(*server);
    ASSERT_EQ(poor.login().code, "success");
    TestCat other;
    raiseKitten(poor, other);
    ASSERT_EQ(poor.save("TradeGoods.php", trade("T", "0001", "buy", 0, -5 * 16, 16)).code, "success");
    State broke = stateOf(poor);
    ASSERT_EQ(broke.kirakira, 0);
    EXPECT_EQ(poor.save("RoomAddItem.php", other.foodFields("0002")).code, "refused");
    EXPECT_EQ(stateOf(poor), broke);
}

TEST_P(EconomyTest, PurchasesBeyondNinetyNineAreRefusedAndCostNothingEvenWhenTheyRace) {
    Device device(*server);
    ASSERT_EQ(device.login().code, "success");
    Fields ten = trade("T", "0002", "buy", -150, 0, 10);
    std::vector<std::thread> racers;
    std::atomic<int> accepted{0};
    for (int i = 0; i < 16; ++i) {
        racers.emplace_back([&] {
            if (device.save("TradeGoods.php", ten).code == "success") {
                ++accepted;
            }
        });
    }
    for (std::thread& t : racers) {
        t.join();
    }
    EXPECT_EQ(accepted.load(), 9);
    State s = stateOf(device);
    EXPECT_EQ(s.storage.at("T0002"), 90);
    EXPECT_EQ(s.gameCoin, 10000 - 9 * 150);
    EXPECT_EQ(device.save("TradeGoods.php", trade("T", "0002", "buy", -150, 0, 10)).code, "refused");
    EXPECT_EQ(device.save("TradeGoods.php", trade("T", "0002", "buy", -135, 0, 9)).code, "success");
    EXPECT_EQ(device.save("TradeGoods.php", trade("T", "0002", "buy", -15, 0, 1)).code, "refused");
    // Purchases waiting for their placement stop at the same count.
    EXPECT_EQ(device.save("TradeGoods.php", trade("T", "0002", "useBuy", -15 * 99, 0, 99)).code, "success");
    EXPECT_EQ(device.save("TradeGoods.php", trade("T", "0002", "useBuy", -15, 0, 1)).code, "refused");
    s = stateOf(device);
    EXPECT_EQ(s.storage.at("T0002"), 99);
    EXPECT_EQ(s.gameCoin, 10000 - 99 * 15 - 99 * 15);
}

TEST_P(EconomyTest, CoinsAreFoundOnlyWithACatAndNoFasterThanItDigsThemUp) {
    Device device(*server);
    ASSERT_EQ(device.login().code, "success");
    auto report = [&](int coins) {
        return device.save("FindCoin.php", {{"gameCoin", std::to_string(coins)}, {"clickTimes", "0"}}).code;
    };
    EXPECT_EQ(report(90), "refused"); // no cat to dig them up
    TestCat cat;
    cat.colors.red = 10;
    ASSERT_EQ(device.save("RoomAddBlock.php", cat.blockFields("0001", "C", 100)).code, "success");
    // At once: a full report, and the five coins that may have lain in the room, at most.
    EXPECT_EQ(report(90), "success");
    EXPECT_EQ(report(45), "success");
    EXPECT_EQ(report(9), "refused");
    EXPECT_EQ(stateOf(device).gameCoin, 10000 + 135);

    // A block digs about one coin of 9 every 18 s at the very fastest: two minutes give 60
    // coins, not a report of 90.
    const double perSecond = server::CoinRules::coinsPerSecond({server::CatRecord{}});
    ASSERT_GT(perSecond, 0.3);
    ASSERT_LT(perSecond, 0.6);
    server->nowMs += 120 * 1000;
    EXPECT_EQ(report(90), "refused");
    const int dug = static_cast<int>(120 * perSecond);
    EXPECT_EQ(report(dug + 2), "refused");
    EXPECT_EQ(report(dug - 1), "success");
    EXPECT_EQ(stateOf(device).gameCoin, 10000 + 135 + dug - 1);

    // An hour of full reports every ten seconds: what the cat digs up in an hour, not a report each.
    int paid = 0;
    for (int i = 0; i < 360; ++i) {
        server->nowMs += 10000;
        if (report(90) == "success") {
            paid += 90;
        }
    }
    EXPECT_LE(paid, 3600 * perSecond + 90);
    EXPECT_GE(paid, 3600 * perSecond - 90);
    EXPECT_EQ(stateOf(device).gameCoin, 10000 + 135 + dug - 1 + paid);
}

// The fastest honest cat: each step takes the room screen's shortest run of its option, every
// coin is worth the most and is picked up as it lands, and the client reports after every tenth
// pick-up as the game does. Hours of it are never refused.
TEST_P(EconomyTest, ACatDiggingAsFastAsTheRoomLoopAllowsIsNeverRefused) {
    for (int phase : {0, 101}) {
        Device device(*server);
        ASSERT_EQ(device.login().code, "success");
        TestCat cat;
        cat.colors.red = 10;
        ASSERT_EQ(device.save("RoomAddBlock.php", cat.blockFields("0001", "C", 100)).code, "success");
        tabby::StdGameRandom random(static_cast<std::uint32_t>(phase + 7));
        tabby::RoomBehaviour::Situation situation;
        situation.phase = phase;
        situation.nowFullship = 100;
        std::string last;
        double elapsed = 0;
        int pickups = 0, reports = 0, refused = 0;
        while (elapsed < 8 * 3600) {
            const std::vector<std::string> options = tabby::RoomBehaviour::options(situation, random);
            last = tabby::RoomBehaviour::choose(options, last, random);
            const double seconds = server::CoinRules::shortestStepSeconds(last);
            elapsed += seconds;
            server->nowMs += static_cast<std::int64_t>(seconds * 1000);
            if (last == tabby::RoomBehaviour::OPT_FIND_COIN && ++pickups == 10) {
                pickups = 0;
                ++reports;
                if (device.save("FindCoin.php", {{"gameCoin", "90"}, {"clickTimes", "0"}}).code != "success") {
                    ++refused;
                }
            }
        }
        EXPECT_GT(reports, 60) << phase;
        EXPECT_EQ(refused, 0) << phase << ": " << refused << " of " << reports << " reports";
    }
}

class AccountLimitTest : public ServerTest {
protected:
    server::ServerSettings settings() override {
        server::ServerSettings s = ServerTest::settings();
        s.accountsPerAddressPerMinute = 3;
        s.trustForwardedFor = true;
        return s;
    }
    void SetUp() override {
        ServerTest::SetUp();
        if (server) {
            std::random_device random;
            server->forwardedFor = "10." + std::to_string(random() % 256) + "." + std::to_string(random() % 256) + "." +
                                   std::to_string(random() % 256);
        }
    }
};

TEST_P(AccountLimitTest, OneAddressMakesAFewAccountsAMinute) {
    std::vector<std::unique_ptr<Device>> made;
    for (int i = 0; i < 3; ++i) {
        made.push_back(std::make_unique<Device>(*server));
        ASSERT_EQ(made.back()->login().code, "success");
    }
    Device fourth(*server);
    Answer refused = fourth.login();
    EXPECT_EQ(refused.code, "busy");
    // Existing accounts still log in.
    Device again(*server, made[0]->fbid());
    EXPECT_EQ(again.login().code, "success");
    // One more every twenty seconds.
    server->nowMs += 20000;
    EXPECT_EQ(Device(*server).login().code, "success");
    EXPECT_EQ(Device(*server).login().code, "busy");
}

TEST_P(AccountLimitTest, RacingNewAccountsFromOneAddressStayWithinTheLimit) {
    std::atomic<int> made{0};
    std::vector<std::thread> racers;
    for (int i = 0; i < 12; ++i) {
        racers.emplace_back([&] {
            Device device(*server);
            if (device.login().code == "success") {
                ++made;
            }
        });
    }
    for (std::thread& t : racers) {
        t.join();
    }
    EXPECT_EQ(made.load(), 3);
}

TEST_P(EconomyTest, AVisitorWhoHasRaisedNoCatGetsNoRewardAndLeavesNoGift) {
    const std::string tag = std::to_string(std::random_device{}()) + std::to_string(server->nowMs.load());
    Device host(*server), visitor(*server);
    ASSERT_EQ(host.login().code, "success");
    ASSERT_EQ(visitor.login().code, "success");
    TestCat kitten;
    raiseKitten(host, kitten);
    const std::string fbHost = "fb-host-" + tag, fbVisitor = "fb-visitor-" + tag;
    ASSERT_EQ(host.save("bind.php", {{"bindingMode", "facebook"}, {"bindingId", fbHost}}).code, "success");
    ASSERT_EQ(visitor.save("bind.php", {{"bindingMode", "facebook"}, {"bindingId", fbVisitor}}).code, "success");
    Answer list = visitor.save("friends.php", {{"bindingMode", "facebook"},
                                               {"bindingId", fbVisitor},
                                               {"act", "first"},
                                               {"total", "1"},
                                               {"appUser", "1"},
                                               {"friends", fbHost}});
    ASSERT_EQ(list.code, "success");
    std::string hostPublic = list.root().child("Friends").child("member").child_value("fbid");
    // A reward the host's kitten does not give is refused; its own is recorded but not paid.
    EXPECT_EQ(visitor.save("VisitFriend.php", {{"roomHost", hostPublic}, {"gift", "D0001"}, {"reward", "D0002"}}).code,
              "refused");
    State before = stateOf(visitor);
    EXPECT_EQ(visitor.save("VisitFriend.php", {{"roomHost", hostPublic}, {"gift", "D0001"}, {"reward", "D0001"}}).code,
              "success");
    EXPECT_EQ(stateOf(visitor).storage, before.storage);
    EXPECT_TRUE(stateOf(host).gifts.empty());
    EXPECT_EQ(visitor.save("VisitFriend.php", {{"roomHost", hostPublic}, {"gift", "D0001"}, {"reward", "D0001"}}).code,
              "refused"); // once a day all the same
}

INSTANTIATE_TEST_SUITE_P(Storage, EconomyTest, ::testing::ValuesIn(storageKinds()));
INSTANTIATE_TEST_SUITE_P(Storage, AccountLimitTest, ::testing::ValuesIn(storageKinds()));

} // namespace
} // namespace servertest
