/*
 * Checks how AssetManager fills the process-wide catalogue lists from scrambled table files. The
 * queued loads advance on scheduler ticks and end in a continuation, loadTablesNow fills the lists
 * within one call, and readTables returns a separate CatalogueSet. The fixture builds an
 * application folder for each test and points TulaParameter at it, so a test can delete or
 * overwrite a table without touching the source tables. Queue, scheduler and root are shared by
 * the whole process and have to be put back after each test.
 */
#include "games/tabby/dao/AssetLoader.h"

#include "ModelFixture.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/AssetManager.h"
#include "games/tabby/dao/CatalogueSet.h"
#include "platform/time/Scheduler.h"
#include "util/codec/TulaString.h"
#include "util/files/TulaParameter.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace tabby::test {
namespace {

namespace fs = std::filesystem;

// An application folder in a temporary directory, holding the real tables scrambled as the
// build scrambles them.
class AssetLoaderTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The process id and test name keep parallel runs apart. A parameterised test has a slash
        // in its name, so its folder is nested, which create_directories allows.
        dir = fs::temp_directory_path() / ("pawbury-model-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "tabby" / "datas");
        for (const auto& entry : fs::directory_iterator(fs::path(PAWBURY_SOURCE_DIR) / "assets" / "datas")) {
            if (entry.path().extension() == ".xml") {
                writeTable(entry.path().stem().string(), readFile(entry.path()));
            }
        }
        // Has to be read before setRoot replaces it, because TearDown restores it.
        previousRoot = util::TulaParameter::root(util::TulaParameter::FILE_TYPE_APP);
        util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, dir.string());
    }
    void TearDown() override {
        // Some tests leave a queue hanging on purpose, and a hanging queue refuses the next start.
        // It is dropped, and the scheduler cleared, before the folder the reads depend on is
        // removed.
        AssetLoader::abandon();
        platform::Scheduler::main().clear();
        util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, previousRoot);
        fs::remove_all(dir);
        ModelTest::TearDown();
    }

    static std::string readFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Opening the stream truncates the file, so a second call for the same name replaces the copy
    // SetUp made. With scramble off the text is stored as it is, which gives a table the loader
    // must reject.
    void writeTable(const std::string& name, const std::string& xml, bool scramble = true) {
        std::ofstream out(dir / "tabby" / "datas" / (name + ".dat"), std::ios::binary);
        out << (scramble ? util::TulaString::encode(xml, util::TulaString::dataKey()) : xml);
    }

    // Runs scheduler ticks until the continuation has run or nothing is left to do.
    static void settle(const bool& done) {
        // A queue that stopped on a bad table never sets the flag, so the loop needs its own
        // limit; callers check the flag afterwards.
        for (int i = 0; i < 200 && !done; ++i) {
            platform::Scheduler::main().tick();
        }
    }

    bool loadLanguage(const std::string& lang) {
        bool done = false;
        EXPECT_TRUE(AssetManager::loadLanguageXml(lang, [&] { done = true; }));
        settle(done);
        return done;
    }

    // Codes and names in list order, so comparing two results catches a wrong language, a changed
    // order and a duplicate entry alike.
    std::vector<std::string> catalogue() const {
        std::vector<std::string> out;
        for (const auto& item : BaseItem::arryItems) {
            out.push_back(item->code() + ":" + item->name);
        }
        return out;
    }

    fs::path dir;
    std::string previousRoot;
};

TEST_F(AssetLoaderTest, BaseTablesThenALanguageFillEveryTable) {
    bool done = false;
    ASSERT_TRUE(AssetManager::loadBaseXml([&] { done = true; }));
    EXPECT_FALSE(done); // reads are asynchronous
    settle(done);
    ASSERT_TRUE(done);
    EXPECT_EQ(BaseParameters::ToiletMax, 6); // the table's value replaced the default
    EXPECT_FALSE(BaseRoom::allRooms.empty());
    EXPECT_FALSE(BaseCompose::allCompose.empty());
    EXPECT_NE(BaseToilet::getToiletById("C0001"), nullptr);

    ASSERT_TRUE(loadLanguage("en"));
    EXPECT_NE(BaseItem::getItemById("D", "9101"), nullptr);
    EXPECT_NE(BaseItemGoods::getItemById("A", "0001"), nullptr);
    EXPECT_NE(BaseCat::getBaseCat("C", "9999"), nullptr);
    EXPECT_EQ(BaseShopGoods::allGoods.size(), 4u);
    EXPECT_FALSE(AllTag::MsgYes.empty());
    EXPECT_FALSE(AssetLoader::busy());
}

TEST_F(AssetLoaderTest, ChangingLanguageTwiceLeavesEachEntryOnceInTheFirstLanguage) {
    Storage::updateStorageCount("F", "0003", 4);
    ASSERT_TRUE(loadLanguage("en"));
    auto english = catalogue();
    auto kinds = BaseCat::vAllCats.size();
    std::string tuna = BaseItemGoods::getItemById("F", "0003")->name;

    ASSERT_TRUE(loadLanguage("ja"));
    // Each load must replace the entries: if it appended, the list would have grown here.
    EXPECT_EQ(catalogue().size(), english.size());
    EXPECT_NE(BaseItemGoods::getItemById("F", "0003")->name, tuna);

    ASSERT_TRUE(loadLanguage("en"));
    EXPECT_EQ(catalogue(), english);
    EXPECT_EQ(BaseCat::vAllCats.size(), kinds);
    EXPECT_EQ(BaseShopGoods::allGoods.size(), 4u);
    EXPECT_EQ(Storage::countOf("F", "0003"), 4); // owned items refer to type and id only
}

TEST_F(AssetLoaderTest, AMissingTableStopsTheQueueAndTheLogNamesIt) {
    // In the queue the cats come after the goods and before the exchange table, so this one gap
    // shows both what stays and what is never reached.
    fs::remove(dir / "tabby" / "datas" / "BaseCats_ja.dat");
    bool done = false;
    AssetManager::loadLanguageXml("ja", [&] { done = true; });
    settle(done);
    EXPECT_FALSE(done);
    // A failed read does not end the queue; it counts as busy until abandon() is called, here by
    // TearDown.
    EXPECT_TRUE(AssetLoader::busy());
    EXPECT_TRUE(logged("BaseCats_ja.dat"));
    EXPECT_NE(AssetLoader::lastError().find("BaseCats_ja.dat"), std::string::npos);
    EXPECT_FALSE(BaseItem::arryItems.empty());    // the goods before it stay
    EXPECT_TRUE(BaseShopGoods::allGoods.empty()); // nothing after it was read
    // One queue at a time: another start is refused while this one hangs.
    EXPECT_FALSE(AssetManager::loadBaseXml([] {}));
}

TEST_F(AssetLoaderTest, TheServerReadsTheSameTablesAtOnce) {
    // No ticks are needed: the lists are full when the call returns.
    ASSERT_TRUE(AssetManager::loadTablesNow("zh_TW"));
    EXPECT_FALSE(BaseRoom::allRooms.empty());
    EXPECT_NE(BaseItem::getItemById("D", "0041"), nullptr);
    EXPECT_FALSE(BaseCat::vAllCats.empty());
    auto count = BaseItem::arryItems.size();
    ASSERT_TRUE(AssetManager::loadTablesNow("zh_TW"));
    EXPECT_EQ(BaseItem::arryItems.size(), count);

    // A base table without a language suffix; loadTablesNow reads base and language tables
    // together, so this gap fails it for every language.
    fs::remove(dir / "tabby" / "datas" / "BaseToilet.dat");
    EXPECT_FALSE(AssetManager::loadTablesNow("en"));
    EXPECT_NE(AssetLoader::lastError().find("BaseToilet.dat"), std::string::npos);
}

TEST_F(AssetLoaderTest, AReadSetHoldsWhatTheListsHoldAndLeavesThemAlone) {
    // The lists hold Japanese while the set is read in English, so a write to the lists by
    // readTables would show in the names.
    ASSERT_TRUE(AssetManager::loadTablesNow("ja"));
    auto japanese = catalogue();
    auto kinds = BaseCat::vAllCats.size();

    CatalogueSet set = AssetManager::readTables(dir.string(), "en");
    EXPECT_EQ(catalogue(), japanese); // the process-wide lists are not touched
    EXPECT_EQ(BaseCat::vAllCats.size(), kinds);

    // Brings the lists to the language of the set, to serve as the reference for the comparisons
    // below.
    ASSERT_TRUE(AssetManager::loadTablesNow("en"));
    std::vector<std::string> codes;
    for (const auto& item : set.items) {
        codes.push_back(item->code() + ":" + item->name);
    }
    EXPECT_EQ(codes, catalogue()); // same entries, same catalogue order
    ASSERT_EQ(set.cats.size(), BaseCat::vAllCats.size());
    EXPECT_EQ(set.rooms.size(), BaseRoom::allRooms.size());
    EXPECT_EQ(set.recipes.size(), BaseCompose::allCompose.size());
    EXPECT_EQ(set.toilets.size(), BaseToilet::allToilets.size());
    EXPECT_EQ(set.exchange.size(), BaseShopGoods::allGoods.size());
    EXPECT_EQ(set.parameters.ToiletMax, BaseParameters::ToiletMax);
    EXPECT_EQ(set.parameters.ToiletIncreaseTime, BaseParameters::ToiletIncreaseTime);
    EXPECT_NE(set.item("D", "0041"), nullptr);
    EXPECT_EQ(set.goods("D", "0041"), nullptr); // a component is not goods
    // The same code is looked up in separate tables: C0001 has a toilet entry but no kind.
    EXPECT_EQ(set.catKind("C0001"), nullptr);   // the kitten has no kind
    EXPECT_NE(set.catKind("C9999"), nullptr);
    EXPECT_NE(set.toilet("C0001"), nullptr);
    ASSERT_FALSE(set.recipes.empty());
    // Looking up the first recipe by its own type and id avoids fixing a table value here; the
    // very same object must come back.
    EXPECT_EQ(set.recipe(set.recipes.front()->type, set.recipes.front()->id), set.recipes.front());
}

TEST_F(AssetLoaderTest, AMissingTableFailsTheWholeReadAndNamesTheFile) {
    ASSERT_TRUE(AssetManager::loadTablesNow("en"));
    auto english = catalogue();
    fs::remove(dir / "tabby" / "datas" / "BaseShopGoods_en.dat");
    // readTables reports the missing file by throwing, whereas loadTablesNow turns the same
    // failure into false.
    try {
        AssetManager::readTables(dir.string(), "en");
        ADD_FAILURE() << "a read without the exchange table succeeded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("BaseShopGoods_en.dat"), std::string::npos) << e.what();
    }
    // The lists are replaced only once every table has been read.
    EXPECT_FALSE(AssetManager::loadTablesNow("en"));
    EXPECT_EQ(catalogue(), english);
    EXPECT_EQ(BaseShopGoods::allGoods.size(), 4u);
}

struct BrokenCase {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    std::string content;
    bool scramble;
};

// The fixture itself takes no parameter, so the parameter interface is added beside it.
class BrokenTableTest : public AssetLoaderTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenTableTest, AnUnreadableTableStopsTheQueue) {
    // Runs after SetUp has written the good table and before the load starts. This table is read
    // between the rooms and the toilets, which is why the rooms are filled below and the toilets
    // empty.
    writeTable("BaseCompose", GetParam().content, GetParam().scramble);
    bool done = false;
    AssetManager::loadBaseXml([&] { done = true; });
    settle(done);
    EXPECT_FALSE(done);
    EXPECT_TRUE(logged("BaseCompose.dat"));
    EXPECT_FALSE(BaseRoom::allRooms.empty()); // read before the broken one
    EXPECT_TRUE(BaseToilet::allToilets.empty());
}

// The first case is well-formed XML that was never scrambled, so decoding spoils it; the second
// decodes properly but leaves its tags open.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenTableTest,
                         ::testing::Values(BrokenCase{"NotScrambled", "<BaseCompose/>", false},
                                           BrokenCase{"NotXml", "<BaseCompose><item>", true},
                                           BrokenCase{"Empty", "", true}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace tabby::test
