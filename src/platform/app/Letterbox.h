#pragma once

namespace platform {

// Letterbox: where the logical screen sits in the window's pixels when the window is scaled uniformly to
// fit, with bars on the sides or above and below, and how pointer positions map back.
struct Letterbox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float scale = 1;

    static Letterbox fit(int outputWidth, int outputHeight, int logicalWidth, int logicalHeight);
    // Output pixels to logical units; points on the bars map outside the logical screen.
    float toLogicalX(float px) const { return (px - static_cast<float>(x)) / scale; }
    float toLogicalY(float py) const { return (py - static_cast<float>(y)) / scale; }
};

} // namespace platform
