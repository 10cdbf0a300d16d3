/*
 * Draws bitmaps into another picture in software. For each target pixel inside the clipped area,
 * drawBitmap maps the pixel centre back through the inverse matrix, samples the source by nearest
 * texel or by bilinear filter, applies the colour transform and blends the result over what is
 * there. Working from target to source means each pixel is visited once per call, with no holes
 * when the picture is enlarged or turned. Colours are unpremultiplied at both ends; only the sums
 * in between are weighted by alpha.
 */
#include "platform/display/BitmapRenderer.h"

#include "platform/display/BitmapData.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace platform {

namespace {

// The colour transform as one table per channel, so each pixel costs four look-ups.
struct ColorTable {
    std::uint8_t a[256], r[256], g[256], b[256];
    explicit ColorTable(const ColorTransform& ct) {
        // Every possible channel value is worked out once, so the cost of building is fixed at 256
        // steps whatever the size of the picture.
        for (int i = 0; i < 256; ++i) {
            float c = float(i);
            a[i] = ColorTransform::channel(c, ct.alphaMultiplier, ct.alphaOffset);
            r[i] = ColorTransform::channel(c, ct.redMultiplier, ct.redOffset);
            g[i] = ColorTransform::channel(c, ct.greenMultiplier, ct.greenOffset);
            b[i] = ColorTransform::channel(c, ct.blueMultiplier, ct.blueOffset);
        }
    }
    std::uint32_t apply(std::uint32_t p) const {
        return (std::uint32_t(a[p >> 24]) << 24) | (std::uint32_t(r[(p >> 16) & 0xff]) << 16) |
               (std::uint32_t(g[(p >> 8) & 0xff]) << 8) | b[p & 0xff];
    }
};

// floor() is a library call on the baseline instruction set; this is not.
inline int floorInt(float v) {
    // The cast cuts towards zero, which is one too high for negative fractions: -0.5 becomes 0,
    // the comparison is true, and the result is -1.
    int i = int(v);
    return i - (v < float(i));
}

std::uint32_t blendOver(std::uint32_t src, std::uint32_t dst) {
    std::uint32_t sa = src >> 24;
    // The two ends return early: opaque replaces and clear leaves the target alone, with no
    // rounding error.
    if (sa == 255)
        return src;
    if (sa == 0)
        return dst;
    std::uint32_t da = dst >> 24;
    if (da == 255) {
        std::uint32_t inv = 255 - sa;
        auto mix = [&](int shift) {
            std::uint32_t s = (src >> shift) & 0xff, d = (dst >> shift) & 0xff;
            // Adding 127 before dividing by 255 rounds to nearest: white at alpha 128 over opaque
            // black gives (255 * 128 + 127) / 255 = 128.
            return ((s * sa + d * inv + 127) / 255) << shift;
        };
        return 0xff000000u | mix(16) | mix(8) | mix(0);
    }
    // Both partly transparent: source-over on unpremultiplied colours.
    std::uint32_t outA255 = sa * 255 + da * (255 - sa);
    if (outA255 == 0)
        return 0;
    auto mix = [&](int shift) {
        std::uint32_t s = (src >> shift) & 0xff, d = (dst >> shift) & 0xff;
        // Each colour counts by the alpha it contributes, then the total alpha is divided out
        // again. White at alpha 128 over black at alpha 128 has outA255 = 48896, which gives
        // colour 170 and alpha 192. The sums stay below 2^24, well within 32 bits.
        return ((s * sa * 255 + d * da * (255 - sa) + outA255 / 2) / outA255) << shift;
    };
    std::uint32_t outA = (outA255 + 127) / 255;
    return (outA << 24) | mix(16) | mix(8) | mix(0);
}

} // namespace

BitmapRenderer::BitmapRenderer(BitmapData& target, const Rect* clip, bool smoothAll)
    : target_(target), clip_(target.rect()), smoothAll_(smoothAll) {
    // A caller's clip can only shrink the area, since it is intersected with the target's own
    // rectangle.
    if (clip)
        clip_ = clip_.intersected(*clip);
}

void BitmapRenderer::drawBitmap(const BitmapData& bitmap, const Rect& source, const Matrix& m, const ColorTransform& ct,
                                bool smoothing) {
    Rect src = source.intersected(bitmap.rect());
    if (src.isEmpty() || !target_.valid())
        return;
    // Either side can ask for filtering; the flag given to the constructor cannot turn it off for
    // a bitmap that wants it.
    smoothing = smoothing || smoothAll_;
    Rect area = m.mapRect(src).intersected(clip_);
    if (area.isEmpty())
        return;
    // Rounding outwards visits every pixel the area touches; pixels whose sample falls outside the
    // source are dropped in the loop. The writes there have no bounds check of their own and rely
    // on area lying within clip_.
    int x0 = int(std::floor(area.x)), y0 = int(std::floor(area.y));
    int x1 = int(std::ceil(area.right())), y1 = int(std::ceil(area.bottom()));
    Matrix inv = m.inverted();
    int sx0 = int(src.x), sy0 = int(src.y), sx1 = int(src.right()), sy1 = int(src.bottom());
    const std::uint32_t* sp = bitmap.pixels();
    std::size_t sw = std::size_t(bitmap.width());
    std::uint32_t* dp = target_.mutablePixels();
    std::size_t dw = std::size_t(target_.width());
    std::unique_ptr<ColorTable> table = ct.isIdentity() ? nullptr : std::make_unique<ColorTable>(ct);
    // A pure integer translation copies texels one to one: the common case, kept exact.
    bool integral =
        m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty);
    // After a whole-pixel shift the centres of pixels and texels coincide, so filtering would add
    // work and no smoothness.
    bool nearest = !smoothing || integral;
    for (int y = y0; y < y1; ++y) {
        // Source position of the row's first pixel centre, then stepped along the row.
        Point s = inv.apply({float(x0) + 0.5f, float(y) + 0.5f});
        float u = s.x, v = s.y;
        // One pixel to the right moves the source position by (inv.a, inv.b). The step sits in the
        // loop header so that continue cannot skip it, and starting each row afresh keeps rounding
        // error from building up down the picture.
        for (int x = x0; x < x1; ++x, u += inv.a, v += inv.b) {
            std::uint32_t texel;
            if (nearest) {
                int tx = floorInt(u), ty = floorInt(v);
                if (tx < sx0 || ty < sy0 || tx >= sx1 || ty >= sy1)
                    continue;
                texel = sp[std::size_t(ty) * sw + std::size_t(tx)];
            } else {
                // Texel centres lie at half units, so the shift finds the upper left of the four
                // neighbours and the distance from it. For u = 3.75, fu is 3.25: texel 3 with fx =
                // 64, so three quarters of texel 3 and one quarter of texel 4.
                float fu = u - 0.5f, fv = v - 0.5f;
                int tx = floorInt(fu), ty = floorInt(fv);
                // Skips only when none of the four texels can be in the source; a sample just
                // outside the edge still picks up part of it.
                if (tx + 1 < sx0 || ty + 1 < sy0 || tx >= sx1 || ty >= sy1)
                    continue;
                std::uint32_t fx = std::uint32_t((fu - float(tx)) * 256.0f),
                              fy = std::uint32_t((fv - float(ty)) * 256.0f);
                // A tiny negative fu can make the fraction round up to 1.0 and give 256. The
                // weights need fx and fy to stay within that, as 256 - fx is unsigned and would
                // wrap.
                fx = std::min(fx, 256u);
                fy = std::min(fy, 256u);
                // For fx = 64 and fy = 128 the weights are 96, 32, 96 and 32.
                std::uint32_t w00 = ((256 - fx) * (256 - fy)) >> 8, w10 = (fx * (256 - fy)) >> 8;
                std::uint32_t w01 = ((256 - fx) * fy) >> 8;
                // The last weight takes the rounding, so the four always sum to 256 and an
                // opaque interior stays opaque.
                std::uint32_t w11 = 256 - w00 - w10 - w01;
                std::uint32_t p[4];
                std::uint32_t w[4] = {w00, w10, w01, w11};
                int n = 0;
                bool inside = tx >= sx0 && ty >= sy0 && tx + 1 < sx1 && ty + 1 < sy1;
                // Away from the edges all four texels are known to exist and are read without
                // separate tests.
                if (inside) {
                    const std::uint32_t* row = sp + std::size_t(ty) * sw + std::size_t(tx);
                    p[0] = row[0];
                    p[1] = row[1];
                    p[2] = row[sw];
                    p[3] = row[sw + 1];
                    n = 4;
                } else {
                    const int px[4] = {tx, tx + 1, tx, tx + 1}, py[4] = {ty, ty, ty + 1, ty + 1};
                    for (int k = 0; k < 4; ++k) {
                        bool in = px[k] >= sx0 && py[k] >= sy0 && px[k] < sx1 && py[k] < sy1;
                        // Texels outside the source rectangle count as transparent, even if the
                        // bitmap has pixels there, so edges fade out and neighbouring parts of the
                        // same bitmap do not bleed in.
                        p[k] = in ? sp[std::size_t(py[k]) * sw + std::size_t(px[k])] : 0;
                    }
                    n = 4;
                }
                // The AND has a full top byte only when all four alphas are 255; then no alpha
                // weighting or division is needed.
                if ((p[0] & p[1] & p[2] & p[3]) >> 24 == 0xff) {
                    std::uint32_t r = 0, g = 0, b = 0;
                    for (int k = 0; k < n; ++k) {
                        r += ((p[k] >> 16) & 0xff) * w[k];
                        g += ((p[k] >> 8) & 0xff) * w[k];
                        b += (p[k] & 0xff) * w[k];
                    }
                    texel = 0xff000000u | (((r + 128) >> 8) << 16) | (((g + 128) >> 8) << 8) | ((b + 128) >> 8);
                } else {
                    // Premultiplied sums, so transparent texels add no colour at soft edges.
                    std::uint32_t sa = 0, sr = 0, sg = 0, sb = 0;
                    for (int k = 0; k < n; ++k) {
                        // At most 255 * 256 in total over the four texels, so the colour sums, up
                        // to 255 times that, still fit in 32 bits.
                        std::uint32_t pa = (p[k] >> 24) * w[k];
                        sa += pa;
                        sr += ((p[k] >> 16) & 0xff) * pa;
                        sg += ((p[k] >> 8) & 0xff) * pa;
                        sb += (p[k] & 0xff) * pa;
                    }
                    if (sa == 0)
                        continue;
                    // Dividing by the alpha sum restores the plain colour. Half opaque red and
                    // half transparent gives sa = 32640, so alpha is 128 while red stays 255.
                    float recip = 1.0f / float(sa);
                    texel = (std::min<std::uint32_t>(255, (sa + 128) >> 8) << 24) |
                            (std::min<std::uint32_t>(255, std::uint32_t(float(sr) * recip + 0.5f)) << 16) |
                            (std::min<std::uint32_t>(255, std::uint32_t(float(sg) * recip + 0.5f)) << 8) |
                            std::min<std::uint32_t>(255, std::uint32_t(float(sb) * recip + 0.5f));
                }
            }
            // The transform acts on the filtered texel before blending, so its alpha decides how
            // much of the target shows through.
            if (table)
                texel = table->apply(texel);
            std::uint32_t& d = dp[std::size_t(y) * dw + std::size_t(x)];
            d = blendOver(texel, d);
        }
    }
    // The loop writes through a raw pointer, which does not raise the version by itself.
    target_.markChanged();
}

} // namespace platform
