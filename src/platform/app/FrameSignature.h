#pragma once

#include <cstdint>

namespace platform {

class Stage;

// FrameSignature: a digest of everything the stage would draw (objects, transforms, colours, drawing
// versions, texts, frames), so the frame loop can leave the window as it is while nothing changes instead
// of drawing the same picture sixty times a second.
class FrameSignature {
public:
    static std::uint64_t of(const Stage& stage);
};

} // namespace platform
