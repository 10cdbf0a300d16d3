#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace util {

// TulaPage: moves the strip of a paged list that the player drags sideways. The strip follows
// the finger while pressed, a quick flick carries it about one page further, it slows down
// after release and springs back when dragged past either end; the page in view is reported
// through a callback, and ifMove() tells a screen that the press ending in a click was a drag.
// The mouse wheel and the arrow keys turn the list under the pointer by one page, gliding the
// way a flick does; with the pointer elsewhere the arrow keys turn the list in sight.
class TulaPage {
public:
    // Divisor of the slow-down and of the spring.
    static constexpr int fixRange = 4;

    // `mc` is the strip that moves; `baseMc` the frame whose pointer coordinates are read and
    // whose ticks drive the motion; `pageSize` the width (dir 0) or height of one page, the
    // visible window; `basePos` the strip's position with the first page in view (0, 0 when
    // not given); `moveUnit` the least drag that counts as a move, and that a flick must
    // exceed. Starts listening for presses on the strip.
    TulaPage(std::shared_ptr<platform::DisplayObject> mc, std::shared_ptr<platform::DisplayObject> baseMc,
             float pageSize, std::function<void()> functionBack = nullptr, int dir = 0,
             std::optional<platform::Point> basePos = std::nullopt, int moveUnit = 5);
    ~TulaPage();
    TulaPage(const TulaPage&) = delete;
    TulaPage& operator=(const TulaPage&) = delete;

    // After the screen has filled the strip: the number of pages, measured against the strip's
    // present size for the far bound; recomputes the page index, which calls the callback.
    void updatePage(int pageMax);
    // The page now in view, from 0 (-1 while the strip is pulled more than a page past its home).
    int PageIndex() const { return pageIndex_; }
    int PageMax() const { return pageMax_; }
    // Whether the strip moved during the last press by moveUnit or more, is still moving, or was
    // caught moving by that press: a click handler of an item returns at once while it is true.
    bool ifMove() const { return ifMove_; }
    // Turns the list by `pages` pages (negative: back) with a glide that ends on a page border,
    // within the bounds; what the wheel and the arrow keys do.
    void turnPage(int pages);
    // Stops every listener and drops the strip, the frame and the callback; the object is not
    // used again.
    void release();

    // One enter-frame tick of the motion (the frame's handler).
    void tick();
    // Whether the strip is under the pointer: the pointer lies in the list's window and what a
    // press there would hit is the strip, inside it, or a container of it (not a cover over it).
    bool underPointer() const;
    // Whether the arrow keys turn this list with the pointer away from it: the list is in sight at
    // the middle of its window and the keyboard focus is not on a tile of another list.
    bool takesArrowKeys() const;

private:
    // Whether a press at the stage point would land on the strip inside the list's window.
    bool reachesStrip(float px, float py) const;
    float pos() const;
    void setPos(float v);
    float homePos() const;
    float size() const;
    float farBound() const;
    bool moving() const;
    void press();
    void releasePress();
    void updateIndex();
    void startTicking();
    void stopTicking();
    void listenToStage();

    std::shared_ptr<platform::DisplayObject> mc_;
    std::shared_ptr<platform::DisplayObject> baseMc_;
    int dir_ = 0;
    float pageSize_ = 0;
    platform::Point basePos_;
    std::function<void()> functionBack_;
    int moveUnit_ = 5;
    int pageMax_ = 0;
    int pageIndex_ = 0;
    float extraDis_ = 0;
    bool ifDrag_ = false;
    bool ifMove_ = false;
    // The press caught the strip while it was still moving.
    bool caught_ = false;
    std::optional<std::int64_t> starDownTime_;
    platform::Point tempPos_;
    float mouseStart_ = 0;
    float stripStart_ = 0;
    float drag_ = 0;
    float inertia_ = 0;
    // A page turn in progress and the page it ends on.
    bool gliding_ = false;
    int glidePage_ = 0;

    platform::ListenerId pressListener_ = 0;
    platform::ListenerId tickListener_ = 0;
    platform::ListenerId wheelListener_ = 0;
    platform::ListenerId leaveListener_ = 0;
    platform::ListenerId arriveListener_ = 0;
    std::weak_ptr<platform::DisplayObject> releaseStage_;
    platform::ListenerId releaseListener_ = 0;
    std::weak_ptr<platform::DisplayObject> keyStage_;
    platform::ListenerId keyListener_ = 0;
};

} // namespace util
