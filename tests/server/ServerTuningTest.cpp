// The moods are judged by the tuning values of the tables a server serves, not by the process's.

#include "ServerFixture.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/Cat.h"
#include "support/TempDir.h"
#include "util/codec/TulaString.h"

#include <filesystem>
#include <pugixml.hpp>
#include <sstream>

namespace servertest {
namespace {

namespace fs = std::filesystem;

// The test tables with the mood durations of an application folder whose parameters table lets
// satiety fall, and the will to play come back, a point a second instead of a point a minute.
server::GameTables fastMoodTables(const TempDir& dir) {
    fs::create_directories(dir.path() / "tabby");
    fs::copy(fs::path(PAWBURY_APP_DIR) / "tabby" / "datas", dir.path() / "tabby" / "datas");
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file((fs::path(PAWBURY_SOURCE_DIR) / "assets" / "datas" / "BaseParameters.xml").c_str()));
    doc.document_element().child("FullshipDecTime").text().set("1");
    doc.document_element().child("InteractIncTime").text().set("1");
    std::ostringstream xml;
    doc.save(xml);
    TempDir::write(dir.path() / "tabby" / "datas" / "BaseParameters.dat",
                   util::TulaString::encode(xml.str(), util::TulaString::dataKey()));
    const server::GameTables folder = server::GameTables::load(dir.str());
    tabby::CatalogueSet set = testTables().catalogue();
    set.parameters.FullshipDecTime = folder.parameters().FullshipDecTime;
    set.parameters.InteractIncTime = folder.parameters().InteractIncTime;
    return server::GameTables(std::move(set));
}

server::ServerSettings openSettings() {
    server::ServerSettings s;
    s.accountRate = 0;
    s.addressRate = 0;
    s.accountsPerAddressPerMinute = 0;
    s.startKit = "B0001:2,F0001:3,T0001:1,D0001:2,D0002:1";
    return s;
}

// A kitten fed to satiety 100 and then tired by the yarn ball (will 7 of friendship 32), all at
// one instant.
void tiredKitten(Device& device, TestCat& cat) {
    raiseKitten(device, cat);
    for (int meal = 0; meal < 2; ++meal) {
        ASSERT_EQ(device.save("TradeGoods.php", trade("F", "0004", "buy", -10, 0, 1)).code, "success");
        ASSERT_EQ(device.save("RoomAddItem.php", cat.foodFields("0004")).code, "success");
        cat.eat("0004");
        cat.apply("F", "0004");
        ASSERT_EQ(device.save("RoomCaculateItem.php", cat.harvestFields("F", "0004", false)).code, "success");
    }
    ASSERT_EQ(cat.fullship, 100);
    ASSERT_EQ(device.save("TradeGoods.php", trade("T", "0004", "buy", -80, 0, 1)).code, "success");
    cat.apply("T", "0004");
    ASSERT_EQ(device.save("RoomCaculateItem.php", cat.harvestFields("T", "0004", false)).code, "success");
    ASSERT_EQ(cat.friendship, 32);
    ASSERT_EQ(cat.will, 7);
}

TEST(ServerTuningTest, TwoServersInOneProcessJudgeTheSameTouchByTheirOwnTablesMoodDurations) {
    TempDir dir;
    TestServer fast("sqlite", openSettings(), {}, fastMoodTables(dir));
    TestServer plain("sqlite", openSettings());
    fast.nowMs = plain.nowMs.load();

    // Twenty seconds after the yarn ball the cat is stroked. By the fast table it has lost 20
    // points of satiety and got back 20 of will (27, then 30 after the stroke's 1 + 2); by the
    // shipped durations neither has moved (will 7, then 10).
    struct Report {
        std::int64_t fullship, will;
    };
    const Report fastMoods{80, 30}, plainMoods{100, 10};
    struct Case {
        const char* name;
        TestServer* server;
        Report refused, accepted;
    };
    const Case cases[] = {
        {"fast table", &fast, plainMoods, fastMoods},
        {"shipped durations", &plain, fastMoods, plainMoods},
    };
    std::vector<std::unique_ptr<Device>> devices;
    std::vector<TestCat> cats(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        devices.push_back(std::make_unique<Device>(*cases[i].server));
        ASSERT_EQ(devices[i]->login().code, "success") << cases[i].name;
        tiredKitten(*devices[i], cats[i]);
        ASSERT_FALSE(::testing::Test::HasFatalFailure()) << cases[i].name;
    }
    fast.nowMs += 20000;
    plain.nowMs += 20000;
    const std::int64_t now = plain.nowMs.load();

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto report = [&](const Report& moods) {
            TestCat told = cats[i];
            told.friendship = 33;
            told.fullship = moods.fullship;
            told.eatMs = now;
            told.will = moods.will;
            told.playMs = now;
            return devices[i]->save("RoomCaculateItem.php", told.harvestFields("A", "0001", false)).code;
        };
        EXPECT_EQ(report(cases[i].refused), "refused") << cases[i].name;
        EXPECT_EQ(report(cases[i].accepted), "success") << cases[i].name;
    }
}

// The rules hand the model their own values; a function that read the process-wide ones instead
// would judge by another table.
TEST(ServerTuningTest, TheModelsMoodRulesReadTheValuesTheyAreGivenAndTheGamesCallsTheProcessWideOnes) {
    struct Restore {
        ~Restore() { tabby::BaseParameters::reset(); }
    } restore;
    tabby::BaseParameters::Values given;
    given.FullshipDecTime = 1000;
    given.InteractIncTime = 2000;
    given.FriendshipMin = 10;
    given.FriendshipMax = 40;
    tabby::BaseItemGoods food, toy;
    food.fullship = 30;
    toy.friendship = 25;
    toy.interactWill = -3;
    auto fresh = [] {
        tabby::Cat cat;
        cat.fullship = 50;
        cat.eatLatestTime = 0;
        cat.friendship = 30;
        cat.interactWill = 5;
        cat.playLatestTime = 0;
        return cat;
    };
    // Ten seconds on: satiety 40 and will 10 by the given durations, then the meal, the toy
    // (friendship held at 40) and twenty seconds more.
    const std::vector<int> expected = {70, 32, 40, 60, 40};

    tabby::BaseParameters::reset();
    tabby::Cat cat = fresh();
    cat.eatFood(&food, 10000, given);
    cat.caculateItem(toy, 10000, given);
    EXPECT_EQ((std::vector<int>{cat.fullship, cat.interactWill, cat.friendship, cat.getFullshipAt(20000, given),
                                cat.NowInteractWill(30000, given)}),
              expected);

    tabby::BaseParameters::assign(given);
    cat = fresh();
    cat.eatFood(&food, 10000);
    cat.caculateItem(toy, 10000);
    EXPECT_EQ((std::vector<int>{cat.fullship, cat.interactWill, cat.friendship, cat.getFullshipAt(20000),
                                cat.NowInteractWill(30000)}),
              expected);
}

} // namespace
} // namespace servertest
