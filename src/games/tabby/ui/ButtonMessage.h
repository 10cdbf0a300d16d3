#pragma once

#include "platform/display/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class ButtonStates;
class MovieClip;
class TextField;
} // namespace platform

namespace tabby {

// ButtonMessage: a button of the message box over the three-state symbol "BtnMessage". Its code
// makes it a Kcoin price ("K=12"), a Gcoin price ("C=300"), a link ("L=address") or a plain
// label; all three states always show the same, and the button shows "over" while the pointer
// rests on it and "down" while it is pressed.
class ButtonMessage : public platform::Sprite {
public:
    static constexpr float WIDTH = 152;
    static constexpr float HEIGHT = 56;

    ButtonMessage();
    ~ButtonMessage() override;
    const char* className() const override { return "ButtonMessage"; }

    // Sets the label and the coin icons of every state for a button code.
    void update(const std::string& code);

    const std::string& code() const { return code_; }
    // The label every state shows.
    const std::string& label() const;
    bool showsKcoin() const;
    bool showsGcoin() const;
    // Whether the code is a link; link() is its address.
    bool isLink() const;
    std::string link() const;
    // Where the label leaves room for an icon: the prefix codes' "two blanks, then the number".
    static std::string labelOf(const std::string& code);

    platform::MovieClip& clip() const { return *clip_; }

private:
    void showState(const char* label);

    std::shared_ptr<platform::MovieClip> clip_;
    // The label, Kcoin icon and Gcoin icon of each state (shared when a part spans the states).
    std::vector<std::shared_ptr<platform::TextField>> labels_;
    std::vector<std::shared_ptr<platform::DisplayObject>> kcoinIcons_;
    std::vector<std::shared_ptr<platform::DisplayObject>> gcoinIcons_;
    std::string code_;
    std::string label_;
    // Declared after the clip it shows on, so it ends first.
    std::unique_ptr<platform::ButtonStates> states_;
};

} // namespace tabby
