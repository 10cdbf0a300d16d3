/*
 * Checks how a room's food is eaten in hindsight: Room::updateEatFoodTime gets a cat and a time,
 * and decides whether the cat ate, when, and how full it became. The later tests cover the harvest
 * flags, which look up the room's cat through the own player, and the calls that empty a room.
 * Feeding needs the goods catalogue, so the set-up loads it after the base fixture has cleared the
 * static model.
 */
#include "ModelFixture.h"

namespace tabby::test {
namespace {

constexpr std::int64_t MINUTE = 60'000;

class RoomFoodTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Both goods carry the same fullship, so the type alone can explain why 0009 is not eaten.
        Xml g(R"(<g><item type="F" id="0003" fullship="30"/><item type="V" id="0009" fullship="30"/></g>)");
        BaseItemGoods::loadData(g.root());
        // Food and last meal share the instant T0, so every time in the cases counts from one
        // origin.
        room.food = "0003";
        room.foodPutTime = T0;
        cat.eatLatestTime = T0;
    }
    Room room;
    Cat cat;
};

// The satiety stored at T0, the milliseconds that have passed, and the expected outcome. A shift
// of 0 means that the time of the last meal was not touched.
struct CatchUpCase {
    const char* name;
    int stored;
    std::int64_t elapsed;
    bool eaten;
    int fullship;
    std::int64_t eatTimeShift; // from T0
};

class BowlCatchUpTest : public RoomFoodTest, public ::testing::WithParamInterface<CatchUpCase> {};

TEST_P(BowlCatchUpTest, EatsOnlyOnceSatietyHasComeDown) {
    const CatchUpCase& c = GetParam();
    cat.fullship = c.stored;
    room.updateEatFoodTime(&cat, T0 + c.elapsed);
    EXPECT_EQ(room.isFoodEaten, c.eaten);
    EXPECT_EQ(cat.fullship, c.fullship);
    EXPECT_EQ(*cat.eatLatestTime, T0 + c.eatTimeShift);
}

// The food adds 30. A hungry cat goes from 55 to 85 and is dated one second after the food went
// in, even when no time has passed. The full cat eats at the moment it reaches 60, so its shift is
// 30 minutes, yet the result is not 60 + 30: the gain goes onto the stored 90 and stops at 100.
INSTANTIATE_TEST_SUITE_P(Cases, BowlCatchUpTest,
                         ::testing::Values(
                             // Hungry enough already: eaten one second after the food went in.
                             CatchUpCase{"HungryCatEatsOneSecondAfterTheFoodWentIn", 55, 5 * MINUTE, true, 85, 1000},
                             CatchUpCase{"AtTheLimitCountsAsHungry", 60, 0, true, 90, 1000},
                             // Full: it eats once 30 minutes have brought 90 down to 60 (strictly more time needed).
                             CatchUpCase{"FullCatWithinTheSpanLeavesTheBowl", 90, 30 * MINUTE, false, 90, 0},
                             CatchUpCase{"FullCatPastTheSpanEatsAndMovesTheReference", 90, 30 * MINUTE + 1, true, 100,
                                         30 * MINUTE}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RoomFoodTest, HungryCatWithoutAPutTimeEatsNow) {
    room.foodPutTime.reset();
    cat.fullship = 10;
    room.updateEatFoodTime(&cat, T0 + MINUTE);
    // With no put time to count from, the time passed in becomes the time of the meal.
    EXPECT_EQ(*cat.eatLatestTime, T0 + MINUTE);
    EXPECT_EQ(cat.fullship, 40);
}

TEST_F(RoomFoodTest, CatThatNeverAteStartsItsClockNow) {
    cat.eatLatestTime.reset();
    cat.fullship = 90;
    room.updateEatFoodTime(&cat, T0 + 5 * MINUTE);
    EXPECT_FALSE(room.isFoodEaten);
    // Without a last meal there is no telling how far 90 has come down, so counting begins at this
    // call and the food stays.
    EXPECT_EQ(*cat.eatLatestTime, T0 + 5 * MINUTE);
}

TEST_F(RoomFoodTest, NothingHappensWithoutFoodCatOrAFoodGoods) {
    // Hungry enough to eat at once, so each refusal below comes from the condition being tested.
    cat.fullship = 10;
    // The eaten flag is set on a copy, so the original can still show that the other calls left it
    // false.
    Room copy = room;
    copy.isFoodEaten = true;
    copy.updateEatFoodTime(&cat, T0 + MINUTE);
    room.updateEatFoodTime(nullptr, T0 + MINUTE);
    EXPECT_FALSE(room.isFoodEaten);
    room.food = "0009"; // a video id, not a food
    room.updateEatFoodTime(&cat, T0 + MINUTE);
    room.food = "";
    room.updateEatFoodTime(&cat, T0 + MINUTE);
    EXPECT_FALSE(room.isFoodEaten);
    EXPECT_EQ(cat.fullship, 10);
    EXPECT_EQ(*cat.eatLatestTime, T0);
}

TEST_F(RoomFoodTest, HarvestFlagsFollowTheOwnCatOfTheRoom) {
    // The flags find their cat through the own player, so a bare Room would not do here.
    auto player = ownPlayer();
    auto r = player->addRoom();
    EXPECT_FALSE(r->isNeedVideo()); // no cat
    auto kitten = std::make_shared<Cat>();
    kitten->room = r->serial;
    kitten->phase = Cat::CAT_PHASE_BLOCK;
    player->arryCats.push_back(kitten);
    r->isFoodEaten = true;
    EXPECT_FALSE(r->isHarvestedFood()); // a block does not eat
    EXPECT_TRUE(r->isNeedVideo());
    kitten->phase = Cat::CAT_PHASE_CHILD_PURE;
    EXPECT_TRUE(r->isHarvestedFood());
    r->video = "0001";
    EXPECT_FALSE(r->isNeedVideo());
    EXPECT_FALSE(r->isHarvestedTV(now)); // no end time
    r->videoEndTime = now;
    // The end time is inclusive: harvest is due at that very millisecond and not one earlier.
    EXPECT_TRUE(r->isHarvestedTV(now));
    EXPECT_FALSE(r->isHarvestedTV(now - 1));
    kitten->phase = Cat::CAT_PHASE_ADULD_NORMAL;
    // Emptied again so that the adult phase, and not a video already in place, is what makes the
    // answer false.
    r->video.clear();
    EXPECT_FALSE(r->isNeedVideo());
}

TEST_F(RoomFoodTest, ResetAndNewCatClearTheRightFields) {
    room.video = "0001";
    room.videoEndTime = T0;
    room.isFoodEaten = true;
    room.createLitter("Coin4", T0);
    Room fresh = room;
    // A new cat takes the video and food away, but the put time and the eaten flag stay as they
    // were. reset, below, clears those too, together with the litter.
    fresh.initNewCat();
    EXPECT_EQ(fresh.video, "");
    EXPECT_FALSE(fresh.videoEndTime);
    EXPECT_EQ(fresh.food, "");
    EXPECT_TRUE(fresh.foodPutTime);
    EXPECT_TRUE(fresh.isFoodEaten);
    room.reset();
    EXPECT_FALSE(room.foodPutTime);
    EXPECT_FALSE(room.isFoodEaten);
    EXPECT_FALSE(room.arryLitters);
    EXPECT_EQ(room.littersJson(), "null");

    // No draws are listed, so any draw made here yields 0 and the outcome is fixed.
    auto visit = Room::createRandomRoom(3);
    EXPECT_EQ(visit->serial, 3);
    EXPECT_EQ(visit->video, "0001");
    EXPECT_EQ(visit->food, "0001");
    EXPECT_EQ(visit->levelToy, 1);
    EXPECT_FALSE(visit->arryLitters);
}

} // namespace
} // namespace tabby::test
