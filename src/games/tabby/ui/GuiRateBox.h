#pragma once

#include "platform/display/Sprite.h"
#include "platform/rating/RatePrompt.h"

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {
class MovieClip;
class TextField;
} // namespace platform

namespace tabby {

// GuiRateBox: the rating prompt's dialog, a pop-up with a title, a message and three buttons
// (rate now, later, never), centred on the screen. It is built over the library symbol
// "UiRateBox" (Shell.pkg) with the parts "_txtTitle", "_txtMessage", "_btnRateNow",
// "_btnRateLater" and "_btnRateNever" (each button with its "_txtLabel").
class GuiRateBox : public platform::Sprite {
public:
    enum class Choice { RateNow, Later, Never };
    using Callback = std::function<void(Choice)>;

    static constexpr float MIN_LABEL_SIZE = 12;

    GuiRateBox();
    const char* className() const override { return "GuiRateBox"; }

    // Fills the texts and opens the dialog on the pop-up stack; `choose` hears the button pressed.
    void openGui(const platform::RatePrompt::Texts& texts, Callback choose);
    // What a press of a button does: closes the dialog and reports the choice.
    void choose(Choice choice);
    bool isShown() const { return parent() != nullptr; }

    void writeState(nlohmann::json& out) const;

private:
    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::TextField> txtTitle_;
    std::shared_ptr<platform::TextField> txtMessage_;
    std::shared_ptr<platform::MovieClip> buttons_[3];
    std::shared_ptr<platform::TextField> labels_[3];
    Callback choose_;
    // Where the asset puts the message and the labels' own size; a short message is centred.
    float messageTop_ = 0;
    float messageBoxHeight_ = 0;
    float labelSize_ = 0;
};

} // namespace tabby
