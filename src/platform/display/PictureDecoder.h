#pragma once

#include <cstddef>
#include <memory>

namespace platform {

class BitmapData;

// PictureDecoder: what turns the bytes of a picture file (PNG, JPEG, SVG) into pixels for
// BitmapData::decode and vector shapes. The shell installs the real one at start-up; with
// none installed nothing decodes, and the tree's own drawing still works.
class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;

    // Null when the bytes are not a picture. An SVG is rasterised at svgScale times its own
    // size, anti-aliased.
    virtual std::shared_ptr<BitmapData> decode(const void* bytes, std::size_t size, float svgScale) const = 0;

    // The decoder in use; null until one is installed.
    static const PictureDecoder* installed();
    // Replaces the decoder (null for none); the decoder must outlive its use.
    static void install(const PictureDecoder* decoder);
};

} // namespace platform
