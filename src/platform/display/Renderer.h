#pragma once

#include "platform/display/ColorTransform.h"
#include "platform/display/Geometry.h"

namespace platform {

class BitmapData;

// Renderer: what the display tree draws through. Everything the tree shows reaches it as a
// picture (bitmaps, and shapes and text rasterised at the scale they are shown) placed by a
// matrix, with the colour transform already concatenated down the tree.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Draws the `source` rectangle of the picture; `m` maps picture pixels to target pixels.
    virtual void drawBitmap(const BitmapData& bitmap, const Rect& source, const Matrix& m, const ColorTransform& ct,
                            bool smoothing) = 0;
    // The pixels that can be drawn to; objects wholly outside are skipped.
    virtual Rect targetBounds() const = 0;
};

} // namespace platform
