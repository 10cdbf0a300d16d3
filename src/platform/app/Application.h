#pragma once

#include "platform/app/AppOptions.h"
#include "platform/app/DeviceInfo.h"

#include <memory>
#include <string>

namespace platform {

class Game;
class Stage;

// Application: the platform a game runs on. It opens the window (or the offscreen one), owns the stage,
// runs the fixed 60 Hz frame loop that drives timers, HTTP, tweens and enter-frame ticks, turns window
// events into pointer input and activation, and in headless control mode takes its commands from stdin.
class Application {
public:
    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The whole life of a program: parses the command line, answers --help and bad options, and runs the
    // game. Returns the process exit code.
    static int main(int argc, char** argv, Game& game);
    // The application that is running now, or null.
    static Application* current();

    // Starts the game and runs until the window closes, "quit" is answered or quit() is called.
    int run(Game& game);
    // Ends the frame loop after the current tick.
    void quit(int exitCode = 0);

    const AppOptions& options() const;
    const DeviceInfo& device() const;
    // Null before run() has set up the display.
    Stage* stage() const;
    // The logical screen the stage has, in the units every position of the game is given in. It starts as
    // the ScreenGeometry of the device; the window shows it scaled uniformly, letterboxed.
    void setLogicalSize(int width, int height);
    int logicalWidth() const;
    int logicalHeight() const;
    // Whether the application is in the foreground (the window has the focus and is not minimised).
    bool active() const;
    // The ticks run since start.
    std::int64_t ticks() const;
    // What draws the window: the SDL renderer's name, or "software surface" when SDL's software renderer
    // draws into the window's own surface, only where a frame changed (no GPU, or GL on the processor).
    const std::string& rendererName() const;
    // The frames drawn to the window since start (a headless run draws only for screenshots).
    std::int64_t framesDrawn() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
