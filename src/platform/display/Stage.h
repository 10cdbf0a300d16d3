#pragma once

#include "platform/display/FocusNavigator.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Shape;
class TextField;

// Stage: the root of the display tree. It has the logical screen size, turns pointer input
// (in logical coordinates) into bubbling mouse events through hit testing, routes text input
// and keys to the focused text field, moves the keyboard focus between what can be pressed and
// draws its ring above everything, and broadcasts enter-frame ticks.
class Stage : public Sprite {
public:
    Stage(float width = 960, float height = 640);
    ~Stage() override;
    const char* className() const override { return "Stage"; }

    float stageWidth() const { return width_; }
    float stageHeight() const { return height_; }
    void setSize(float width, float height);
    // Background colour (0xRRGGBB) the renderer clears to.
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb) { color_ = rgb; }

    // The object a press at (x, y) would reach: the topmost visible, mouse-enabled object
    // drawn there, or the container of a child when mouseChildren is off. The stage itself
    // when nothing else is hit.
    DisplayObject* hitTest(float x, float y);
    // A press goes to the hit object as mouseDown and bubbles; it gives the focus to an input
    // text field (and takes it from one when the press lands elsewhere).
    void pointerDown(float x, float y);
    // Moves the pointer, pressed or not: the objects it comes onto and leaves get rollOver and
    // rollOut, and the object a press would hit gets mouseOver and mouseOut, then mouseMove.
    void pointerMove(float x, float y);
    // The pointer left the screen (the window): whatever it rested on gets rollOut.
    void pointerLeave();
    // A wheel turn at the pointer's position (see MouseEvent::deltaX and deltaY).
    void pointerWheel(float deltaX, float deltaY);
    // mouseUp to the hit object; click as well when it is the object that took the press;
    // releaseOutside to the pressed object when it is not. Either way the press ends.
    void pointerUp(float x, float y);
    bool pointerPressed() const { return pressed_; }
    float pointerX() const { return pointerX_; }
    float pointerY() const { return pointerY_; }

    void textInput(const std::string& utf8);
    // A key by SDL name. Tab (backward with shift) moves the keyboard focus, leaving a text field
    // that had it; Return, Keypad Enter and Space press the focused object the way a click at it
    // would. Otherwise the focused field handles editing keys, and a keyDown event goes to the
    // focused field (or the stage) and bubbles.
    void keyDown(const std::string& name, bool shift = false);
    TextField* focus() const { return focus_.lock().get(); }
    void setFocus(TextField* field);

    // The object the keyboard focus is on while it can still be pressed (null otherwise), and the
    // navigator that moves it.
    DisplayObject* keyFocus() const { return navigator_.focused(); }
    FocusNavigator& navigator() { return navigator_; }
    // Where the focus ring is drawn, in stage units, as of the last key or tick.
    const std::optional<Rect>& focusRing() const { return ring_; }
    // Whether the pointer rests on something that takes presses, where it shows a hand.
    bool pointerOnPressable() const;

    // One tick: every playing clip on the stage moves a frame, then every object on the stage
    // gets enterFrame (tree order). Lists are copied first, so listeners and frame scripts
    // may add, remove and reorder objects.
    // The hover is checked again at the start, so objects that appear under, or move away
    // from, a resting pointer get their rollOver and rollOut without a pointer move.
    void enterFrame();
    std::uint64_t frameCount() const { return frames_; }

protected:
    void renderSelf(Renderer& renderer, const Matrix& m, const ColorTransform& ct) const override;

private:
    // Presses the focused object with a press and release at a point that reaches it, then puts
    // the pointer back where it was; false when nothing focused can be pressed.
    bool pressFocus();
    void updateRing();
    // Sends the over and out events for the pointer now at (x, y); nothing is under a pointer
    // that has left the screen.
    void updateHover(float x, float y);

    float width_;
    float height_;
    std::uint32_t color_ = 0xffffff;
    bool pressed_ = false;
    std::weak_ptr<DisplayObject> pressTarget_;
    std::weak_ptr<TextField> focus_;
    float pointerX_ = 0;
    float pointerY_ = 0;
    // Whether the pointer is on the screen (it has pressed or moved there and not left).
    bool pointerInside_ = false;
    // What the pointer rests on, from the object a press would hit up to the stage's child.
    std::vector<std::weak_ptr<DisplayObject>> hover_;
    std::uint64_t frames_ = 0;
    FocusNavigator navigator_{*this};
    // A press made for the keyboard keeps the focus; one of the pointer's drops it.
    bool keyPress_ = false;
    std::optional<Rect> ring_;
    // Ticks since a covered focus was last looked for: it is looked for a few times a second only,
    // as the search tries many points over a whole tree.
    int coveredTicks_ = 0;
    std::shared_ptr<Shape> ringShape_;
};

} // namespace platform
