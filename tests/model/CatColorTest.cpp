/*
 * Pins down how a cat's colour values decide its first, second, eye and tail colours, and how its
 * phase sets the walking speed. The colours form a ring, and the choice often depends on which two
 * stand beside a given colour. getEyesColor stores its choice in the cat and getTailColor leaves
 * that one out too, so the eyes are picked first.
 */
#include "ModelFixture.h"

namespace tabby::test {
namespace {

struct FirstColorCase {
    const char* name;
    const char* mainColor;
    AttributeColors colors;
    const char* first;
};

// Colours that are not named keep the value a default AttributeColors gives them.
AttributeColors c(std::initializer_list<std::pair<const char*, double>> values) {
    AttributeColors out;
    for (const auto& [n, v] : values) {
        out.at(AttributeColors::indexOf(n)) = v;
    }
    return out;
}

class FirstColorTest : public ::testing::TestWithParam<FirstColorCase> {};

TEST_P(FirstColorTest, PicksByRingAndTieRules) {
    Cat cat;
    cat.mainColor = GetParam().mainColor;
    cat.colors = GetParam().colors;
    EXPECT_EQ(cat.getFirstColor(), GetParam().first);
}

// With a known main colour only it and its two neighbours compete, so orange at 10 wins although
// blue has 199. The main colour keeps a tie; when it is lower and its neighbours tie, a fixed
// preference decides, as with purple at 50 between red and blue at 90, which gives blue.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstColorTest,
    ::testing::Values(
        FirstColorCase{"NoneTieRedPurpleGoesToRed", "none", c({{"red", 60}, {"purple", 60}}), "red"},
        FirstColorCase{"NoneStrongestWins", "none", c({{"red", 10}, {"blue", 60.5}, {"green", 60.4}}), "blue"},
        FirstColorCase{"NoneAllZeroIsRed", "none", AttributeColors{}, "red"},
        FirstColorCase{"RedTiesWithBothNeighboursStaysRed", "red", c({{"red", 80}, {"pink", 80}, {"purple", 80}}),
                       "red"},
        FirstColorCase{"RedBelowTiedNeighboursGoesToPreferredPink", "red",
                       c({{"red", 70}, {"pink", 80}, {"purple", 80}}), "pink"},
        FirstColorCase{"PurpleBelowTiedRedAndBlueGoesToBlue", "purple", c({{"purple", 50}, {"red", 90}, {"blue", 90}}),
                       "blue"},
        FirstColorCase{"OtherNeighbourWinsWhenStrictlyHigher", "yellow",
                       c({{"yellow", 50}, {"orange", 60}, {"green", 61}}), "green"},
        FirstColorCase{"NonNeighbourIsIgnoredWithAMainColour", "orange", c({{"orange", 10}, {"blue", 199}}), "orange"},
        FirstColorCase{"UnknownMainColourComparesAllEight", "teal", c({{"black", 3}}), "black"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CatColorTest, NoColoursGiveNone) {
    Cat cat;
    // Nothing has been assigned to this cat; in the NoneAllZeroIsRed case an assigned set of zeros
    // gives red instead.
    EXPECT_EQ(cat.getFirstColor(), "none");
    EXPECT_EQ(cat.getMaxColorValue(), 0);
    EXPECT_EQ(cat.getColorValue("red"), 0);
}

TEST(CatColorTest, SecondColourIsTheStrongerNeighbourPreferredOnATie) {
    Cat cat;
    // Only the neighbours of the colour asked about count: blue has the highest value, yet red
    // gets pink because blue is not beside it.
    cat.colors = c({{"pink", 5}, {"purple", 5}, {"yellow", 7}, {"blue", 9}});
    EXPECT_EQ(cat.getSecondColor("red"), "pink");      // tie: red prefers pink
    EXPECT_EQ(cat.getSecondColor("orange"), "yellow"); // stronger other neighbour
    EXPECT_EQ(cat.getSecondColor("black"), "blue");
    EXPECT_EQ(cat.getSecondColor("purple"), "blue");
    EXPECT_EQ(cat.getSecondColor("none"), "none");
    EXPECT_EQ(cat.getSecondColor("gold"), "none");
}

class RecordingPalette final : public ColorPalette {
public:
    // getPureColor is const, so the record of its calls has to be mutable.
    mutable std::vector<std::pair<std::string, int>> asked;
    std::uint32_t getPureColor(const std::string& name, int intensity) const override {
        asked.emplace_back(name, intensity);
        return static_cast<std::uint32_t>(AttributeColors::indexOf(name) + 1) << 16 |
               static_cast<std::uint32_t>(intensity);
    }
};

TEST(CatColorTest, EyesLeaveOutTheFirstColourAndTailLeavesOutBoth) {
    Cat cat;
    cat.mainColor = "red";
    // Red at 120 is the first colour and drops out. Pink and blue lead the rest at 40, so the eyes
    // take pink and the tail, without red and pink, takes blue.
    cat.colors = c({{"red", 120}, {"pink", 40}, {"blue", 40}, {"green", 30.7}});
    RecordingPalette palette;
    cat.getEyesColor(&palette);
    EXPECT_EQ(cat.eyesColor, "pink"); // pink and blue tie; the earlier one in the ring keeps it
    cat.getTailColor(&palette);
    EXPECT_EQ(cat.tailColor, "blue");
    ASSERT_EQ(palette.asked.size(), 2u);
    // The eyes ask for a fixed 200 rather than pink's own 40, while the tail passes its colour's
    // own value.
    EXPECT_EQ(palette.asked[0], (std::pair<std::string, int>{"pink", 200}));
    EXPECT_EQ(palette.asked[1], (std::pair<std::string, int>{"blue", 40}));
}

TEST(CatColorTest, ATailOfNoneIsReadAtIntensityZero) {
    Cat cat;
    cat.mainColor = "red";
    AttributeColors all;
    for (int i = 0; i < AttributeColors::COUNT; ++i) {
        all.at(i) = -3;
    }
    // Set after the loop, which would overwrite them. Red becomes the first colour and pink the
    // eyes, leaving the tail only candidates at -3.
    all.red = 160;
    all.pink = 20;
    cat.colors = all;
    RecordingPalette palette;
    cat.getEyesColor(&palette);
    cat.getTailColor(&palette);
    EXPECT_EQ(cat.tailColor, "none");
    ASSERT_EQ(palette.asked.size(), 2u);
    EXPECT_EQ(palette.asked[1], (std::pair<std::string, int>{"none", 0}));
}

TEST(CatColorTest, EyesAreNoneOnlyWhenEveryCandidateIsMinusOneOrLess) {
    Cat cat;
    cat.mainColor = "green";
    AttributeColors all;
    for (int i = 0; i < AttributeColors::COUNT; ++i) {
        all.at(i) = -1;
    }
    all.green = 10;
    cat.colors = all;
    // Without a palette the name is still chosen and stored.
    cat.getEyesColor(nullptr);
    EXPECT_EQ(cat.eyesColor, "none");
    // A candidate has to be above -1, so -0.5 is enough to be picked.
    all.black = -0.5;
    cat.colors = all;
    cat.getEyesColor(nullptr);
    EXPECT_EQ(cat.eyesColor, "black");
}

TEST(CatColorTest, WalkSpeedByPhase) {
    Cat cat;
    // Phases 0 and 50 stand for those without a speed, which give 0.
    const std::pair<int, double> cases[] = {{0, 0}, {11, 1}, {12, 1.3}, {101, 2}, {102, 2}, {50, 0}};
    for (auto [phase, speed] : cases) {
        cat.phase = phase;
        EXPECT_DOUBLE_EQ(cat.WalkSpeed(), speed) << phase;
    }
}

} // namespace
} // namespace tabby::test
