#pragma once

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Clock;
class ManualClock;
class Stage;
} // namespace platform
namespace util {
class AudioBackend;
class RecordingAudioBackend;
} // namespace util
namespace tabby {
class GameRandom;
class Player;
} // namespace tabby

namespace room_test {

// The room screen over shipped packages of the application folder, on a stage with a manual
// clock, a recorded audio backend and a chosen random source: the own player with one room and
// 1000 Gcoin, an empty storage, English, a 1136 x 640 screen. Everything is put back after.
class RoomStageFixture : public ::testing::Test {
protected:
    struct Setup {
        std::int64_t clockStartMs = 0;
        std::shared_ptr<tabby::GameRandom> random;
        std::initializer_list<const char*> packages;
        std::string fbid;
    };
    void setUpStage(const Setup& setup);
    void TearDown() override;

    std::shared_ptr<platform::ManualClock> clock_;
    std::shared_ptr<platform::Stage> stage_;
    std::shared_ptr<util::RecordingAudioBackend> audio;
    std::shared_ptr<tabby::Player> me;

private:
    std::shared_ptr<tabby::GameRandom> previousRandom_;
    std::shared_ptr<util::AudioBackend> previousAudio_;
    std::shared_ptr<platform::Clock> previousClock_;
    std::function<void(std::string_view)> previousSink_;
};

} // namespace room_test
