/*
 * Checks how the tables of goods, components, cat kinds and exchange rows are read from XML and
 * looked up afterwards. Goods and components share one list, BaseItem::arryItems, in which the
 * sorted goods stand ahead of the components when they are loaded first. The tests use small
 * tables written in place, with gaps, odd order and a bad number, to pin down the defaults, the
 * sorting and what remains after a failed read.
 */
#include "ModelFixture.h"

namespace tabby::test {
namespace {

class CatalogueTest : public ModelTest {};

// The rows are out of order, one type is in lower case, Fish TV names the same video key twice and
// Biscuit has no flags or price. The tests below each rely on some of these oddities.
constexpr const char* GOODS = R"(<BaseItemsGoods>
  <item type="F" id="0003" sortId="3" name="Tuna" isBuy="1" isSell="0" buyCoinType="C" buyCoin="100" fullship="40"/>
  <item type="V" id="0001" sortId="1" name="Fish TV" isBuy="0" time="1800" friendship="-2">
    <color red="4" blue="2.5"/>
    <video id="動物">20</video>
    <video id="動物">25</video>
    <video id="自然">5</video>
  </item>
  <item type="f" id="0001" sortId="1" name="Milk" isSell="1"/>
  <item type="F" id="0010" sortId="10" name="Biscuit"/>
  <item type="B" id="0001" sortId="1" name="Ruby"/>
</BaseItemsGoods>)";

constexpr const char* COMPONENTS = R"(<BaseItemsComponent>
  <item type="D" id="9101" name="Charm" sellCoin="100"/>
  <item type="D" id="0041" name="Bell" sellCoin="500" isSell="1"/>
</BaseItemsComponent>)";

TEST_F(CatalogueTest, GoodsAreSortedByTypeThenSortIdAndComponentsFollowInFileOrder) {
    Xml g(GOODS), c(COMPONENTS);
    BaseItemGoods::loadData(g.root());
    BaseItem::loadData(c.root());

    std::vector<std::string> codes;
    for (const auto& item : BaseItem::arryItems) {
        codes.push_back(item->code());
    }
    // "f" sorts with "F" (case is ignored), numerically by sortId: 1, 3, 10.
    EXPECT_EQ(codes, (std::vector<std::string>{"B0001", "f0001", "F0003", "F0010", "V0001", "D9101", "D0041"}));

    std::vector<std::string> foods;
    // The type is matched with its case here, so the "f" row Milk is left out although it sorts
    // among the foods.
    for (const auto& item : BaseItemGoods::getItemByType("F")) {
        foods.push_back(item->id);
    }
    EXPECT_EQ(foods, (std::vector<std::string>{"0003", "0010"}));
}

TEST_F(CatalogueTest, ComponentLookupFindsComponentsOnlyThroughBaseItem) {
    Xml g(GOODS), c(COMPONENTS);
    BaseItemGoods::loadData(g.root());
    BaseItem::loadData(c.root());

    ASSERT_NE(BaseItem::getItemById("D", "0041"), nullptr);
    EXPECT_EQ(BaseItem::getItemById("D", "0041")->name, "Bell");
    // The goods lookup gives null for a component even though both sorts of item sit in the same
    // list.
    EXPECT_EQ(BaseItemGoods::getItemById("D", "0041"), nullptr);
    EXPECT_NE(BaseItemGoods::getItemById("F", "0003"), nullptr);
    EXPECT_EQ(BaseItem::getItemById("F", "9999"), nullptr);
}

TEST_F(CatalogueTest, GoodsFieldsDefaultsFlagsAndRepeatedVideoKeys) {
    Xml g(GOODS);
    BaseItemGoods::loadData(g.root());

    auto tv = BaseItemGoods::getItemById("V", "0001");
    ASSERT_NE(tv, nullptr);
    EXPECT_EQ(tv->playTime, 1800);
    EXPECT_EQ(tv->friendship, -2);
    EXPECT_EQ(tv->colors, colors({{"red", 4}, {"blue", 2.5}}));
    ASSERT_TRUE(tv->arrayVideos);
    EXPECT_EQ(tv->arrayVideos->get("動物"), 25); // the later element overwrites
    EXPECT_EQ(tv->arrayVideos->size(), 2u);
    EXPECT_FALSE(tv->isBuy);

    auto tuna = BaseItemGoods::getItemById("F", "0003");
    EXPECT_EQ(tuna->colors, AttributeColors{});
    // Without their elements, colours are plain zeros but videos stay unset, so code has to test
    // arrayVideos before using it.
    EXPECT_FALSE(tuna->arrayVideos);
    EXPECT_TRUE(tuna->isBuy);
    EXPECT_FALSE(tuna->isSell);
    EXPECT_FALSE(tuna->isKcoinPrice());

    auto biscuit = BaseItemGoods::getItemById("F", "0010");
    EXPECT_FALSE(biscuit->isBuy); // absent flag
    EXPECT_EQ(biscuit->buyCoin, 0);
}

TEST_F(CatalogueTest, ABadNumberStopsTheTableButKeepsWhatWasReadAndStillSorts) {
    Xml g(R"(<t>
      <item type="F" id="0002" sortId="2"/>
      <item type="F" id="0001" sortId="1"/>
      <item type="F" id="0003" sortId="x"/>
      <item type="F" id="0004" sortId="4"/>
    </t>)");
    BaseItemGoods::loadData(g.root());
    // Row 0003 fails on its sortId, so neither it nor row 0004 is kept. The two rows before it are
    // still sorted, which puts 0001 first.
    ASSERT_EQ(BaseItem::arryItems.size(), 2u);
    EXPECT_EQ(BaseItem::arryItems[0]->id, "0001");
    EXPECT_TRUE(logged("BaseItemGoods.loadData..."));
}

TEST_F(CatalogueTest, CatKindsListsStarsAndTheKittenHasNoKind) {
    Xml cats(R"(<BaseCats>
      <item type="C" id="0001" name="not a kind" difficulty="2" sortId="5" main_color="red"/>
      <item type="C" id="0102" name="Lantern" difficulty="3" sortId="2" main_color="red" habits="V0015,V0008">
        <color orange="40"/><video id="信仰">40</video></item>
      <item type="C" id="9999" name="Mystery" difficulty="1" sortId="99" main_color="none"/>
    </BaseCats>)");
    BaseCat::loadData(cats.root());
    EXPECT_EQ(BaseCat::vAllCats.size(), 3u);
    // 2 + 3 + 1: the kitten row 0001 counts in the list and in the stars, though getBaseCat gives
    // null for it below.
    EXPECT_EQ(BaseCat::totalStar, 6);
    // The album goes by sortId, so 2 comes before 5 and 99 although 0001 stands first in the
    // table.
    EXPECT_EQ(BaseCat::arryAlbumCats.front()->id, "0102");
    EXPECT_EQ(BaseCat::getBaseCat("C", "0001"), nullptr);
    EXPECT_EQ(BaseCat::getBaseCat("C", "1000"), nullptr);
    auto lantern = BaseCat::getBaseCat("C", "0102");
    ASSERT_NE(lantern, nullptr);
    EXPECT_EQ(*lantern->arryHabits, (std::vector<std::string>{"V0015", "V0008"}));
    EXPECT_FALSE(BaseCat::getBaseCat("C", "9999")->colors); // no colour element, no record
    EXPECT_FALSE(BaseCat::getBaseCat("C", "9999")->arryHabits);

    // A second load replaces the lists instead of adding to them.
    BaseCat::loadData(cats.root());
    EXPECT_EQ(BaseCat::vAllCats.size(), 3u);
    EXPECT_EQ(BaseCat::totalStar, 6);
}

TEST_F(CatalogueTest, ExchangeRowsAreReplacedOnEachLoad) {
    Xml rows(R"(<BaseShopGoods>
      <item id="pawbury_Gcoin_1" content="10 for 1000" baseTradeType="Kcoin" baseTradeValue="10" tradeIntoType="Gcoin" tradeIntoValue="1000" extra="x"/>
      <item id="pawbury_Gcoin_2" baseTradeValue="30.5" tradeIntoValue="3300"/>
    </BaseShopGoods>)");
    BaseShopGoods::loadXml(rows.root());
    // Loaded twice on the same table: if rows were added instead of replaced, four would be left.
    BaseShopGoods::loadXml(rows.root());
    ASSERT_EQ(BaseShopGoods::allGoods.size(), 2u);
    EXPECT_EQ(BaseShopGoods::allGoods[0]->Content(), "10 for 1000");
    EXPECT_DOUBLE_EQ(BaseShopGoods::allGoods[1]->BaseTradeValue(), 30.5);
    EXPECT_EQ(BaseShopGoods::getById("pawbury_Gcoin_2")->TradeIntoValue(), 3300);
}

} // namespace
} // namespace tabby::test
