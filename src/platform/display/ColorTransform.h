#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

// A per-channel colour change, applied as clamp(c * multiplier + offset) on unpremultiplied
// 0..255 channels. Offsets may be negative; transforms concatenate down the display tree.
struct ColorTransform {
    float redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    float redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    // Offsets only, multipliers 1: the tint of a mid-grey part drawn to be coloured.
    static ColorTransform offsets(float r, float g, float b, float a = 0) {
        ColorTransform ct;
        ct.redOffset = r;
        ct.greenOffset = g;
        ct.blueOffset = b;
        ct.alphaOffset = a;
        return ct;
    }

    // Makes this the transform that applies `second` first and then this one, which is how a
    // parent's transform (this) combines with a child's (second).
    void concat(const ColorTransform& second) {
        redOffset += redMultiplier * second.redOffset;
        greenOffset += greenMultiplier * second.greenOffset;
        blueOffset += blueMultiplier * second.blueOffset;
        alphaOffset += alphaMultiplier * second.alphaOffset;
        redMultiplier *= second.redMultiplier;
        greenMultiplier *= second.greenMultiplier;
        blueMultiplier *= second.blueMultiplier;
        alphaMultiplier *= second.alphaMultiplier;
    }
    // this applied after `child`: the transform an object below this one ends up with.
    ColorTransform concatenated(const ColorTransform& child) const {
        ColorTransform r = *this;
        r.concat(child);
        return r;
    }

    static std::uint8_t channel(float c, float mult, float offset) {
        float v = std::round(c * mult + offset);
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
    }
    // An unpremultiplied 0xAARRGGBB pixel through the transform.
    std::uint32_t apply(std::uint32_t argb) const {
        std::uint32_t a = channel(float(argb >> 24), alphaMultiplier, alphaOffset);
        std::uint32_t r = channel(float((argb >> 16) & 0xff), redMultiplier, redOffset);
        std::uint32_t g = channel(float((argb >> 8) & 0xff), greenMultiplier, greenOffset);
        std::uint32_t b = channel(float(argb & 0xff), blueMultiplier, blueOffset);
        return (a << 24) | (r << 16) | (g << 8) | b;
    }

    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    // Whether only the alpha multiplier differs from identity (plain fading needs no tinted copy).
    bool isAlphaOnly() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && redOffset == 0 &&
               greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    bool operator==(const ColorTransform&) const = default;
};

} // namespace platform
