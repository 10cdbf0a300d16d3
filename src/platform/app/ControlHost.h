#pragma once

#include "platform/app/Letterbox.h"
#include "platform/display/Stage.h"

#include <string>

namespace platform {

class Game;

// ControlHost: what the headless control needs from the application that runs it. The application is one
// host; tests drive the control through a host of their own, with a stage and no window.
class ControlHost {
public:
    // What the window looks like now.
    struct WindowFacts {
        int width = 0;
        int height = 0;
        bool fullScreen = false;
        // Where the logical screen sits in the window's output pixels.
        Letterbox box;
    };

    virtual ~ControlHost() = default;

    virtual Stage& stage() = 0;
    virtual Game& game() = 0;
    // The logical screen, in stage units.
    virtual int logicalWidth() const = 0;
    virtual int logicalHeight() const = 0;
    // One frame's work (events, timers, network, tweens, enter-frame) at the device clock's current time.
    virtual void runTick() = 0;
    // Whether an HTTP request is under way, and a real-time wait of at most ms for its sockets.
    virtual bool networkBusy() = 0;
    virtual void waitForNetwork(int ms) = 0;
    // The application goes to the background (false) or comes back (true), as a phone's would.
    virtual void setActive(bool active) = 0;
    // Draws the current frame and writes it as PNG; false with a reason when that failed.
    virtual bool saveScreenshot(const std::string& file, int& width, int& height, std::string& error) = 0;
    // A key pressed on the keyboard, by SDL name; the application keeps its own keys (full screen).
    virtual void keyDown(const std::string& name, bool shift) { stage().keyDown(name, shift); }
    // The window, for hosts that have one; false otherwise.
    virtual bool windowFacts(WindowFacts&) const { return false; }
    // Gives the window a new size, as a player dragging its edge would; false with a reason when it
    // cannot.
    virtual bool resizeWindow(int, int, std::string& error) {
        error = "there is no window";
        return false;
    }
    // A point in window coordinates to the logical screen, through the letterbox; false without a window.
    virtual bool windowToLogical(float, float, float&, float&) const { return false; }
};

} // namespace platform
