#include "platform/time/Scheduler.h"

#include "platform/time/Clock.h"

#include <vector>

namespace platform {

Scheduler& Scheduler::main() {
    static Scheduler scheduler;
    return scheduler;
}

Scheduler::Id Scheduler::callAfter(std::int64_t delayMs, std::function<void()> fn) {
    Id id = nextId_++;
    Key key{Clock::device().nowMs() + (delayMs < 0 ? 0 : delayMs), id};
    pending_.emplace(key, std::move(fn));
    keys_.emplace(id, key);
    return id;
}

Scheduler::Id Scheduler::callSoon(std::function<void()> fn) {
    const Id id = callAfter(0, std::move(fn));
    followUps_.emplace(id, true);
    return id;
}

void Scheduler::cancel(Id id) {
    auto it = keys_.find(id);
    if (it == keys_.end()) {
        return;
    }
    pending_.erase(it->second);
    keys_.erase(it);
    followUps_.erase(id);
}

void Scheduler::tick() {
    const std::int64_t now = Clock::device().nowMs();
    // Only calls scheduled before this tick began run in it, and the follow-ups those schedule,
    // round by round, so a call that reschedules itself with callLater cannot starve the frame.
    Id from = 0;
    Id limit = nextId_;
    runDue(now, from, limit, false);
    for (int round = 0; round < FOLLOW_UP_ROUNDS && nextId_ != limit; ++round) {
        from = limit;
        limit = nextId_;
        runDue(now, from, limit, true);
    }
}

void Scheduler::runDue(std::int64_t now, Id from, Id limit, bool followUpsOnly) {
    std::vector<Key> due;
    for (const auto& [key, fn] : pending_) {
        if (key.dueMs > now) {
            break;
        }
        if (key.id >= from && key.id < limit && (!followUpsOnly || followUps_.count(key.id) != 0)) {
            due.push_back(key);
        }
    }
    for (const Key& key : due) {
        auto it = pending_.find(key);
        if (it == pending_.end()) {
            continue; // cancelled by an earlier call of this tick
        }
        std::function<void()> fn = std::move(it->second);
        pending_.erase(it);
        keys_.erase(key.id);
        followUps_.erase(key.id);
        fn();
    }
}

void Scheduler::clear() {
    // The calls are destroyed only once both maps are empty: a destructor that cancels or
    // schedules a call then finds a consistent scheduler instead of a map in the middle of clear().
    auto dropped = std::move(pending_);
    pending_.clear();
    keys_.clear();
    followUps_.clear();
    dropped.clear();
}

bool Scheduler::hasDueWithin(std::int64_t ms) const {
    return !pending_.empty() && pending_.begin()->first.dueMs <= Clock::device().nowMs() + ms;
}

} // namespace platform
