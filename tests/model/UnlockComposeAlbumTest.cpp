/*
 * Covers three progress systems that keep their state in static lists. The room offer comes from
 * the newest unlock log matched against the room table, so adding a log moves the offer on.
 * Recipes read their ingredient counts from Storage, and composing writes the changes back there.
 * The cat album merges repeated finds into one record and takes its stars from the cat table, so
 * that table has to be loaded before stars are counted.
 */
#include "ModelFixture.h"

#include <nlohmann/json.hpp>

namespace tabby::test {
namespace {

class UnlockTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        Xml rooms(R"(<BaseRooms>
          <room id="0001" type="free" buyCoinType="G" buyCoin="0" unlockSerial="1"/>
          <room id="0002" type="buy" buyCoinType="G" buyCoin="3000" unlockSerial="2"/>
          <room id="0003" type="buy" buyCoinType="K" buyCoin="30" unlockSerial="3"/>
          <room id="0004" type="gift" buyCoinType="G" buyCoin="0" unlockSerial="4"/>
          <room id="0005" type="buy" buyCoinType="G" buyCoin="9000" unlockSerial="5"/>
        </BaseRooms>)");
        BaseRoom::loadData(rooms.root());
    }
    // Turns the null row, meaning nothing is for sale, into "none" so that cases can compare plain
    // text.
    static std::string next() {
        auto row = BaseRoom::getUnlockRoom("buy");
        return row ? row->id : "none";
    }
    void logs(const std::string& body) {
        Xml x("<RoomsLogs>" + body + "</RoomsLogs>");
        RoomsUnlockLogs::loadLogs(x.root());
    }
    static std::string log(const char* id, const char* type = "buy") {
        return std::string("<Log><fbid>guest1</fbid><type>") + type + "</type><unlockId>" + id + "</unlockId></Log>";
    }
};

TEST_F(UnlockTest, WithoutLogsTheFirstRowOfTheKindIsForSale) {
    EXPECT_EQ(next(), "0002");
    logs(""); // an empty section makes an empty list
    EXPECT_EQ(next(), "0002");
}

TEST_F(UnlockTest, TheNewestLogDecidesWhateverTheOrderOfTheAnswer) {
    // The logs carry no serial of their own; it comes from the room row with the same id. So 0003
    // (serial 3) is newest although it was sent first, and sorting moves 0002 (serial 2) to the
    // front.
    logs(log("0003") + log("0002"));
    EXPECT_EQ(next(), "0004"); // the following row, whatever its kind
    EXPECT_EQ(RoomsUnlockLogs::getLastLogsByType("other")->unlockId, "0003");
    EXPECT_EQ(RoomsUnlockLogs::allLogs->front()->serialId, 2); // sorted in place
}

TEST_F(UnlockTest, BuyingMovesTheOfferOnAndRunsOutAtTheEnd) {
    ownPlayer("guest1");
    logs(log("0002"));
    auto row = BaseRoom::getUnlockRoom("buy");
    ASSERT_EQ(row->id, "0003");
    auto added = RoomsUnlockLogs::addLog(*row);
    // The new log's type is the row's coin type, K, not the word "buy" used in loaded logs. It
    // still moves the offer from 0003 to 0004.
    EXPECT_EQ(added->type, "K");
    EXPECT_EQ(added->serialId, 3);
    EXPECT_EQ(added->fbid, "guest1");
    EXPECT_EQ(next(), "0004");
    RoomsUnlockLogs::addLog(*BaseRoom::getById("0005"));
    // 0005 is the last row, so no row follows it to be offered.
    EXPECT_EQ(next(), "none");
}

TEST_F(UnlockTest, ANewestLogThatNamesNoRowOfTheKindSellsNothing) {
    logs(log("0001", "free") + log("0004", "gift"));
    EXPECT_EQ(next(), "none"); // row 0004 is not a "buy" row, so it is never matched
    // Clears the first set so that the next answer rests on 0017 alone, an id with no row in the
    // table.
    RoomsUnlockLogs::release();
    logs(log("0017"));
    EXPECT_EQ(next(), "none");
}

class ComposeTest : public ModelTest {
protected:
    // Builds a recipe for one F 0013 from D ingredients without adding it to allCompose, so
    // composeMax sees it only where a case puts it there.
    static std::shared_ptr<BaseCompose> recipe(std::vector<std::pair<std::string, int>> parts) {
        auto r = std::make_shared<BaseCompose>();
        r->type = "F";
        r->id = "0013";
        for (auto& [id, n] : parts) {
            r->vComponents.push_back({"D", id, n});
        }
        return r;
    }
    static void own(const std::string& id, int n) {
        // A zero leaves the item without any entry, so SecondMissing tests an absent ingredient
        // rather than a stored count of 0.
        if (n > 0) {
            Storage::updateStorageCount("D", id, n);
        }
    }
};

struct ComposeCase {
    const char* name;
    int ownA, ownB;
    int num;
};

class ComposeNumTest : public ComposeTest, public ::testing::WithParamInterface<ComposeCase> {};

// Each ingredient allows owned / needed rounded down, and the smallest wins: 5/2 = 2 and 7/3 = 2
// give 2, while 99/2 = 49 and 4/3 = 1 give 1.
TEST_P(ComposeNumTest, CountIsTheSmallestWholeRatio) {
    own("0001", GetParam().ownA);
    own("0002", GetParam().ownB);
    EXPECT_EQ(recipe({{"0001", 2}, {"0002", 3}})->getComposeNum(), GetParam().num);
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposeNumTest,
                         ::testing::Values(ComposeCase{"FiveAndSeven", 5, 7, 2}, ComposeCase{"SevenAndTwo", 7, 2, 0},
                                           ComposeCase{"SecondMissing", 9, 0, 0}, ComposeCase{"Exact", 2, 3, 1},
                                           ComposeCase{"SecondLimits", 99, 4, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ComposeTest, CountsCanComeFromAnotherPlayersStorage) {
    own("0001", 99);
    auto r = recipe({{"0001", 2}, {"0002", 3}});
    // These counts allow 4/2 = 2 and 9/3 = 3, hence 2. The player's own storage has no 0002 and
    // would give 0, so the result shows which source was read.
    auto counts = [](const std::string& type, const std::string& id) { return type == "D" && id == "0001" ? 4 : 9; };
    EXPECT_EQ(r->getComposeNum(counts), 2);
}

TEST_F(ComposeTest, RecipeWithoutIngredientsOrWithAZeroCountMakesNothing) {
    EXPECT_EQ(recipe({})->getComposeNum(), 0);
    own("0001", 5);
    // A needed count of 0 must be caught before the division; it makes the whole recipe yield 0
    // instead of setting no limit.
    EXPECT_EQ(recipe({{"0001", 0}})->getComposeNum(), 0);
}

TEST_F(ComposeTest, MaxOverRecipes) {
    EXPECT_EQ(BaseCompose::composeMax(), 0);
    own("0001", 3);
    own("0002", 1);
    // The recipes allow 0, 3 and 1. The best one stands in the middle, so returning the first or
    // last would fail.
    BaseCompose::allCompose = {recipe({{"0003", 1}}), recipe({{"0001", 1}}), recipe({{"0002", 1}})};
    EXPECT_EQ(BaseCompose::composeMax(), 3);
}

TEST_F(ComposeTest, ComposingTakesIngredientsAddsOneProductAndReportsInOrder) {
    own("0041", 5);
    own("0001", 1);
    auto r = recipe({{"0041", 2}, {"0001", 1}});
    auto changes = r->composeOnce();
    EXPECT_EQ(Storage::countOf("D", "0041"), 3);
    EXPECT_EQ(Storage::getInfoById("D", "0001"), nullptr); // the last one is gone
    EXPECT_EQ(Storage::countOf("F", "0013"), 1);
    // Comparing parsed JSON ignores spacing and key order but not array order: ingredients come
    // first, in recipe order with negative counts, and the product comes last with +1.
    auto json = nlohmann::json::parse(BaseCompose::changesJson(changes));
    EXPECT_EQ(json, nlohmann::json::parse(R"([
        {"isComponent":"fasle","type":"D","id":"0041","cnt":-2},
        {"isComponent":"fasle","type":"D","id":"0001","cnt":-1},
        {"isComponent":"true","type":"F","id":"0013","cnt":1}])"));
    // 0001 was used up, so the recipe is no longer ready even though three of 0041 remain.
    EXPECT_EQ(r->getComposeNum(), 0);
    EXPECT_TRUE(r->composeOnce().empty()); // not ready: nothing changes
    EXPECT_EQ(Storage::countOf("D", "0041"), 3);
}

// The rows arrive in reverse, and sortId must compare as a number: as text, "10" would come before
// "2". The needed count is the component element's text.
TEST_F(ComposeTest, TableIsSortedBySortIdAndReadsCounts) {
    Xml t(R"(<BaseCompose>
      <item type="F" id="0013" sortId="10"><component type="D" id="0001">3</component></item>
      <item type="T" id="0001" sortId="2"><component type="D" id="0002">3</component>
        <component type="D" id="0014">1</component></item>
    </BaseCompose>)");
    BaseCompose::loadData(t.root());
    ASSERT_EQ(BaseCompose::allCompose.size(), 2u);
    EXPECT_EQ(BaseCompose::allCompose[0]->id, "0001");
    EXPECT_EQ(BaseCompose::allCompose[0]->vComponents[1].count, 1);
}

class AlbumTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        Xml cats(
            R"(<BaseCats><item type="C" id="0101" difficulty="4"/><item type="C" id="0103" difficulty="1"/></BaseCats>)");
        BaseCat::loadData(cats.root());
    }
};

TEST_F(AlbumTest, FindingAKindAgainCountsItWithoutANewRecord) {
    Xml a(R"(<CatsAlbum><album><catId>C0103</catId><catCount>2</catCount><findDate>2026/01/05</findDate></album>
               <album><catId>C0555</catId><catCount>1</catCount><findDate>2026/02/01</findDate></album></CatsAlbum>)");
    CatsAlbum::loadData(a.root());
    // Stars are the table's difficulty, added once per kind: C0103 gives 1 although it was found
    // twice.
    EXPECT_EQ(CatsAlbum::getOwnStar(), 1); // the unknown kind adds nothing
    EXPECT_EQ(CatsAlbum::getNewCat(), 0);

    // A repeat raises the count from 2 to 3 but keeps the first date and is not marked new. C0101
    // below gets a new record and lifts the stars to 1 + 4 = 5.
    auto again = CatsAlbum::addCatAlbum("C0103", "2026/12/24");
    EXPECT_EQ(again->catCount, 3);
    EXPECT_EQ(again->findDate, "2026/01/05");
    EXPECT_FALSE(again->isNew);

    auto found = CatsAlbum::addCatAlbum("C0101", "2026/12/24");
    EXPECT_TRUE(found->isNew);
    EXPECT_EQ(found->catCount, 1);
    EXPECT_EQ(found->findDate, "2026/12/24");
    EXPECT_EQ(CatsAlbum::vAllAlbum.size(), 3u);
    EXPECT_EQ(CatsAlbum::getOwnStar(), 5);
    EXPECT_EQ(CatsAlbum::getNewCat(), 1);

    // The next login replaces the records.
    CatsAlbum::loadData(a.root());
    EXPECT_EQ(CatsAlbum::vAllAlbum.size(), 2u);
}

// Without a date argument the device clock supplies it, so only the shape is checked: ten
// characters with slashes after the year and the month.
TEST_F(AlbumTest, DeviceDateIsWrittenAsYearMonthDay) {
    auto rec = CatsAlbum::addCatAlbum("C0101");
    ASSERT_EQ(rec->findDate.size(), 10u);
    EXPECT_EQ(rec->findDate[4], '/');
    EXPECT_EQ(rec->findDate[7], '/');
}

} // namespace
} // namespace tabby::test
