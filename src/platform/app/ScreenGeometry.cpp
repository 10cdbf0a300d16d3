#include "platform/app/ScreenGeometry.h"

#include <algorithm>
#include <cstdint>

namespace platform {

ScreenGeometry ScreenGeometry::fromDevice(int deviceWidth, int deviceHeight, int appWidth, int appHeight) {
    ScreenGeometry g;
    if (deviceWidth <= 0 || deviceHeight <= 0 || appWidth <= 0 || appHeight <= 0) {
        return g;
    }
    g.currentWidth = std::max(deviceWidth, deviceHeight);
    g.currentHeight = std::min(deviceWidth, deviceHeight);
    g.screenWidth = appWidth;
    g.screenHeight = appHeight;
    // The ratios are compared and scaled in integers: 640 * (1136 / 640) in floating point comes out a hair
    // under 1136 and would truncate to 1135.
    const std::int64_t cw = g.currentWidth;
    const std::int64_t ch = g.currentHeight;
    const std::int64_t deviceCross = cw * appHeight;
    const std::int64_t designCross = ch * appWidth;
    if (deviceCross > designCross) {
        g.screenWidth = static_cast<int>(static_cast<std::int64_t>(appHeight) * cw / ch);
    } else if (deviceCross < designCross) {
        g.screenHeight = static_cast<int>(static_cast<std::int64_t>(appWidth) * ch / cw);
    }
    return g;
}

} // namespace platform
