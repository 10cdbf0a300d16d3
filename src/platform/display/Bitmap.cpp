/*
 * Draws, measures and hit-tests a shared picture in its own pixel space. A missing or empty
 * picture draws nothing, has empty bounds and is never hit.
 */
#include "platform/display/Bitmap.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Renderer.h"

#include <cmath>

namespace platform {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing) : data_(std::move(data)), smoothing_(smoothing) {}

Bitmap::~Bitmap() = default;

void Bitmap::renderSelf(Renderer& renderer, const Matrix& m, const ColorTransform& ct) const {
    if (!data_ || !data_->valid())
        return;
    renderer.drawBitmap(*data_, data_->rect(), m, ct, smoothing_);
}

Rect Bitmap::boundsIn(const Matrix& m) const {
    if (!data_ || !data_->valid())
        return {};
    return m.mapRect(data_->rect());
}

bool Bitmap::hitLocal(Point local, bool shapeFlag) const {
    if (!data_ || !data_->valid() || !data_->rect().contains(local.x, local.y))
        return false;
    if (!shapeFlag)
        return true;
    // Flooring finds the texel under the point, so (2.7, 0.2) tests texel (2, 0). An alpha of 1 is
    // already a hit.
    return (data_->getPixel32(int(std::floor(local.x)), int(std::floor(local.y))) >> 24) != 0;
}

} // namespace platform
