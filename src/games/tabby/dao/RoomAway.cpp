/*
 * Tells whether a room's catch-up record holds news and how long the absence lasted.
 */
#include "games/tabby/dao/RoomAway.h"

namespace tabby {

std::vector<RoomAway> RoomAway::arryAway;

bool RoomAway::eventful() const {
    return !foodEaten.empty() || littersLaid > 0 || !videoEnded.empty() || !gifts.empty();
}

// An end at or before the start also gives 0, so the result is never negative.
std::int64_t RoomAway::awayMs() {
    return awayFrom > 0 && awayTo > awayFrom ? awayTo - awayFrom : 0;
}

void RoomAway::release() {
    awayFrom = 0;
    awayTo = 0;
    arryAway.clear();
}

} // namespace tabby
