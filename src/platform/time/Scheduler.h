#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace platform {

// Deferred and delayed calls on the one game thread. The frame loop calls tick() once per
// frame; everything asynchronous that is not network I/O (file-read completions, one-shot
// delays, timers) is delivered from there, one call at a time, in order of due time and then
// of scheduling.
class Scheduler {
public:
    using Id = std::uint64_t;

    // The scheduler the frame loop drives.
    static Scheduler& main();

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler() { clear(); }

    // Runs fn at the next tick (never from inside this call).
    Id callLater(std::function<void()> fn) { return callAfter(0, std::move(fn)); }
    // A follow-up: runs fn once the call scheduling it has returned, never from inside this call.
    // Scheduled from inside tick(), it runs in that same tick after the calls already due, so a
    // chain of completions (one file read starting the next) costs one frame instead of one per
    // link; past FOLLOW_UP_ROUNDS links in one tick the rest of the chain waits for the next tick.
    // Scheduled outside tick(), it runs at the next tick like callLater.
    Id callSoon(std::function<void()> fn);
    static constexpr int FOLLOW_UP_ROUNDS = 64;
    // Runs fn at the first tick at or after now + delayMs of the device clock.
    Id callAfter(std::int64_t delayMs, std::function<void()> fn);
    // Forgets a pending call; unknown or finished ids are ignored.
    void cancel(Id id);
    // Runs every call that is due now; calls scheduled meanwhile for "now" wait for the next
    // tick, so a call that reschedules itself cannot starve the frame.
    void tick();
    // Whether any call is pending, and whether one is due within the next ms.
    bool empty() const { return pending_.empty(); }
    bool hasDueWithin(std::int64_t ms) const;
    // Drops every pending call (logout, tests). What the dropped calls hold may cancel or schedule
    // calls as it is destroyed; a call scheduled that way stays pending.
    void clear();

private:
    struct Key {
        std::int64_t dueMs;
        Id id;
        bool operator<(const Key& o) const { return dueMs != o.dueMs ? dueMs < o.dueMs : id < o.id; }
    };
    std::map<Key, std::function<void()>> pending_;
    std::map<Id, Key> keys_;
    std::map<Id, bool> followUps_; // ids of pending callSoon calls
    Id nextId_ = 1;

    // Runs the calls due now with ids in [from, limit) (only follow-ups when followUpsOnly).
    void runDue(std::int64_t now, Id from, Id limit, bool followUpsOnly);
};

} // namespace platform
