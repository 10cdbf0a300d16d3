/*
 * Checks the player's item storage and the trades that change it. Storage is one static list of
 * entries found by type and id; updateStorageCount creates, limits or removes entries, while
 * loadData fills the list from the login answer without limiting it. GoodsTrade::apply looks up
 * the price row, changes storage where the operation calls for it, and returns signed coin
 * amounts. Because the list is static, a case depends on starting from a released one.
 */
#include "ModelFixture.h"

namespace tabby::test {
namespace {

class StorageTest : public ModelTest {};

struct CountCase {
    const char* name;
    int before; // -1: no entry
    int delta;
    int after; // -1: no entry
};

class StorageCountTest : public StorageTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(StorageCountTest, UpdateKeepsCountsWithinOneToNinetyNine) {
    const CountCase& c = GetParam();
    Storage::arrayStorages.emplace();
    // Pushing the entry directly skips the limit in updateStorageCount, which is how a case can
    // start at 120.
    if (c.before >= 0) {
        Storage::arrayStorages->push_back(std::make_shared<Storage>("F", "0003", c.before));
    }
    Storage::updateStorageCount("F", "0003", c.delta);
    auto entry = Storage::getInfoById("F", "0003");
    // An item that runs out must leave the list altogether; an entry with count 0 would fail here.
    if (c.after < 0) {
        EXPECT_EQ(entry, nullptr);
        EXPECT_TRUE(Storage::arrayStorages->empty());
    } else {
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->OwnCount(), c.after);
    }
}

// The limit applies to the result of a change: 97 + 5 = 102 becomes 99, and 120 - 1 = 119 also
// becomes 99. A result of zero or less, such as 1 - 5, removes the entry.
INSTANTIATE_TEST_SUITE_P(Cases, StorageCountTest,
                         ::testing::Values(CountCase{"NewItemAddsOne", -1, 1, 1},
                                           CountCase{"SecondAddMakesTwo", 1, 1, 2},
                                           CountCase{"FallingToZeroRemoves", 2, -2, -1},
                                           CountCase{"FallingBelowZeroRemoves", 1, -5, -1},
                                           CountCase{"NewItemStopsAtNinetyNine", -1, 150, 99},
                                           CountCase{"AddingPastNinetyNineStopsAtNinetyNine", 97, 5, 99},
                                           CountCase{"ServerCountAboveLimitComesDownOnChange", 120, -1, 99},
                                           CountCase{"NegativeDeltaOnMissingItemAddsNothing", -1, -1, -1},
                                           CountCase{"ZeroDeltaOnMissingItemAddsNothing", -1, 0, -1}),
                         [](const auto& p) { return std::string(p.param.name); });

// The first change creates the list, and new entries go to the end, so Z stays in front of D.
TEST_F(StorageTest, UpdateWorksBeforeAnyLoginAndKeepsOrder) {
    ASSERT_FALSE(Storage::arrayStorages);
    Storage::updateStorageCount("Z", "0002");
    Storage::updateStorageCount("D", "0041", 2);
    ASSERT_TRUE(Storage::arrayStorages);
    EXPECT_EQ(Storage::arrayStorages->front()->Type(), "Z");
    EXPECT_EQ(Storage::countOf("D", "0041"), 2);
    EXPECT_EQ(Storage::getInfoByType("D").size(), 1u);
    Storage::release();
    EXPECT_FALSE(Storage::arrayStorages);
}

TEST_F(StorageTest, LoginSectionTakesServerCountsAsTheyAreAndKeepsPartialEntries) {
    Xml section(R"(<Storages>
      <storage><type>F</type><id>0003</id><ownCount>120</ownCount></storage>
      <storage><type>D</type><id>0041</id><ownCount>lots</ownCount></storage>
      <storage><type>B</type><id>0001</id></storage>
    </Storages>)");
    // Loading keeps 120 as sent. An unreadable or absent ownCount still leaves an entry that
    // counts as 0, so the list holds three.
    Storage::loadData(section.root());
    ASSERT_EQ(Storage::arrayStorages->size(), 3u);
    EXPECT_EQ(Storage::countOf("F", "0003"), 120);
    // The malformed entry keeps its type and id and is logged.
    EXPECT_EQ(Storage::arrayStorages->at(1)->Id(), "0041");
    EXPECT_EQ(Storage::countOf("D", "0041"), 0);
    EXPECT_TRUE(logged("Storage.loadXml..."));
    EXPECT_EQ(Storage::countOf("B", "0001"), 0);
}

} // namespace
} // namespace tabby::test

namespace tabby::test {
namespace {

class GoodsTradeTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        Xml g(R"(<g><item type="V" id="0001" buyCoinType="K" buyCoin="200" sellCoin="40"/>
                    <item type="F" id="0003" buyCoinType="C" buyCoin="100" sellCoin="50"/></g>)");
        BaseItemGoods::loadData(g.root());
    }
};

TEST_F(GoodsTradeTest, TradesMoveCoinsAndStorageByKind) {
    auto buy = GoodsTrade::apply("V", "0001", "buy", 3);
    ASSERT_TRUE(buy);
    // Three at 200 each are charged to kCoin because the row's buyCoinType is K. Selling the same
    // item below pays gCoin.
    EXPECT_EQ(buy->kCoin, -600);
    EXPECT_EQ(buy->gCoin, 0);
    EXPECT_EQ(Storage::countOf("V", "0001"), 3);

    auto sell = GoodsTrade::apply("V", "0001", "sell");
    EXPECT_EQ(sell->gCoin, 40);
    EXPECT_EQ(sell->kCoin, 0);
    EXPECT_EQ(Storage::countOf("V", "0001"), 2);

    auto useBuy = GoodsTrade::apply("F", "0003", "useBuy");
    EXPECT_EQ(useBuy->gCoin, -100);
    EXPECT_EQ(Storage::countOf("F", "0003"), 0); // bought to be used at once

    auto use = GoodsTrade::apply("V", "0001", "use");
    EXPECT_EQ(use->gCoin, 0);
    EXPECT_EQ(Storage::countOf("V", "0001"), 2); // the room operation takes it out

    // An unknown item and an unknown operation both give an empty result and leave storage alone.
    EXPECT_FALSE(GoodsTrade::apply("F", "0404", "buy"));
    EXPECT_FALSE(GoodsTrade::apply("F", "0003", "steal"));
    EXPECT_EQ(Storage::countOf("F", "0003"), 0);
}

} // namespace
} // namespace tabby::test
