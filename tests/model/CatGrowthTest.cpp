/*
 * Checks how a cat grows, one phase for each successful call of checkGrowUp, and how an adult's
 * kind is picked from its colours and video values. The fixture loads a small table of four kinds
 * before a test body runs, and kitten() gives a cat already placed in a phase, so a test can go
 * straight to its step. Later tests cover names, request fields and the effect of goods before and
 * after adulthood.
 */
#include "ModelFixture.h"

namespace tabby::test {
namespace {

// The parameter rows need this free function because they are built without a fixture object.
// Colours not named keep their default, and a name given twice takes the later value.
AttributeColors cc(std::initializer_list<std::pair<const char*, double>> values) {
    AttributeColors out;
    for (const auto& [n, v] : values) {
        out.at(AttributeColors::indexOf(n)) = v;
    }
    return out;
}

class CatGrowthTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Table order decides: the strict red kind before the plain one, a kind asking for a
        // negative amount, and the no-result kind.
        kinds = std::make_unique<Xml>(R"(<BaseCats>
          <item type="C" id="0101" name="Ember" main_color="red" difficulty="4">
            <color orange="60" black="30"/><video id="元素">60</video></item>
          <item type="C" id="0202" name="Blush" main_color="pink" difficulty="2"><color orange="-10"/></item>
          <item type="C" id="0103" name="Red Shorthair" main_color="red" difficulty="1"><color/></item>
          <item type="C" id="9999" name="Mystery" main_color="none" difficulty="1"><color/></item>
        </BaseCats>)");
        BaseCat::loadData(kinds->root());
    }

    // The default phase is the one just before adulthood, so a single checkGrowUp call on the
    // result can pick a kind. The main colour is set by hand instead of coming from a hatching.
    Cat kitten(const char* main, AttributeColors values, int phase = Cat::CAT_PHASE_CHILD_TAIL) {
        Cat cat;
        cat.catid = "C0001";
        cat.phase = phase;
        cat.mainColor = main;
        cat.colors = values;
        return cat;
    }

    std::unique_ptr<Xml> kinds;
};

TEST_F(CatGrowthTest, BlockHatchesAtFiftyNotAtFortyNinePointNine) {
    Cat cat;
    cat.catid = "B0001";
    // Just short of 50: the call must leave phase and main colour as they were, since the same cat
    // is used again below.
    cat.colors = colors({{"orange", 49.9}});
    EXPECT_FALSE(cat.checkGrowUp());
    EXPECT_EQ(cat.phase, Cat::CAT_PHASE_BLOCK);
    EXPECT_EQ(cat.mainColor, "none");

    cat.colors = colors({{"orange", 50.0}, {"red", 50.0}});
    EXPECT_TRUE(cat.checkGrowUp());
    EXPECT_EQ(cat.phase, Cat::CAT_PHASE_CHILD_PURE);
    EXPECT_EQ(cat.mainColor, "red"); // a tie at the top goes by ring order
    EXPECT_EQ(cat.catid, "C0001");
}

TEST_F(CatGrowthTest, KittenGrowsTailAtOneFiftyAndOneStepPerCall) {
    Cat cat = kitten("blue", colors({{"purple", 149.99}}), Cat::CAT_PHASE_CHILD_PURE);
    EXPECT_FALSE(cat.checkGrowUp());
    // Only purple is raised and blue itself stays at 0, so the other colour brings the tail. 250
    // is also past the 200 at which the adult cases below grow.
    cat.colors = colors({{"purple", 250}});
    EXPECT_TRUE(cat.checkGrowUp());
    EXPECT_EQ(cat.phase, Cat::CAT_PHASE_CHILD_TAIL); // not straight to adult
    EXPECT_EQ(cat.catid, "C0001");
    EXPECT_EQ(cat.mainColor, "blue");
}

struct KindCase {
    const char* name;
    const char* main;
    AttributeColors colors;
    int element; // the cat's 元素 value; -1 for none
    const char* catid;
};

class KindMatchTest : public CatGrowthTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindMatchTest, AdultBecomesTheFirstKindWhoseRequirementsHold) {
    const KindCase& k = GetParam();
    Cat cat = kitten(k.main, k.colors);
    // Rows with -1 leave the key out, so they try a cat without the video value, not one holding
    // 0.
    if (k.element >= 0) {
        cat.arrayVideos.set("元素", k.element);
    }
    EXPECT_TRUE(cat.checkGrowUp());
    EXPECT_EQ(cat.phase, Cat::CAT_PHASE_ADULD_NORMAL);
    EXPECT_EQ(cat.catid, k.catid);
}

// Colours are cut to whole numbers before they are compared: 59.99 becomes 59 and misses Ember's
// 60, so the cat falls to 0103, which asks for nothing, while 30.9 becomes 30 and is enough.
// Negative demands are met from below: -10.5 becomes -10 and meets -10, but -9.9 becomes -9 and
// leaves a pink cat with 9999. In the last row pink at 200 beats red at 150, so the pink kind is
// taken although the cat's main colour is red.
INSTANTIATE_TEST_SUITE_P(
    Cases, KindMatchTest,
    ::testing::Values(
        KindCase{"AllRequirementsMet", "red", cc({{"red", 200}, {"orange", 60}, {"black", 30.9}}), 60, "C0101"},
        KindCase{"ColourCutToWholeNumberFallsShort", "red", cc({{"red", 200}, {"orange", 59.99}, {"black", 30}}), 60,
                 "C0103"},
        KindCase{"VideoShortByOne", "red", cc({{"red", 200}, {"orange", 60}, {"black", 30}}), 59, "C0103"},
        KindCase{"VideoMissing", "red", cc({{"red", 200}, {"orange", 60}, {"black", 30}}), -1, "C0103"},
        KindCase{"NegativeRequirementMet", "pink", cc({{"pink", 200}, {"orange", -10}}), -1, "C0202"},
        KindCase{"NegativeRequirementCutTowardZero", "pink", cc({{"pink", 200}, {"orange", -10.5}}), -1, "C0202"},
        KindCase{"NegativeRequirementMissed", "pink", cc({{"pink", 200}, {"orange", -9.9}}), -1, "C9999"},
        KindCase{"FirstColourDecidesNotMainColour", "red", cc({{"red", 150}, {"pink", 200}, {"orange", -20}}), -1,
                 "C0202"}),
    [](const auto& p) { return std::string(p.param.name); });

// The server holds a cat's colours as the client last sent them, rounded; it allows a point of
// slack towards each requirement, and none beyond.
TEST(KindRequirementsTest, SlackMovesEachColourTowardsItsRequirementOnly) {
    BaseCat kind;
    kind.colors = cc({{"orange", 60}, {"blue", -10}});
    kind.arrayVideos.emplace().set("元素", 5);
    VideoMap videos;
    videos.set("元素", 5);
    struct Case {
        double orange, blue, slack;
        bool meets;
    };
    // With slack 1, 59.2 counts as 60.2 and meets 60, while 58.9 gets no further than 59.9. For
    // the negative demand slack works downwards: -9.5 gets to -10.5, -8.9 just to -9.9.
    for (const Case& c : {Case{60, -10, 0, true}, Case{59.2, -10, 0, false}, Case{59.2, -10, 1, true},
                          Case{58.9, -10, 1, false}, Case{60, -9.5, 1, true}, Case{60, -8.9, 1, false}}) {
        EXPECT_EQ(kind.meetsRequirements(cc({{"orange", c.orange}, {"blue", c.blue}}), videos, c.slack), c.meets)
            << c.orange << " " << c.blue << " slack " << c.slack;
    }
    EXPECT_FALSE(kind.meetsRequirements(cc({{"orange", 60}, {"blue", -10}}), VideoMap{}, 1)); // no slack for videos
}

TEST_F(CatGrowthTest, NoMatchBecomesNoResultKindAndTakesItsName) {
    // Orange is 0, which misses Blush's -10. Falling to 9999 replaces even a name the player
    // chose, unlike the match tested next.
    Cat cat = kitten("pink", colors({{"pink", 210}}));
    cat.catName = "Mochi";
    EXPECT_TRUE(cat.checkGrowUp());
    EXPECT_EQ(cat.catid, "C9999");
    EXPECT_EQ(cat.catName, "Mystery");
}

TEST_F(CatGrowthTest, MatchKeepsThePlayersNameAndNamesAnUnnamedCat) {
    Cat named = kitten("red", colors({{"red", 205}}));
    named.catName = "Mochi";
    named.checkGrowUp();
    EXPECT_EQ(named.catid, "C0103");
    EXPECT_EQ(named.catName, "Mochi");

    Cat unnamed = kitten("red", colors({{"red", 205}}));
    unnamed.checkGrowUp();
    EXPECT_EQ(unnamed.catName, "Red Shorthair");
}

TEST_F(CatGrowthTest, RequestFieldsOfACat) {
    Cat cat;
    EXPECT_EQ(cat.videosField(), "[]");
    cat.arrayVideos.set("動物", 12);
    cat.arrayVideos.set("人文", 3);
    EXPECT_EQ(cat.videosField(), R"([{"key":"動物", "value":12},{"key":"人文", "value":3}])");
    cat.catid = "C0101";
    EXPECT_EQ(cat.sellCoin(), 0); // the fixture's kinds carry no price
    cat.catid = "C0404";
    // No kind has this id, and the answer is then 1, not the 0 of a known kind without a price.
    EXPECT_EQ(cat.sellCoin(), 1);
}

TEST_F(CatGrowthTest, AdultsNeverChangePhaseAgain) {
    Cat cat = kitten("red", colors({{"red", 500}}), Cat::CAT_PHASE_ADULD_CHANGE);
    cat.catid = "C0103";
    EXPECT_FALSE(cat.checkGrowUp());
    EXPECT_EQ(cat.catid, "C0103");
}

TEST_F(CatGrowthTest, ItemsAddColoursAndVideosWithTheCapOnlyBeforeAdulthood) {
    auto tv = goods("V", "0001", colors({{"red", 4}, {"pink", -2}}));
    tv->arrayVideos.emplace();
    tv->arrayVideos->set("動物", 10);
    tv->arrayVideos->set("人文", 250);
    tv->arrayVideos->set("信仰", -30);

    Cat cat;
    cat.phase = Cat::CAT_PHASE_CHILD_PURE;
    // 195 + 10 is 205 and is cut to 199; 20 - 30 is -10 and is raised to 0.
    cat.arrayVideos.set("動物", 195);
    cat.arrayVideos.set("信仰", 20);
    cat.caculateItem(*tv, now);
    ASSERT_TRUE(cat.colors); // made as zeros first
    EXPECT_EQ(*cat.colors, colors({{"red", 4}, {"pink", -2}}));
    EXPECT_EQ(cat.arrayVideos.get("動物"), 199); // capped when added to
    EXPECT_EQ(cat.arrayVideos.get("人文"), 250); // a new key is taken as it is
    EXPECT_EQ(cat.arrayVideos.get("信仰"), 0);   // raised to 0

    Cat adult = cat;
    adult.phase = Cat::CAT_PHASE_ADULD_NORMAL;
    adult.friendship = 50;
    // The last three arguments are satiety, friendship and will. The toy also carries red 30 and
    // the first item's videos, so a change to the adult's colours or videos would show.
    auto toy = goods("T", "0001", colors({{"red", 30}}), 0, 5, -20);
    toy->arrayVideos = tv->arrayVideos;
    adult.caculateItem(*toy, now);
    EXPECT_EQ(*adult.colors, *cat.colors);
    EXPECT_EQ(adult.arrayVideos, cat.arrayVideos);
    EXPECT_EQ(adult.friendship, 55); // moods still move
}

} // namespace
} // namespace tabby::test
