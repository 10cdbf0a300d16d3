#pragma once

#include "platform/display/Sprite.h"

#include <memory>

namespace platform {
class MovieClip;
}

namespace tabby {

// GuiLoginUser: the account panel, a picture button on the title screen, the lobby and the
// friends screen that tells how the account is bound and offers binding it to Facebook. On the
// title screen it also takes a recovery code, which brings an account from another device here.
class GuiLoginUser : public platform::Sprite {
public:
    static constexpr float PICTURE_OFFSET = -30;
    static constexpr float PICTURE_SCALE = 1.2f;
    // The field laid over the message box for a recovery code.
    static constexpr const char* CODE_FIELD_NAME = "_txtRecoveryCode";
    static constexpr const char* CODE_FRAME_NAME = "_mcRecoveryCodeFrame";
    static constexpr int CODE_MAX_CHARS = 32;

    GuiLoginUser();
    ~GuiLoginUser() override;
    const char* className() const override { return "GuiLoginUser"; }

    // Shows the player's picture once the account is bound to Facebook (loaded once per run).
    void openGui();
    // The answer to the question whether to bind the account to Facebook; 1 is yes.
    void confirmLogin(int button);
    // What a click on the panel does: the bound account's message or the binding question, which
    // on the title screen has a third button that asks for a recovery code.
    void onClick();
    // Asks for a recovery code in the message box.
    void openCodeEntry();
    // Sends a typed code; the account it opens replaces this device's in the settings file and
    // logs in. A wrong code is told in the message box and changes nothing.
    void takeCode(const std::string& code);

    bool pictureRequested() const { return pictureRequested_; }
    platform::MovieClip& mcDemo() const { return *mcDemo_; }

private:
    void loadPicture(const std::string& url);
    void bound();
    bool onTitleScreen() const;

    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::MovieClip> mcDemo_;
    bool pictureRequested_ = false;
};

} // namespace tabby
