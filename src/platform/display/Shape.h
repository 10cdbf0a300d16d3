#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

#include <memory>

namespace platform {

class BitmapData;

// Shape: a display object that shows vector drawing. The drawing is rasterised (anti-aliased)
// at the scale it is shown and kept until the drawing or the scale changes.
class Shape : public DisplayObject {
public:
    Shape();
    ~Shape() override;
    const char* className() const override { return "Shape"; }
    bool isInteractive() const override { return false; }

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

protected:
    void renderSelf(Renderer& renderer, const Matrix& m, const ColorTransform& ct) const override;
    Rect boundsIn(const Matrix& m) const override;
    bool hitLocal(Point local, bool shapeFlag) const override;

private:
    Graphics graphics_;
    struct Raster;
    mutable std::unique_ptr<Raster> raster_;
};

} // namespace platform
