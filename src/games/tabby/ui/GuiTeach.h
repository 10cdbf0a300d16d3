#pragma once

#include "platform/display/Sprite.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {
class MovieClip;
}
namespace util {
class TulaLoader;
}

namespace tabby {

// GuiTeach: the first-time tutorial. One of the ten panels of the Teach package grows in over the
// screens, the guide slides in beside it and the tap hint slides onto the panel; once the hint has
// arrived a press anywhere closes it. While shown it covers everything, so nothing beneath takes a
// press. Made by start-up while a step is unseen; it puts its opener into TeachHook.
class GuiTeach : public platform::Sprite {
public:
    static constexpr const char* PACKAGE = "Teach";
    static constexpr const char* MARKER = "TeachClick";
    static constexpr double PANEL_DELAY = 0.8;
    static constexpr double PANEL_GROW = 0.5;
    static constexpr double GUIDE_SLIDE = 0.8;
    static constexpr float GUIDE_RUN = 500;
    // Where the guide stops, from the middle of the screen: left of it unmirrored, right of it
    // mirrored; and how far above the middle it stands.
    static constexpr float GUIDE_LEFT = 630;
    static constexpr float GUIDE_RIGHT = 800;
    static constexpr float GUIDE_RISE = 200;
    static constexpr double HINT_DELAY = 3.0;
    static constexpr double HINT_SLIDE = 0.5;
    static constexpr float HINT_OFFSET = 800;

    // Starts loading the Teach package and becomes TeachHook's opener.
    GuiTeach();
    ~GuiTeach() override;
    const char* className() const override { return "GuiTeach"; }

    // Shows the panel of `step` ("TeachNew", ...) on top of the main container and writes the
    // settings file, which keeps the flag the caller has just set. Called before the package has
    // loaded, the panel comes as soon as it has.
    void openGui(const std::string& step);
    // Takes the tutorial off the display without waiting for the press (logout).
    void closeGui();
    // A press on the tutorial (or the key that stands for one): closes it once the hint has
    // arrived, and does nothing before.
    void press();
    bool isShown() const { return parent() != nullptr; }

    // Whether the guide comes from the left (unmirrored) for this step.
    static bool guideFromLeft(const std::string& step);

    const std::string& step() const { return step_; }
    bool listening() const { return listening_; }
    // Its part of the headless `state` answer: shown, the step, whether a press closes it, where
    // the guide is and whether it is mirrored, the hint's place and opacity.
    void writeState(nlohmann::json& out) const;

private:
    void showStep();
    void givePanelBack();

    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::MovieClip> mcRole_;
    std::shared_ptr<platform::MovieClip> mcTeachClick_;
    std::unique_ptr<util::TulaLoader> loader_;
    // The package's content, which the panels come from and go back to.
    std::shared_ptr<platform::Sprite> mcTeachSource;
    std::shared_ptr<platform::MovieClip> mcTeachNow;
    std::string step_;
    bool loaded_ = false;
    bool listening_ = false;
    // The instance whose opener TeachHook holds, so an older one going leaves a newer one's in.
    static inline GuiTeach* opening_ = nullptr;
};

} // namespace tabby
