// The requests the client sends together, delivered in both orders: neither order is refused and
// both end in the same state.

#include "ServerFixture.h"

#include <functional>

namespace servertest {
namespace {

// Two requests the client sends without waiting for the first answer, and the setup that must
// already be stored before either. The TestCat passed along is the test's local picture of the
// cat, which the functions may change.
struct Pair {
    const char* name;
    std::function<void(Device&, TestCat&)> setup;
    std::function<Answer(Device&, TestCat&)> first;
    std::function<Answer(Device&, TestCat&)> second;
};

// A harvest request reports the cat as it is after the effect, so the food is applied to a copy
// and the fields are built from that. The caller's cat stays as it was before the harvest.
Answer feedHarvest(Device& d, TestCat& c) {
    TestCat after = c;
    after.apply("F", "0001");
    return d.save("RoomCaculateItem.php", after.harvestFields("F", "0001", false));
}

// Returns void because GoogleTest's fatal assertions can be used only in functions that return
// nothing. The food comes from the starting kit, so no purchase is involved.
void placeBlockAndFood(Device& d, TestCat& c) {
    c.colors.red = 10;
    ASSERT_EQ(d.save("RoomAddBlock.php", c.blockFields("0001", "C", 100)).code, "success");
    ASSERT_EQ(d.save("RoomAddItem.php", c.foodFields("0001")).code, "success");
}

class OrderingTest : public ServerTest {};

// Each pair is played twice, on two new accounts, once in each order. Both requests must succeed
// both times, and the two end states must be equal.
TEST_P(OrderingTest, RequestsSentTogetherAreAcceptedInEitherOrderWithTheSameResult) {
    const std::vector<Pair> pairs = {
        {"a block bought and placed at once", [](Device&, TestCat&) {},
         [](Device& d, TestCat& c) {
             c.colors.red = 45;
             c.catid = "B0002";
             c.fullship = 40;
             c.friendship = c.will = 25;
             c.videos = {{"人文", 3}};
             return d.save("RoomAddBlock.php", c.blockFields("0002", "K", 20));
         },
         [](Device& d, TestCat&) { return d.save("TradeGoods.php", trade("B", "0002", "useBuy", 0, -20, 1)); }},
        {"a food bought and put in the bowl at once",
         [](Device& d, TestCat& c) {
             c.colors.red = 10;
             ASSERT_EQ(d.save("RoomAddBlock.php", c.blockFields("0001", "C", 100)).code, "success");
         },
         [](Device& d, TestCat& c) { return d.save("RoomAddItem.php", c.foodFields("0002")); },
         [](Device& d, TestCat&) { return d.save("TradeGoods.php", trade("F", "0002", "useBuy", 0, -20, 1)); }},
        {"a harvest and the litter it replans", placeBlockAndFood, feedHarvest,
         [](Device& d, TestCat&) {
             return d.save("RoomToilet.php",
                           {{"room", "1"}, {"cat", "B0001"}, {"litters", "[]"}, {"itemType", ""}, {"itemId", ""}});
         }},
        {"a toy bought and played with at once",
         [](Device& d, TestCat& c) {
             c.colors.red = 10;
             ASSERT_EQ(d.save("RoomAddBlock.php", c.blockFields("0001", "C", 100)).code, "success");
         },
         [](Device& d, TestCat& c) {
             // The toy is applied to a copy so that the harvest carries its effect, although the
             // purchase for 15 Gcoin may not have reached the server yet.
             TestCat after = c;
             after.apply("T", "0002");
             return d.save("RoomCaculateItem.php", after.harvestFields("T", "0002", false));
         },
         [](Device& d, TestCat&) { return d.save("TradeGoods.php", trade("T", "0002", "useBuy", -15, 0, 1)); }},
        {"a video sped up and its effect collected",
         [](Device& d, TestCat& c) {
             c.colors.red = 10;
             ASSERT_EQ(d.save("RoomAddBlock.php", c.blockFields("0001", "C", 100)).code, "success");
             ASSERT_EQ(d.save("TradeGoods.php", trade("V", "0001", "useBuy", -80, 0, 1)).code, "success");
         },
         [](Device& d, TestCat&) {
             return d.save("VideoSpeedUp.php", {{"room", "1"}, {"kirakira", "2"}});
         },
         [](Device& d, TestCat& c) {
             TestCat after = c;
             after.apply("V", "0001");
             return d.save("RoomCaculateItem.php", after.harvestFields("V", "0001", false));
         }},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        std::vector<State> ends;
        for (bool reversed : {false, true}) {
            Device device(*server);
            ASSERT_EQ(device.login().code, "success");
            TestCat cat;
            pair.setup(device, cat);
            // This placement is done here and not in the pair's setup because the end time is
            // reckoned from the server's clock, and setup is not given the server. 7200 * 1000 ms
            // are the two hours, which is why the speed-up pays 2 Kcoin.
            if (std::string(pair.name) == "a video sped up and its effect collected") {
                // The video starts now and plays two hours.
                ASSERT_EQ(device.save("RoomAddItem.php", videoFields(server->nowMs + 7200 * 1000, 50)).code, "success");
            }
            // Some requests change the cat they are given, as the bought block does. The one sent
            // first gets this copy, so the second still starts from the cat that setup left.
            TestCat copy = cat;
            Answer a = reversed ? pair.second(device, copy) : pair.first(device, copy);
            Answer b = reversed ? pair.first(device, cat) : pair.second(device, cat);
            EXPECT_EQ(a.code, "success") << (reversed ? "second sent first" : "in order");
            EXPECT_EQ(b.code, "success") << (reversed ? "first sent second" : "in order");
            State s = stateOf(device);
            // These times tell when a run took place, not what it led to, so they are dropped
            // before the comparison. Everything else in the state, balances and storage included,
            // has to match.
            for (auto& room : s.rooms) {
                room.erase("foodPutTime");
                room.erase("videoEndTime");
            }
            for (auto& c : s.cats) {
                c.erase("playLatestTime");
            }
            ends.push_back(s);
        }
        // The first entry is the run in order and the second the reversed one. A price charged
        // twice or an item lost in one order shows up as a difference here.
        EXPECT_EQ(ends[0], ends[1]);
    }
}

// Repeats all pairs for every storage kind, since each storage has to cope with the early arrival
// in its own way of storing.
INSTANTIATE_TEST_SUITE_P(Storage, OrderingTest, ::testing::ValuesIn(storageKinds()));

} // namespace
} // namespace servertest
