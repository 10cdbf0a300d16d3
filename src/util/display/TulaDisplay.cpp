/*
 * Draws a displayed object into a fresh bitmap, mirrors it or detaches it from its parent, keeping
 * no state between calls.
 */
#include "util/display/TulaDisplay.h"

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Sprite.h"
#include "util/files/DebugLog.h"

#include <string>

namespace util {

std::shared_ptr<platform::Bitmap> TulaDisplay::createBitmap(const platform::DisplayObject& object, float x, float y,
                                                            float w, float h, float sx, float sy) {
    // The cast drops the fraction, so 50.5 at scale 1 gives 50 pixels; a zero or negative scale on
    // a positive size is turned away by the check below.
    int width = int(w * sx);
    int height = int(h * sy);
    // A bound keeps a mistaken size from asking for gigabytes.
    constexpr int LIMIT = 8192;
    if (width <= 0 || height <= 0 || width > LIMIT || height > LIMIT) {
        util::DebugLog::write("createBitmap: cannot make a picture of " + std::to_string(width) + " by " +
                              std::to_string(height) + " pixels of \"" + object.name() + "\"");
        return nullptr;
    }
    auto data = std::make_shared<platform::BitmapData>(width, height, true, 0x00000000);
    // The right-hand matrix acts first: with x = 10 and sx = 2, the object's point 15 moves to 5
    // and lands on pixel 10, while point 10 lands on the left edge.
    platform::Matrix m = platform::Matrix::scaling(sx, sy) * platform::Matrix::translation(-x, -y);
    data->draw(object, &m);
    return std::make_shared<platform::Bitmap>(data, true);
}

void TulaDisplay::flipHorizontal(platform::DisplayObject& object) {
    object.setScaleX(-object.scaleX());
}

bool TulaDisplay::removeFromParent(platform::DisplayObject* object) {
    if (!object || !object->parent()) {
        return false;
    }
    object->parent()->removeChild(object);
    return true;
}

} // namespace util
