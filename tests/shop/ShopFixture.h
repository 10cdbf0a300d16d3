#pragma once

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace platform {
class ManualClock;
class Clock;
class Stage;
} // namespace platform
namespace util {
class AudioBackend;
class RecordingAudioBackend;
} // namespace util

namespace tabby {
class Player;
}

// ShopFixture: the shop screens over the shipped packages on a stage with a manual clock, with a
// small goods table and exchange table of the test's own, an own player with one room, the
// message box and the coin bar.
class ShopFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames (16 ms each) for `ms`.
    void runFor(int ms);
    // Sets an owned count directly.
    static void own(const std::string& code, int count);
    // Presses the message box's button at `position`.
    static void press(int position);

    std::shared_ptr<platform::ManualClock> clock_;
    std::shared_ptr<platform::Clock> previousClock_;
    std::shared_ptr<util::RecordingAudioBackend> audio_;
    std::shared_ptr<util::AudioBackend> previousAudio_;
    std::shared_ptr<platform::Stage> stage_;
    std::shared_ptr<tabby::Player> me_;
};
