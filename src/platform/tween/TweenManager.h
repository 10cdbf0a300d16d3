#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

class TweenCore;

// Drives every running tween from the frame loop, reading the device clock, so tweens follow a
// manual clock in tests and in the headless control.
class TweenManager {
public:
    // The manager the frame loop ticks once per frame; Tween::to adds to it by default.
    static TweenManager& main();

    void add(std::shared_ptr<TweenCore> tween);
    // Moves every tween to the device clock's now and drops those that ended. Completion
    // callbacks run from here; tweens they start are first moved at the next tick.
    void tick();
    // Ends every tween of the target named by key, without completion callbacks.
    void killTweensOf(const void* key);
    // Whether any tween with an end is waiting or running: what `settle` waits for. A tween that
    // repeats forever (a bobbing hint tag) never ends, so it does not count here.
    bool active() const;
    // Tweens waiting or running, endless ones included.
    std::size_t count() const;
    // Ends every tween without callbacks (logout, tests), also those a running tick() has yet
    // to reach.
    void clear();

    // Called by a tween as it starts: older tweens of the same target stop moving its channels.
    void overwrite(const TweenCore& starting);

private:
    std::vector<std::shared_ptr<TweenCore>> tweens_;
};

} // namespace platform
