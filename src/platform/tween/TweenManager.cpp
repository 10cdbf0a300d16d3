/*
 * Holds the list of live tweens and moves them all to a single clock reading per tick. Since a
 * tick walks a copy of the list, leaving the list does not stop a tween; its done flag does, which
 * is why tweens removed early are also killed.
 */
#include "platform/tween/TweenManager.h"

#include "platform/time/Clock.h"
#include "platform/tween/TweenCore.h"

#include <algorithm>

namespace platform {

TweenManager& TweenManager::main() {
    static TweenManager manager;
    return manager;
}

void TweenManager::add(std::shared_ptr<TweenCore> tween) {
    if (tween) {
        tweens_.push_back(std::move(tween));
    }
}

void TweenManager::tick() {
    const std::int64_t now = Clock::device().nowMs();
    // A copy, because callbacks may add tweens or kill others while we walk the list.
    const std::vector<std::shared_ptr<TweenCore>> running = tweens_;
    for (const std::shared_ptr<TweenCore>& tween : running) {
        tween->update(now, *this);
    }
    // Asks done() afresh, so tweens killed by a later callback in this tick go too.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->done(); });
}

void TweenManager::killTweensOf(const void* key) {
    // Tweens made for a null target share the null key and end by themselves at their next update.
    if (key == nullptr) {
        return;
    }
    std::erase_if(tweens_, [key](const std::shared_ptr<TweenCore>& t) {
        if (t->key() != key) {
            return false;
        }
        t->kill(); // the copy a running tick() holds must not move it any more
        return true;
    });
}

void TweenManager::clear() {
    for (const std::shared_ptr<TweenCore>& t : tweens_) {
        t->kill();
    }
    tweens_.clear();
}

bool TweenManager::active() const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [](const std::shared_ptr<TweenCore>& t) { return !t->done() && !t->endless(); });
}

std::size_t TweenManager::count() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<TweenCore>& t) { return !t->done(); }));
}

void TweenManager::overwrite(const TweenCore& starting) {
    for (const std::shared_ptr<TweenCore>& other : tweens_) {
        // A tween still in its delay gives up nothing here; when it starts, it claims the channels
        // itself, even from tweens created after it.
        if (other.get() != &starting && other->key() == starting.key() && other->started() && !other->done()) {
            other->yieldChannels(starting);
        }
    }
}

} // namespace platform
