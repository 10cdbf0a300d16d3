/*
 * Checks what a trade does to the storage, the coin balances and the request that reports it.
 * SetUp puts two goods into the catalogue and 4 of the second into the storage. A test then trades
 * through Save2DB, reads the model, and after settle() reads the fields of the last request
 * through sent().
 */
#include "ChannelFixture.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/Cat.h"

namespace channel_test {
namespace {

using tabby::Save2DB;
using tabby::Storage;

class TradeTest : public ChannelFixture {
protected:
    void SetUp() override {
        ChannelFixture::SetUp();
        auto add = [](const char* type, const char* id, const char* coinType, int buy, int sell) {
            auto g = std::make_shared<tabby::BaseItemGoods>();
            g->type = type;
            g->id = id;
            g->buyCoinType = coinType;
            g->buyCoin = buy;
            g->sellCoin = sell;
            tabby::BaseItem::arryItems.push_back(g);
        };
        // These prices are behind the numbers in the tests: 3 of the first cost 3 x 200 = 600 K, 2
        // of the second cost 2 x 80 = 160 G, and selling one of the second brings 50 G.
        add("T", "0001", "K", 200, 0);
        add("F", "0002", "G", 80, 50);
        Storage::updateStorageCount("F", "0002", 4);
    }

    // Looks in the last request and returns the first field of that name. The two texts in
    // brackets tell a request that was not made from a field that was left out; the food test
    // expects "<absent>" itself.
    std::string sent(const char* name) const {
        const auto requests = server.requests();
        if (requests.empty()) {
            return "<nothing sent>";
        }
        for (const auto& [n, v] : requests.back().fields) {
            if (n == name) {
                return v;
            }
        }
        return "<absent>";
    }
};

// The storage and the balances change at once, before any answer.
TEST_F(TradeTest, TradesChangeTheStorageAndTheBalancesBeforeSending) {
    struct Case {
        const char* name;
        const char* type;
        const char* id;
        const char* tradeType;
        int count;
        // The coins are signed changes to the starting 1000 and 700, and are sent as such;
        // storageAfter is the total that remains.
        int gCoin, kCoin, storageAfter;
    };
    // Buying and using at once pays 80 but leaves the storage at 4, since the item bought is gone
    // again.
    const std::vector<Case> cases = {
        {"buy 3 for Kcoin", "T", "0001", "buy", 3, 0, -600, 3},
        {"sell 1", "F", "0002", "sell", 1, 50, 0, 3},
        {"buy 2 for Gcoin", "F", "0002", "buy", 2, -160, 0, 6},
        {"buy and use at once", "F", "0002", "useBuy", 1, -80, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logIn();
        // This takes a change, not a total. It gives 4 because logIn() starts the case with an
        // empty storage; on top of SetUp's 4 it would make 8.
        Storage::updateStorageCount("F", "0002", 4);
        Save2DB::tradeGoods(c.type, c.id, c.tradeType, c.count);
        EXPECT_EQ(tabby::Player::myPlayer->gameCoin, 1000 + c.gCoin);
        EXPECT_EQ(tabby::Player::myPlayer->kirakiraCoin, 700 + c.kCoin);
        EXPECT_EQ(Storage::countOf(c.type, c.id), c.storageAfter);
        settle();
        EXPECT_EQ(sent("gCoin"), std::to_string(c.gCoin));
        EXPECT_EQ(sent("kCoin"), std::to_string(c.kCoin));
        EXPECT_EQ(sent("cnt"), std::to_string(c.count));
    }
}

TEST_F(TradeTest, TheCoinBarChangesTheBalancesOnceItExists) {
    std::vector<std::pair<int, int>> changes;
    // Once this hook is set, a trade hands it the change and leaves the balance alone. The hook
    // here just records, so the balance is still 700 at the end.
    Save2DB::updatePlayerCoin = [&](int g, int k) { changes.emplace_back(g, k); };
    Save2DB::tradeGoods("T", "0001", "buy", 1);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, -200}}));
    EXPECT_EQ(tabby::Player::myPlayer->kirakiraCoin, 700);
}

TEST_F(TradeTest, GoodsTheCatalogueLacksAreNotTraded) {
    Save2DB::tradeGoods("T", "9999", "buy", 1);
    // Gives a request made by mistake the time to reach the server, so that the empty list means
    // something.
    settle();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(tabby::Player::myPlayer->gameCoin, 1000);
    EXPECT_EQ(Storage::countOf("T", "9999"), 0);
}

TEST_F(TradeTest, ACatSentAwayGivesUneatenFoodBack) {
    auto room = tabby::Player::myPlayer->arryRooms[0];
    tabby::Cat cat;
    cat.serial = 1;
    cat.catid = "C0001";
    // The room keeps the id alone and the type "F" is added when the food goes back: 4 in the
    // storage and one uneaten make 5.
    room->food = "0002";
    room->isFoodEaten = false;
    Save2DB::sellCat(*room, cat, 100);
    EXPECT_EQ(Storage::countOf("F", "0002"), 5);
    settle();
    EXPECT_EQ(sent("foodType"), "F");
    EXPECT_EQ(sent("foodId"), "0002");

    room->isFoodEaten = true;
    // Eaten food changes nothing: the count stays 5 and the request leaves the food fields out.
    Save2DB::sellCat(*room, cat, 100);
    EXPECT_EQ(Storage::countOf("F", "0002"), 5);
    settle();
    EXPECT_EQ(sent("foodType"), "<absent>");
}

} // namespace
} // namespace channel_test
