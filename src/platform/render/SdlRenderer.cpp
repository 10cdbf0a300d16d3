#include "platform/render/SdlRenderer.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

// The part of a colour transform baked into a tinted copy. Fading (alpha multiplier alone)
// uses the texture's alpha modulation instead, so a fade never makes new copies.
struct TintKey {
    std::int32_t v[8];
    bool operator==(const TintKey&) const = default;
};

struct TintKeyHash {
    std::size_t operator()(const TintKey& k) const {
        std::size_t h = 1469598103934665603ull;
        for (std::int32_t x : k.v)
            h = (h ^ std::size_t(std::uint32_t(x))) * 1099511628211ull;
        return h;
    }
};

std::int32_t quantise(float v) { return std::int32_t(std::lround(v * 256.0f)); }

// Whether the alpha multiplier must go into the copy (an alpha offset does not commute with
// a later modulation).
bool bakesAlpha(const ColorTransform& ct) { return ct.alphaOffset != 0; }

TintKey keyOf(const ColorTransform& ct) {
    bool alpha = bakesAlpha(ct);
    return {{quantise(ct.redMultiplier), quantise(ct.greenMultiplier), quantise(ct.blueMultiplier),
             alpha ? quantise(ct.alphaMultiplier) : 256, quantise(ct.redOffset), quantise(ct.greenOffset),
             quantise(ct.blueOffset), quantise(ct.alphaOffset)}};
}

struct Texture {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    std::uint64_t lastUsed = 0;
};

} // namespace

struct SdlRenderer::Cache {
    struct Entry {
        Texture plain;
        std::unordered_map<TintKey, Texture, TintKeyHash> tints;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<std::uint64_t, Entry> entries;
    int outW = 0, outH = 0;
    std::vector<std::uint32_t> scratch;

    ~Cache() {
        for (auto& [id, e] : entries) {
            if (e.plain.texture)
                SDL_DestroyTexture(e.plain.texture);
            for (auto& [k, t] : e.tints)
                SDL_DestroyTexture(t.texture);
        }
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), cache_(std::make_unique<Cache>()) {
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &cache_->outW, &cache_->outH);
}

SdlRenderer::~SdlRenderer() = default;

int SdlRenderer::outputWidth() const { return cache_->outW; }
int SdlRenderer::outputHeight() const { return cache_->outH; }

Rect SdlRenderer::targetBounds() const { return {0, 0, float(cache_->outW), float(cache_->outH)}; }

std::size_t SdlRenderer::cachedTextures() const {
    std::size_t n = 0;
    for (const auto& [id, e] : cache_->entries)
        n += (e.plain.texture ? 1 : 0) + e.tints.size();
    return n;
}

void SdlRenderer::renderStage(const Stage& stage) {
    if (!renderer_)
        return;
    SDL_GetRendererOutputSize(renderer_, &cache_->outW, &cache_->outH);
    std::uint32_t c = stage.color();
    SDL_SetRenderDrawColor(renderer_, Uint8(c >> 16), Uint8(c >> 8), Uint8(c), 255);
    SDL_RenderClear(renderer_);
    float sx = stage.stageWidth() > 0 ? float(cache_->outW) / stage.stageWidth() : 1;
    float sy = stage.stageHeight() > 0 ? float(cache_->outH) / stage.stageHeight() : 1;
    // The stage is the root: its own placement applies like any object's.
    stage.render(*this, Matrix::scaling(sx, sy), ColorTransform{});
    ++frame_;
    uploadsLastFrame_ = uploads_;
    uploads_ = 0;
    if (frame_ % 60 == 0) {
        std::uint64_t cutoff = frame_ > std::uint64_t(cacheFrames_) ? frame_ - cacheFrames_ : 0;
        for (auto it = cache_->entries.begin(); it != cache_->entries.end();) {
            Cache::Entry& e = it->second;
            for (auto t = e.tints.begin(); t != e.tints.end();) {
                if (t->second.lastUsed < cutoff) {
                    SDL_DestroyTexture(t->second.texture);
                    t = e.tints.erase(t);
                } else {
                    ++t;
                }
            }
            if (e.plain.texture && e.plain.lastUsed < cutoff) {
                SDL_DestroyTexture(e.plain.texture);
                e.plain = {};
            }
            if (!e.plain.texture && e.tints.empty())
                it = cache_->entries.erase(it);
            else
                ++it;
        }
    }
}

void SdlRenderer::present() {
    if (renderer_)
        SDL_RenderPresent(renderer_);
}

void SdlRenderer::drawBitmap(const BitmapData& bitmap, const Rect& source, const Matrix& m, const ColorTransform& ct,
                             bool smoothing) {
    if (!renderer_ || !bitmap.valid())
        return;
    Rect src = source.intersected(bitmap.rect());
    if (src.isEmpty() || m.mapRect(src).intersected(targetBounds()).isEmpty())
        return;
    bool tinted = !ct.isAlphaOnly();
    bool alphaBaked = tinted && bakesAlpha(ct);
    float alphaMod = alphaBaked ? 1.0f : ct.alphaMultiplier;
    if (alphaMod <= 0)
        return;

    Cache::Entry& e = cache_->entries[bitmap.id()];
    e.lastUsed = frame_;
    if (e.width != bitmap.width() || e.height != bitmap.height()) {
        if (e.plain.texture)
            SDL_DestroyTexture(e.plain.texture);
        for (auto& [k, t] : e.tints)
            SDL_DestroyTexture(t.texture);
        e.plain = {};
        e.tints.clear();
        e.width = bitmap.width();
        e.height = bitmap.height();
    }
    Texture& slot = tinted ? e.tints[keyOf(ct)] : e.plain;
    slot.lastUsed = frame_;
    if (!slot.texture || slot.version != bitmap.version()) {
        if (!slot.texture) {
            slot.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             bitmap.width(), bitmap.height());
            if (!slot.texture)
                return;
            SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
        }
        const std::uint32_t* pixels = bitmap.pixels();
        if (tinted) {
            // Exact per-pixel transform on the CPU: GPU colour modulation cannot add offsets,
            // least of all negative ones.
            std::size_t n = std::size_t(bitmap.width()) * std::size_t(bitmap.height());
            cache_->scratch.resize(n);
            ColorTransform bake = ct;
            if (!alphaBaked)
                bake.alphaMultiplier = 1;
            for (std::size_t i = 0; i < n; ++i)
                cache_->scratch[i] = bake.apply(pixels[i]);
            pixels = cache_->scratch.data();
        }
        SDL_UpdateTexture(slot.texture, nullptr, pixels, bitmap.width() * 4);
        slot.version = bitmap.version();
        ++uploads_;
    }
    SDL_Texture* tex = slot.texture;
    SDL_SetTextureAlphaMod(tex, Uint8(std::lround(std::clamp(alphaMod, 0.0f, 1.0f) * 255.0f)));
    SDL_SetTextureScaleMode(tex, smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);

    SDL_Rect s{int(src.x), int(src.y), int(src.width), int(src.height)};
    Point origin = m.apply({src.x, src.y});
    if (m.b == 0 && m.c == 0) {
        float w = src.width * m.a, h = src.height * m.d;
        int flip = SDL_FLIP_NONE;
        SDL_FRect d{origin.x, origin.y, w, h};
        if (w < 0) {
            d.x += w;
            d.w = -w;
            flip |= SDL_FLIP_HORIZONTAL;
        }
        if (h < 0) {
            d.y += h;
            d.h = -h;
            flip |= SDL_FLIP_VERTICAL;
        }
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(renderer_, tex, &s, &d);
        else
            SDL_RenderCopyExF(renderer_, tex, &s, &d, 0, nullptr, SDL_RendererFlip(flip));
        return;
    }
    float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    bool orthogonal = std::fabs(m.a * m.c + m.b * m.d) <= 1e-4f * sx * sy;
    if (orthogonal) {
        double angle = std::atan2(m.b, m.a) * 180.0 / 3.14159265358979;
        int flip = SDL_FLIP_NONE;
        Point at = origin;
        if (m.determinant() < 0) {
            // Drawn flipped top to bottom inside its rectangle, which is moved up by its height
            // along the turned vertical so the rotation about its corner lands where m puts it.
            flip = SDL_FLIP_VERTICAL;
            float h = src.height * sy;
            float rad = float(angle * 3.14159265358979 / 180.0);
            at.x += std::sin(rad) * h;
            at.y -= std::cos(rad) * h;
        }
        SDL_FRect d{at.x, at.y, src.width * sx, src.height * sy};
        SDL_FPoint centre{0, 0};
        SDL_RenderCopyExF(renderer_, tex, &s, &d, angle, &centre, SDL_RendererFlip(flip));
        return;
    }
    // A skewed placement: two textured triangles.
    float iw = 1.0f / float(bitmap.width()), ih = 1.0f / float(bitmap.height());
    Uint8 a = Uint8(std::lround(std::clamp(alphaMod, 0.0f, 1.0f) * 255.0f));
    SDL_Vertex v[4];
    const Point corners[4] = {{src.x, src.y}, {src.right(), src.y}, {src.right(), src.bottom()}, {src.x, src.bottom()}};
    for (int i = 0; i < 4; ++i) {
        Point p = m.apply(corners[i]);
        v[i].position = {p.x, p.y};
        v[i].color = {255, 255, 255, a};
        v[i].tex_coord = {corners[i].x * iw, corners[i].y * ih};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderGeometry(renderer_, tex, v, 4, indices, 6);
}

std::shared_ptr<BitmapData> SdlRenderer::readPixels() const {
    if (!renderer_ || cache_->outW <= 0 || cache_->outH <= 0)
        return nullptr;
    int w = cache_->outW, h = cache_->outH;
    std::vector<std::uint32_t> pixels(std::size_t(w) * std::size_t(h));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0)
        return nullptr;
    for (auto& p : pixels)
        p |= 0xff000000u;
    return std::make_shared<BitmapData>(w, h, std::move(pixels), false);
}

SDL_Surface* SdlRenderer::renderToSurface(const Stage& stage, int width, int height) {
    if (width <= 0 || height <= 0)
        return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
    if (!software) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    {
        SdlRenderer renderer(software);
        renderer.renderStage(stage);
        SDL_RenderFlush(software);
    }
    SDL_DestroyRenderer(software);
    return surface;
}

std::shared_ptr<BitmapData> SdlRenderer::capture(const Stage& stage, int width, int height) {
    SDL_Surface* surface = renderToSurface(stage, width, height);
    if (!surface)
        return nullptr;
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
    SDL_LockSurface(surface);
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels.data() + std::size_t(y) * width,
                    static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch, std::size_t(width) * 4);
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    for (auto& p : pixels)
        p |= 0xff000000u;
    return std::make_shared<BitmapData>(width, height, std::move(pixels), false);
}

} // namespace platform
