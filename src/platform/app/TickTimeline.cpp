/*
 * Ends the current tick grid and starts a new one at a given instant.
 */
#include "platform/app/TickTimeline.h"

namespace platform {

void TickTimeline::jumpTo(std::int64_t nowMs) {
    // The extra one is the tick run at nowMs itself.
    totalTicks_ += count_ + 1;
    count_ = 0;
    baseMs_ = nowMs;
}

} // namespace platform
