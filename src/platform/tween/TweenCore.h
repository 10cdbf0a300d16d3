#pragma once

#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class TweenManager;

// One running tween: numeric properties of one target moved from their values at the start to
// the given ones, over a duration, after a delay, with an easing, repeats and yoyo. It knows
// nothing of display objects: a property is a getter and a setter, and the target is held by a
// weak reference, so a tween never keeps its target alive and ends quietly when it is gone.
// Made and driven through Tween and TweenManager.
class TweenCore {
public:
    // Properties on the same channel of the same target overwrite each other: when a tween
    // starts, older tweens of that target stop moving the channels it moves. Channel 0 never
    // overwrites.
    using Channel = int;
    static constexpr Channel NO_CHANNEL = 0;

    // key identifies the target for killTweensOf (its address as the caller names it).
    TweenCore(std::weak_ptr<const void> owner, const void* key, std::int64_t createdMs, double seconds);

    // The getter and setter are called only while the owner is alive, so they may capture a raw
    // pointer to it. The start value is read when the tween starts (after its delay).
    void addProperty(Channel channel, std::function<double()> get, std::function<void(double)> set, double to);
    void setEase(Ease curve, EaseDir dir) {
        curve_ = curve;
        dir_ = dir;
    }
    void setDelay(double seconds) { delayMs_ = seconds > 0 ? seconds * 1000.0 : 0.0; }
    // Plays count more times after the first; a negative count repeats forever.
    void setRepeat(int count) { repeat_ = count; }
    // Every second play runs backwards.
    void setYoyo(bool yoyo) { yoyo_ = yoyo; }
    // Called once when the last play ends (not when killed or when the target is gone).
    void setOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }

    // Moves the properties to their values at nowMs of the device clock. Returns true once the
    // tween is over (completed, killed or its target gone): it is then dropped.
    bool update(std::int64_t nowMs, TweenManager& manager);
    // Ends the tween where it stands, without its completion callback.
    void kill() { done_ = true; }
    bool done() const { return done_ || owner_.expired(); }
    bool started() const { return started_; }
    bool endless() const { return repeat_ < 0; }
    const void* key() const { return key_; }
    // Stops moving the properties of the channels that a newer tween of the same target took.
    void yieldChannels(const TweenCore& newer);

private:
    struct Property {
        Channel channel;
        std::function<double()> get;
        std::function<void(double)> set;
        double to;
        double from = 0.0;
        bool captured = false;
        bool yielded = false;
    };

    std::weak_ptr<const void> owner_;
    const void* key_;
    std::int64_t createdMs_;
    double durationMs_;
    double delayMs_ = 0.0;
    Ease curve_ = Ease::Linear;
    EaseDir dir_ = EaseDir::Out;
    int repeat_ = 0;
    bool yoyo_ = false;
    std::function<void()> onComplete_;
    std::vector<Property> properties_;
    bool started_ = false;
    bool done_ = false;
};

} // namespace platform
