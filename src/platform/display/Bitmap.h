#pragma once

#include "platform/display/DisplayObject.h"

#include <memory>

namespace platform {

class BitmapData;

// Bitmap: a display object that shows a BitmapData at its pixel size, its top left at the
// origin. Several bitmaps may share one BitmapData.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false);
    ~Bitmap() override;
    const char* className() const override { return "Bitmap"; }
    bool isInteractive() const override { return false; }

    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<BitmapData> data) { data_ = std::move(data); }
    // Bilinear filtering when scaled or turned; off draws the nearest pixel.
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v) { smoothing_ = v; }

protected:
    void renderSelf(Renderer& renderer, const Matrix& m, const ColorTransform& ct) const override;
    Rect boundsIn(const Matrix& m) const override;
    // On a pixel whose alpha is not 0 (shapeFlag), or within the picture (no shapeFlag).
    bool hitLocal(Point local, bool shapeFlag) const override;

private:
    std::shared_ptr<BitmapData> data_;
    bool smoothing_;
};

} // namespace platform
