#pragma once

#include <cstdint>

namespace pugi {
class xml_node;
}

namespace tabby {

// Fills the model from the login answer's player sections, in the order that makes each one
// find what it refers to (player, rooms, cats, videos, storage, litters, album, unlock logs,
// visit gifts), then lets every cat catch up on the time the player was away.
class LoginSections {
public:
    // Reads Member to VisitGift from the answer's root; a missing section reads as empty. The
    // answer replaces what an earlier login read. The clock (sysTime) and the session id are
    // the caller's.
    static void read(const pugi::xml_node& root);
    // Each own cat eats from its room's bowl and lays the litter of the time away.
    static void catchUp(std::int64_t nowMs);
    // Drops what the session held (logout): players, storage, album, unlock logs, gifts.
    static void releaseSession();
};

} // namespace tabby
