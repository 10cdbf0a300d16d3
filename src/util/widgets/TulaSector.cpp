/*
 * Draws a pie sector from two straight edges and quadratic arcs, and can sweep it to a new angle
 * one step per frame. updateSector draws the new angle at once or leaves it to tick(), which moves
 * nowDegree_ towards tempDegree_ and drops the frame listener on arrival. reDraw stores the radius
 * and start angle it is given, so later ticks keep using them.
 */
#include "util/widgets/TulaSector.h"

#include "platform/display/Event.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace util {

namespace {

constexpr float PI = 3.14159265358979f;

float rad(float degrees) {
    return degrees * PI / 180.0f;
}

} // namespace

TulaSector::TulaSector(float centerX, float centerY, float radius, float startDegree, float degree, float lineWidth,
                       std::uint32_t lineColor, std::uint32_t fillColor)
    : centerX_(centerX), centerY_(centerY), radius_(radius), startDegree_(startDegree), lineWidth_(lineWidth),
      lineColor_(lineColor), fillColor_(fillColor), nowDegree_(degree), tempDegree_(degree) {
    if (degree > 0 && degree <= 360) {
        reDraw(radius, startDegree, degree);
    }
}

void TulaSector::updateSector(float degree, int playMode, float step, std::function<void()> funBack) {
    playMode_ = playMode;
    incDegree_ = step > 0 ? step : 1;
    funBack_ = std::move(funBack);
    if (playMode == PLAY_MODE_INCREASE) {
        // The sweep starts from the previous target, even if an earlier sweep had not reached it
        // yet.
        nowDegree_ = tempDegree_;
        tempDegree_ = degree;
        startTicking();
        return;
    }
    nowDegree_ = tempDegree_ = degree;
    reDraw(radius_, startDegree_, nowDegree_);
}

void TulaSector::tick() {
    if (nowDegree_ < tempDegree_) {
        // Clamping ends the last step on the target: from 40 towards 45 with a step of 10 gives
        // 45, not 50.
        nowDegree_ = std::min(nowDegree_ + incDegree_, tempDegree_);
    } else if (nowDegree_ > tempDegree_) {
        nowDegree_ = std::max(std::max(nowDegree_ - incDegree_, tempDegree_), 0.0f);
    }
    if (nowDegree_ == tempDegree_ || nowDegree_ <= 0) {
        stopTicking();
        // The listener is gone and funBack_ is emptied before the call, so the callback may start
        // another sweep with a callback of its own.
        if (auto fn = std::exchange(funBack_, nullptr)) {
            fn();
        }
    }
    reDraw(radius_, startDegree_, nowDegree_);
}

void TulaSector::startTicking() {
    if (tickListener_ == 0) {
        tickListener_ = addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { tick(); });
    }
}

void TulaSector::stopTicking() {
    if (tickListener_ != 0) {
        removeEventListener(tickListener_);
        tickListener_ = 0;
    }
}

void TulaSector::reDraw(float radius, float startDegree, float degree) {
    if (degree < 0 || degree > 360) {
        return;
    }
    radius_ = radius;
    startDegree_ = startDegree;
    platform::Graphics& g = graphics();
    g.clear();
    if (degree <= 0) {
        return;
    }
    g.lineStyle(lineWidth_, lineColor_);
    g.beginFill(fillColor_);
    g.moveTo(centerX_, centerY_);
    float a = startDegree;
    g.lineTo(centerX_ + radius * std::cos(rad(a)), centerY_ + radius * std::sin(rad(a)));
    // Whole eighths of the circle as quadratic arcs, then the rest as one shorter arc.
    const int eighths = int(degree / 45.0f);
    // The control point lies where the tangents at both ends of the arc meet, at radius / cos(half
    // the arc): about 108.2 for a radius of 100.
    const float ctrlDist = radius / std::cos(rad(22.5f));
    for (int i = 0; i < eighths; ++i) {
        float mid = a + 22.5f;
        float end = a + 45.0f;
        g.curveTo(centerX_ + ctrlDist * std::cos(rad(mid)), centerY_ + ctrlDist * std::sin(rad(mid)),
                  centerX_ + radius * std::cos(rad(end)), centerY_ + radius * std::sin(rad(end)));
        a = end;
    }
    // For 100 degrees from -90, two eighths reach 0 and the remaining 10 end the arc at 10.
    const float rest = std::fmod(degree, 45.0f);
    if (rest > 0) {
        float mid = a + rest / 2;
        float end = a + rest;
        float dist = radius / std::cos(rad(rest / 2));
        g.curveTo(centerX_ + dist * std::cos(rad(mid)), centerY_ + dist * std::sin(rad(mid)),
                  centerX_ + radius * std::cos(rad(end)), centerY_ + radius * std::sin(rad(end)));
    }
    g.lineTo(centerX_, centerY_);
    g.endFill();
}

} // namespace util
