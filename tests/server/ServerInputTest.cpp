// Malformed and hostile input: a clear non-success answer, nothing half applied, the server up.

#include "ServerFixture.h"

namespace servertest {
namespace {

// An empty subclass gives these tests a suite name of their own. GoogleTest ties the instantiation
// at the end of the file to that name, so the tests stay separate from others written on
// ServerTest itself.
class InputTest : public ServerTest {};

// One row of the table below: the request to send and the answer code it must get. The name goes
// into SCOPED_TRACE, so a failure message says which row it came from.
struct BadCase {
    const char* name;
    const char* script;
    Fields fields; // after the common fields
    const char* code;
};

// The account is first given a cat and stripped of its compose parts, then its state is recorded,
// every bad request is sent, and the state is compared. Everything the rows rely on must happen
// before that snapshot.
TEST_P(InputTest, BadRequestsAreRefusedWithoutChangingAnything) {
    Device device(*server);
    ASSERT_EQ(device.login().code, "success");
    TestCat cat;
    cat.colors.red = 10;
    ASSERT_EQ(device.save("RoomAddBlock.php", cat.blockFields("0001", "C", 100)).code, "success");
    const std::string recipe = R"([{"isComponent":"fasle","type":"D","id":"0001","cnt":-2},)"
                               R"({"isComponent":"fasle","type":"D","id":"0002","cnt":-1},)"
                               R"({"isComponent":"true","type":"F","id":"0003","cnt":1}])";
    // The recipe takes two D0001 and one D0002, which is all the starting kit holds. This makes
    // the later row that sends the same string fail for want of ingredients, not for its form.
    ASSERT_EQ(device.saveWithoutOs("ComposeTrade.php", {{"items", recipe}}).code, "success"); // uses the kit's parts
    // A valid purchase of one T0001 for 5 Kcoin, from which the TradeGoods rows are mostly derived
    // by spoiling one field. It must stay valid itself, because the last line of the test sends it
    // unchanged and expects success.
    Fields buy = trade("T", "0001", "buy", 0, -5, 1);
    // Takes the fields by value, so the base request is not altered. A key that is not present
    // changes nothing and raises no error, so a misspelt key here would send the base request as
    // it is.
    auto with = [](Fields f, const std::string& key, const std::string& value) {
        for (auto& [k, v] : f) {
            if (k == key) {
                v = value;
            }
        }
        return f;
    };
    auto without = [](Fields f, const std::string& key) {
        std::erase_if(f, [&](const auto& p) { return p.first == key; });
        return f;
    };
    // Fields is a sequence of pairs, not a map, so one key can stand in it twice. Here cnt is sent
    // as 1 and then as 2, and the server must reject the request and not pick one of them.
    Fields doubled = buy;
    doubled.emplace_back("cnt", "2");
    Fields harvest = cat.harvestFields("T", "0001", false);
    TestCat early = cat; // red 10: far from the 50 a block hatches at
    early.phase = 11;
    early.catid = "C0001";
    early.mainColor = "red";
    // The last argument marks a harvest in which the cat changes phase. The cat already carries
    // phase 11 and C0001, so the request claims a finished hatching and the server has to check
    // the colours behind it.
    Fields hatch = early.harvestFields("T", "0001", true);

    // The two codes are not interchangeable. A count of "one" cannot be read and is badRequest,
    // while a price of -1 reads well but disagrees with the table and is refused. The border is
    // not purely one of syntax: a satiety of 101 is refused, yet 1000 coins in one report is
    // badRequest.
    const std::vector<BadCase> cases = {
        {"missing field", "TradeGoods.php", without(buy, "cnt"), "badRequest"},
        {"field given twice", "TradeGoods.php", doubled, "badRequest"},
        {"number that is text", "TradeGoods.php", with(buy, "cnt", "one"), "badRequest"},
        {"number with trailing text", "TradeGoods.php", with(buy, "kCoin", "-5; DROP TABLE accounts"), "badRequest"},
        {"huge number", "TradeGoods.php", with(buy, "cnt", "99999999999999999999999"), "badRequest"},
        {"negative count", "TradeGoods.php", with(buy, "cnt", "-1"), "badRequest"},
        {"price that is not the table's", "TradeGoods.php", with(buy, "kCoin", "-1"), "refused"},
        {"price paid to the player", "TradeGoods.php", with(buy, "kCoin", "5"), "refused"},
        {"unknown goods", "TradeGoods.php", with(buy, "goodsId", "9999"), "refused"},
        {"unknown trade", "TradeGoods.php", with(buy, "tradeType", "steal"), "badRequest"},
        {"sale of goods not owned", "TradeGoods.php", trade("V", "0001", "sell", 10, 0, 1), "refused"},
        {"broken videos JSON", "RoomCaculateItem.php", with(harvest, "videos", "[{\"key\":"), "badRequest"},
        {"videos of the wrong shape", "RoomCaculateItem.php", with(harvest, "videos", "{\"a\":1}"), "badRequest"},
        {"colour that is not a number", "RoomCaculateItem.php", with(harvest, "color_red", "NaN"), "badRequest"},
        {"colours the item does not give", "RoomCaculateItem.php", with(harvest, "color_red", "1000"), "refused"},
        {"hatching before the colours allow it", "RoomCaculateItem.php", hatch, "refused"},
        {"satiety above 100", "RoomCaculateItem.php", with(harvest, "fullship", "101"), "refused"},
        {"cat of another serial", "RoomCaculateItem.php", with(harvest, "catSerial", "7"), "refused"},
        {"room of another serial", "RoomCaculateItem.php", with(harvest, "room", "2"), "refused"},
        {"time that is not a time", "RoomCaculateItem.php", with(harvest, "eatLatestTime", "yesterday"), "badRequest"},
        {"time of a month that does not exist", "RoomCaculateItem.php",
         with(harvest, "eatLatestTime", "2026-13-45 99:99:99"), "badRequest"},
        {"broken litters JSON",
         "RoomToilet.php",
         {{"room", "1"}, {"cat", "B0001"}, {"litters", "[{"}, {"itemType", ""}, {"itemId", ""}},
         "badRequest"},
        {"litter this cat does not make",
         "RoomToilet.php",
         {{"room", "1"},
          {"cat", "B0001"},
          {"litters", R"([{"litterType":"D","litterId":"0041","fbid":"","createTime":null}])"},
          {"itemType", ""},
          {"itemId", ""}},
         "refused"},
        {"broken compose JSON", "ComposeTrade.php", {{"items", "not json"}}, "badRequest"},
        {"compose of a recipe that does not exist",
         "ComposeTrade.php",
         {{"items", R"([{"isComponent":"true","type":"F","id":"0001","cnt":1}])"}},
         "refused"},
        {"compose without the ingredients", "ComposeTrade.php", {{"items", recipe}}, "refused"},
        {"compose with fewer ingredients than the recipe",
         "ComposeTrade.php",
         {{"items", R"([{"isComponent":"fasle","type":"D","id":"0001","cnt":-1},)"
                    R"({"isComponent":"true","type":"F","id":"0003","cnt":1}])"}},
         "refused"},
        {"name that is not UTF-8",
         "UpdateCatInfo.php",
         {{"room", "1"}, {"catSerial", "1"}, {"catName", "\xff\xfe"}},
         "badRequest"},
        {"name with a control character",
         "UpdateCatInfo.php",
         {{"room", "1"}, {"catSerial", "1"}, {"catName", "a\nb"}},
         "badRequest"},
        {"room that is not next for sale",
         "RoomAdd.php",
         {{"unlockType", "buy"},
          {"unlockId", "0003"},
          {"coinType", "K"},
          {"buyCoin", "30"},
          {"unlockSerial", "3"},
          {"roomSerialId", "2"}},
         "refused"},
        {"exchange at a rate that is not offered",
         "PlayerInfoUpdate.php",
         {{"updateType", "coinUpdate"}, {"gCoin", "100000"}, {"kCoin", "-10"}},
         "refused"},
        {"leader room the player does not have",
         "PlayerInfoUpdate.php",
         {{"leaderRoom", "5"}, {"updateType", "leaderRoom"}},
         "refused"},
        {"coins beyond one report", "FindCoin.php", {{"gameCoin", "1000"}, {"clickTimes", "0"}}, "badRequest"},
        {"gift that was never left",
         "VisitGift.php",
         {{"visitor", "p000"}, {"giftType", "Coin"}, {"giftId", "4"}, {"catSerial", "1"}, {"friendship", "31"}},
         "refused"},
        {"cat sold at another price",
         "SellCat.php",
         {{"leaderRoom", "1"}, {"sellCoin", "99999"}, {"serial", "1"}, {"catid", "B0001"}, {"room", "1"}},
         "refused"},
        {"speed-up without a video", "VideoSpeedUp.php", {{"room", "1"}, {"kirakira", "1"}}, "refused"},
    };
    State before = stateOf(device);
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A rejected request still gets HTTP 200, and the verdict is in the answer's own code.
        // EXPECT is used here, so one failing row does not keep the remaining rows from running.
        Answer a = device.save(c.script, c.fields);
        EXPECT_EQ(a.status, 200);
        EXPECT_EQ(a.code, c.code);
    }
    // One comparison covers the whole table. A difference proves that some row left a trace, but
    // it does not say which one.
    EXPECT_EQ(stateOf(device), before);
    // The server is still there and still serves.
    EXPECT_EQ(device.save("TradeGoods.php", buy).code, "success");
}

// Five F0002 at 20 Kcoin each cost exactly the 100 a new account holds, so the balance may reach
// 0. One more at 20 would make it -20 and must be refused.
TEST_P(InputTest, BalancesNeverGoBelowZero) {
    Device device(*server);
    ASSERT_EQ(device.login().code, "success");
    Fields expensive = trade("F", "0002", "buy", 0, -100, 5);
    EXPECT_EQ(device.save("TradeGoods.php", expensive).code, "success"); // exactly the 100 Kcoin
    // The fields are replaced by position, which relies on the order in which trade() builds them:
    // index 4 is kCoin and index 5 is cnt. Changing that order would break this test and the next
    // one.
    expensive[5] = {"cnt", "1"};
    expensive[4] = {"kCoin", "-20"};
    EXPECT_EQ(device.save("TradeGoods.php", expensive).code, "refused");
    // Both halves of the refused purchase are checked: the balance stays at 0, and the storage
    // holds the five from the first purchase and not six.
    State s = stateOf(device);
    EXPECT_EQ(s.kirakira, 0);
    EXPECT_EQ(s.storage.at("F0002"), 5);
}

TEST_P(InputTest, OnlyGoodsAreTradedAsTheClientTradesThem) {
    Device device(*server);
    ASSERT_EQ(device.login().code, "success");
    // The start kit holds two of this component, and its row has a sale price; the client prices
    // goods only, so no client sends this.
    Fields sale = trade("D", "0001", "sell", 10, 0, 1);
    State before = stateOf(device);
    EXPECT_EQ(device.save("TradeGoods.php", sale).code, "refused");
    EXPECT_EQ(stateOf(device), before);
    // The request is turned into a purchase by position again: index 0 is the type, 2 the trade
    // and 3 the Gcoin price. Id 0001, a Kcoin amount of 0 and a count of 1 are kept, so success
    // here shows that the id alone was not the reason for the refusal.
    sale[0] = {"goodsType", "F"};
    sale[2] = {"tradeType", "buy"};
    sale[3] = {"gCoin", "-50"};
    EXPECT_EQ(device.save("TradeGoods.php", sale).code, "success"); // the same id among the goods
    EXPECT_EQ(stateOf(device).storage.at("F0001"), before.storage.at("F0001") + 1);
}

// Runs each test of the suite once for every value storageKinds() returns, so the same answers are
// demanded of each storage.
INSTANTIATE_TEST_SUITE_P(Storage, InputTest, ::testing::ValuesIn(storageKinds()));

} // namespace
} // namespace servertest
