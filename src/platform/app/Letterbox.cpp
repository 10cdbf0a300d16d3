/*
 * Scales a logical screen uniformly to fit the output and centres it; what is left over becomes
 * the bars.
 */
#include "platform/app/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

Letterbox Letterbox::fit(int outputWidth, int outputHeight, int logicalWidth, int logicalHeight) {
    Letterbox box;
    if (outputWidth <= 0 || outputHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0) {
        return box;
    }
    const float sx = static_cast<float>(outputWidth) / static_cast<float>(logicalWidth);
    const float sy = static_cast<float>(outputHeight) / static_cast<float>(logicalHeight);
    // The tighter axis decides: 960x640 in 1920x1080 gives ratios 2 and 1.6875, so the box is
    // 1620x1080 at x = 150.
    box.scale = std::min(sx, sy);
    box.width = std::min(outputWidth, static_cast<int>(std::lround(logicalWidth * box.scale)));
    box.height = std::min(outputHeight, static_cast<int>(std::lround(logicalHeight * box.scale)));
    box.x = (outputWidth - box.width) / 2;
    box.y = (outputHeight - box.height) / 2;
    return box;
}

} // namespace platform
