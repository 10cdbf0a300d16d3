#include "platform/render/SdlRenderer.h"

#include "platform/display/BitmapData.h"
#include "platform/display/BitmapRenderer.h"
#include "platform/display/Stage.h"
#include "platform/render/ImageCodec.h"

#include <SDL.h>
#include <cmath>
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

std::int32_t quantise(float v) {
    return std::int32_t(std::lround(v * 256.0f));
}

// Whether the alpha multiplier must go into the copy (an alpha offset does not commute with
// a later modulation).
bool bakesAlpha(const ColorTransform& ct) {
    return ct.alphaOffset != 0;
}

TintKey keyOf(const ColorTransform& ct) {
    bool alpha = bakesAlpha(ct);
    return {{quantise(ct.redMultiplier), quantise(ct.greenMultiplier), quantise(ct.blueMultiplier),
             alpha ? quantise(ct.alphaMultiplier) : 256, quantise(ct.redOffset), quantise(ct.greenOffset),
             quantise(ct.blueOffset), quantise(ct.alphaOffset)}};
}

// A picture drawn turned, scaled and tinted, keyed by everything that shapes its pixels; the
// position is not part of it, so an object that only moves keeps its copy.
struct TransformKey {
    std::uint64_t bitmap, version;
    TintKey tint;
    std::int32_t linear[4];
    // Where within a pixel the picture starts, in quarters: sub-pixel placement stays
    // right while an object that sits still keeps its copy.
    std::int32_t fraction[2];
    std::int32_t source[4];
    bool smoothing;
    bool operator==(const TransformKey&) const = default;
};

struct TransformKeyHash {
    std::size_t operator()(const TransformKey& k) const {
        std::size_t h = TintKeyHash{}(k.tint) ^ (k.bitmap * 0x9e3779b97f4a7c15ull) ^ (k.version << 17);
        for (std::int32_t x : k.linear)
            h = (h ^ std::size_t(std::uint32_t(x))) * 1099511628211ull;
        for (std::int32_t x : k.fraction)
            h = (h ^ std::size_t(std::uint32_t(x))) * 1099511628211ull;
        for (std::int32_t x : k.source)
            h = (h ^ std::size_t(std::uint32_t(x))) * 1099511628211ull;
        return h ^ std::size_t(k.smoothing);
    }
};

struct Transformed {
    SDL_Texture* texture = nullptr;
    int left = 0, top = 0, width = 0, height = 0;
    std::uint64_t lastUsed = 0;
    std::size_t bytes = 0;
};

// Software renderers turn a picture pixel by pixel on every call; a copy turned once is
// reused while the transform holds, within this budget.
constexpr std::size_t TRANSFORMED_BUDGET = 48u << 20;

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
    std::unordered_map<TransformKey, Transformed, TransformKeyHash> transformed;
    std::size_t transformedBytes = 0;
    bool software = false;
    int outW = 0, outH = 0;
    std::vector<std::uint32_t> scratch;

    ~Cache() {
        for (auto& [k, t] : transformed)
            if (t.texture)
                SDL_DestroyTexture(t.texture);
        for (auto& [id, e] : entries) {
            if (e.plain.texture)
                SDL_DestroyTexture(e.plain.texture);
            for (auto& [k, t] : e.tints)
                SDL_DestroyTexture(t.texture);
        }
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), cache_(std::make_unique<Cache>()) {
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &cache_->outW, &cache_->outH);
        SDL_RendererInfo info;
        cache_->software = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    }
}

SdlRenderer::~SdlRenderer() = default;

int SdlRenderer::outputWidth() const {
    return cache_->outW;
}
int SdlRenderer::outputHeight() const {
    return cache_->outH;
}

Rect SdlRenderer::targetBounds() const {
    if (clipped_)
        return clip_;
    return {0, 0, float(cache_->outW), float(cache_->outH)};
}

std::size_t SdlRenderer::cachedTextures() const {
    std::size_t n = 0;
    for (const auto& [id, e] : cache_->entries)
        n += (e.plain.texture ? 1 : 0) + e.tints.size();
    for (const auto& [k, t] : cache_->transformed)
        n += t.texture ? 1 : 0;
    return n;
}

void SdlRenderer::renderStage(const Stage& stage) {
    if (!renderer_)
        return;
    // Drawing into a target texture (a letterboxed frame) fills the texture, not the window.
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_))
        SDL_QueryTexture(target, nullptr, nullptr, &cache_->outW, &cache_->outH);
    else
        SDL_GetRendererOutputSize(renderer_, &cache_->outW, &cache_->outH);
    std::uint32_t c = stage.color();
    SDL_SetRenderDrawColor(renderer_, Uint8(c >> 16), Uint8(c >> 8), Uint8(c), 255);
    SDL_RenderClear(renderer_);
    float sx = stage.stageWidth() > 0 ? float(cache_->outW) / stage.stageWidth() : 1;
    float sy = stage.stageHeight() > 0 ? float(cache_->outH) / stage.stageHeight() : 1;
    // The stage is the root: its own placement applies like any object's.
    stage.render(*this, Matrix::scaling(sx, sy), ColorTransform{});
    endFrame();
}

void SdlRenderer::renderStageAreas(const Stage& stage, const Matrix& placement, const Rect& stageArea,
                                   const std::vector<Rect>& areas) {
    if (!renderer_)
        return;
    SDL_GetRendererOutputSize(renderer_, &cache_->outW, &cache_->outH);
    const Rect output{0, 0, float(cache_->outW), float(cache_->outH)};
    const std::uint32_t c = stage.color();
    for (const Rect& area : areas) {
        const Rect a = area.intersected(output);
        if (a.isEmpty())
            continue;
        const SDL_Rect r{int(a.x), int(a.y), int(a.width), int(a.height)};
        SDL_RenderSetClipRect(renderer_, &r);
        // A clear would ignore the clip rectangle and wipe the whole output.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &r);
        // What reaches past the logical screen (full-screen pictures are drawn larger) stays off the bars.
        const Rect inside = a.intersected(stageArea);
        if (inside.isEmpty())
            continue;
        const SDL_Rect in{int(inside.x), int(inside.y), int(inside.width), int(inside.height)};
        SDL_RenderSetClipRect(renderer_, &in);
        SDL_SetRenderDrawColor(renderer_, Uint8(c >> 16), Uint8(c >> 8), Uint8(c), 255);
        SDL_RenderFillRect(renderer_, &in);
        clip_ = inside;
        clipped_ = true;
        stage.render(*this, placement, ColorTransform{});
        clipped_ = false;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    endFrame();
}

void SdlRenderer::endFrame() {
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
    // Turned copies are swept more often. A transform seen once (a picture that keeps turning)
    // is forgotten after half a second; a copy made for a transform that came back (still
    // objects, looping clips) lives as long as any texture.
    if (frame_ % 30 == 0) {
        std::uint64_t seenCutoff = frame_ > 30 ? frame_ - 30 : 0;
        std::uint64_t cutoff = frame_ > std::uint64_t(cacheFrames_) ? frame_ - cacheFrames_ : 0;
        for (auto it = cache_->transformed.begin(); it != cache_->transformed.end();) {
            Transformed& t = it->second;
            if (t.lastUsed < (t.texture ? cutoff : seenCutoff)) {
                if (t.texture)
                    SDL_DestroyTexture(t.texture);
                cache_->transformedBytes -= t.bytes;
                it = cache_->transformed.erase(it);
            } else {
                ++it;
            }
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
    // SDL's software scaling resamples on every draw, and through a temporary picture of the whole
    // scaled size when the picture reaches past the output (a backdrop wider than the screen).
    if (cache_->software && scaledCopies_ && m.b == 0 && m.c == 0 && (m.a != 1 || m.d != 1) &&
        drawTransformed(bitmap, src, m, ct, smoothing, alphaMod))
        return;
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
    if (cache_->software && drawTransformed(bitmap, src, m, ct, smoothing, alphaMod))
        return;
    float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    // SDL's software renderer fills triangles faster than it rotates a copy.
    bool orthogonal = !cache_->software && std::fabs(m.a * m.c + m.b * m.d) <= 1e-4f * sx * sy;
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

bool SdlRenderer::drawTransformed(const BitmapData& bitmap, const Rect& src, const Matrix& m, const ColorTransform& ct,
                                  bool smoothing, float alphaMod) {
    auto q = [](float v) { return std::int32_t(std::lround(v * 1024.0f)); };
    bool tinted = !ct.isAlphaOnly();
    float baseX = std::floor(m.tx), baseY = std::floor(m.ty);
    std::int32_t quarterX = std::int32_t(std::lround((m.tx - baseX) * 4)),
                 quarterY = std::int32_t(std::lround((m.ty - baseY) * 4));
    TransformKey key{bitmap.id(),
                     bitmap.version(),
                     tinted ? keyOf(ct) : TintKey{},
                     {q(m.a), q(m.b), q(m.c), q(m.d)},
                     {quarterX, quarterY},
                     {std::int32_t(src.x), std::int32_t(src.y), std::int32_t(src.width), std::int32_t(src.height)},
                     smoothing};
    auto [it, fresh] = cache_->transformed.try_emplace(key);
    Transformed& t = it->second;
    bool seenBefore = !fresh && t.lastUsed < frame_;
    t.lastUsed = frame_;
    if (!t.texture) {
        // Only a transform that held since an earlier frame is worth a copy; the first sight
        // is drawn directly, unless every draw must give the same pixels.
        if ((!seenBefore && !scaledCopies_) || cache_->transformedBytes > TRANSFORMED_BUDGET)
            return false;
        Matrix linear{m.a, m.b, m.c, m.d, float(quarterX) / 4, float(quarterY) / 4};
        Rect area = linear.mapRect(src);
        t.left = int(std::floor(area.x));
        t.top = int(std::floor(area.y));
        t.width = int(std::ceil(area.right())) - t.left;
        t.height = int(std::ceil(area.bottom())) - t.top;
        if (t.width <= 0 || t.height <= 0 || t.width > 4096 || t.height > 4096)
            return false;
        BitmapData copy(t.width, t.height);
        ColorTransform bake = ct;
        bake.alphaMultiplier = tinted && bakesAlpha(ct) ? ct.alphaMultiplier : 1;
        {
            BitmapRenderer cpu(copy);
            cpu.drawBitmap(bitmap, src, Matrix::translation(float(-t.left), float(-t.top)) * linear, bake, smoothing);
        }
        t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t.width, t.height);
        if (!t.texture)
            return false;
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        SDL_UpdateTexture(t.texture, nullptr, copy.pixels(), t.width * 4);
        t.bytes = std::size_t(t.width) * std::size_t(t.height) * 4;
        cache_->transformedBytes += t.bytes;
        ++uploads_;
    }
    SDL_SetTextureAlphaMod(t.texture, Uint8(std::lround(std::clamp(alphaMod, 0.0f, 1.0f) * 255.0f)));
    SDL_Rect d{int(baseX) + t.left, int(baseY) + t.top, t.width, t.height};
    SDL_RenderCopy(renderer_, t.texture, nullptr, &d);
    return true;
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
    auto shot = ImageCodec::fromSurface(renderToSurface(stage, width, height));
    if (!shot)
        return nullptr;
    // What the player sees is opaque, whatever alpha the frame holds.
    std::uint32_t* px = shot->mutablePixels();
    for (int i = 0; i < width * height; ++i)
        px[i] |= 0xff000000u;
    return std::make_shared<BitmapData>(width, height, std::vector<std::uint32_t>(px, px + width * height), false);
}

} // namespace platform
