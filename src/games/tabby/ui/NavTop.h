#pragma once

#include <memory>

namespace platform {
class DisplayObject;
}

namespace tabby {

// NavTop: lays a screen's picture into one of the navigation bar's two top places, where the
// bar takes it off again at its next status change, so it never stays over a screen opened
// above. The picture keeps the place on screen it has in its own screen's art: `x`, `y` are its
// position in the main container with the bar at rest in its room state.
class NavTop {
public:
    enum Place { FIRST, SECOND };

    // Without a navigation bar (a screen shown alone) nothing is laid and false is returned.
    static bool lay(const std::shared_ptr<platform::DisplayObject>& picture, float x, float y, Place place = FIRST);
};

} // namespace tabby
