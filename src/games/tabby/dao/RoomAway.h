#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tabby {

// RoomAway: what the login's catch-up did in one own room for the time the player was away, so
// the page that tells the player reads facts instead of working them out again.
class RoomAway {
public:
    int room = 0;
    // The room's cat (serial 0: the room has none).
    int catSerial = 0;
    std::string catid;
    std::string catName;
    int phase = 0;
    // The food the cat ate from its bowl during the catch-up ("" when it ate nothing), with the
    // stored satiety before and after the meal.
    std::string foodEaten;
    int fullshipBefore = 0;
    int fullshipAfter = 0;
    // Litters whose time came while the player was away, and those lying in the box now.
    int littersLaid = 0;
    int littersDue = 0;
    bool toiletFull = false;
    // The moods at the login's instant.
    int nowFullship = 0;
    int nowInteractWill = 0;
    int friendship = 0;
    // The video on the TV that ended while the player was away ("" for none): its result waits.
    std::string videoEnded;
    // The gifts visitors left (litter keys); they wait in the leader room.
    std::vector<std::string> gifts;

    // Whether anything happened in the room worth telling.
    bool eventful() const;

    // The absence the records cover: from the instant the player was last seen on this device
    // (0 when unknown) to the login.
    static inline std::int64_t awayFrom = 0;
    static inline std::int64_t awayTo = 0;
    // One record per own room, in the player's room order.
    static std::vector<RoomAway> arryAway;

    // The absence in ms; 0 when the start is unknown.
    static std::int64_t awayMs();
    static void release();
};

} // namespace tabby
