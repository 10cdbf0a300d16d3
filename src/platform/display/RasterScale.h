#pragma once

#include <algorithm>
#include <cmath>

namespace platform {

// RasterScale: the scale at which vector art and text are turned into pixels. It is rounded
// up to quarter steps of a power of two so that a scale tween re-rasterises a handful of times
// rather than every frame, and so that art is never drawn blown up from fewer pixels.
struct RasterScale {
    static float bucket(float scale) {
        scale = std::clamp(scale, 1.0f / 64.0f, 16.0f);
        float steps = std::ceil(std::log2(scale) * 4.0f - 1e-4f);
        return std::exp2(steps / 4.0f);
    }
};

} // namespace platform
