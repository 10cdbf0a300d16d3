#pragma once

namespace platform {

// ScreenGeometry: the logical screen a game draws in, worked out from the device's full-screen size. The
// design size is stretched along one axis to the device's aspect ratio, so the platform can scale it
// uniformly to fill the device.
struct ScreenGeometry {
    static constexpr int DESIGN_WIDTH = 960;
    static constexpr int DESIGN_HEIGHT = 640;

    // The device's full-screen size, long side first: the game always runs in landscape.
    int currentWidth = DESIGN_WIDTH;
    int currentHeight = DESIGN_HEIGHT;
    // The logical screen, in the units every position of the game is given in.
    int screenWidth = DESIGN_WIDTH;
    int screenHeight = DESIGN_HEIGHT;

    // Either orientation of the device may be passed. A size that is not positive gives the design size.
    static ScreenGeometry fromDevice(int deviceWidth, int deviceHeight, int appWidth = DESIGN_WIDTH,
                                     int appHeight = DESIGN_HEIGHT);

    bool operator==(const ScreenGeometry&) const = default;
};

} // namespace platform
