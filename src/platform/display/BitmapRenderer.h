#pragma once

#include "platform/display/Renderer.h"

namespace platform {

// BitmapRenderer: the renderer that draws into a BitmapData on the CPU, exactly (colour
// transforms per pixel, source-over blending of unpremultiplied colours). Captures, masks and
// BitmapData::draw use it.
class BitmapRenderer : public Renderer {
public:
    // Draws into target, touching only pixels inside clip (all of them when null). With
    // smoothAll every picture is filtered, whatever its own setting.
    explicit BitmapRenderer(BitmapData& target, const Rect* clip = nullptr, bool smoothAll = false);

    void drawBitmap(const BitmapData& bitmap, const Rect& source, const Matrix& m, const ColorTransform& ct,
                    bool smoothing) override;
    Rect targetBounds() const override { return clip_; }

private:
    BitmapData& target_;
    Rect clip_;
    bool smoothAll_;
};

} // namespace platform
