#pragma once

#include "platform/display/Sprite.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {
class DisplayObject;
class MovieClip;
class TextField;
} // namespace platform

namespace tabby {

// GuiLoading: the full-screen cover with a turning wheel and one status line, shown above
// everything while the game waits for data or the server. There is at most one, uiLoading of
// Global, made on first use.
class GuiLoading : public platform::Sprite {
public:
    // Degrees the wheel turns on each enter-frame tick while the cover is on the stage.
    static constexpr float WHEEL_STEP = 10;

    // Shows the cover on top of the main container (raising it when it is shown already) with
    // this status line.
    static void loadingStatus(const std::string& status);
    // Takes the cover away if it is shown.
    static void endLoading();

    // The one cover, or null before the first loadingStatus.
    static const std::shared_ptr<GuiLoading>& instance();
    static bool isShown();
    // The status line last set ("" before the first).
    static std::string status();

    GuiLoading();
    ~GuiLoading() override;
    const char* className() const override { return "GuiLoading"; }

    platform::DisplayObject* wheel() const { return wheel_.get(); }
    // Whether the wheel is hooked to the enter-frame ticks.
    bool turning() const { return tickListener_ != 0; }
    // Its part of the headless `state` answer: shown and the status line.
    void writeState(nlohmann::json& out) const;

private:
    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::DisplayObject> wheel_;
    std::shared_ptr<platform::TextField> txtStatus_;
    platform::ListenerId tickListener_ = 0;
};

} // namespace tabby
