/*
 * Moves pictures between encoded bytes and BitmapData by way of SDL surfaces. decode() sends SVG
 * text to the rasteriser and everything else to SDL_image's format detection; both routes end in
 * fromSurface(), which copies the pixels out and frees the surface. savePng() instead wraps the
 * bitmap's own memory in a surface.
 */
#include "platform/render/ImageCodec.h"

#include "platform/display/BitmapData.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace platform {

namespace {

// Only the first 4096 bytes are searched; the view carries its length, so the data needs no
// terminating zero.
bool looksLikeSvg(const void* bytes, std::size_t size) {
    std::string_view head(static_cast<const char*>(bytes), std::min<std::size_t>(size, 4096));
    return head.find("<svg") != std::string_view::npos;
}

} // namespace

std::shared_ptr<BitmapData> ImageCodec::fromSurface(SDL_Surface* surface) {
    if (!surface)
        return nullptr;
    // Conversion makes a new surface, so the one passed in is freed straight after, whether or not
    // it succeeded.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb)
        return nullptr;
    std::vector<std::uint32_t> pixels(std::size_t(argb->w) * std::size_t(argb->h));
    SDL_LockSurface(argb);
    // Copied row by row because a surface's pitch may be larger than width * 4, while the vector
    // has no padding.
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(pixels.data() + std::size_t(y) * argb->w,
                    static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch, std::size_t(argb->w) * 4);
    SDL_UnlockSurface(argb);
    auto result = std::make_shared<BitmapData>(argb->w, argb->h, std::move(pixels));
    SDL_FreeSurface(argb);
    return result->valid() ? result : nullptr;
}

std::shared_ptr<BitmapData> ImageCodec::decode(const void* bytes, std::size_t size, float svgScale) {
    if (!bytes || size == 0)
        return nullptr;
    if (looksLikeSvg(bytes, size)) {
        // The document's own size is needed to scale it; it is learnt once per document, so
        // drawing a picture at a new scale rasterises it once, not twice.
        if (svgScale == 1.0f) {
            // This loader leaves the stream open, so it is closed by hand, unlike IMG_Load_RW at
            // the end, whose argument 1 closes it.
            SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(size));
            SDL_Surface* natural = IMG_LoadSVG_RW(rw);
            SDL_RWclose(rw);
            return fromSurface(natural);
        }
        // Only documents drawn at other scales are remembered (shapes are drawn at their own).
        static std::unordered_map<std::size_t, std::pair<int, int>> naturalSizes;
        // Built from content and length, not the address, so the same document in another buffer
        // finds its size.
        std::size_t key = std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(bytes), size)) ^ size;
        auto known = naturalSizes.find(key);
        if (known == naturalSizes.end()) {
            SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(size));
            SDL_Surface* natural = IMG_LoadSVG_RW(rw);
            SDL_RWclose(rw);
            if (!natural)
                return nullptr;
            known = naturalSizes.emplace(key, std::make_pair(natural->w, natural->h)).first;
            SDL_FreeSurface(natural);
        }
        // Rounded, and at least one pixel: 15 at scale 0.5 becomes 8, while 1 at scale 0.2 would
        // round to 0 and is raised to 1.
        int w = std::max(1, int(std::lround(float(known->second.first) * svgScale)));
        int h = std::max(1, int(std::lround(float(known->second.second) * svgScale)));
        SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(size));
        SDL_Surface* sized = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
        return fromSurface(sized);
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(size));
    return fromSurface(IMG_Load_RW(rw, 1));
}

bool ImageCodec::savePng(const BitmapData& bitmap, const std::string& path) {
    if (!bitmap.valid())
        return false;
    // The surface borrows the pixels without copying, so the bitmap must outlive it; freeing the
    // surface leaves them alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(bitmap.pixels()), bitmap.width(), bitmap.height(),
                                           32, bitmap.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return false;
    int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return rc == 0;
}

} // namespace platform
