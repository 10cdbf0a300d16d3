#pragma once

#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>

// A fixture for tween tests: a manual device clock and an empty main manager, both put back
// afterwards.
class TweenClockTest : public ::testing::Test {
protected:
    static constexpr std::int64_t START_MS = 1'000'000;

    void SetUp() override {
        manualClock = std::make_shared<platform::ManualClock>(START_MS);
        previousClock = platform::Clock::setDevice(manualClock);
        platform::TweenManager::main().clear();
    }
    void TearDown() override {
        platform::TweenManager::main().clear();
        platform::Clock::setDevice(previousClock);
    }
    // Moves the clock to the given time after the start and ticks the manager once, as a frame would.
    void at(std::int64_t msFromStart) {
        manualClock->set(START_MS + msFromStart);
        platform::TweenManager::main().tick();
    }

    std::shared_ptr<platform::ManualClock> manualClock;
    std::shared_ptr<platform::Clock> previousClock;
};
