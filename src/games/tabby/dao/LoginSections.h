#pragma once

#include "games/tabby/dao/RoomAway.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>

namespace pugi {
class xml_node;
}

namespace tabby {

class Cat;
class Room;
class RoomLitter;

// Fills the model from the login answer's player sections, in the order that makes each one
// find what it refers to (player, rooms, cats, videos, storage, litters, album, unlock logs,
// visit gifts), then lets every cat catch up on the time the player was away.
class LoginSections {
public:
    // Reads Member to VisitGift from the answer's root; a missing section reads as empty. The
    // answer replaces what an earlier login read. The clock (sysTime) and the session id are
    // the caller's.
    static void read(const pugi::xml_node& root);
    // Each own cat eats from its room's bowl and lays the litter of the time away. What it did is
    // recorded per room in RoomAway, with the absence from awayFromMs (0: unknown) to nowMs.
    static void catchUp(std::int64_t nowMs, std::int64_t awayFromMs = 0);
    // Drops what the session held (logout): players, storage, album, unlock logs, gifts.
    static void releaseSession();

private:
    // A room as the pass found it: the bowl, the litters and each cat's stored satiety.
    struct Before {
        bool eaten = false;
        std::set<std::shared_ptr<RoomLitter>> litters;
        std::map<int, int> fullship;
    };
    static RoomAway record(const Room& room, const Cat* cat, const Before& before, std::int64_t fromMs,
                           std::int64_t nowMs);
};

} // namespace tabby
