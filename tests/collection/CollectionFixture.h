#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {
class ManualClock;
class Clock;
class Stage;
} // namespace platform

// CollectionFixture: the collection screens over the shipped packages and the shipped tables of
// one language, on a main container, with a manual clock that moves the tweens, an empty storage
// and a player with one room. Requests have no server to go to and are never moved along.
class CollectionFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Moves the clock by ms, ticking the tweens and the stage every frame on the way.
    void advance(int ms);
    // Sets an owned count in the storage (0 takes the entry out).
    static void own(const std::string& type, const std::string& id, int count);
    // A screen's part of the `state` answer.
    template <class T> static nlohmann::json stateOf(const T& screen) {
        nlohmann::json out;
        screen.writeState(out);
        return out;
    }

    std::string lang_ = "en";
    std::filesystem::path storage_;
    std::shared_ptr<platform::Stage> stage_;
    std::shared_ptr<platform::ManualClock> clock_;
    std::shared_ptr<platform::Clock> previousClock_;
};
