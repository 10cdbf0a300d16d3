#include "platform/time/Scheduler.h"

#include "platform/time/Clock.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override { previousClock = Clock::setDevice(manualClock); }
    void TearDown() override { Clock::setDevice(previousClock); }

    std::shared_ptr<ManualClock> manualClock = std::make_shared<ManualClock>(10'000);
    std::shared_ptr<Clock> previousClock;
    Scheduler scheduler;
    std::vector<std::string> ran;
    auto note(std::string what) {
        return [this, what] { ran.push_back(what); };
    }
};

} // namespace

TEST_F(SchedulerTest, RunsDueCallsByDueTimeThenBySchedulingOrder) {
    scheduler.callAfter(300, note("c300"));
    scheduler.callAfter(100, note("a100"));
    scheduler.callLater(note("now1"));
    scheduler.callAfter(100, note("b100"));
    scheduler.callAfter(-50, note("now2")); // a negative delay is "now"
    scheduler.tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"now1", "now2"}));
    manualClock->advance(99);
    scheduler.tick();
    EXPECT_EQ(ran.size(), 2u);
    // A late frame runs everything that fell due since, still in due order.
    manualClock->advance(500);
    scheduler.tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"now1", "now2", "a100", "b100", "c300"}));
    EXPECT_TRUE(scheduler.empty());
}

TEST_F(SchedulerTest, CallScheduledDuringATickWaitsForTheNextOne) {
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        scheduler.callLater(again);
    };
    scheduler.callLater(again);
    scheduler.tick();
    EXPECT_EQ(runs, 1);
    scheduler.tick();
    EXPECT_EQ(runs, 2);
    scheduler.clear();
    scheduler.tick();
    EXPECT_EQ(runs, 2);
}

TEST_F(SchedulerTest, CancelWorksOnPendingCallsEvenFromAnEarlierCallOfTheSameTick) {
    Scheduler::Id second = 0;
    scheduler.callLater([&] {
        ran.push_back("first");
        scheduler.cancel(second);
    });
    second = scheduler.callLater(note("second"));
    const Scheduler::Id later = scheduler.callAfter(1'000, note("later"));
    scheduler.cancel(later);
    scheduler.cancel(later);
    scheduler.cancel(987'654);
    manualClock->advance(2'000);
    scheduler.tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(scheduler.empty());
}

TEST_F(SchedulerTest, HasDueWithinLooksAtTheEarliestPendingCall) {
    EXPECT_FALSE(scheduler.hasDueWithin(1'000'000));
    scheduler.callAfter(500, note("x"));
    EXPECT_FALSE(scheduler.hasDueWithin(499));
    EXPECT_TRUE(scheduler.hasDueWithin(500));
    manualClock->advance(600);
    EXPECT_TRUE(scheduler.hasDueWithin(0));
    scheduler.clear();
    EXPECT_TRUE(scheduler.empty());
    EXPECT_FALSE(scheduler.hasDueWithin(1'000'000));
}

// What a pending call holds may cancel or schedule calls when it is destroyed (a file reader
// owned by a deferred release cancels its own read): dropping the queue must survive that,
// and a call scheduled meanwhile belongs to the emptied queue.
TEST_F(SchedulerTest, ClearingSurvivesCallsWhoseCapturesCancelAndScheduleWhenDestroyed) {
    struct CancelsOnDestruction {
        Scheduler& scheduler;
        Scheduler::Id other;
        std::vector<std::string>& ran;
        ~CancelsOnDestruction() {
            scheduler.cancel(other);
            scheduler.callLater([&ran = ran] { ran.push_back("scheduled while clearing"); });
        }
    };
    auto fill = [&](Scheduler& s) {
        for (int i = 0; i < 8; ++i) {
            const Scheduler::Id other = s.callAfter(10 * i, note("dropped"));
            auto holder = std::make_shared<CancelsOnDestruction>(CancelsOnDestruction{s, other, ran});
            s.callAfter(5 * i, [holder] {});
        }
    };
    fill(scheduler);
    scheduler.clear();
    manualClock->advance(1'000);
    scheduler.tick();
    EXPECT_EQ(ran, std::vector<std::string>(8, "scheduled while clearing"));
    EXPECT_TRUE(scheduler.empty());

    // The same holds when the scheduler itself goes away with such calls pending.
    auto doomed = std::make_unique<Scheduler>();
    fill(*doomed);
    doomed.reset();
}

// A chain of completions, each starting the next, runs within the tick that began it, after the
// calls already due; a plain callLater from inside the chain still waits, and an endless chain
// yields the frame after FOLLOW_UP_ROUNDS links.
TEST_F(SchedulerTest, FollowUpsRunInTheSameTickInOrderAndAnEndlessChainYieldsTheFrame) {
    std::function<void(int)> link = [&](int n) {
        ran.push_back("link" + std::to_string(n));
        if (n < 4) {
            scheduler.callSoon([&, n] { link(n + 1); });
        } else {
            scheduler.callLater(note("later"));
        }
    };
    scheduler.callSoon([&] { link(1); }); // outside a tick: waits for the next one
    EXPECT_TRUE(ran.empty());
    scheduler.callLater(note("due"));
    const Scheduler::Id cancelled = scheduler.callSoon(note("cancelled"));
    scheduler.cancel(cancelled);
    scheduler.tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"link1", "due", "link2", "link3", "link4"}));
    scheduler.tick();
    EXPECT_EQ(ran.back(), "later");

    int runs = 0;
    std::function<void()> endless = [&] {
        ++runs;
        scheduler.callSoon(endless);
    };
    scheduler.callSoon(endless);
    scheduler.tick();
    EXPECT_EQ(runs, 1 + Scheduler::FOLLOW_UP_ROUNDS);
    scheduler.tick();
    EXPECT_EQ(runs, 2 * (1 + Scheduler::FOLLOW_UP_ROUNDS));
    scheduler.clear();
}
