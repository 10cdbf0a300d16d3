#pragma once

#include "platform/display/ColorTransform.h"
#include "platform/display/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class DisplayObject;

// BitmapData: pixels in memory, 0xAARRGGBB and not premultiplied, that can be read and
// written. Every change bumps version() so renderers know when to upload it again.
class BitmapData {
public:
    // A picture of the given size filled with `fill`. Sizes below 1 give an empty picture
    // (see valid()).
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fill = 0x00000000);
    // Pixels taken as they are (row by row, width * height of them).
    BitmapData(int width, int height, std::vector<std::uint32_t> pixels, bool transparent = true);

    // Decodes PNG, JPEG or SVG bytes; an SVG is rasterised at `svgScale` times its own size.
    // Null when the bytes cannot be read.
    static std::shared_ptr<BitmapData> decode(const void* bytes, std::size_t size, float svgScale = 1.0f);
    static std::shared_ptr<BitmapData> load(const std::string& path, float svgScale = 1.0f);

    int width() const { return width_; }
    int height() const { return height_; }
    bool valid() const { return width_ > 0 && height_ > 0; }
    bool transparent() const { return transparent_; }
    Rect rect() const { return {0, 0, float(width_), float(height_)}; }

    // 0 outside the picture.
    std::uint32_t getPixel32(int x, int y) const;
    // 0xRRGGBB, the alpha dropped.
    std::uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xffffff; }
    // Ignored outside the picture; an opaque picture keeps alpha 255.
    void setPixel32(int x, int y, std::uint32_t argb);
    void fillRect(const Rect& rect, std::uint32_t argb);
    // Copies a rectangle of another picture, replacing (not blending) the pixels here.
    void copyPixels(const BitmapData& source, const Rect& sourceRect, Point dest);

    // Draws a display object into this picture, blending over what is there. `matrix` maps
    // the object's own space to pixels (null: identity), `colorTransform` is applied on top of
    // the object's own, `clip` limits the pixels touched. The object's own transform (x, y,
    // scale, rotation) is not used, as the matrix stands in for it.
    void draw(const DisplayObject& source, const Matrix* matrix = nullptr,
              const ColorTransform* colorTransform = nullptr, const Rect* clip = nullptr, bool smoothing = true);
    // Blends another picture over this one through a matrix.
    void draw(const BitmapData& source, const Matrix* matrix = nullptr, const ColorTransform* colorTransform = nullptr,
              const Rect* clip = nullptr, bool smoothing = true);
    void colorTransform(const Rect& rect, const ColorTransform& ct);

    std::shared_ptr<BitmapData> clone() const;
    // Mirrors the pixels left to right in place.
    void flipHorizontal();

    const std::uint32_t* pixels() const { return pixels_.data(); }
    // Writable pixels; call markChanged() after writing through this.
    std::uint32_t* mutablePixels() { return pixels_.data(); }
    void markChanged() { ++version_; }

    // A number no other picture of this run has, and one that grows with every change.
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

private:
    int width_ = 0;
    int height_ = 0;
    bool transparent_ = true;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

} // namespace platform
