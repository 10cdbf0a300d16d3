#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace tabby {

class BaseToilet;
class Cat;
class Player;
class RoomLitter;

// One room of a player: the video on its TV, the food in its bowl and its litters. The bowl is
// eaten by the clock and litters are planned ahead, both worked out from time stamps.
class Room {
public:
    // Litter planning after: a food's effect was collected (1), friendship crossed 80 (2), the
    // player cleared litters (3), the login, for the time away (4).
    static constexpr int LITTER_AFTER_FOOD = 1;
    static constexpr int LITTER_AFTER_FRIENDSHIP = 2;
    static constexpr int LITTER_AFTER_CLEARING = 3;
    static constexpr int LITTER_AT_LOGIN = 4;

    int serial = 0;
    std::string video;
    std::optional<std::int64_t> videoEndTime;
    std::string food;
    std::optional<std::int64_t> foodPutTime;
    bool isFoodEaten = false;
    int levelTV = 0, levelToilet = 0, levelToy = 0;
    // Due and planned litters in creation order; none until the room first had a list.
    std::optional<std::vector<std::shared_ptr<RoomLitter>>> arryLitters;

    // Appends one room per `room` element of the Rooms section; a room with a bad value keeps
    // what was read before it (logged).
    static void loadData(Player& player, const pugi::xml_node& section);
    // Placeholder room for a visited friend without room data.
    static std::shared_ptr<Room> createRandomRoom(int serial);

    void initNewCat();
    void reset();

    // The bowl catch-up: the cat eats what the bowl held if its satiety came down far enough.
    void updateEatFoodTime(Cat* cat, std::int64_t nowMs);
    void updateEatFoodTime(Cat* cat);
    // Plans litters by mode (the LITTER_ constants); random draws go through GameRandom.
    void updateLitters(Cat* cat, int mode, std::int64_t nowMs);
    void updateLitters(Cat* cat, int mode);
    // A new litter of the own player from a key, lying from the given instant.
    std::shared_ptr<RoomLitter> createLitter(const std::string& litterKey, std::int64_t atMs);

    std::shared_ptr<RoomLitter> getExistLitter(std::int64_t nowMs) const;
    std::shared_ptr<RoomLitter> getExistLitter() const;
    void removeLitter(const std::shared_ptr<RoomLitter>& litter);
    int getLittersNum(std::int64_t nowMs) const;
    int getLittersNum() const;

    bool isHarvestedTV(std::int64_t nowMs) const;
    bool isHarvestedTV() const;
    // The own player's cat of this room is a kitten or older and has eaten the bowl's food.
    bool isHarvestedFood() const;
    bool isHarvestedToilet(std::int64_t nowMs) const;
    bool isHarvestedToilet() const;
    // The own player's cat of this room is not adult and the TV is empty.
    bool isNeedVideo() const;

    // The litter list as the requests send it: a JSON array, "null" when there is no list.
    std::string littersJson() const;

private:
    void planFrom(Cat& cat, const BaseToilet* toilet, std::int64_t startMs);
    static std::string ownFbid();
};

} // namespace tabby
