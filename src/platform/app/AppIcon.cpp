/*
 * Draws a cat face by evaluating signed distances at each pixel's centre in a unit square, so the
 * same shapes serve any size. Each distance becomes a coverage between 0 and 1, and the layers are
 * blended from back to front into one colour per pixel. That colour is then packed into a 32-bit
 * word.
 */
#include "platform/app/AppIcon.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

struct Colour {
    float r, g, b, a;
};

constexpr Colour OUTLINE{0x5a / 255.f, 0x3a / 255.f, 0x2e / 255.f, 1};
constexpr Colour FUR{0xf6 / 255.f, 0xd8 / 255.f, 0xa8 / 255.f, 1};
constexpr Colour PINK{0xf2 / 255.f, 0x9c / 255.f, 0xa3 / 255.f, 1};
constexpr Colour CHEEK{0xf2 / 255.f, 0x9c / 255.f, 0xa3 / 255.f, 0.55f};

// Signed distances in the unit square (negative inside); coverage turns them into anti-aliased edges.
float circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

// Exact on the contour but only an approximation elsewhere, since the scaled radius is multiplied
// by the shorter axis. With radii 0.40 and 0.35, a point 0.1 beyond the long end has k = 1.25 and
// yields 0.0875.
float ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
    return (k - 1) * std::min(rx, ry);
}

float triangle(float x, float y, const float (&p)[3][2]) {
    const float area = (p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) - (p[1][1] - p[0][1]) * (p[2][0] - p[0][0]);
    // The sign of the doubled area tells the winding; multiplying by it keeps the inside negative
    // whichever way the corners are listed.
    const float orient = area < 0 ? -1.f : 1.f;
    float d = -1e9f;
    for (int i = 0; i < 3; ++i) {
        const float ax = p[i][0], ay = p[i][1];
        const float bx = p[(i + 1) % 3][0], by = p[(i + 1) % 3][1];
        const float ex = bx - ax, ey = by - ay;
        // Corners must differ, because a zero-length edge would divide by zero.
        const float len = std::hypot(ex, ey);
        // Distance to the edge's line, negative on the side where the third corner lies.
        d = std::max(d, orient * ((x - ax) * ey - (y - ay) * ex) / len);
    }
    return d;
}

float segment(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
    const float ex = bx - ax, ey = by - ay;
    // t is the nearest point's place along the segment; clamping it to 0..1 gives the stroke round
    // ends. The two end points must differ.
    const float t = std::clamp(((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey), 0.f, 1.f);
    return std::hypot(x - ax - t * ex, y - ay - t * ey) - halfWidth;
}

void over(Colour& dst, const Colour& src, float coverage) {
    const float a = src.a * coverage;
    const float outA = a + dst.a * (1 - a);
    // Nothing has been painted yet, and dividing by outA would be 0/0.
    if (outA <= 0) {
        return;
    }
    // Colours are stored unpremultiplied, so the weighted sum is divided by the new alpha. dst.a
    // is replaced last because all three channels need the old one.
    dst.r = (src.r * a + dst.r * dst.a * (1 - a)) / outA;
    dst.g = (src.g * a + dst.g * dst.a * (1 - a)) / outA;
    dst.b = (src.b * a + dst.b * dst.a * (1 - a)) / outA;
    dst.a = outA;
}

} // namespace

std::vector<std::uint32_t> AppIcon::pixels(int size) {
    // The cast comes first so the product is computed in size_t rather than int. A zero or
    // negative size gives an empty result.
    std::vector<std::uint32_t> out(static_cast<std::size_t>(std::max(size, 0)) * std::max(size, 0));
    const float px = 1.0f / static_cast<float>(std::max(size, 1));
    const float line = 0.035f;
    // Fades across one pixel centred on the edge: d = 0 covers half, d = -px/2 covers fully and d
    // = px/2 not at all.
    auto cover = [px](float d) { return std::clamp(0.5f - d / px, 0.f, 1.f); };
    const float leftEar[3][2] = {{0.14f, 0.10f}, {0.12f, 0.52f}, {0.46f, 0.30f}};
    const float rightEar[3][2] = {{0.86f, 0.10f}, {0.54f, 0.30f}, {0.88f, 0.52f}};
    const float leftInner[3][2] = {{0.19f, 0.21f}, {0.18f, 0.45f}, {0.38f, 0.33f}};
    const float rightInner[3][2] = {{0.81f, 0.21f}, {0.62f, 0.33f}, {0.82f, 0.45f}};
    const float nose[3][2] = {{0.46f, 0.60f}, {0.50f, 0.65f}, {0.54f, 0.60f}};
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            const float x = (static_cast<float>(i) + 0.5f) * px;
            const float y = (static_cast<float>(j) + 0.5f) * px;
            const float head = ellipse(x, y, 0.5f, 0.58f, 0.40f, 0.35f);
            const float ears = std::min(triangle(x, y, leftEar), triangle(x, y, rightEar));
            // The minimum joins head and ears into one shape, so no outline runs where they
            // overlap.
            const float body = std::min(head, ears);
            Colour c{0, 0, 0, 0};
            // Subtracting line grows the shape by about 0.035, some 2 pixels at size 64. The fur
            // painted next hides the inside and leaves a rim, so this order matters.
            over(c, OUTLINE, cover(body - line));
            over(c, FUR, cover(body));
            over(c, PINK, cover(std::min(triangle(x, y, leftInner), triangle(x, y, rightInner))));
            over(c, CHEEK, cover(std::min(circle(x, y, 0.27f, 0.68f, 0.06f), circle(x, y, 0.73f, 0.68f, 0.06f))));
            over(c, OUTLINE,
                 cover(std::min(ellipse(x, y, 0.35f, 0.53f, 0.045f, 0.065f),
                                ellipse(x, y, 0.65f, 0.53f, 0.045f, 0.065f))));
            over(c, PINK, cover(triangle(x, y, nose)));
            // The mouth: a small w under the nose, and three whiskers a side.
            float strokes = segment(x, y, 0.50f, 0.64f, 0.50f, 0.69f, 0.012f);
            for (float side : {-1.f, 1.f}) {
                strokes = std::min(strokes, segment(x, y, 0.50f, 0.69f, 0.50f + side * 0.045f, 0.725f, 0.012f));
                strokes = std::min(strokes,
                                   segment(x, y, 0.50f + side * 0.045f, 0.725f, 0.50f + side * 0.085f, 0.695f, 0.012f));
            }
            // The outer ends spread 1.6 times as far as the inner ones, so the whiskers fan out:
            // for dy = 0.05 the inner end is at y 0.68 and the outer at 0.70.
            for (float dy : {-0.03f, 0.01f, 0.05f}) {
                strokes = std::min(strokes, segment(x, y, 0.06f, 0.62f + dy * 1.6f, 0.26f, 0.63f + dy, 0.01f));
                strokes = std::min(strokes, segment(x, y, 0.74f, 0.63f + dy, 0.94f, 0.62f + dy * 1.6f, 0.01f));
            }
            over(c, OUTLINE, cover(strokes));
            auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
            out[static_cast<std::size_t>(j) * size + i] =
                byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
        }
    }
    return out;
}

} // namespace platform
