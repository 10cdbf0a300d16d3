#include "platform/tween/Tween.h"

#include "tween/TweenClockTest.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// An object of the game's own with one numeric property, tweened through a getter and setter.
struct Counter {
    double value = 0;
};

class TweenTest : public TweenClockTest {
protected:
    static Tween tweenValue(const std::shared_ptr<Counter>& c, double seconds, double to) {
        Counter* raw = c.get();
        return Tween::to(c, seconds).prop([raw] { return raw->value; }, [raw](double v) { raw->value = v; }, to);
    }
};

} // namespace

TEST_F(TweenTest, MovesFromTheStartValueAlongTheCurveAndCompletesOnce) {
    auto c = std::make_shared<Counter>();
    c->value = 10;
    int completed = 0;
    tweenValue(c, 1.0, 110).ease(Ease::Sine, EaseDir::Out).onComplete([&] { ++completed; });

    EXPECT_TRUE(TweenManager::main().active());
    at(0);
    EXPECT_DOUBLE_EQ(c->value, 10);
    at(500);
    EXPECT_NEAR(c->value, 10 + 100 * 0.7071068, 1e-5);
    // A frame that lands past the end still leaves exactly the final value.
    at(1'250);
    EXPECT_DOUBLE_EQ(c->value, 110);
    EXPECT_EQ(completed, 1);
    at(2'000);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(TweenManager::main().active());
    EXPECT_EQ(TweenManager::main().count(), 0u);
}

// The start value is read when the delay ends, not when the tween is made: a value changed
// during the delay is where the tween starts from.
TEST_F(TweenTest, DelayHoldsTheValueAndStartValueIsReadWhenTheDelayEnds) {
    auto c = std::make_shared<Counter>();
    tweenValue(c, 1.0, 100).delay(0.8);
    at(400);
    EXPECT_DOUBLE_EQ(c->value, 0);
    c->value = 50;
    at(800);
    EXPECT_DOUBLE_EQ(c->value, 50);
    at(1'300);
    EXPECT_DOUBLE_EQ(c->value, 75);
    at(1'800);
    EXPECT_DOUBLE_EQ(c->value, 100);
}

TEST_F(TweenTest, RepeatAndYoyoPlayTheRightDirectionInEachCycle) {
    struct Case {
        int repeat;
        bool yoyo;
        std::vector<std::pair<std::int64_t, double>> samples; // ms, expected value
        double finalValue;
        std::int64_t endMs;
    };
    const std::vector<Case> cases = {
        // Plain repeat starts over from the start value each time.
        {2, false, {{250, 25}, {1'250, 25}, {2'750, 75}}, 100, 3'000},
        // Yoyo runs back in every second play; an even number of plays ends where it began.
        {1, true, {{250, 25}, {1'250, 75}, {1'750, 25}}, 0, 2'000},
        {2, true, {{1'250, 75}, {2'250, 25}}, 100, 3'000},
    };
    for (const Case& k : cases) {
        TweenManager::main().clear();
        manualClock->set(START_MS);
        auto c = std::make_shared<Counter>();
        int completed = 0;
        tweenValue(c, 1.0, 100).repeat(k.repeat).yoyo(k.yoyo).onComplete([&] { ++completed; });
        for (auto [ms, expected] : k.samples) {
            at(ms);
            EXPECT_NEAR(c->value, expected, 1e-9) << "repeat " << k.repeat << " yoyo " << k.yoyo << " at " << ms;
        }
        EXPECT_EQ(completed, 0);
        at(k.endMs);
        EXPECT_DOUBLE_EQ(c->value, k.finalValue) << "repeat " << k.repeat << " yoyo " << k.yoyo;
        EXPECT_EQ(completed, 1);
    }
}

// A hint tag bobbing forever must not keep `settle` waiting, yet it is still counted and runs.
TEST_F(TweenTest, EndlessRepeatKeepsRunningButDoesNotCountAsActive) {
    auto c = std::make_shared<Counter>();
    tweenValue(c, 1.5, 10).repeat(-1).yoyo();
    EXPECT_FALSE(TweenManager::main().active());
    EXPECT_EQ(TweenManager::main().count(), 1u);
    // An hour later, a quarter into a backward play (2401 plays done).
    at(1'000LL * 60 * 60 + 1'500 + 375);
    EXPECT_NEAR(c->value, 7.5, 1e-6);
    EXPECT_EQ(TweenManager::main().count(), 1u);
}

TEST_F(TweenTest, KillTweensOfStopsOnlyThatTargetWithoutCallbacks) {
    auto a = std::make_shared<Counter>();
    auto b = std::make_shared<Counter>();
    bool aDone = false;
    bool bDone = false;
    tweenValue(a, 1.0, 100).onComplete([&] { aDone = true; });
    tweenValue(a, 1.0, 100).delay(0.5);
    tweenValue(b, 1.0, 100).onComplete([&] { bDone = true; });
    at(500);
    Tween::killTweensOf(a);
    EXPECT_EQ(TweenManager::main().count(), 1u);
    at(1'000);
    EXPECT_DOUBLE_EQ(a->value, 50);
    EXPECT_FALSE(aDone);
    EXPECT_TRUE(bDone);
    EXPECT_DOUBLE_EQ(b->value, 100);
}

// The usual chain: a completion callback cancels the object's movement and starts the next
// step on the same object; killing a tween from a sibling's callback in the same tick also holds.
TEST_F(TweenTest, CallbacksMayKillAndStartTweensDuringATick) {
    auto a = std::make_shared<Counter>();
    auto b = std::make_shared<Counter>();
    tweenValue(a, 1.0, 100).onComplete([&] {
        Tween::killTweensOf(a.get());
        Tween::killTweensOf(b.get());
        tweenValue(a, 1.0, 0);
    });
    tweenValue(b, 2.0, 100);
    at(1'000);
    EXPECT_DOUBLE_EQ(a->value, 100);
    const double bWhenKilled = b->value;
    EXPECT_EQ(TweenManager::main().count(), 1u);
    // The new tween starts from the tick after its creation's instant.
    at(1'500);
    EXPECT_DOUBLE_EQ(a->value, 50);
    EXPECT_DOUBLE_EQ(b->value, bWhenKilled);
}

// Logout empties the manager from inside some callback: tweens later in that same tick must
// not move or complete any more.
TEST_F(TweenTest, ClearFromACallbackStopsTheTweensTheTickHasNotReachedYet) {
    auto a = std::make_shared<Counter>();
    auto b = std::make_shared<Counter>();
    bool bDone = false;
    tweenValue(a, 1.0, 100).onComplete([] { TweenManager::main().clear(); });
    tweenValue(b, 1.0, 100).onComplete([&] { bDone = true; });
    at(1'000);
    EXPECT_DOUBLE_EQ(a->value, 100);
    EXPECT_DOUBLE_EQ(b->value, 0);
    EXPECT_FALSE(bDone);
    EXPECT_EQ(TweenManager::main().count(), 0u);
}

// A tween never keeps its target alive, and a target gone mid-tween ends it quietly: no setter
// call on freed memory (the setter here would write through a dangling pointer) and no callback.
TEST_F(TweenTest, TargetDestroyedMidTweenEndsItQuietly) {
    auto c = std::make_shared<Counter>();
    std::weak_ptr<Counter> watch = c;
    int sets = 0;
    bool completed = false;
    Counter* raw = c.get();
    Tween t = Tween::to(c, 1.0)
                  .prop([raw] { return raw->value; },
                        [raw, &sets](double v) {
                            raw->value = v;
                            ++sets;
                        },
                        100)
                  .onComplete([&] { completed = true; });
    at(300);
    EXPECT_EQ(sets, 1);
    c.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(t.running());
    EXPECT_EQ(TweenManager::main().count(), 0u);
    at(600);
    at(2'000);
    EXPECT_EQ(sets, 1);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillingOneTweenLeavesTheOthersAndZeroLengthTweenEndsAtOnce) {
    auto c = std::make_shared<Counter>();
    Tween slow = tweenValue(c, 1.0, 100);
    slow.kill();
    bool done = false;
    tweenValue(c, 0.0, 42).onComplete([&] { done = true; });
    at(0);
    EXPECT_DOUBLE_EQ(c->value, 42);
    EXPECT_TRUE(done);
    at(500);
    EXPECT_DOUBLE_EQ(c->value, 42);
}

TEST_F(TweenTest, AManagerOfItsOwnIsIndependentOfTheMainOne) {
    TweenManager own;
    auto c = std::make_shared<Counter>();
    Counter* raw = c.get();
    Tween::to(c, 1.0, own).prop([raw] { return raw->value; }, [raw](double v) { raw->value = v; }, 100);
    at(500);
    EXPECT_DOUBLE_EQ(c->value, 0);
    own.tick();
    EXPECT_DOUBLE_EQ(c->value, 50);
    Tween::killTweensOf(c, own);
    EXPECT_EQ(own.count(), 0u);
}
