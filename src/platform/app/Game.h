#pragma once

#include <memory>
#include <string>

namespace platform {

class Application;
class Sprite;

// What the application shell needs from a game: it is started once the window, the stage and
// the services exist, and it answers the headless control's questions about its model.
class Game {
public:
    virtual ~Game() = default;

    // Called once, after the window, the stage, the clock and the scheduler exist.
    virtual void start(Application& app) = 0;
    // The container that the headless `tree` and `click` paths start from (`Global.spMain`).
    virtual std::shared_ptr<Sprite> mainContainer() const = 0;
    // The model as a JSON object text, for the headless `state` command.
    virtual std::string stateJson() const = 0;
    // Whether scene work is under way that `settle` should wait for (beyond requests, tweens
    // and timers, which the shell sees itself): fades, timer-driven scenes.
    virtual bool busy() const { return false; }
    // The application came to the front or went to the background (window focus, minimising).
    virtual void activate() {}
    virtual void deactivate() {}
};

} // namespace platform
