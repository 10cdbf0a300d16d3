#pragma once

#include "RecordingServer.h"
#include "RoomStageFixture.h"
#include "games/tabby/dao/GameRandom.h"

#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace tabby {
class BaseItemGoods;
class Cat;
} // namespace tabby

namespace care_test {

// The own player's first room with a kitten, the room screen over the shipped packages on a
// stage with a manual clock, a handful of goods, and a recording server taking the reports.
// Random draws come from `draws` in order, then `fallback`.
class CareFixture : public room_test::RoomStageFixture {
protected:
    class Draws final : public tabby::GameRandom {
    public:
        int nextBelow(int n) override;
        std::deque<int> queue;
        int fallback = 0;
    };

    void SetUp() override;
    void TearDown() override;

    void frame();
    void runFor(int ms);
    // Answers every request in flight.
    void settle();
    // Opens the own first room and waits for the cat's package and the fade.
    void openRoom();
    std::shared_ptr<tabby::BaseItemGoods> addGoods(const std::string& type, const std::string& id, int fullship,
                                                   int friendship, int interactWill = 0, int playTime = 0);
    // The requests to `script` so far.
    std::vector<channel_test::RecordingServer::Request> sent(const std::string& script) const;
    static std::string field(const channel_test::RecordingServer::Request& request, const std::string& name);
    std::int64_t now() const;
    // Draws the screen into a PNG file; whether it was written.
    static bool shot(const std::string& file);

    channel_test::RecordingServer server;
    std::shared_ptr<Draws> draws = std::make_shared<Draws>();
    std::shared_ptr<tabby::Cat> cat;
};

} // namespace care_test
