#include "platform/display/Stage.h"

#include "platform/display/KeyboardEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace platform {

Stage::Stage(float width, float height) : width_(width), height_(height) {
    stage_ = this;
}

Stage::~Stage() = default;

void Stage::setSize(float width, float height) {
    width_ = width;
    height_ = height;
}

DisplayObject* Stage::hitTest(float x, float y) {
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
    hover_.assign(now.begin(), now.end());
    const DisplayObject* oldTarget = before.empty() ? nullptr : before.front().get();
    const DisplayObject* newTarget = now.empty() ? nullptr : now.front().get();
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
    pointerX_ = x;
    pointerY_ = y;
    pointerInside_ = true;
    updateHover(x, y);
    pressed_ = true;
    DisplayObject* target = hitTest(x, y);
    std::shared_ptr<DisplayObject> keep = target->weak_from_this().lock();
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
    bool wasPressed = pressed_;
    pressed_ = false;
    std::shared_ptr<DisplayObject> pressed = pressTarget_.lock();
    pressTarget_.reset();
    DisplayObject* target = hitTest(x, y);
    std::shared_ptr<DisplayObject> keep = target->weak_from_this().lock();
    MouseEvent up(MouseEvent::MOUSE_UP, x, y);
    target->dispatchEvent(up);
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
    if (old == field)
        return;
    if (old)
        old->setFocused(false);
    std::shared_ptr<DisplayObject> owned = field ? field->weak_from_this().lock() : nullptr;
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

void Stage::keyDown(const std::string& name) {
    TextField* field = focus();
    if (field && field->stage() != this) {
        setFocus(nullptr);
        field = nullptr;
    }
    if (field)
        field->handleKey(name);
    KeyboardEvent e(KeyboardEvent::KEY_DOWN, name);
    if (field)
        field->dispatchEvent(e);
    else
        dispatchEvent(e);
}

void Stage::enterFrame() {
    ++frames_;
    if (pointerInside_ || !hover_.empty())
        updateHover(pointerX_, pointerY_);
    std::vector<std::shared_ptr<DisplayObject>> all;
    collectDescendants(all);
    for (const auto& o : all) {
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
}

} // namespace platform
