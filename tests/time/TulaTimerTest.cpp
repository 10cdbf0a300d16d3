#include "util/time/TulaTimer.h"

#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace platform;
using util::TulaTimer;

namespace {

// The timer runs on the main scheduler; the fixture moves a manual clock in frame-sized steps.
class TulaTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousClock = Clock::setDevice(manualClock);
        Scheduler::main().clear();
    }
    void TearDown() override {
        Scheduler::main().clear();
        Clock::setDevice(previousClock);
    }
    void runFor(std::int64_t ms) {
        for (std::int64_t t = 0; t < ms; t += 10) {
            manualClock->advance(10);
            Scheduler::main().tick();
        }
    }

    std::shared_ptr<ManualClock> manualClock = std::make_shared<ManualClock>(0);
    std::shared_ptr<Clock> previousClock;
};

} // namespace

TEST_F(TulaTimerTest, CountedTimerTicksThenCompletesOnceAndFreezesItsTime) {
    TulaTimer timer(100, 3);
    std::vector<int> ticks;
    std::vector<std::int64_t> at;
    int completed = 0;
    timer.setOnTimer([&](int n) {
        ticks.push_back(n);
        at.push_back(manualClock->nowMs());
    });
    timer.setOnComplete([&] { ++completed; });
    timer.start();
    runFor(250);
    EXPECT_EQ(ticks, (std::vector<int>{1, 2}));
    EXPECT_TRUE(timer.running());
    runFor(500);
    EXPECT_EQ(ticks, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(at, (std::vector<std::int64_t>{100, 200, 300}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(timer.keepTime(), 300);
    EXPECT_EQ(timer.currentCount(), 3);
}

TEST_F(TulaTimerTest, PauseStopsTicksAndKeepTimeLeavesOutThePausedSpan) {
    TulaTimer timer(100);
    int ticks = 0;
    timer.setOnTimer([&](int) { ++ticks; });
    timer.start();
    runFor(150); // one tick at 100
    timer.pause();
    timer.pause(); // a second pause must not move the pause instant
    EXPECT_TRUE(timer.isPause());
    runFor(1'000);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(timer.keepTime(), 150);
    timer.resume();
    EXPECT_FALSE(timer.isPause());
    EXPECT_EQ(timer.keepTime(), 150);
    // The next tick is one full delay after the resume.
    runFor(90);
    EXPECT_EQ(ticks, 1);
    runFor(10);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(timer.keepTime(), 250);
    timer.resume(); // not paused: nothing changes
    timer.stop();
    runFor(500);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(timer.keepTime(), 250);
    EXPECT_FALSE(timer.running());
}

TEST_F(TulaTimerTest, StopWhilePausedKeepsThePausedTimeAndStartBeginsAgain) {
    TulaTimer timer(100);
    timer.start();
    runFor(300);
    timer.pause();
    runFor(200);
    timer.stop();
    EXPECT_EQ(timer.keepTime(), 300);
    EXPECT_FALSE(timer.isPause());
    timer.start();
    EXPECT_EQ(timer.keepTime(), 0);
    EXPECT_EQ(timer.currentCount(), 0);
    runFor(100);
    EXPECT_EQ(timer.currentCount(), 1);
}

// The cat figure drops its timer from inside the timer's own callback; a timer destroyed with a
// tick pending must never fire.
TEST_F(TulaTimerTest, TimerMayBeDestroyedInItsOwnCallbackOrWithATickPending) {
    auto timer = std::make_unique<TulaTimer>(50, 2);
    bool completed = false;
    timer->setOnTimer([&](int) { timer.reset(); });
    timer->setOnComplete([&] { completed = true; });
    timer->start();
    runFor(200);
    EXPECT_EQ(timer, nullptr);
    EXPECT_FALSE(completed);

    int fired = 0;
    auto pending = std::make_unique<TulaTimer>(50);
    pending->setOnTimer([&](int) { ++fired; });
    pending->start();
    pending.reset();
    runFor(200);
    EXPECT_EQ(fired, 0);
}

TEST_F(TulaTimerTest, LateFramesDoNotPushLaterTicksBack) {
    // Frames of 16 ms against a 1000 ms delay: each tick is late by up to a frame, but the
    // sixtieth still falls in the sixtieth second, not a second later.
    TulaTimer timer(1000);
    std::vector<std::int64_t> at;
    timer.setOnTimer([&](int) { at.push_back(timer.keepTime()); });
    timer.start();
    for (int i = 0; i < 60 * 63; ++i) {
        manualClock->advance(16);
        Scheduler::main().tick();
    }
    ASSERT_GE(at.size(), 60u);
    EXPECT_LT(at[59], 60000 + 16);
    EXPECT_GE(at[59], 60000);
}
