#pragma once

#include "platform/display/Sprite.h"

#include <functional>
#include <memory>

namespace platform {
class MovieClip;
class TextField;
} // namespace platform

namespace tabby {

// GuiMainMenu: the title screen, first and last screen of a session. It chooses the account to
// log in with, starts the login, and its start button leads into the lobby.
class GuiMainMenu : public platform::Sprite {
public:
    static constexpr float START_BUTTON_Y = 510;
    // Where the account panel rests, in logical screen coordinates, and how far it slides in.
    static constexpr float LOGIN_USER_X = 63;
    static constexpr float LOGIN_USER_Y = 65;
    static constexpr float LOGIN_USER_SLIDE = 100;
    static constexpr double LOGIN_USER_SLIDE_SECONDS = 0.8;

    // Builds the screen over "UiMainMenu", the pop-up backdrop and the account panel.
    GuiMainMenu();
    ~GuiMainMenu() override;
    const char* className() const override { return "GuiMainMenu"; }

    // Prepares the screen each time it is shown: the start button on top, the account panel
    // sliding in.
    void init();
    // Shows the frames of the current language.
    void updateLangSet();
    // Makes sure the own member record is ready for a login, then calls the continuation (not
    // at all for a bound account on a device without Facebook).
    void initMemeberData(std::function<void()> continuation);
    // Sends the login with confirmServer as its continuation.
    void confirmLogin();
    // The login has been read: keep the account id, drop the cover, and go on to the lobby
    // unless this was the start-up login.
    void confirmServer();
    // Leaves the title screen for the lobby; the first time it also builds the coin bar and the
    // navigation bar, and the story plays on the first entry ever.
    void openLobby();
    // What the start button does.
    void startGame();

    // Writes the settings file with the current values (the account id, the binding, mutes).
    static void saveSettings();
    // Whether the device can sign in to its social service (TulaFacebook).
    static bool isFacebookSupported();

    platform::MovieClip& btnStart() const { return *btnStart_; }
    platform::TextField* txtVersion() const { return txtVersion_.get(); }

private:
    void openSetting();

    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::MovieClip> btnStart_;
    std::shared_ptr<platform::MovieClip> mcTxtOption_;
    std::shared_ptr<platform::MovieClip> btnSetting_;
    std::shared_ptr<platform::TextField> txtVersion_;
};

} // namespace tabby
