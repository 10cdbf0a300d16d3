#pragma once

#include <memory>

namespace platform {
class Bitmap;
class DisplayObject;
} // namespace platform

namespace util {

// TulaDisplay: capturing a displayed object (or a rectangle of it) as a picture, which turns
// one drawn template into many cheap cards and icons, mirroring an object in place and taking
// one off the display.
class TulaDisplay {
public:
    // A smoothed picture of (w × sx) by (h × sy) pixels (cut to whole numbers) showing the
    // rectangle of `object` that starts at (x, y): moved by (−x, −y), then scaled. Null (and a
    // log line) when it cannot be made, e.g. for a size of 0.
    static std::shared_ptr<platform::Bitmap> createBitmap(const platform::DisplayObject& object, float x, float y,
                                                          float w, float h, float sx = 1, float sy = 1);
    // Negates the horizontal scale; position and the other components stay.
    static void flipHorizontal(platform::DisplayObject& object);
    // Takes the object off its parent; false when it had none (or is null), so a caller may
    // take down what is already down.
    static bool removeFromParent(platform::DisplayObject* object);
    static bool removeFromParent(const std::shared_ptr<platform::DisplayObject>& object) {
        return removeFromParent(object.get());
    }
};

} // namespace util
