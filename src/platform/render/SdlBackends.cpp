/*
 * Plugs the SDL implementations into the display tree's decoder and text interfaces, using a small
 * adapter that forwards to ImageCodec.
 */
#include "platform/render/SdlBackends.h"

#include "platform/display/PictureDecoder.h"
#include "platform/display/TextEngine.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/TextRenderer.h"

namespace platform {

namespace {

class SdlImageDecoder : public PictureDecoder {
public:
    std::shared_ptr<BitmapData> decode(const void* bytes, std::size_t size, float svgScale) const override {
        return ImageCodec::decode(bytes, size, svgScale);
    }
};

} // namespace

void installSdlBackends() {
    // Static, so that the address passed to install() remains valid after this function returns.
    static const SdlImageDecoder decoder;
    PictureDecoder::install(&decoder);
    TextEngine::install(&TextRenderer::instance());
}

} // namespace platform
