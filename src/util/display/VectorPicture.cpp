/*
 * Draws an SVG as a bitmap decoded near the scale it is shown at, then stretched to a box. The
 * constructor reads the document's own size and settles the box; a natural size of 0 marks a
 * picture that draws nothing, has empty bounds and takes no hits. Drawing and hit tests share
 * rasterAt(), whose cached bitmaps stay for the life of the picture.
 */
#include "util/display/VectorPicture.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>

namespace util {

namespace {

// The SVG's own size: width and height attributes in px (or plain numbers), else the viewBox.
bool svgSize(const std::string& svg, float& w, float& h) {
    pugi::xml_document doc;
    if (!doc.load_buffer(svg.data(), svg.size())) {
        return false;
    }
    pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "svg") {
        return false;
    }
    // strtof stops at the unit, so "24px" gives 24. A missing attribute gives 0, and then both
    // sizes come from the viewBox.
    w = std::strtof(root.attribute("width").value(), nullptr);
    h = std::strtof(root.attribute("height").value(), nullptr);
    if (w > 0 && h > 0) {
        return true;
    }
    std::istringstream vb(root.attribute("viewBox").value());
    float x = 0, y = 0;
    if (vb >> x >> y >> w >> h && w > 0 && h > 0) {
        return true;
    }
    return false;
}

// Scales are kept in steps of 1/8 so a picture that moves a little in size is not redrawn.
constexpr float SCALE_STEP = 8.0f;

} // namespace

VectorPicture::VectorPicture(std::shared_ptr<const std::string> svg, float width, float height) : svg_(std::move(svg)) {
    if (!svg_ || !svgSize(*svg_, naturalWidth_, naturalHeight_)) {
        // svgSize() can fail with a width already written, and valid() looks at the width alone,
        // so both are cleared.
        naturalWidth_ = naturalHeight_ = 0;
    }
    boxWidth_ = width > 0 ? width : naturalWidth_;
    boxHeight_ = height > 0 ? height : naturalHeight_;
}

VectorPicture::~VectorPicture() = default;

std::shared_ptr<platform::BitmapData> VectorPicture::rasterAt(float scale) const {
    // Rounding up avoids enlarging a raster that is too small: 1.3 × 8 = 10.4 becomes step 11, a
    // scale of 1.375. The clamp keeps scales between 1/8 and 64.
    int q = std::clamp(int(std::ceil(scale * SCALE_STEP)), 1, int(64 * SCALE_STEP));
    auto it = rasters_.find(q);
    if (it != rasters_.end()) {
        return it->second;
    }
    float rasterScale = float(q) / SCALE_STEP;
    auto bmp = platform::BitmapData::decode(svg_->data(), svg_->size(), rasterScale);
    // A failed decode is stored as null too, so it is not tried again on each drawing.
    rasters_.emplace(q, bmp);
    return bmp;
}

void VectorPicture::renderSelf(platform::Renderer& renderer, const platform::Matrix& m,
                               const platform::ColorTransform& ct) const {
    if (!valid() || boxWidth_ <= 0 || boxHeight_ <= 0) {
        return;
    }
    // A 100 by 50 document in a 200 by 200 box has ratios 2 and 4; taking 4 keeps the more
    // stretched axis sharp.
    float fit = std::max(boxWidth_ / naturalWidth_, boxHeight_ / naturalHeight_);
    auto bmp = rasterAt(m.scaleFactor() * fit);
    if (!bmp || !bmp->valid()) {
        return;
    }
    // Dividing by the bitmap's real pixel size makes it fill the box exactly, whichever step was
    // chosen.
    platform::Matrix toBox =
        platform::Matrix::scaling(boxWidth_ / float(bmp->width()), boxHeight_ / float(bmp->height()));
    renderer.drawBitmap(*bmp, bmp->rect(), m * toBox, ct, true);
}

platform::Rect VectorPicture::boundsIn(const platform::Matrix& m) const {
    if (!valid()) {
        return {};
    }
    return m.mapRect({0, 0, boxWidth_, boxHeight_});
}

bool VectorPicture::hitLocal(platform::Point local, bool shapeFlag) const {
    if (!valid() || !platform::Rect{0, 0, boxWidth_, boxHeight_}.contains(local.x, local.y)) {
        return false;
    }
    if (!shapeFlag) {
        return true;
    }
    // The fixed scale of 1 makes a hit independent of the zoom; a pixel with any alpha above 0
    // counts as hit.
    auto bmp = rasterAt(1.0f);
    if (!bmp || !bmp->valid()) {
        return false;
    }
    int px = int(local.x / boxWidth_ * float(bmp->width()));
    int py = int(local.y / boxHeight_ * float(bmp->height()));
    return (bmp->getPixel32(px, py) >> 24) != 0;
}

} // namespace util
