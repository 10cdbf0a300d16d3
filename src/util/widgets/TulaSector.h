#pragma once

#include "platform/display/Shape.h"

#include <cstdint>
#include <functional>

namespace util {

// TulaSector: a filled pie sector growing clockwise from a start angle (the status dials),
// drawn at once or swept to a new angle frame by frame.
class TulaSector : public platform::Shape {
public:
    static constexpr int PLAY_MODE_NONE = 0;
    static constexpr int PLAY_MODE_INCREASE = 1;

    // Draws at once when the initial angle lies in (0, 360]. −90 is straight up.
    TulaSector(float centerX, float centerY, float radius, float startDegree, float degree, float lineWidth = 1,
               std::uint32_t lineColor = 0xff0000, std::uint32_t fillColor = 0xffff00);
    const char* className() const override { return "TulaSector"; }

    void updateSector(float degree, int playMode = PLAY_MODE_NONE, float step = 1,
                      std::function<void()> funBack = nullptr);
    // Redraws at once when the angle lies in [0, 360]; otherwise does nothing.
    void reDraw(float radius, float startDegree, float degree);

    float nowDegree() const { return nowDegree_; }
    float tempDegree() const { return tempDegree_; }
    // One sweep step (the enter-frame handler; public so tests can step without a stage).
    void tick();

private:
    void startTicking();
    void stopTicking();

    float centerX_, centerY_, radius_, startDegree_;
    float lineWidth_;
    std::uint32_t lineColor_, fillColor_;
    float nowDegree_ = 0;
    float tempDegree_ = 0;
    float incDegree_ = 1;
    int playMode_ = PLAY_MODE_NONE;
    std::function<void()> funBack_;
    std::uint64_t tickListener_ = 0;
};

} // namespace util
