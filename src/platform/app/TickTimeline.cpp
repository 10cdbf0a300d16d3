#include "platform/app/TickTimeline.h"

namespace platform {

void TickTimeline::rebase(std::int64_t nowMs) {
    totalTicks_ += count_;
    count_ = 0;
    baseMs_ = nowMs;
}

} // namespace platform
