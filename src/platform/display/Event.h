#pragma once

#include <string>

namespace platform {

class DisplayObject;

// An event sent through the display tree. A bubbling event visits the target and then each
// ancestor up to the stage; stopPropagation ends the walk after the current object.
class Event {
public:
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    // Sent (bubbling) to a child when it has been added to a container, and before it is
    // taken out of one.
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* COMPLETE = "complete";

    explicit Event(std::string type, bool bubbles = false) : type_(std::move(type)), bubbles_(bubbles) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    // The object the event was sent to, and the one whose listeners run now.
    DisplayObject* target() const { return target_; }
    DisplayObject* currentTarget() const { return currentTarget_; }
    // The remaining listeners of the current object still run; no ancestor sees the event.
    void stopPropagation() { stopped_ = true; }
    // Not even the remaining listeners of the current object run.
    void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
    bool propagationStopped() const { return stopped_; }
    bool immediatePropagationStopped() const { return stoppedNow_; }

private:
    friend class DisplayObject;
    std::string type_;
    bool bubbles_;
    bool stopped_ = false;
    bool stoppedNow_ = false;
    DisplayObject* target_ = nullptr;
    DisplayObject* currentTarget_ = nullptr;
};

// A pointer event: where on the stage, and where in the current listener's object.
class MouseEvent : public Event {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* CLICK = "click";
    // Sent to the object that took a press when the release lands somewhere else, so a pressed
    // widget can end its pressed state.
    static constexpr const char* RELEASE_OUTSIDE = "releaseOutside";
    // The pointer came onto or left the object that a press would hit (bubbling).
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    // Sent, without bubbling, to each object that the pointer came onto or left, counting an
    // object as under the pointer while the pointer is on it or on anything inside it: what a
    // button needs for its "over" state.
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";
    // A turn of the wheel, sent to the object under the pointer (bubbling).
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";

    MouseEvent(std::string type, float globalX, float globalY, bool bubbles = true)
        : Event(std::move(type), bubbles), stageX(globalX), stageY(globalY) {}

    float stageX;
    float stageY;
    // In the coordinate space of currentTarget(), refreshed before each object's listeners run.
    float localX = 0;
    float localY = 0;
    // Wheel steps: deltaY above 0 turns away from the player (up), deltaX above 0 to the right.
    float deltaX = 0;
    float deltaY = 0;
};

} // namespace platform
