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

void Stage::pointerDown(float x, float y) {
    pointerX_ = x;
    pointerY_ = y;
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
    DisplayObject* target = hitTest(x, y);
    std::shared_ptr<DisplayObject> keep = target->weak_from_this().lock();
    MouseEvent e(MouseEvent::MOUSE_MOVE, x, y);
    target->dispatchEvent(e);
}

void Stage::pointerUp(float x, float y) {
    pointerX_ = x;
    pointerY_ = y;
    bool wasPressed = pressed_;
    pressed_ = false;
    std::shared_ptr<DisplayObject> pressed = pressTarget_.lock();
    pressTarget_.reset();
    DisplayObject* target = hitTest(x, y);
    std::shared_ptr<DisplayObject> keep = target->weak_from_this().lock();
    MouseEvent up(MouseEvent::MOUSE_UP, x, y);
    target->dispatchEvent(up);
    if (!wasPressed)
        return;
    // The press target must still be on this stage: an object taken away while pressed gets
    // neither a click nor a release-outside.
    if (pressed && pressed.get() == target && target->stage() == this) {
        MouseEvent click(MouseEvent::CLICK, x, y);
        target->dispatchEvent(click);
    } else if (pressed && pressed->stage() == this) {
        MouseEvent outside(MouseEvent::RELEASE_OUTSIDE, x, y, false);
        pressed->dispatchEvent(outside);
    }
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
