#pragma once

#include "platform/display/Geometry.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform {

class DisplayObject;
class Stage;

// FocusNavigator: the keyboard's way round a stage. What can be pressed now is every object that takes
// presses, is shown on the stage and that a press somewhere inside its bounds would reach (so nothing
// hidden, outside the screen or covered by a pop-up); Tab walks these in reading order, rows from top to
// bottom and each row from left to right.
class FocusNavigator {
public:
    explicit FocusNavigator(Stage& stage) : stage_(stage) {}

    // What can be pressed now, in reading order. A container that takes presses gives way to the
    // pressable objects inside it (a list's strip to its tiles).
    std::vector<std::shared_ptr<DisplayObject>> targets() const;
    // Moves the focus to the next target (the previous one when backward), wrapping round; from no focus,
    // or from one that can no longer be pressed, to the first (the last). Null when nothing can be pressed.
    DisplayObject* move(bool backward);
    // The focused object while a press still reaches it where it was reached before or in its
    // middle; null otherwise.
    DisplayObject* focused() const;
    // Where on the stage a press reaches the focused object.
    std::optional<Point> pressPoint() const;
    // Whether there is a focus, reachable or not (a covered one comes back when its cover goes).
    bool holdsFocus() const { return !focus_.expired(); }
    // The focused object's bounds on the screen, for the focus ring.
    std::optional<Rect> ringBounds() const;
    void clear() {
        focus_.reset();
        lastReach_.reset();
    }

    // A stage point inside the object's bounds where a press would land on it or on something inside it;
    // none when the object is not shown on the stage or is covered wherever it is looked at.
    static std::optional<Point> reachPoint(const DisplayObject& object);

private:
    Stage& stage_;
    std::weak_ptr<DisplayObject> focus_;
    // The point that reached the focus last: asked first, it spares the search while nothing moves.
    mutable std::optional<Point> lastReach_;
    // Where the focus is reached now, if it is: the last point that reached it and its middle are
    // tried, and when thorough (a press) the whole of its bounds. Checked every frame, the search
    // stays at two hit tests.
    std::optional<Point> reachFocus(const DisplayObject& focus, bool thorough) const;
};

} // namespace platform
