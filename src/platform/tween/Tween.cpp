/*
 * Turns a chain of calls into settings and getter/setter pairs on one TweenCore, which the manager
 * then drives. The core joins the manager's list during construction, before it has any property,
 * so the rest of the chain fills in what the next tick will read. The Tween itself is a handle:
 * the manager shares ownership of the core, so dropping the handle does not stop the motion.
 */
#include "platform/tween/Tween.h"

#include "platform/display/DisplayObject.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenCore.h"

#include <stdexcept>

namespace platform {

namespace {

// Display channels, so that a newer tween of x takes x from an older one.
constexpr TweenCore::Channel CH_X = 1;
constexpr TweenCore::Channel CH_Y = 2;
constexpr TweenCore::Channel CH_SCALE_X = 3;
constexpr TweenCore::Channel CH_SCALE_Y = 4;
constexpr TweenCore::Channel CH_ROTATION = 5;
constexpr TweenCore::Channel CH_ALPHA = 6;

} // namespace

// The core keeps the owner only as a weak reference. A null owner is expired from the start, so
// the first update ends that tween without touching any property.
Tween::Tween(std::shared_ptr<const void> owner, const void* key, DisplayObject* display, double seconds,
             TweenManager& manager)
    : core_(std::make_shared<TweenCore>(owner, key, Clock::device().nowMs(), seconds)), display_(display),
      targetless_(owner == nullptr) {
    manager.add(core_);
}

Tween Tween::to(const std::shared_ptr<DisplayObject>& target, double seconds, TweenManager& manager) {
    // The key is the address seen as a DisplayObject, just as killTweensOf takes it, so the two
    // compare equal even if the concrete class has several bases.
    return Tween(std::shared_ptr<const void>(target), static_cast<const void*>(target.get()), target.get(), seconds,
                 manager);
}

// display_ is null both for a target of another type, which is an error, and for a null target,
// which is not; targetless_ tells them apart.
DisplayObject* Tween::display() const {
    if (display_ == nullptr && !targetless_) {
        throw std::logic_error("tween target is not a display object");
    }
    return display_;
}

Tween& Tween::displayProperty(int channel, float (DisplayObject::*get)() const, void (DisplayObject::*set)(float),
                              double to) {
    DisplayObject* d = display();
    if (d != nullptr) {
        // The raw pointer d is valid in both lambdas because TweenCore::update locks the owner
        // before calling them. Values stay double until the setter narrows them to float.
        core_->addProperty(
            channel, [d, get] { return (d->*get)(); }, [d, set](double v) { (d->*set)(static_cast<float>(v)); }, to);
    }
    return *this;
}

Tween& Tween::x(double value) {
    return displayProperty(CH_X, &DisplayObject::x, &DisplayObject::setX, value);
}

Tween& Tween::y(double value) {
    return displayProperty(CH_Y, &DisplayObject::y, &DisplayObject::setY, value);
}

Tween& Tween::scaleX(double value) {
    return displayProperty(CH_SCALE_X, &DisplayObject::scaleX, &DisplayObject::setScaleX, value);
}

Tween& Tween::scaleY(double value) {
    return displayProperty(CH_SCALE_Y, &DisplayObject::scaleY, &DisplayObject::setScaleY, value);
}

Tween& Tween::scale(double value) {
    // The two scales keep separate channels, so a newer tween of scaleX alone leaves scaleY to
    // this one.
    return scaleX(value).scaleY(value);
}

Tween& Tween::rotation(double value) {
    return displayProperty(CH_ROTATION, &DisplayObject::rotation, &DisplayObject::setRotation, value);
}

Tween& Tween::alpha(double value) {
    return displayProperty(CH_ALPHA, &DisplayObject::alpha, &DisplayObject::setAlpha, value);
}

Tween& Tween::prop(std::function<double()> get, std::function<void(double)> set, double to) {
    core_->addProperty(TweenCore::NO_CHANNEL, std::move(get), std::move(set), to);
    return *this;
}

Tween& Tween::ease(Ease curve, EaseDir dir) {
    core_->setEase(curve, dir);
    return *this;
}

Tween& Tween::delay(double seconds) {
    core_->setDelay(seconds);
    return *this;
}

Tween& Tween::repeat(int count) {
    core_->setRepeat(count);
    return *this;
}

Tween& Tween::yoyo(bool on) {
    core_->setYoyo(on);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    core_->setOnComplete(std::move(fn));
    return *this;
}

void Tween::kill() {
    core_->kill();
}

bool Tween::running() const {
    return !core_->done();
}

void Tween::killTweensOf(const DisplayObject* target, TweenManager& manager) {
    manager.killTweensOf(static_cast<const void*>(target));
}

void Tween::killTweensOf(const void* target, TweenManager& manager) {
    manager.killTweensOf(target);
}

} // namespace platform
