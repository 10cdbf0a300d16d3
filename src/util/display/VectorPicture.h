#pragma once

#include "platform/display/DisplayObject.h"

#include <map>
#include <memory>
#include <string>

namespace platform {
class BitmapData;
}

namespace util {

// VectorPicture: an SVG picture that is rasterised at the scale it is shown (so it stays sharp
// at 2×), kept until that scale changes. Its origin is the picture's top left; `setSize` maps
// the SVG's own size to a box.
class VectorPicture : public platform::DisplayObject {
public:
    // `svg` is the document text; width and height of 0 keep the document's own size.
    VectorPicture(std::shared_ptr<const std::string> svg, float width = 0, float height = 0);
    ~VectorPicture() override;
    const char* className() const override { return "VectorPicture"; }
    bool isInteractive() const override { return false; }

    float naturalWidth() const { return naturalWidth_; }
    float naturalHeight() const { return naturalHeight_; }
    // False when the SVG could not be read; such a picture draws nothing.
    bool valid() const { return naturalWidth_ > 0; }

protected:
    void renderSelf(platform::Renderer& renderer, const platform::Matrix& m,
                    const platform::ColorTransform& ct) const override;
    platform::Rect boundsIn(const platform::Matrix& m) const override;
    bool hitLocal(platform::Point local, bool shapeFlag) const override;

private:
    std::shared_ptr<platform::BitmapData> rasterAt(float scale) const;

    std::shared_ptr<const std::string> svg_;
    float naturalWidth_ = 0, naturalHeight_ = 0;
    float boxWidth_ = 0, boxHeight_ = 0;
    // Rasters by quantised scale; a picture is shown at few scales in practice.
    mutable std::map<int, std::shared_ptr<platform::BitmapData>> rasters_;
};

} // namespace util
