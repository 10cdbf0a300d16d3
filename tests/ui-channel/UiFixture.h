#pragma once

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class ManualClock;
class Clock;
class Sprite;
} // namespace platform
namespace util {
class AudioBackend;
class RecordingAudioBackend;
} // namespace util

// UiFixture: the screens over the shipped packages, on a main container, with a manual clock
// that moves the tweens, a recording audio backend and the browser replaced.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Moves the clock to ms after the start and ticks the tweens every frame on the way.
    void at(int ms);
    // How many times "Click.mp3" was started.
    int clicks() const;
    // Names of the main container's children, bottom first.
    std::vector<std::string> display() const;

    std::shared_ptr<platform::ManualClock> clock_;
    std::shared_ptr<platform::Clock> previousClock_;
    std::shared_ptr<util::RecordingAudioBackend> audio_;
    std::shared_ptr<util::AudioBackend> previousAudio_;
    std::vector<std::string> opened_;
    std::vector<std::string> events_;
    std::int64_t startMs_ = 1'000'000;
    int nowMs_ = 0;
};
