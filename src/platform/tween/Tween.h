#pragma once

#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace platform {

class DisplayObject;
class TweenCore;

// A property tween built by chaining:
//
//     Tween::to(coin, 1.0).y(320).ease(Ease::Bounce, EaseDir::Out).onComplete([] { ... });
//
// `to` starts the tween at once (its clock runs from that instant); the chained settings take
// effect before the next tick of the manager, which is the first time the tween moves anything.
// Start values are read when the tween starts, after its delay. The target is held weakly: the
// tween never keeps it alive and ends, without its completion callback, when it is gone. A tween
// that starts moving a property of a target takes that property from older tweens of the same
// target; those keep running for their other properties and still complete.
class Tween {
public:
    // A tween of a display object's x, y, scale, rotation and alpha (and of anything by prop()).
    static Tween to(const std::shared_ptr<DisplayObject>& target, double seconds,
                    TweenManager& manager = TweenManager::main());
    // A tween of numeric properties of any other shared object, given by prop().
    template <class T, std::enable_if_t<!std::is_convertible_v<T*, const DisplayObject*>, int> = 0>
    static Tween to(const std::shared_ptr<T>& target, double seconds, TweenManager& manager = TweenManager::main()) {
        return Tween(std::shared_ptr<const void>(target), static_cast<const void*>(target.get()), nullptr, seconds,
                     manager);
    }

    // Display properties; on a target that is not a display object these throw std::logic_error
    // (a null target is taken as one already gone).
    Tween& x(double value);
    Tween& y(double value);
    Tween& scaleX(double value);
    Tween& scaleY(double value);
    // Both scales at once.
    Tween& scale(double value);
    // Degrees, clockwise.
    Tween& rotation(double value);
    Tween& alpha(double value);
    // Any numeric property, by a getter and a setter. They are called only while the target is
    // alive, so they may capture a raw pointer to it. Such a property never takes over another
    // tween's property.
    Tween& prop(std::function<double()> get, std::function<void(double)> set, double to);

    Tween& ease(Ease curve, EaseDir dir = EaseDir::Out);
    Tween& delay(double seconds);
    // Plays count more times after the first; -1 repeats forever.
    Tween& repeat(int count);
    // Every second play runs backwards (with repeat()).
    Tween& yoyo(bool on = true);
    // Called once when the last play has ended, from the manager's tick.
    Tween& onComplete(std::function<void()> fn);

    // Ends this tween where it stands, without its completion callback.
    void kill();
    // Whether the tween is still waiting or running.
    bool running() const;

    // Ends every tween of the target where it stands, without completion callbacks ("cancel its
    // movement"). The target is named by the pointer it was tweened through; a raw `this` will do.
    static void killTweensOf(const DisplayObject* target, TweenManager& manager = TweenManager::main());
    static void killTweensOf(const void* target, TweenManager& manager = TweenManager::main());
    template <class T>
    static void killTweensOf(const std::shared_ptr<T>& target, TweenManager& manager = TweenManager::main()) {
        killTweensOf(target.get(), manager);
    }

private:
    Tween(std::shared_ptr<const void> owner, const void* key, DisplayObject* display, double seconds,
          TweenManager& manager);
    DisplayObject* display() const;
    Tween& displayProperty(int channel, float (DisplayObject::*get)() const, void (DisplayObject::*set)(float),
                           double to);

    std::shared_ptr<TweenCore> core_;
    // Valid whenever the core calls a setter: the core holds the target then.
    DisplayObject* display_;
    // Made for a null pointer: a tween whose target is already gone, which ends at the next tick.
    bool targetless_;
};

} // namespace platform
