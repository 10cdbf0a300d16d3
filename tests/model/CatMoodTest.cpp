/*
 * Checks a cat's moods: satiety, which falls with time, and will, which rises with time up to the
 * friendship. Both are stored as a value plus the instant it was last set, and the current figure
 * is worked out from the two when asked, so a change must first bring the value up to date and
 * then restamp it. The tests move time by passing later instants. Further tests cover how goods
 * act on the moods and how a cat is set up from a block.
 */
#include "ModelFixture.h"

namespace tabby::test {
namespace {

class CatMoodTest : public ModelTest {
protected:
    static constexpr std::int64_t MINUTE = 60'000;
};

TEST_F(CatMoodTest, SatietyFallsOnePointPerStepAndNeverBelowZero) {
    Cat cat;
    cat.fullship = 90;
    EXPECT_EQ(cat.NowFullship(now), 0); // never ate: 0 whatever is stored
    cat.eatLatestTime = now;
    // Only whole minutes count, so one millisecond short of a minute still gives 90.
    const std::pair<std::int64_t, int> cases[] = {{0, 90},           {MINUTE - 1, 90}, {MINUTE, 89},
                                                  {30 * MINUTE, 60}, {90 * MINUTE, 0}, {500 * MINUTE, 0}};
    for (auto [after, expected] : cases) {
        EXPECT_EQ(cat.getFullshipAt(now + after), expected) << after;
    }
    // A reference instant in the future is cut toward zero, not rounded down.
    EXPECT_EQ(cat.getFullshipAt(now - MINUTE / 2), 90);
    EXPECT_EQ(cat.getFullshipAt(now - MINUTE * 3), 93); // no upper cap
}

TEST_F(CatMoodTest, WillRisesToFriendshipAndNoFurther) {
    Cat cat;
    cat.friendship = 40;
    cat.interactWill = 10;
    EXPECT_EQ(cat.NowInteractWill(now + 1000 * MINUTE), 10); // unset reference: stored value as it is
    cat.playLatestTime = now;
    EXPECT_EQ(cat.NowInteractWill(now + 20 * MINUTE), 30);
    EXPECT_EQ(cat.NowInteractWill(now + 14LL * 24 * 60 * MINUTE), 40); // two weeks away: capped
    cat.interactWill = -50;
    EXPECT_EQ(cat.NowInteractWill(now + MINUTE), 0);
    cat.interactWill = 90; // stored above a friendship that fell since
    EXPECT_EQ(cat.NowInteractWill(now), 40);
}

TEST_F(CatMoodTest, FriendshipStaysBetweenTheLimits) {
    Cat cat;
    cat.friendship = 95;
    cat.addFriendship(10);
    // 95 + 10 would be 105. The limits are read from BaseParameters, so the test follows a change
    // to them as long as 105 and 15 stay outside.
    EXPECT_EQ(cat.friendship, BaseParameters::FriendshipMax);
    cat.friendship = 25;
    cat.addFriendship(-10);
    EXPECT_EQ(cat.friendship, BaseParameters::FriendshipMin);
}

TEST_F(CatMoodTest, AddingWillStartsFromTheCurrentWillAndRestampsIt) {
    Cat cat;
    cat.friendship = 50;
    cat.interactWill = 10;
    cat.playLatestTime = now;
    cat.addInteractWill(-5, now + 20 * MINUTE); // 30 by now, then -5
    EXPECT_EQ(cat.interactWill, 25);
    // Without the new stamp, the 20 minutes already counted would be added again at the next
    // reading.
    EXPECT_EQ(*cat.playLatestTime, now + 20 * MINUTE);
    cat.addInteractWill(100, now + 20 * MINUTE);
    EXPECT_EQ(cat.interactWill, 50);
    cat.addInteractWill(-100, now + 20 * MINUTE);
    EXPECT_EQ(cat.interactWill, 0);
}

TEST_F(CatMoodTest, HarvestAddsFriendshipThenWillFromBothValues) {
    Cat cat;
    cat.phase = Cat::CAT_PHASE_CHILD_PURE;
    cat.friendship = 60;
    cat.interactWill = 60;
    cat.playLatestTime = now;
    // Friendship has to rise first because it caps the will: under the old cap 60 + 3 would be cut
    // to 60 and end at 35 instead of 38.
    cat.caculateItem(*goods("T", "0001", {}, 0, 3, -25), now); // +3 friendship, +3 will, -25 will
    EXPECT_EQ(cat.friendship, 63);
    EXPECT_EQ(cat.interactWill, 38);

    cat.caculateItem(*goods("F", "0099", {}, 0, -4, 0), now); // a loss of friendship leaves the will
    EXPECT_EQ(cat.friendship, 59);
    EXPECT_EQ(cat.interactWill, 38);
    EXPECT_EQ(cat.NowInteractWill(now), 38);
}

TEST_F(CatMoodTest, EatingAddsToTheCurrentSatietyUpToAHundred) {
    Cat cat;
    auto food = goods("F", "0003", {}, 40);
    cat.eatFood(food.get(), now); // never ate: starts from 0
    EXPECT_EQ(cat.fullship, 40);
    // The 40 has fallen to 30 by now, and 30 + 40 is 70. The next meal would make 110 and is cut
    // to 100.
    cat.eatFood(food.get(), now + 10 * MINUTE);
    EXPECT_EQ(cat.fullship, 70);
    cat.eatFood(food.get(), now + 10 * MINUTE);
    EXPECT_EQ(cat.fullship, 100);
    EXPECT_EQ(*cat.eatLatestTime, now + 10 * MINUTE);
    cat.eatFood(nullptr, now + 99 * MINUTE);
    EXPECT_EQ(*cat.eatLatestTime, now + 10 * MINUTE);
}

TEST_F(CatMoodTest, NewCatFromABlockJoinsThePlayerWithTheNextSerial) {
    auto player = ownPlayer();
    auto old = std::make_shared<Cat>();
    old->serial = 5;
    player->arryCats.push_back(old);

    auto block = goods("B", "0003", colors({{"orange", 35}}), 80, 40);
    block->arrayVideos.emplace();
    block->arrayVideos->set("動物", 3);
    auto cat = std::make_shared<Cat>();
    // Filled in beforehand, so the empty name below shows that the set-up clears it.
    cat->catName = "left over";
    cat->initMyCat(2, *block, *player, now);

    EXPECT_EQ(player->arryCats.back(), cat);
    EXPECT_EQ(cat->serial, 6);
    EXPECT_EQ(cat->catid, "B0003");
    EXPECT_EQ(cat->room, 2);
    EXPECT_EQ(cat->catName, "");
    EXPECT_EQ(cat->mainColor, "none");
    EXPECT_EQ(cat->phase, Cat::CAT_PHASE_BLOCK);
    EXPECT_EQ(cat->friendship, 40);
    EXPECT_EQ(cat->interactWill, 40);
    EXPECT_EQ(cat->fullship, 80);
    EXPECT_EQ(*cat->playLatestTime, now);
    // No meal time is set, so the stored 80 reads as 0 until the cat first eats.
    EXPECT_FALSE(cat->eatLatestTime);
    EXPECT_EQ(*cat->colors, block->colors);
    EXPECT_EQ(cat->arrayVideos.get("動物"), 3);
}

TEST_F(CatMoodTest, TemporaryBlockTakesOnlyColours) {
    Cat cat;
    cat.serial = 9;
    cat.phase = Cat::CAT_PHASE_ADULD_NORMAL;
    auto block = goods("B", "0007", colors({{"blue", 35}}));
    cat.initTempBlock(block.get());
    // The id is fixed and does not follow the block, whose own id is 0007.
    EXPECT_EQ(cat.catid, "B0001");
    EXPECT_EQ(cat.mainColor, "none");
    EXPECT_EQ(*cat.colors, block->colors);
    EXPECT_EQ(cat.serial, 9);
    EXPECT_EQ(cat.phase, Cat::CAT_PHASE_ADULD_NORMAL);
    cat.initTempBlock(nullptr);
    EXPECT_EQ(*cat.colors, AttributeColors{});
}

} // namespace
} // namespace tabby::test
