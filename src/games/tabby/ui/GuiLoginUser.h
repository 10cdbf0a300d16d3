#pragma once

#include "platform/display/Sprite.h"

#include <memory>

namespace platform {
class MovieClip;
}

namespace tabby {

// GuiLoginUser: the account panel, a picture button on the title screen, the lobby and the
// friends screen that tells how the account is bound and offers binding it to Facebook.
class GuiLoginUser : public platform::Sprite {
public:
    static constexpr float PICTURE_OFFSET = -30;
    static constexpr float PICTURE_SCALE = 1.2f;

    GuiLoginUser();
    ~GuiLoginUser() override;
    const char* className() const override { return "GuiLoginUser"; }

    // Shows the player's picture once the account is bound to Facebook (loaded once per run).
    void openGui();
    // The answer to the question whether to bind the account to Facebook; 1 is yes.
    void confirmLogin(int button);
    // What a click on the panel does: the bound account's message or the binding question.
    void onClick();

    bool pictureRequested() const { return pictureRequested_; }
    platform::MovieClip& mcDemo() const { return *mcDemo_; }

private:
    void loadPicture(const std::string& url);
    void bound();

    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::MovieClip> mcDemo_;
    bool pictureRequested_ = false;
};

} // namespace tabby
