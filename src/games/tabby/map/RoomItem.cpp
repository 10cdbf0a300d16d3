/*
 * Puts a furniture clip on its stored spot or straight above it; a reset is simply a lift of zero.
 */
#include "games/tabby/map/RoomItem.h"

#include "platform/display/MovieClip.h"
#include "platform/tween/Tween.h"

namespace tabby {

void RoomItem::reset() const {
    lift(0);
}

void RoomItem::lift(float height) const {
    if (!mcItem) {
        return;
    }
    // A tween still running would overwrite the position set below.
    platform::Tween::killTweensOf(mcItem.get());
    mcItem->setX(static_cast<float>(posX));
    mcItem->setY(static_cast<float>(posY) - height);
    mcItem->setRotation(0);
}

} // namespace tabby
