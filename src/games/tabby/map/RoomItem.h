#pragma once

#include <memory>

namespace platform {
class MovieClip;
}

namespace tabby {

// RoomItem: one furniture slot of the room screen: the drawn clip and the spot it stands on, so
// every opening of a room can put the furniture back where it was drawn.
class RoomItem {
public:
    RoomItem(std::shared_ptr<platform::MovieClip> item, int x, int y) : mcItem(std::move(item)), posX(x), posY(y) {}

    // Stops the clip's tweens and puts it back on its spot.
    void reset() const;
    // Stops the clip's tweens and lifts it `height` pixels above its spot, ready to fall in.
    void lift(float height) const;

    std::shared_ptr<platform::MovieClip> mcItem;
    int posX = 0;
    int posY = 0;
};

} // namespace tabby
