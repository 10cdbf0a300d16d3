/*
 * Checks how a room's litter box is planned ahead. updateLitters walks forward in steps of
 * ToiletIncreaseTime, works out the cat's satiety at each step and draws a litter, which joins
 * arryLitters with a createTime that may lie in the future. The mode argument decides where the
 * walk starts and which earlier plans are dropped. Draws are scripted and their bounds recorded,
 * so changing their order or number breaks the expected keys. Later cases read the list by due
 * time, send it as JSON, and cover key splitting and visit gifts.
 */
#include "ModelFixture.h"

#include <nlohmann/json.hpp>

namespace tabby::test {
namespace {

constexpr std::int64_t MINUTE = 60'000;

class RoomLitterTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        BaseParameters::ToiletMax = 3;
        BaseParameters::ToiletIncreaseTime = 30.0 * MINUTE;
        Xml t(R"(<BaseToilet>
          <item type="C" id="0103"><veryFull>D0031,D0032</veryFull><full>D0021</full><normal>D0001,Coin20</normal>
            <garbage>Coin5,Coin8</garbage></item>
          <item type="C" id="0500"><veryFull></veryFull><full/><normal/><garbage>Coin5</garbage></item>
        </BaseToilet>)");
        BaseToilet::loadData(t.root());
        player = ownPlayer("guest1");
        room = player->addRoom();
        cat = std::make_shared<Cat>();
        cat->catid = "C0103";
        cat->phase = Cat::CAT_PHASE_ADULD_NORMAL;
        cat->room = room->serial;
        cat->friendship = 50;
        player->arryCats.push_back(cat);
    }

    // Gives offsets from T0. A litter without a createTime shows as -1, the same as one made a
    // millisecond before T0.
    std::vector<std::pair<std::string, std::int64_t>> litters() const {
        std::vector<std::pair<std::string, std::int64_t>> out;
        for (const auto& l : *room->arryLitters) {
            out.emplace_back(l->key(), l->createTime ? *l->createTime - T0 : -1);
        }
        return out;
    }
    using Plan = std::vector<std::pair<std::string, std::int64_t>>;

    std::shared_ptr<Player> player;
    std::shared_ptr<Room> room;
    std::shared_ptr<Cat> cat;
};

TEST_F(RoomLitterTest, LoginPlanningRunsFromTheLastMealAndStopsWhenTheCatIsHungry) {
    cat->fullship = 90;
    cat->eatLatestTime = T0;
    // pass 1 at +30 min: satiety 60, draw 10 <= 60 -> normal list, entry 0
    // pass 2 at +60 min: satiety 30, draw 99 > 30 -> garbage, entry 1
    // pass 3 at +90 min: satiety 0 -> stop, before the box is full
    random->draws = {10, 0, 99, 1};
    // Now is 1000 minutes after the meal, yet the litters land at +30 and +60: login planning
    // counts from eatLatestTime, not from the time passed in.
    room->updateLitters(cat.get(), Room::LITTER_AT_LOGIN, T0 + 1000 * MINUTE);
    EXPECT_EQ(litters(), (Plan{{"D0001", 30 * MINUTE}, {"Coin8", 60 * MINUTE}}));
    // Each litter costs two draws: one out of 100 against satiety, then an index bounded by the
    // size of the chosen list. The pass at satiety 0 ends before drawing.
    EXPECT_EQ(random->asked, (std::vector<int>{100, 2, 100, 2}));
    EXPECT_EQ(room->arryLitters->front()->fbid, "guest1");
}

struct FullnessCase {
    const char* name;
    int friendship;
    int satiety; // at the first pass
    const char* key;
};

class LitterFullnessTest : public RoomLitterTest, public ::testing::WithParamInterface<FullnessCase> {};

TEST_P(LitterFullnessTest, ListIsChosenByFriendshipAndSatiety) {
    BaseParameters::ToiletMax = 1;
    BaseParameters::ToiletIncreaseTime = MINUTE;
    cat->friendship = GetParam().friendship;
    // One point is lost in the minute before the first pass, so a case of 80 starts at 81. Draw 0
    // never exceeds the satiety, which keeps garbage out, and index 0 makes the key identify the
    // chosen list.
    cat->fullship = GetParam().satiety + 1;
    cat->eatLatestTime = T0;
    random->draws = {0, 0};
    room->updateLitters(cat.get(), Room::LITTER_AT_LOGIN, T0);
    ASSERT_EQ(room->arryLitters->size(), 1u);
    EXPECT_EQ(room->arryLitters->front()->key(), GetParam().key);
}

// With friendship 80, satiety 80 gives veryFull, 79 and 60 give full, and 59 drops to normal. At
// friendship 79 even satiety 100 stays on normal.
INSTANTIATE_TEST_SUITE_P(Cases, LitterFullnessTest,
                         ::testing::Values(FullnessCase{"FriendlyAndVeryFull", 80, 80, "D0031"},
                                           FullnessCase{"FriendlyAndFull", 80, 79, "D0021"},
                                           FullnessCase{"FriendlyAtSixty", 80, 60, "D0021"},
                                           FullnessCase{"FriendlyButPeckish", 80, 59, "D0001"},
                                           FullnessCase{"VeryFullButShy", 79, 100, "D0001"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RoomLitterTest, AfterFoodLaterLittersAreReplacedStartingAMinuteAhead) {
    cat->fullship = 100;
    cat->friendship = 90;
    cat->eatLatestTime = T0;
    room->createLitter("Coin4", T0 - 1);          // due: stays
    room->createLitter("D0001", T0 + 5 * MINUTE); // planned: replaced
    // The leading 1 is used directly as the index of D0032: the litter placed a minute ahead takes
    // no draw against satiety. The next two zeros serve the pass at +31, which fills the box of
    // three.
    random->draws = {1, 0, 0, 0, 0};
    room->updateLitters(cat.get(), Room::LITTER_AFTER_FOOD, T0);
    // One litter one minute ahead (very full: satiety 99), then one pass at +31 min (satiety 69: full).
    EXPECT_EQ(litters(), (Plan{{"Coin4", -1}, {"D0032", MINUTE}, {"D0021", 31 * MINUTE}}));
}

TEST_F(RoomLitterTest, AfterAFriendshipChangeOnlyLittersPastTheNextMinuteGo) {
    cat->fullship = 100;
    cat->eatLatestTime = T0;
    // Thirty seconds ahead is inside the minute that is kept; two minutes ahead is outside. Passes
    // then count from the end of that minute: 1 + 30 = 31, then 61.
    room->createLitter("Coin4", T0 + 30'000);
    room->createLitter("Coin5", T0 + 2 * MINUTE);
    random->draws = {0, 1, 0, 0};
    room->updateLitters(cat.get(), Room::LITTER_AFTER_FRIENDSHIP, T0);
    EXPECT_EQ(litters(), (Plan{{"Coin4", 30'000}, {"Coin20", 31 * MINUTE}, {"D0001", 61 * MINUTE}}));
}

TEST_F(RoomLitterTest, AfterClearingPlanningContinuesFromNowKeepingPlans) {
    cat->fullship = 100;
    cat->eatLatestTime = T0;
    // Though not yet due, the kept plan takes one of the three places, so two passes fill the box.
    room->createLitter("Coin4", T0 + 5 * MINUTE);
    random->draws = {0, 0, 0, 0};
    room->updateLitters(cat.get(), Room::LITTER_AFTER_CLEARING, T0);
    EXPECT_EQ(litters(), (Plan{{"Coin4", 5 * MINUTE}, {"D0001", 30 * MINUTE}, {"D0001", 60 * MINUTE}}));
}

// Conditions are put right one at a time, so each call stops for a different reason: no meal time,
// the block phase, then no table row.
TEST_F(RoomLitterTest, NoLitterForACatThatNeverAteABlockOrAKindWithoutARow) {
    room->updateLitters(cat.get(), Room::LITTER_AT_LOGIN, T0); // never ate
    EXPECT_TRUE(room->arryLitters->empty());

    cat->eatLatestTime = T0;
    cat->fullship = 100;
    cat->phase = Cat::CAT_PHASE_BLOCK;
    room->updateLitters(cat.get(), Room::LITTER_AFTER_CLEARING, T0);
    EXPECT_TRUE(room->arryLitters->empty());

    cat->phase = Cat::CAT_PHASE_CHILD_PURE;
    cat->catid = "C0404";
    room->updateLitters(cat.get(), Room::LITTER_AFTER_FOOD, T0);
    EXPECT_TRUE(room->arryLitters->empty());
    room->updateLitters(nullptr, Room::LITTER_AFTER_FOOD, T0);
}

TEST_F(RoomLitterTest, ARowWithEmptyListsFallsBackToGarbageAndNeverLoopsForever) {
    cat->catid = "C0500";
    cat->fullship = 100;
    cat->friendship = 90;
    cat->eatLatestTime = T0;
    room->updateLitters(cat.get(), Room::LITTER_AT_LOGIN, T0);
    EXPECT_EQ(litters(), (Plan{{"Coin5", 30 * MINUTE}, {"Coin5", 60 * MINUTE}, {"Coin5", 90 * MINUTE}}));

    // With garbage gone too, no pass can add a litter, so planning has to end by something other
    // than a full box.
    BaseToilet::getToiletById("C0500")->arryGarbage.reset();
    room->arryLitters->clear();
    room->updateLitters(cat.get(), Room::LITTER_AT_LOGIN, T0); // nothing to draw from
    EXPECT_TRUE(room->arryLitters->empty());
}

TEST_F(RoomLitterTest, DueLittersIgnorePlansButTheListSentHoldsThem) {
    room->createLitter("Coin4", T0);
    room->createLitter("D0001", T0 + MINUTE);
    auto visitor = std::make_shared<RoomLitter>();
    visitor->litterType = "D";
    visitor->litterId = "0041";
    visitor->fbid = "friend9";
    room->arryLitters->push_back(visitor); // another player's, without a time: due
    auto later = std::make_shared<RoomLitter>(*visitor);
    later->createTime = T0 + 10 * MINUTE;
    room->arryLitters->push_back(later);

    // Coin4 is due at exactly T0, so the comparison includes the instant itself; the visitor's
    // untimed litter makes two.
    EXPECT_EQ(room->getLittersNum(T0), 2);
    EXPECT_EQ(room->getLittersNum(T0 + 10 * MINUTE), 4);
    EXPECT_FALSE(room->isHarvestedToilet(T0));
    EXPECT_TRUE(room->isHarvestedToilet(T0 + MINUTE));

    room->removeLitter(room->arryLitters->front());
    // The first "existing" litter: another player's counts whatever its time.
    EXPECT_EQ(room->getExistLitter(T0 - 10), visitor);

    auto sent = nlohmann::json::parse(room->littersJson());
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0]["litterType"], "D");
    EXPECT_EQ(sent[0]["litterId"], "0001");
    EXPECT_EQ(sent[0]["fbid"], "guest1");
    EXPECT_EQ(sent[0]["createTime"], GameTime::formatStamp14(T0 + MINUTE));
    EXPECT_EQ(sent[0]["createTime"].get<std::string>().size(), 14u);
    EXPECT_TRUE(sent[1]["createTime"].is_null());
    room->arryLitters->clear();
    EXPECT_EQ(room->littersJson(), "[]");
}

// A key containing Coin gets that type, and its id starts at the fifth character wherever Coin
// stands: xCoin7 leaves n7. Otherwise the first character is the type and the rest the id, which
// may be empty.
TEST(RoomLitterKeyTest, KeysSplitIntoTypeAndId) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Coin4", "Coin", "4"}, {"Coin120", "Coin", "120"},
        {"D0041", "D", "0041"}, {"xCoin7", "Coin", "n7"},
        {"F", "F", ""},         {"", "", ""}};
    for (auto [key, type, id] : cases) {
        auto [t, i] = RoomLitter::splitKey(key);
        EXPECT_EQ(t, type) << key;
        EXPECT_EQ(i, id) << key;
    }
}

TEST_F(RoomLitterTest, VisitGiftComesFromTheVeryFullListOrIsOneToFourCoins) {
    random->draws = {1};
    EXPECT_EQ(BaseToilet::getVisitGift("C0103"), "D0032");
    // The second draw is left for the following call: 0 gives 1 + 0 coins for C0777, which has no
    // row, and 3 gives 1 + 3 for C0500.
    random->draws = {0, 3};
    EXPECT_EQ(BaseToilet::getVisitGift("C0777"), "Coin1");
    EXPECT_EQ(BaseToilet::getVisitGift("C0500"), "Coin4"); // empty very-full list
    EXPECT_EQ(random->asked.back(), 4);
}

} // namespace
} // namespace tabby::test
