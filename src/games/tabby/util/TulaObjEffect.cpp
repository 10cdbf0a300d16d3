/*
 * Moves a display object by a fixed step per frame, turning the step's sign at the limits of its
 * range. The constructor chooses the step by kind and hangs tick() on the object's enter-frame
 * event. "Light" only sets a colour transform and needs no frames; a null object or an unknown
 * kind gets no effect.
 */
#include "games/tabby/util/TulaObjEffect.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/Event.h"

#include <cmath>

namespace tabby {

TulaObjEffect::TulaObjEffect(const std::shared_ptr<platform::DisplayObject>& object, const std::string& kind)
    : object_(object), kind_(kind) {
    if (!object) {
        return;
    }
    if (kind == "Light") {
        platform::ColorTransform ct;
        // Each channel is scaled, then raised: a red of 100 becomes 0.7 * 100 + 61.2 = 131.2.
        ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 0.7f;
        ct.redOffset = 61.2f;
        ct.greenOffset = 76.5f;
        ct.blueOffset = 76.5f;
        object->setColorTransform(ct);
        return;
    }
    if (kind == "shake") {
        moveUnit_ = 0.6f;
    } else if (kind == "scale") {
        moveUnit_ = 0.008f;
    } else if (kind == "alpha") {
        moveUnit_ = 0.04f;
    } else {
        return;
    }
    // The handler owns a copy of the effect's state, so the effect object may go out of scope.
    auto state = std::make_shared<TulaObjEffect>(*this);
    object->addEventListener(platform::Event::ENTER_FRAME, [state](platform::Event&) { state->tick(); });
}

void TulaObjEffect::tick() {
    auto obj = object_.lock();
    if (!obj) {
        return;
    }
    if (kind_ == "shake") {
        // The travel is counted apart from y, so the bob stays relative to wherever the object has
        // been placed.
        tempCount_ += moveUnit_;
        if (tempCount_ > 15 || tempCount_ <= 0) {
            moveUnit_ = -moveUnit_;
        }
        obj->setY(obj->y() + moveUnit_);
    } else if (kind_ == "scale") {
        // Only scaleX is tested; scaleY gets the same step, so a difference between the two is
        // kept.
        if (obj->scaleX() > 1.05f || obj->scaleX() < 0.95f) {
            moveUnit_ = -moveUnit_;
        }
        obj->setScaleX(obj->scaleX() + moveUnit_);
        obj->setScaleY(obj->scaleY() + moveUnit_);
    } else if (kind_ == "alpha") {
        const float a = obj->alpha();
        if (a > 1 || a < 0.2f) {
            moveUnit_ = moveUnit_ > 0 ? -0.04f : 0.04f;
        } else if (a >= 0.8f && a <= 1) {
            // A rise slows from 0.04 to 0.02 per frame once alpha reaches 0.8; a fall keeps the
            // 0.02 taken here until alpha drops below 0.2.
            moveUnit_ = moveUnit_ > 0 ? 0.02f : -0.02f;
        }
        obj->setAlpha(a + moveUnit_);
    }
}

} // namespace tabby
