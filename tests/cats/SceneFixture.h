#pragma once

#include "platform/display/Stage.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/TulaParameter.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// A scene for the figure tests: a manual clock, a stage that gets enter-frame ticks, the
// fixture packages as the application folder, and clean main services around each test.
class SceneFixture : public ::testing::Test {
protected:
    static constexpr std::int64_t FRAME_MS = 16;

    void SetUp() override {
        clock = std::make_shared<platform::ManualClock>(1'000'000);
        previousClock = platform::Clock::setDevice(clock);
        platform::Scheduler::main().clear();
        platform::TweenManager::main().clear();
        util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, PAWBURY_SOURCE_DIR "/tests/cats/fixtures");
        util::SymbolLibrary::main().loadFile(PAWBURY_SOURCE_DIR "/tests/cats/fixtures/FixtureTails.pkg");
        stage = std::make_shared<platform::Stage>();
    }
    void TearDown() override {
        stage->removeChildren();
        platform::Scheduler::main().clear();
        platform::TweenManager::main().clear();
        util::SymbolLibrary::main().clear();
        platform::Clock::setDevice(previousClock);
    }
    // One frame of the game loop: time, due calls, tweens, clips and enter-frame listeners.
    void frame() {
        clock->advance(FRAME_MS);
        platform::Scheduler::main().tick();
        platform::TweenManager::main().tick();
        stage->enterFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            frame();
        }
    }
    void runFor(std::int64_t ms) {
        std::int64_t end = clock->nowMs() + ms;
        while (clock->nowMs() < end) {
            frame();
        }
    }

    std::shared_ptr<platform::ManualClock> clock;
    std::shared_ptr<platform::Clock> previousClock;
    std::shared_ptr<platform::Stage> stage;
};
