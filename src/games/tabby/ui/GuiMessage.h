#pragma once

#include "platform/display/Sprite.h"

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform {
class MovieClip;
class TextField;
class Tween;
} // namespace platform

namespace tabby {

class ButtonMessage;

// GuiMessage: the one modal message box above every screen: a title, a text and a row of
// buttons whose position in the row goes to the callback; without buttons it is a notice that
// fades out by itself. It is never on the pop-up stack.
class GuiMessage : public platform::Sprite {
public:
    using Callback = std::function<void(int)>;

    static constexpr float BUTTON_WIDTH = 152;
    static constexpr float BUTTON_GAP = 10;
    static constexpr float BUTTON_TOP = 170;
    static constexpr double FADE_IN_SECONDS = 0.5;
    static constexpr double NOTICE_HOLD_SECONDS = 1.2;
    static constexpr double NOTICE_FADE_SECONDS = 0.3;

    // Builds the box over the library symbol "UiMessage" with its dimmed full-screen backdrop
    // (which takes every press that misses the panel's buttons) and centres the panel.
    GuiMessage();
    ~GuiMessage() override;
    const char* className() const override { return "GuiMessage"; }

    // Shows a message. `buttons` are button codes, left to right ("K=12", "C=300", "L=https://…",
    // or a plain label); an empty list makes a notice that closes itself after 1.5 s and then
    // calls back with 0. `callback` receives the position of the pressed button. With `show`
    // false the open box is only refilled in place: it keeps its opacity and depth.
    void openGui(const std::string& subject, const std::string& content, const std::vector<std::string>& buttons = {},
                 Callback callback = nullptr, bool show = true);
    // Takes the box off the display without calling back (plays the click sound either way).
    void closeGui();

    // Whether the box is on the display.
    bool isShown() const { return parent() != nullptr; }
    const std::string& subject() const;
    const std::string& content() const;
    // The codes of the message now shown, in row order.
    const std::vector<std::string>& arrySelectContent() const { return arrySelectContent_; }
    // Every button built so far; the first arrySelectContent().size() of them are in the row.
    const std::vector<std::shared_ptr<ButtonMessage>>& arryButtons() const { return arryButtons_; }
    // What a press of the button at this position does (the click handler; tests and headless
    // control press through it). Positions outside the row are ignored.
    void pressButton(int position);

    platform::MovieClip& mcBack() const { return *mcBack_; }
    // Its part of the headless `state` answer: shown, title, text, opacity and each button by its
    // code and the label it shows.
    void writeState(nlohmann::json& out) const;

private:
    void onButton(ButtonMessage* button);
    void finishNotice();

    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::MovieClip> mcBack_;
    platform::TextField* txtTitle_ = nullptr;
    platform::TextField* txtMessage_ = nullptr;
    // Where the asset puts the message text; a short text is centred in that box.
    float messageTop_ = 0;
    float messageBoxHeight_ = 0;
    Callback backFun_;
    std::vector<std::shared_ptr<ButtonMessage>> arryButtons_;
    std::vector<std::string> arrySelectContent_;
    std::vector<platform::ListenerId> clickListeners_;
    // The pending fade-out of a notice, cancelled when a message with buttons takes its place.
    std::shared_ptr<platform::Tween> noticeFade_;
    std::string subject_;
    std::string content_;
};

} // namespace tabby
