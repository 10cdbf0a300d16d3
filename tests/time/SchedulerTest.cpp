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
    void SetUp() override { previous_ = Clock::setDevice(clock_); }
    void TearDown() override { Clock::setDevice(previous_); }

    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>(10'000);
    std::shared_ptr<Clock> previous_;
    Scheduler scheduler_;
    std::vector<std::string> ran_;
    auto note(std::string what) {
        return [this, what] { ran_.push_back(what); };
    }
};

} // namespace

TEST_F(SchedulerTest, RunsDueCallsByDueTimeThenBySchedulingOrder) {
    scheduler_.callAfter(300, note("c300"));
    scheduler_.callAfter(100, note("a100"));
    scheduler_.callLater(note("now1"));
    scheduler_.callAfter(100, note("b100"));
    scheduler_.callAfter(-50, note("now2")); // a negative delay is "now"
    scheduler_.tick();
    EXPECT_EQ(ran_, (std::vector<std::string>{"now1", "now2"}));
    clock_->advance(99);
    scheduler_.tick();
    EXPECT_EQ(ran_.size(), 2u);
    // A late frame runs everything that fell due since, still in due order.
    clock_->advance(500);
    scheduler_.tick();
    EXPECT_EQ(ran_, (std::vector<std::string>{"now1", "now2", "a100", "b100", "c300"}));
    EXPECT_TRUE(scheduler_.empty());
}

TEST_F(SchedulerTest, CallScheduledDuringATickWaitsForTheNextOne) {
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        scheduler_.callLater(again);
    };
    scheduler_.callLater(again);
    scheduler_.tick();
    EXPECT_EQ(runs, 1);
    scheduler_.tick();
    EXPECT_EQ(runs, 2);
    scheduler_.clear();
    scheduler_.tick();
    EXPECT_EQ(runs, 2);
}

TEST_F(SchedulerTest, CancelWorksOnPendingCallsEvenFromAnEarlierCallOfTheSameTick) {
    Scheduler::Id second = 0;
    scheduler_.callLater([&] {
        ran_.push_back("first");
        scheduler_.cancel(second);
    });
    second = scheduler_.callLater(note("second"));
    const Scheduler::Id later = scheduler_.callAfter(1'000, note("later"));
    scheduler_.cancel(later);
    scheduler_.cancel(later);
    scheduler_.cancel(987'654);
    clock_->advance(2'000);
    scheduler_.tick();
    EXPECT_EQ(ran_, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(scheduler_.empty());
}

TEST_F(SchedulerTest, HasDueWithinLooksAtTheEarliestPendingCall) {
    EXPECT_FALSE(scheduler_.hasDueWithin(1'000'000));
    scheduler_.callAfter(500, note("x"));
    EXPECT_FALSE(scheduler_.hasDueWithin(499));
    EXPECT_TRUE(scheduler_.hasDueWithin(500));
    clock_->advance(600);
    EXPECT_TRUE(scheduler_.hasDueWithin(0));
    scheduler_.clear();
    EXPECT_TRUE(scheduler_.empty());
    EXPECT_FALSE(scheduler_.hasDueWithin(1'000'000));
}
