#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace platform {
class MovieClip;
class Sprite;
} // namespace platform

namespace tabby {

class Cat;

// RoomGift: the stars in the own leader room, one per gift a visiting friend left, in the order
// of the gift list. Picking one up shows and credits the gift through the reward pop-up and
// brings the cat closer to the player.
class RoomGift {
public:
    static constexpr int MIN_X = 350, MAX_X = 749, MIN_Y = 400, MAX_Y = 599;

    static inline std::vector<std::shared_ptr<platform::MovieClip>> stars;

    // One star per visit gift on `screen`, at a random place and size; `cat` is the room's cat,
    // whose friendship each pick-up raises (null in a room without one).
    static void createVisitGifts(platform::Sprite& screen, const std::shared_ptr<Cat>& cat);
    // Puts the stars above everything else on `screen`: furniture and the cat, drawn in order of
    // height, would otherwise cover a star lying behind them and no press could reach it.
    static void raiseStars(platform::Sprite& screen);
    // Takes the stars away; the gifts stay for the next opening of the leader room.
    static void clearVisitGifts();
    // The pick-up of the star at `index`: star and gift go, the reward shows, the report goes out.
    static void pickUp(std::size_t index);
    static void writeState(nlohmann::json& out);

private:
    static inline std::weak_ptr<Cat> cat_;
};

} // namespace tabby
