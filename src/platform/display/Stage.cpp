/*
 * Turns pointer positions, keys and ticks into events on the display tree, and draws the keyboard
 * focus ring. A pointer press or move records the position, refreshes the hover list and only then
 * looks for its target, because hover listeners may have changed the tree. Objects remembered
 * between calls are held weakly, and a target is locked while its event runs, so a listener may
 * drop it. A keyboard press goes through the same pointerDown and pointerUp pair, with the pointer
 * state saved and put back around it.
 */
#include "platform/display/Stage.h"

#include "platform/display/KeyboardEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

#include <algorithm>

namespace platform {

namespace {

// The ring: a cocoa edge with an orange band, so it shows on cream panels, orange buttons and the dark
// backdrop alike.
constexpr std::uint32_t RING_EDGE = 0x6b4a3a;
constexpr std::uint32_t RING_BAND = 0xff9f43;
constexpr float RING_GAP = 6;
constexpr float RING_MAX_RADIUS = 24;

} // namespace

Stage::Stage(float width, float height) : width_(width), height_(height) {
    stage_ = this;
}

Stage::~Stage() = default;

void Stage::setSize(float width, float height) {
    width_ = width;
    height_ = height;
}

DisplayObject* Stage::hitTest(float x, float y) {
    // Later children are drawn over earlier ones, so the search runs backwards and the first hit
    // wins.
    for (int i = numChildren() - 1; i >= 0; --i) {
        bool content = false;
        if (DisplayObject* target = getChildAt(i)->hitTarget({x, y}, content))
            return target;
    }
    return this;
}

void Stage::updateHover(float x, float y) {
    std::vector<std::shared_ptr<DisplayObject>> now;
    if (pointerInside_) {
        DisplayObject* target = hitTest(x, y);
        // The list runs from the target outwards and leaves out the stage: a button in a panel
        // gives {button, panel}, so front() is the target.
        for (DisplayObject* o = target; o && o != this; o = o->parent()) {
            if (auto held = o->weak_from_this().lock())
                now.push_back(std::move(held));
        }
    }
    std::vector<std::shared_ptr<DisplayObject>> before;
    for (const auto& w : hover_) {
        if (auto o = w.lock())
            before.push_back(std::move(o));
    }
    auto holds = [](const std::vector<std::shared_ptr<DisplayObject>>& list, const DisplayObject* o) {
        for (const auto& e : list)
            if (e.get() == o)
                return true;
        return false;
    };
    // The new list is stored before any event goes out, so a listener that causes another hover
    // update compares with it and does not repeat these events.
    hover_.assign(now.begin(), now.end());
    const DisplayObject* oldTarget = before.empty() ? nullptr : before.front().get();
    const DisplayObject* newTarget = now.empty() ? nullptr : now.front().get();
    // Moving from button A to button B in one panel turns {A, panel} into {B, panel}: A gets
    // mouseOut and rollOut, B gets rollOver and mouseOver, and the panel, being in both lists,
    // gets no roll event.
    if (oldTarget != newTarget && oldTarget) {
        MouseEvent out(MouseEvent::MOUSE_OUT, x, y);
        before.front()->dispatchEvent(out);
    }
    // Left from the inside out, entered from the outside in. An object taken off the stage
    // while the pointer rested on it still hears that it was left, so a button shown again
    // later does not come back in its "over" state.
    for (const auto& o : before) {
        if (!holds(now, o.get())) {
            MouseEvent e(MouseEvent::ROLL_OUT, x, y, false);
            o->dispatchEvent(e);
        }
    }
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        // An earlier listener may have taken the object off the stage, in which case it is not
        // told that it was entered.
        if (!holds(before, it->get()) && (*it)->stage() == this) {
            MouseEvent e(MouseEvent::ROLL_OVER, x, y, false);
            (*it)->dispatchEvent(e);
        }
    }
    if (oldTarget != newTarget && newTarget && now.front()->stage() == this) {
        MouseEvent over(MouseEvent::MOUSE_OVER, x, y);
        now.front()->dispatchEvent(over);
    }
}

void Stage::pointerLeave() {
    // With the flag down updateHover finds nothing under the pointer, so everything in the old
    // list is left. The last position stays recorded.
    pointerInside_ = false;
    updateHover(pointerX_, pointerY_);
}

void Stage::pointerWheel(float deltaX, float deltaY) {
    DisplayObject* target = hitTest(pointerX_, pointerY_);
    std::shared_ptr<DisplayObject> keep = target->weak_from_this().lock();
    MouseEvent e(MouseEvent::MOUSE_WHEEL, pointerX_, pointerY_);
    e.deltaX = deltaX;
    e.deltaY = deltaY;
    target->dispatchEvent(e);
}

void Stage::pointerDown(float x, float y) {
    // A press by the pointer drops the keyboard focus; pressFocus raises keyPress_ so that its own
    // press does not.
    if (!keyPress_ && navigator_.focused() != nullptr) {
        navigator_.clear();
        updateRing();
    }
    pointerX_ = x;
    pointerY_ = y;
    pointerInside_ = true;
    updateHover(x, y);
    pressed_ = true;
    DisplayObject* target = hitTest(x, y);
    std::shared_ptr<DisplayObject> keep = target->weak_from_this().lock();
    // The press is recorded before mouseDown is sent, so a listener already sees it, and pointerUp
    // can later tell a click from a release elsewhere.
    pressTarget_ = keep;
    auto* field = dynamic_cast<TextField*>(target);
    if (field && field->input())
        setFocus(field);
    else if (focus())
        setFocus(nullptr);
    MouseEvent e(MouseEvent::MOUSE_DOWN, x, y);
    target->dispatchEvent(e);
}

void Stage::pointerMove(float x, float y) {
    pointerX_ = x;
    pointerY_ = y;
    pointerInside_ = true;
    updateHover(x, y);
    DisplayObject* target = hitTest(x, y);
    std::shared_ptr<DisplayObject> keep = target->weak_from_this().lock();
    MouseEvent e(MouseEvent::MOUSE_MOVE, x, y);
    target->dispatchEvent(e);
}

void Stage::pointerUp(float x, float y) {
    pointerX_ = x;
    pointerY_ = y;
    pointerInside_ = true;
    // The press is read and cleared before mouseUp goes out, so listeners see it as ended and one
    // that starts a new press does not have it wiped.
    bool wasPressed = pressed_;
    pressed_ = false;
    std::shared_ptr<DisplayObject> pressed = pressTarget_.lock();
    pressTarget_.reset();
    DisplayObject* target = hitTest(x, y);
    std::shared_ptr<DisplayObject> keep = target->weak_from_this().lock();
    MouseEvent up(MouseEvent::MOUSE_UP, x, y);
    target->dispatchEvent(up);
    // A release without a recorded press sends mouseUp but no click.
    if (!wasPressed) {
        updateHover(x, y);
        return;
    }
    // The press target must still be on this stage: an object taken away while pressed gets
    // neither a click nor a release-outside.
    if (pressed && pressed.get() == target && target->stage() == this) {
        MouseEvent click(MouseEvent::CLICK, x, y);
        target->dispatchEvent(click);
    } else if (pressed && pressed->stage() == this) {
        MouseEvent outside(MouseEvent::RELEASE_OUTSIDE, x, y, false);
        pressed->dispatchEvent(outside);
    }
    // A click often opens or closes something under the pointer.
    updateHover(x, y);
}

void Stage::setFocus(TextField* field) {
    TextField* old = focus();
    // Pressing the field that already has the focus changes nothing, so its caret is not sent to
    // the end again.
    if (old == field)
        return;
    if (old)
        old->setFocused(false);
    std::shared_ptr<DisplayObject> owned = field ? field->weak_from_this().lock() : nullptr;
    // The focus is kept as a weak pointer, so the field must be owned by a shared_ptr and be on
    // this stage; otherwise the focus ends up empty.
    if (owned && field->stage() == this) {
        focus_ = std::static_pointer_cast<TextField>(owned);
        field->setFocused(true);
    } else {
        focus_.reset();
    }
}

void Stage::textInput(const std::string& utf8) {
    TextField* field = focus();
    if (field && field->stage() == this)
        field->insertText(utf8);
}

void Stage::keyDown(const std::string& name, bool shift) {
    TextField* field = focus();
    // A field taken off the stage loses the focus at the next key, which then goes to the stage.
    if (field && field->stage() != this) {
        setFocus(nullptr);
        field = nullptr;
    }
    if (name == "Tab") {
        setFocus(nullptr);
        navigator_.move(shift);
        updateRing();
        return;
    }
    // With a text field focused these keys stay with it, so Space does not press a button. When
    // pressFocus refuses, the key goes on as a plain keyDown.
    if (!field && (name == "Return" || name == "Keypad Enter" || name == "Space") && pressFocus()) {
        return;
    }
    // The edit comes before the event, so a keyDown listener reads the text as already changed.
    if (field)
        field->handleKey(name);
    KeyboardEvent e(KeyboardEvent::KEY_DOWN, name);
    if (field)
        field->dispatchEvent(e);
    else
        dispatchEvent(e);
}

bool Stage::pressFocus() {
    const std::optional<Point> at = navigator_.pressPoint();
    // While the pointer holds a press, a second one would overwrite its target and end it early.
    if (!at || pressed_) {
        return false;
    }
    const float oldX = pointerX_;
    const float oldY = pointerY_;
    const bool wasInside = pointerInside_;
    keyPress_ = true;
    pointerDown(at->x, at->y);
    pointerUp(at->x, at->y);
    keyPress_ = false;
    // The pointer itself never moved: what it rests on is looked for again where it is.
    pointerX_ = oldX;
    pointerY_ = oldY;
    pointerInside_ = wasInside;
    updateHover(oldX, oldY);
    updateRing();
    return true;
}

bool Stage::pointerOnPressable() const {
    // The hover list includes parents, so a label inside a button counts through the button.
    return std::any_of(hover_.begin(), hover_.end(), [](const std::weak_ptr<DisplayObject>& w) {
        auto o = w.lock();
        return o && o->takesPresses();
    });
}

void Stage::updateRing() {
    const std::optional<Rect> now = navigator_.ringBounds();
    if (now == ring_) {
        return;
    }
    ring_ = now;
    if (!ring_) {
        return;
    }
    if (!ringShape_) {
        ringShape_ = std::make_shared<Shape>();
    }
    // A 100 by 40 object at (10, 20) gets a ring at (4, 14) of 112 by 52. The radius is min(24,
    // 56, 26) = 24, and twice that, 48, is passed on.
    const Rect r{ring_->x - RING_GAP, ring_->y - RING_GAP, ring_->width + 2 * RING_GAP, ring_->height + 2 * RING_GAP};
    const float corner = 2 * std::min({RING_MAX_RADIUS, r.width / 2, r.height / 2});
    Graphics& g = ringShape_->graphics();
    g.clear();
    // Both strokes follow one path: the band of 4 covers the middle of the edge of 8 and leaves 2
    // showing on each side.
    g.lineStyle(8, RING_EDGE);
    g.drawRoundRect(r.x, r.y, r.width, r.height, corner);
    g.lineStyle(4, RING_BAND);
    g.drawRoundRect(r.x, r.y, r.width, r.height, corner);
}

void Stage::renderSelf(Renderer& renderer, const Matrix& m, const ColorTransform& ct) const {
    Sprite::renderSelf(renderer, m, ct);
    if (ring_ && ringShape_) {
        // The ring shape is not a child of the stage, so hit tests and ticks do not meet it.
        ringShape_->render(renderer, m, ct);
    }
}

void Stage::enterFrame() {
    ++frames_;
    if (pointerInside_ || !hover_.empty())
        updateHover(pointerX_, pointerY_);
    std::vector<std::shared_ptr<DisplayObject>> all;
    collectDescendants(all);
    for (const auto& o : all) {
        // A script or listener run earlier in this tick may have removed the object; the list
        // keeps it alive, but it gets no more ticks.
        if (o->stage() != this)
            continue;
        if (auto* clip = dynamic_cast<MovieClip*>(o.get()))
            clip->advanceFrame();
    }
    if (hasEventListener(Event::ENTER_FRAME)) {
        Event e(Event::ENTER_FRAME);
        dispatchEvent(e);
    }
    for (const auto& o : all) {
        if (o->stage() != this || !o->hasEventListener(Event::ENTER_FRAME))
            continue;
        Event e(Event::ENTER_FRAME);
        o->dispatchEvent(e);
    }
    constexpr int COVERED_RECHECK_TICKS = 10;
    // A visible ring is updated each tick, so it follows a moving object. The counter rises only
    // while focus is held without a ring, and then every tenth tick looks again.
    if (ring_ || !navigator_.holdsFocus() || ++coveredTicks_ >= COVERED_RECHECK_TICKS) {
        coveredTicks_ = 0;
        updateRing();
    }
}

} // namespace platform
