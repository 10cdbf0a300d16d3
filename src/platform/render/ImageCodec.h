#pragma once

#include <cstddef>
#include <memory>
#include <string>

struct SDL_Surface;

namespace platform {

class BitmapData;

// ImageCodec: reading PNG, JPEG and SVG into pictures, and writing pictures as PNG, with SDL_image.
class ImageCodec {
public:
    // Null when the bytes are not a picture SDL_image reads. An SVG is rasterised at svgScale
    // times its own size, anti-aliased.
    static std::shared_ptr<BitmapData> decode(const void* bytes, std::size_t size, float svgScale = 1.0f);
    // The surface's pixels as a picture; takes the surface and frees it. Null when it is null.
    static std::shared_ptr<BitmapData> fromSurface(SDL_Surface* surface);
    // Writes the picture with its alpha; false (and nothing written) on failure.
    static bool savePng(const BitmapData& bitmap, const std::string& path);
};

} // namespace platform
