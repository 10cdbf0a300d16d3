/*
 * Turns roll and press events into two flags, over_ and down_, and moves the clip to the frame
 * they pick. Each change of a flag ends in show(), and a press also puts a temporary release
 * listener on the stage, which the first release or the destructor takes away.
 */
#include "platform/display/ButtonStates.h"

#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

namespace platform {

ButtonStates::ButtonStates(DisplayObject& owner, MovieClip& clip) : owner_(owner), clip_(clip) {
    listeners_[0] = owner_.addEventListener(MouseEvent::ROLL_OVER, [this](Event&) {
        over_ = true;
        show();
    });
    listeners_[1] = owner_.addEventListener(MouseEvent::ROLL_OUT, [this](Event&) {
        over_ = false;
        show();
    });
    // A press is only ever on an object the pointer is on.
    listeners_[2] = owner_.addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) {
        over_ = true;
        down_ = true;
        // One release listener at a time: a second press before the release keeps the one already
        // there.
        if (releaseListener_ == 0 && owner_.stage()) {
            DisplayObject* stage = owner_.stage();
            releaseStage_ = stage->weak_from_this();
            releaseListener_ = stage->addEventListener(MouseEvent::MOUSE_UP, [this](Event&) { release(); });
        }
        show();
    });
    listeners_[3] = owner_.addEventListener(MouseEvent::MOUSE_UP, [this](Event&) { release(); });
    show();
}

ButtonStates::~ButtonStates() {
    for (ListenerId id : listeners_)
        owner_.removeEventListener(id);
    stopWatchingRelease();
}

void ButtonStates::release() {
    down_ = false;
    // When the release reaches the owner first, the stage listener is gone before the event
    // bubbles up there, so this does not run twice.
    stopWatchingRelease();
    show();
}

void ButtonStates::stopWatchingRelease() {
    if (releaseListener_ == 0)
        return;
    if (auto stage = releaseStage_.lock())
        stage->removeEventListener(releaseListener_);
    releaseListener_ = 0;
    releaseStage_.reset();
}

bool ButtonStates::hasStates(const MovieClip& clip) {
    return clip.frameOfLabel(UP) > 0 && clip.frameOfLabel(OVER) > 0 && clip.frameOfLabel(DOWN) > 0;
}

const char* ButtonStates::state() const {
    // A held press dragged off the object shows "up", and "down" again once the pointer returns.
    if (over_ && down_)
        return DOWN;
    return over_ ? OVER : UP;
}

void ButtonStates::show() {
    const char* label = state();
    if (clip_.frameOfLabel(label) > 0 && clip_.currentFrameLabel() != label)
        clip_.gotoAndStop(label);
}

} // namespace platform
