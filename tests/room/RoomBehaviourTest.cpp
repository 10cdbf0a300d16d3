/*
 * Checks the rules by which a cat picks its next action: which options a situation allows, how one
 * of them is chosen, and how it reacts to being refused. The tests start from the calm situation,
 * change a few fields and compare the complete option list, order included. Chance comes in
 * through a GameRandom argument, so a scripted source makes the digging digit and the choices
 * predictable. No display, clock or player is needed; apart from the three thresholds set in
 * SetUp, the inputs are passed in directly.
 */
#include "games/tabby/dao/RoomBehaviour.h"

#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/GameRandom.h"

#include <algorithm>
#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using tabby::GameRandom;
using tabby::RoomBehaviour;
using Options = std::vector<std::string>;

// Draws from a list; past its end every draw is 0.
class Draws final : public GameRandom {
public:
    explicit Draws(std::deque<int> d = {}) : draws(std::move(d)) {}
    // A call with n of 0 or less answers 0 without using up a draw. Otherwise the front value is
    // taken and reduced to the range: 9 stays 9 below 10, but becomes 0 below 3. The scripted
    // values must not be negative, as the remainder would be negative too.
    int nextBelow(int n) override {
        if (draws.empty() || n <= 0) {
            return 0;
        }
        const int v = draws.front();
        draws.pop_front();
        return v % n;
    }
    // Public so that a test can count the draws left over and prove that none was taken.
    std::deque<int> draws;
};

class RoomBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Pinned here because the cases sit right on these limits: satiety 59 eats and 60 doesn't,
        // 49 begs, and the box asks at 6 litters but not at 5.
        tabby::BaseParameters::FullshipEatting = 60;
        tabby::BaseParameters::FullshipAsk4Food = 50;
        tabby::BaseParameters::ToiletMax = 6;
    }
    // A contented cat with nothing to ask for: fed, will to play below friendship, bowl holding
    // an eaten food, a clean box.
    static RoomBehaviour::Situation calm(int phase, bool own = true) {
        // Fields not set here, such as dueLitters, firstAdultMark and roomShown, keep the defaults
        // of Situation; a case that needs another value sets it itself.
        RoomBehaviour::Situation s;
        s.phase = phase;
        s.ownRoom = own;
        s.nowFullship = 90;
        s.friendship = 50;
        s.nowInteractWill = 10;
        s.bowlHasFood = true;
        s.bowlEaten = true;
        s.coinsInRoom = 0;
        return s;
    }
};

TEST_F(RoomBehaviourTest, EachPhaseOffersItsOwnActions) {
    struct Case {
        int phase;
        Options options;
    };
    // Phase 0 jumps where the others sit, and 101 and 102 lose WatchTV. Phase 7 is none of the
    // known ones and falls back to standing.
    const std::vector<Case> cases = {
        {0, {"Normal", "Walk", "Sleep", "Jump", "WatchTV"}}, {11, {"Normal", "Walk", "Sleep", "Sit", "WatchTV"}},
        {12, {"Normal", "Walk", "Sleep", "Sit", "WatchTV"}}, {101, {"Normal", "Walk", "Sleep", "Sit"}},
        {102, {"Normal", "Walk", "Sleep", "Sit"}},           {7, {"Normal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        Draws noDigging; // the digging digit is 0
        EXPECT_EQ(RoomBehaviour::options(calm(c.phase), noDigging), c.options);
    }
}

TEST_F(RoomBehaviourTest, MoodsAndTheRoomAddTheirRequests) {
    struct Case {
        const char* name;
        int phase;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*change)(RoomBehaviour::Situation&);
        int digit;
        Options options;
    };
    // Each case changes only what its name speaks of, and neighbouring cases often differ by a
    // single step, so that a limit moved by one makes exactly one of them fail. The first sets the
    // will equal to the friendship of 50, which shows that equality is enough to ask for play.
    const std::vector<Case> cases = {
        {"an adult whose will caught up asks to play",
         101,
         [](RoomBehaviour::Situation& s) { s.nowInteractWill = s.friendship; },
         0,
         {"Normal", "Walk", "Sleep", "Sit", "ask4PlayToy"}},
        {"an adult at satiety 39 does not",
         101,
         [](RoomBehaviour::Situation& s) {
             // The will is the same as in the case before, so only the satiety of 39 can be what
             // holds the request back.
             s.nowInteractWill = s.friendship;
             s.nowFullship = 39;
         },
         0,
         {"Normal", "Walk", "Sleep", "Sit"}},
        {"a kitten without the first-adult mark never asks",
         11,
         [](RoomBehaviour::Situation& s) { s.nowInteractWill = 100; },
         0,
         {"Normal", "Walk", "Sleep", "Sit", "WatchTV"}},
        {"a kitten with the mark asks above satiety 40",
         12,
         [](RoomBehaviour::Situation& s) {
             s.nowInteractWill = 100;
             s.firstAdultMark = true;
             // One above the limit of 40, which itself no longer asks, as the next case shows; for
             // a kitten the comparison is strict.
             s.nowFullship = 41;
         },
         0,
         {"Normal", "Walk", "Sleep", "Sit", "WatchTV", "ask4PlayToy"}},
        {"a kitten with the mark at satiety 40 does not",
         12,
         [](RoomBehaviour::Situation& s) {
             s.nowInteractWill = 100;
             s.firstAdultMark = true;
             s.nowFullship = 40;
         },
         0,
         {"Normal", "Walk", "Sleep", "Sit", "WatchTV"}},
        {"an uneaten food and hunger leave only eating, then digging and the box",
         11,
         [](RoomBehaviour::Situation& s) {
             // Food not yet eaten and satiety 59, below 60, replace the ordinary actions with Eat.
             // Digging (digit 9) and the box (6 litters) are added independently of that, so they
             // still follow.
             s.bowlEaten = false;
             s.nowFullship = 59;
             s.dueLitters = 6;
         },
         9,
         {"Eat", "FindCoin", "Ask4Litter"}},
        {"a fed cat leaves its food",
         11,
         [](RoomBehaviour::Situation& s) {
             s.bowlEaten = false;
             s.nowFullship = 60;
         },
         0,
         {"Normal", "Walk", "Sleep", "Sit", "WatchTV"}},
        {"an empty bowl and hunger make it beg",
         101,
         [](RoomBehaviour::Situation& s) {
             // Begging, unlike eating, is added to the ordinary actions and doesn't replace them.
             s.bowlHasFood = false;
             s.nowFullship = 49;
         },
         0,
         {"Normal", "Walk", "Sleep", "Sit", "Ask4Food"}},
        {"a digit of 5 does not dig", 101, [](RoomBehaviour::Situation&) {}, 5, {"Normal", "Walk", "Sleep", "Sit"}},
        {"a digit of 6 digs", 101, [](RoomBehaviour::Situation&) {}, 6, {"Normal", "Walk", "Sleep", "Sit", "FindCoin"}},
        {"five coins stop the digging",
         101,
         [](RoomBehaviour::Situation& s) { s.coinsInRoom = 5; },
         9,
         {"Normal", "Walk", "Sleep", "Sit"}},
        {"five litters do not fill the box",
         101,
         [](RoomBehaviour::Situation& s) { s.dueLitters = 5; },
         0,
         {"Normal", "Walk", "Sleep", "Sit"}},
        {"a block has no bowl or box to ask for",
         0,
         [](RoomBehaviour::Situation& s) {
             // Satiety 0, an empty bowl and 9 litters would each matter in a room with a cat of
             // phase 101, yet phase 0 must give its plain list.
             s.bowlHasFood = false;
             s.nowFullship = 0;
             s.dueLitters = 9;
         },
         0,
         {"Normal", "Walk", "Sleep", "Jump", "WatchTV"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = calm(c.phase);
        c.change(s);
        // One scripted digit per case, in a new source, so that no draw carries over to the next.
        Draws digit({c.digit});
        EXPECT_EQ(RoomBehaviour::options(s, digit), c.options);
    }
}

TEST_F(RoomBehaviourTest, AFriendsCatNeverEatsBegsPlaysDigsOrAsksForCleaning) {
    const Options ownOnly = {"Eat", "Ask4Food", "ask4PlayToy", "FindCoin", "Ask4Litter"};
    for (int phase : {0, 11, 12, 101, 102}) {
        // The first round is a full cat, ready to play; the second is a starving one in front of
        // uneaten food. The will of 100, the 20 litters and the digit 9 would bring out further
        // requests in an own room.
        for (int hungry = 0; hungry < 2; ++hungry) {
            SCOPED_TRACE(phase);
            RoomBehaviour::Situation s = calm(phase, false);
            s.nowInteractWill = 100;
            s.firstAdultMark = true;
            s.nowFullship = hungry ? 0 : 100;
            s.bowlHasFood = hungry == 1;
            s.bowlEaten = false;
            s.dueLitters = 20;
            Draws digs({9});
            for (const auto& option : RoomBehaviour::options(s, digs)) {
                EXPECT_EQ(std::count(ownOnly.begin(), ownOnly.end(), option), 0) << option;
            }
        }
    }
}

TEST_F(RoomBehaviourTest, ACoveredRoomLeavesOnlyStandingAndDrawsNothing) {
    auto s = calm(101);
    s.roomShown = false;
    s.bowlHasFood = false;
    s.nowFullship = 0;
    // The digit 9 would dig if it were drawn. Finding it still queued afterwards shows that a
    // covered room answers before touching the random source.
    Draws digs({9});
    EXPECT_EQ(RoomBehaviour::options(s, digs), Options{"Normal"});
    EXPECT_EQ(digs.draws.size(), 1u);
}

TEST_F(RoomBehaviourTest, TheSameOptionIsNeverTakenTwiceInARow) {
    const Options list = {"Normal", "Walk", "Sleep"};
    // A draw of the last option takes the next one, the last wrapping to the first.
    Draws draws({0, 0, 2, 2, 1});
    std::string last;
    std::vector<std::string> taken;
    for (int i = 0; i < 5; ++i) {
        last = RoomBehaviour::choose(list, last, draws);
        taken.push_back(last);
    }
    EXPECT_EQ(taken, (Options{"Normal", "Walk", "Sleep", "Normal", "Walk"}));

    // A fixed seed keeps the 500 rounds repeatable, so a failure can be run again and the printed
    // round found.
    tabby::StdGameRandom seeded(7);
    last.clear();
    for (int i = 0; i < 500; ++i) {
        const std::string next = RoomBehaviour::choose(list, last, seeded);
        ASSERT_NE(next, last) << i;
        last = next;
    }
    // With one option there is no other to take.
    EXPECT_EQ(RoomBehaviour::choose({"Normal"}, "Normal", seeded), "Normal");
    // An empty list must give an empty string, not an access to an option that isn't there.
    EXPECT_EQ(RoomBehaviour::choose({}, "Normal", seeded), "");
}

TEST_F(RoomBehaviourTest, RefusalsInARowShowGrowingDispleasureAndCostFriendshipOnceItShows) {
    struct Case {
        int friendship;
        int inARow;
        const char* emotion;
        bool costs;
    };
    // From friendship 80 the refusals climb one step at a time and stay at Reject3, even for the
    // seventh. Below 80 they start a step higher: at 79 the first is already Reject2. Among these
    // cases only Reject1 is free.
    const std::vector<Case> cases = {
        {80, 1, "Reject1", false}, {80, 2, "Reject2", true}, {80, 3, "Reject3", true}, {95, 7, "Reject3", true},
        {79, 1, "Reject2", true},  {79, 2, "Reject3", true}, {0, 5, "Reject3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.friendship) + " " + std::to_string(c.inARow));
        const std::string emotion = RoomBehaviour::refusalEmotion(c.friendship, c.inARow);
        EXPECT_EQ(emotion, c.emotion);
        EXPECT_EQ(RoomBehaviour::refusalCostsFriendship(emotion), c.costs);
    }
}

} // namespace
