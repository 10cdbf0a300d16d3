/*
 * Shows a vector drawing through a cached picture: renderSelf writes the drawing as SVG at a
 * bucketed scale, decodes it and reuses the pixels while the drawing's version and that scale stay
 * the same. Bounds and hit tests bypass the picture and ask the Graphics directly.
 */
#include "platform/display/Shape.h"

#include "platform/display/BitmapData.h"
#include "platform/display/RasterScale.h"
#include "platform/display/Renderer.h"

#include <cmath>

namespace platform {

struct Shape::Raster {
    std::shared_ptr<BitmapData> pixels;
    std::uint64_t version = 0;
    float scale = 0;
    // Maps raster pixels to shape space.
    Matrix toShape;
};

Shape::Shape() = default;
// Defined here because unique_ptr needs the complete Raster type to delete it.
Shape::~Shape() = default;

void Shape::renderSelf(Renderer& renderer, const Matrix& m, const ColorTransform& ct) const {
    if (graphics_.empty())
        return;
    Rect b = graphics_.bounds();
    if (b.isEmpty())
        return;
    if (m.mapRect(b).intersected(renderer.targetBounds()).isEmpty())
        return;
    float scale = RasterScale::bucket(m.scaleFactor());
    if (!raster_ || raster_->version != graphics_.version() || raster_->scale != scale) {
        if (!raster_)
            raster_ = std::make_unique<Raster>();
        // Recorded before decoding, so a drawing that yields no pixels is not tried again on each
        // render.
        raster_->version = graphics_.version();
        raster_->scale = scale;
        // One spare pixel round the art keeps anti-aliased edges inside the picture; the
        // origin sits on a whole pixel so unscaled art lands exactly on the target grid.
        float ox = std::floor(b.x * scale) - 1, oy = std::floor(b.y * scale) - 1;
        // At scale 1, edges at 0.5 and 10.5 give ox = -1 and w = 11 + 1 + 1 = 13, covering -1 to
        // 12.
        int w = int(std::ceil(b.right() * scale) - ox) + 1, h = int(std::ceil(b.bottom() * scale) - oy) + 1;
        w = std::min(w, 4096);
        h = std::min(h, 4096);
        std::string svg = graphics_.toSvg(scale, {ox / scale, oy / scale}, w, h);
        raster_->pixels = BitmapData::decode(svg.data(), svg.size());
        // At scale 2 with ox = -3, raster pixel 10 lands at 10 / 2 - 1.5 = 3.5 in shape space.
        raster_->toShape = Matrix::translation(ox / scale, oy / scale) * Matrix::scaling(1 / scale, 1 / scale);
    }
    if (raster_->pixels)
        renderer.drawBitmap(*raster_->pixels, raster_->pixels->rect(), m * raster_->toShape, ct, true);
}

Rect Shape::boundsIn(const Matrix& m) const {
    if (graphics_.empty())
        return {};
    Rect b = graphics_.bounds();
    return b.isEmpty() ? Rect{} : m.mapRect(b);
}

bool Shape::hitLocal(Point local, bool shapeFlag) const {
    if (shapeFlag)
        return graphics_.hitTest(local);
    return graphics_.bounds().contains(local.x, local.y);
}

} // namespace platform
