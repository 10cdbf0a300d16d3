/*
 * Draws one bitmap onto another on the CPU. drawBitmap() walks the destination pixels inside the
 * clip, maps each centre back through the inverted matrix, takes the nearest texel or a weighted
 * mix of four, applies the colour transform and gives the result to blendOver(). Pixels are ARGB
 * words with unpremultiplied colour; Sample premultiplies while it sums.
 */
#include "platform/render/BitmapRenderer.h"

#include "platform/display/BitmapData.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Premultiplied sample accumulation, so transparent texels add no colour at soft edges.
struct Sample {
    // a sums alpha times weight, the others colour times alpha times weight, so a stays within 0
    // to 255 while the weights add up to one.
    float a = 0, r = 0, g = 0, b = 0;
    void add(std::uint32_t p, float w) {
        float pa = float(p >> 24) * w;
        a += pa;
        r += float((p >> 16) & 0xff) * pa;
        g += float((p >> 8) & 0xff) * pa;
        b += float(p & 0xff) * pa;
    }
    // Dividing by a undoes the premultiplying. Opaque red and a clear texel at weight 0.5 each
    // give a = 127.5 and red 255 * 127.5, hence full red at alpha 128, not a darkened red.
    std::uint32_t pixel() const {
        if (a <= 0)
            return 0;
        auto ch = [this](float c) { return std::uint32_t(std::clamp(std::lround(c / a), 0L, 255L)); };
        std::uint32_t alpha = std::uint32_t(std::clamp(std::lround(a), 0L, 255L));
        return (alpha << 24) | (ch(r) << 16) | (ch(g) << 8) | ch(b);
    }
};

std::uint32_t blendOver(std::uint32_t src, std::uint32_t dst) {
    std::uint32_t sa = src >> 24;
    if (sa == 255)
        return src;
    if (sa == 0)
        return dst;
    std::uint32_t da = dst >> 24;
    if (da == 255) {
        std::uint32_t inv = 255 - sa;
        // The 127 rounds to nearest: white at alpha 128 over black gives (32640 + 127) / 255 =
        // 128.
        auto mix = [&](int shift) {
            std::uint32_t s = (src >> shift) & 0xff, d = (dst >> shift) & 0xff;
            return ((s * sa + d * inv + 127) / 255) << shift;
        };
        return 0xff000000u | mix(16) | mix(8) | mix(0);
    }
    // Both partly transparent: source-over on unpremultiplied colours.
    std::uint32_t outA255 = sa * 255 + da * (255 - sa);
    if (outA255 == 0)
        return 0;
    // The weights sa * 255 and da * (255 - sa) add up to outA255, so each channel is a true
    // average and cannot exceed 255.
    auto mix = [&](int shift) {
        std::uint32_t s = (src >> shift) & 0xff, d = (dst >> shift) & 0xff;
        return ((s * sa * 255 + d * da * (255 - sa) + outA255 / 2) / outA255) << shift;
    };
    std::uint32_t outA = (outA255 + 127) / 255;
    return (outA << 24) | mix(16) | mix(8) | mix(0);
}

} // namespace

BitmapRenderer::BitmapRenderer(BitmapData& target, const Rect* clip, bool smoothAll)
    : target_(target), clip_(target.rect()), smoothAll_(smoothAll) {
    // The clip can only shrink the target's own rectangle; the pixel loop relies on this, as it
    // writes without a bounds check.
    if (clip)
        clip_ = clip_.intersected(*clip);
}

void BitmapRenderer::drawBitmap(const BitmapData& bitmap, const Rect& source, const Matrix& m, const ColorTransform& ct,
                                bool smoothing) {
    Rect src = source.intersected(bitmap.rect());
    if (src.isEmpty() || !target_.valid())
        return;
    smoothing = smoothing || smoothAll_;
    Rect area = m.mapRect(src).intersected(clip_);
    if (area.isEmpty())
        return;
    int x0 = int(std::floor(area.x)), y0 = int(std::floor(area.y));
    int x1 = int(std::ceil(area.right())), y1 = int(std::ceil(area.bottom()));
    Matrix inv = m.inverted();
    int sx0 = int(src.x), sy0 = int(src.y), sx1 = int(src.right()), sy1 = int(src.bottom());
    const std::uint32_t* sp = bitmap.pixels();
    int sw = bitmap.width();
    std::uint32_t* dp = target_.mutablePixels();
    int dw = target_.width();
    bool identityColor = ct.isIdentity();
    // A pure integer translation copies texels one to one: the common case, kept exact.
    bool integral = m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Sampling at the pixel's centre keeps floor() off texel borders: moved right by 3,
            // pixel 3 maps from 3.5 to 0.5, texel 0.
            Point s = inv.apply({float(x) + 0.5f, float(y) + 0.5f});
            std::uint32_t texel;
            if (!smoothing || integral) {
                int tx = int(std::floor(s.x)), ty = int(std::floor(s.y));
                if (tx < sx0 || ty < sy0 || tx >= sx1 || ty >= sy1)
                    continue;
                texel = sp[std::size_t(ty) * sw + tx];
            } else {
                // Texel centres lie at halves, hence the shift: s.x = 2.0 gives u = 1.5, so texels
                // 1 and 2 weigh half each.
                float u = s.x - 0.5f, v = s.y - 0.5f;
                int tx = int(std::floor(u)), ty = int(std::floor(v));
                float fx = u - float(tx), fy = v - float(ty);
                if (tx + 1 < sx0 || ty + 1 < sy0 || tx >= sx1 || ty >= sy1)
                    continue;
                Sample acc;
                // Texels outside the source add nothing and the weights are not rescaled, so edges
                // fade out and neighbours in a shared sheet do not leak in.
                auto at = [&](int px, int py, float w) {
                    if (w <= 0 || px < sx0 || py < sy0 || px >= sx1 || py >= sy1)
                        return;
                    acc.add(sp[std::size_t(py) * sw + px], w);
                };
                at(tx, ty, (1 - fx) * (1 - fy));
                at(tx + 1, ty, fx * (1 - fy));
                at(tx, ty + 1, (1 - fx) * fy);
                at(tx + 1, ty + 1, fx * fy);
                texel = acc.pixel();
            }
            if (!identityColor)
                texel = ct.apply(texel);
            std::uint32_t& d = dp[std::size_t(y) * dw + x];
            d = blendOver(texel, d);
        }
    }
    target_.markChanged();
}

} // namespace platform
