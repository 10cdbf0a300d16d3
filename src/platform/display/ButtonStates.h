#pragma once

#include "platform/display/DisplayObject.h"

#include <memory>

namespace platform {

class MovieClip;

// ButtonStates: shows the "up", "over" and "down" frames of a three-state clip from the pointer
// events that reach an object: "over" while the pointer rests on the object, "down" while a
// press that began on it is held with the pointer on it, "up" otherwise.
class ButtonStates {
public:
    static constexpr const char* UP = "up";
    static constexpr const char* OVER = "over";
    static constexpr const char* DOWN = "down";

    // Listens on `owner` and shows the states on `clip` (they may be one object); the owner and
    // the clip must outlive this object, which takes its listeners away when it ends.
    ButtonStates(DisplayObject& owner, MovieClip& clip);
    ~ButtonStates();
    ButtonStates(const ButtonStates&) = delete;
    ButtonStates& operator=(const ButtonStates&) = delete;

    // Whether a clip has the three labelled frames a button shows.
    static bool hasStates(const MovieClip& clip);

    bool over() const { return over_; }
    bool down() const { return down_; }
    // The label the clip shows for the present state.
    const char* state() const;

private:
    void show();
    void release();
    void stopWatchingRelease();

    DisplayObject& owner_;
    MovieClip& clip_;
    bool over_ = false;
    bool down_ = false;
    ListenerId listeners_[4] = {};
    // A release can land anywhere, on another object or on a part of the owner's own; the
    // stage hears every one.
    std::weak_ptr<DisplayObject> releaseStage_;
    ListenerId releaseListener_ = 0;
};

} // namespace platform
