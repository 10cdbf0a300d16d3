#pragma once

#include "platform/display/Renderer.h"

#include <cstdint>
#include <vector>

namespace platform {

class Stage;

// DrawRecorder: a renderer that only writes down what a frame would draw, so the frame loop can compare
// two frames and redraw just the pixels that differ (dirty rectangles) on a renderer that pays for every
// pixel it fills.
class DrawRecorder : public Renderer {
public:
    // What the stage draws into an output of the given size, placed by `placement` (stage units to output
    // pixels). The previous recording is kept for changedAreas().
    void record(const Stage& stage, const Matrix& placement, int outputWidth, int outputHeight);
    // The output rectangles (whole pixels) whose drawing differs between the last two recordings, merged
    // so that few remain; empty when the frames are the same. Everything, after the first recording.
    std::vector<Rect> changedAreas() const;
    // Forgets the previous frame, so that the next changedAreas() after a recording covers the output.
    void forget();
    std::size_t drawsLastFrame() const { return current_.size(); }

    void drawBitmap(const BitmapData& bitmap, const Rect& source, const Matrix& m, const ColorTransform& ct,
                    bool smoothing) override;
    Rect targetBounds() const override;

    // At most this many rectangles come out of changedAreas(); more are merged into their neighbours.
    static constexpr std::size_t MAX_AREAS = 8;

private:
    struct Draw {
        // Everything that shapes the pixels of the draw, and the draw before it, so that a change of
        // order shows where it happens.
        std::uint64_t key = 0;
        Rect bounds;
    };
    std::vector<Draw> current_;
    std::vector<Draw> previous_;
    bool recorded_ = false;
    bool havePrevious_ = false;
    int width_ = 0;
    int height_ = 0;
    int previousWidth_ = 0;
    int previousHeight_ = 0;
};

} // namespace platform
