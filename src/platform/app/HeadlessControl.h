#pragma once

#include "platform/app/TickTimeline.h"

#include <memory>
#include <string>

namespace platform {

class ControlHost;
class ManualClock;

// HeadlessControl: the line protocol through which tests and tools drive the game without a window. Each
// command is one JSON object; each answer is one JSON object with "ok" (and "error" when it failed). Time
// moves only by command, through the manual clock, in fixed 60 Hz ticks.
class HeadlessControl {
public:
    // The clock must be the device clock for the game to see the time the control sets.
    HeadlessControl(ControlHost& host, std::shared_ptr<ManualClock> clock);

    // Answers one line; never throws, whatever the line holds or the game does.
    std::string handle(const std::string& line);
    // Set once "quit" was answered.
    bool quitRequested() const { return quit_; }
    std::int64_t ticks() const { return timeline_.ticks(); }

private:
    void tick();

    ControlHost& host_;
    std::shared_ptr<ManualClock> clock_;
    TickTimeline timeline_;
    bool quit_ = false;
};

} // namespace platform
