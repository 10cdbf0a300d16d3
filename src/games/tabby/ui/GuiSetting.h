#pragma once

#include "platform/display/Sprite.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {
class MovieClip;
class TextField;
} // namespace platform

namespace tabby {

// GuiSetting: the settings screen, opened from the title screen. Sound and music switches, the
// four languages, the maker's pages, the credits, the player ID and the account's recovery code;
// every change is written to the settings file at once.
class GuiSetting : public platform::Sprite {
public:
    // The language marker sits this far left of its button.
    static constexpr float SEL_OFFSET = 70;
    // The credits grow out of the credits button and rise to the middle of the screen.
    static constexpr float CREDITS_X = 950;
    static constexpr float CREDITS_Y = 610;
    static constexpr float CREDITS_SHOWN_Y = 535;
    static constexpr double CREDITS_SECONDS = 0.5;
    static constexpr double FADE_SECONDS = 1;

    // The maker's pages the four link buttons open, settings of the game (Main sets them).
    static constexpr const char* DEFAULT_WEB_URL = "https://pawbury.example/";
    static constexpr const char* DEFAULT_FANS_URL = "https://pawbury.example/fans";
    static constexpr const char* DEFAULT_TWITTER_URL = "https://pawbury.example/news";
    static constexpr const char* DEFAULT_MAIL_URL = "mailto:hello@pawbury.example";
    static inline std::string webUrl = DEFAULT_WEB_URL;
    static inline std::string fansUrl = DEFAULT_FANS_URL;
    static inline std::string twitterUrl = DEFAULT_TWITTER_URL;
    static inline std::string mailUrl = DEFAULT_MAIL_URL;

    // Builds the screen over "UiSetting" and shows the present mutes and language.
    GuiSetting();
    ~GuiSetting() override;
    const char* className() const override { return "GuiSetting"; }

    // Shows the screen over the title screen, panel open, fading in; asks for the recovery code.
    void openGui();
    // Shows the lettering frames of the current language.
    void updateLangSet();

    // What the buttons do.
    void soundAction();
    void musicAction();
    void languageAction(const std::string& lang, float buttonX);
    void linkAction(const std::string& url);
    void creditsAction();
    void backAction();
    // Asks whether to replace the recovery code; yes makes a new one, and the old one opens nothing.
    void renewCodeAction();

    // Shows a code (or a placeholder) in the recovery row, set smaller when it is wider than
    // its slip: codes of many wide letters would otherwise run over the slip's edge.
    void showRecoveryCode(const std::string& code);

    bool isShown() const { return parent() != nullptr; }
    // The credits are on the screen (growing, shown or shrinking).
    bool creditsOnScreen() const;
    bool creditsMoving() const { return creditsMoving_; }

    void writeState(nlohmann::json& out) const;

private:
    void showMuteState();
    void markLanguage(float buttonX);
    void shrinkCredits();
    void refreshAfterLanguage();
    void askRecoveryCode(bool renew);

    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::MovieClip> mcSetContent_;
    std::shared_ptr<platform::MovieClip> mcTxtBack_;
    std::shared_ptr<platform::MovieClip> mcTxtCredits_;
    std::shared_ptr<platform::MovieClip> mcTxtLangSet_;
    std::shared_ptr<platform::MovieClip> mcSel_;
    std::shared_ptr<platform::MovieClip> btnSound_, btnMute_, btnMusic_, btnMusicMute_;
    std::shared_ptr<platform::MovieClip> btnLang_[4];
    std::shared_ptr<platform::TextField> txtId_;
    std::shared_ptr<platform::MovieClip> mcTxtRecovery_;
    std::shared_ptr<platform::MovieClip> mcTxtRecoveryNew_;
    std::shared_ptr<platform::MovieClip> btnRecoveryNew_;
    std::shared_ptr<platform::TextField> txtRecoveryCode_;
    std::shared_ptr<platform::DisplayObject> credits_;
    bool creditsMoving_ = false;
    // Answers of an earlier opening that arrive late are not shown.
    unsigned codeRequest_ = 0;
    float codeSize_ = 0;
};

} // namespace tabby
