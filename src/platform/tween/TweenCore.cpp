/*
 * Computes where a tween's properties stand from the time since its creation, not by adding up
 * frame steps, so a late tick lands on the same values as a steady run. An update waits out the
 * delay, starts once by claiming its channels, reads missing start values, writes the eased values
 * and finally completes. A tween that was killed or has lost its target leaves before any getter
 * or setter is called.
 */
#include "platform/tween/TweenCore.h"

#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace platform {

TweenCore::TweenCore(std::weak_ptr<const void> owner, const void* key, std::int64_t createdMs, double seconds)
    : owner_(std::move(owner)), key_(key), createdMs_(createdMs), durationMs_(seconds > 0 ? seconds * 1000.0 : 0.0) {}

void TweenCore::addProperty(Channel channel, std::function<double()> get, std::function<void(double)> set, double to) {
    // A second value for the same channel in one tween replaces the first.
    if (channel != NO_CHANNEL) {
        std::erase_if(properties_, [channel](const Property& p) { return p.channel == channel; });
    }
    properties_.push_back(Property{channel, std::move(get), std::move(set), to});
}

// The mark is never taken back: a yielded channel does not return to this tween when the newer one
// ends.
void TweenCore::yieldChannels(const TweenCore& newer) {
    for (Property& mine : properties_) {
        if (mine.channel == NO_CHANNEL) {
            continue;
        }
        for (const Property& theirs : newer.properties_) {
            if (theirs.channel == mine.channel && !theirs.yielded) {
                mine.yielded = true;
            }
        }
    }
}

bool TweenCore::update(std::int64_t nowMs, TweenManager& manager) {
    if (done_) {
        return true;
    }
    // This lock keeps the target alive through all getter and setter calls below.
    std::shared_ptr<const void> owner = owner_.lock();
    if (!owner) {
        done_ = true;
        return true;
    }
    const double t = static_cast<double>(nowMs - createdMs_) - delayMs_;
    if (t < 0) {
        return false;
    }
    if (!started_) {
        started_ = true;
        manager.overwrite(*this);
    }
    // Properties added after the start (rare) start from where they stand when first seen.
    for (Property& p : properties_) {
        if (!p.captured) {
            p.from = p.get();
            p.captured = true;
        }
    }

    bool finished = false;
    double local = 1.0;
    long long cycle = 0;
    if (durationMs_ <= 0.0) {
        // An endless tween of no length would spin forever without moving: it simply ends.
        finished = true;
        cycle = repeat_ > 0 ? repeat_ : 0;
    } else {
        // Widened before adding 1, so the largest int does not overflow. With 1000 ms and repeat_
        // 2, cycles is 3: t = 1250 gives cycle 1 and local 0.25, and from t = 3000 the tween is
        // finished with cycle 2 and local 1.
        const long long cycles = repeat_ < 0 ? -1 : static_cast<long long>(repeat_) + 1;
        if (cycles > 0 && t >= durationMs_ * static_cast<double>(cycles)) {
            finished = true;
            cycle = cycles - 1;
        } else {
            cycle = static_cast<long long>(std::floor(t / durationMs_));
            local = (t - static_cast<double>(cycle) * durationMs_) / durationMs_;
        }
    }
    // Odd cycles run backwards, so a yoyo tween with repeat_ 1 finishes in cycle 1 at progress 0,
    // back on its start values.
    const bool backwards = yoyo_ && cycle % 2 == 1;
    const double eased = easeProgress(curve_, dir_, backwards ? 1.0 - local : local);
    for (const Property& p : properties_) {
        if (!p.yielded) {
            p.set(p.from + (p.to - p.from) * eased);
        }
    }
    if (!finished) {
        return false;
    }
    done_ = true;
    // Lets go of the target first, so the tween does not keep it alive during the callback.
    owner.reset();
    if (onComplete_) {
        std::function<void()> fn = std::move(onComplete_);
        onComplete_ = nullptr;
        fn();
    }
    return true;
}

} // namespace platform
