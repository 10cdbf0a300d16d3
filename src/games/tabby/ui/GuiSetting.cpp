/*
 * Finds the parts of the settings art once, in the constructor, and hangs an action on each
 * button. An action changes a static setting such as the sound mute or Global::lang, redraws the
 * parts that show it and has GuiMainMenu save the settings. Language tables, recovery codes and
 * tweens finish later through callbacks; those hold the screen weakly and do nothing once it is
 * gone. The credits and the settings panel take turns on the screen, with creditsMoving_ blocking
 * presses while the credits grow or shrink. Most actions use shared_from_this, so the screen has
 * to be owned by a shared_ptr before openGui or a press.
 */
#include "games/tabby/ui/GuiSetting.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/AssetManager.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/requests/RecoveryRequest.h"
#include "games/tabby/ui/GuiGoodsMenu.h"
#include "games/tabby/ui/GuiLoading.h"
#include "games/tabby/ui/GuiMainMenu.h"
#include "games/tabby/ui/GuiMenu.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/util/AdInfo.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/net/OpenUrl.h"
#include "platform/tween/Tween.h"
#include "util/codec/TulaString.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/files/DebugLog.h"
#include "util/sound/TulaMusic.h"
#include "util/sound/TulaSound.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace tabby {

namespace {

const char* const SCREEN = "GuiSetting";
const char* const CLICK_SOUND = "Click.mp3";
const char* const LANGUAGE_STATUS = "Setting  Language ...";
// The recovery row while the code is being asked for, and when it cannot be had.
const char* const CODE_WAITING = "...";
const char* const CODE_MISSING = "-";

struct LanguageButton {
    const char* name;
    const char* lang;
};
// The name is the button's child name in the art, and lang is the code compared with and stored in
// Global::lang. btnLang_ is filled in this same order, so one index serves both arrays.
const LanguageButton LANGUAGES[4] = {
    {"_btnLang_en", "en"}, {"_btnLang_ch", "zh_CN"}, {"_btnLang_tw", "zh_TW"}, {"_btnLang_ja", "ja"}};

// Switching off the children makes the clip itself the target of a press, wherever inside it the
// touch lands.
std::shared_ptr<platform::MovieClip> button(platform::MovieClip& asset, const std::string& path) {
    auto clip = ScreenKit::part<platform::MovieClip>(asset, path, SCREEN);
    clip->setMouseChildren(false);
    return clip;
}

// Words drawn over or beside buttons take no touches at all, so they cannot catch a press meant
// for what lies under them.
std::shared_ptr<platform::MovieClip> lettering(platform::MovieClip& asset, const std::string& path) {
    auto clip = ScreenKit::part<platform::MovieClip>(asset, path, SCREEN);
    clip->setMouseEnabled(false);
    clip->setMouseChildren(false);
    return clip;
}

// The listener keeps its own copy of the action and drops the event, so an action sees only what
// it captured.
void onClick(platform::MovieClip& clip, std::function<void()> action) {
    clip.addEventListener(platform::MouseEvent::CLICK, [action = std::move(action)](platform::Event&) { action(); });
}

} // namespace

GuiSetting::GuiSetting() {
    setName("uiSetting");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiSetting");
    addChild(asset_);
    ScreenKit::placeArt(*this);

    mcTxtBack_ = lettering(*asset_, "_mcTxtBack");
    mcTxtCredits_ = lettering(*asset_, "_mcTxtCredits");
    mcSetContent_ = ScreenKit::part<platform::MovieClip>(*asset_, "_mcSetContent", SCREEN);
    mcTxtLangSet_ = lettering(*asset_, "_mcSetContent/_mcTxtLangSet");
    mcSel_ = ScreenKit::part<platform::MovieClip>(*asset_, "_mcSetContent/_mcSel", SCREEN);
    mcSel_->setMouseEnabled(false);
    mcSel_->setMouseChildren(false);
    txtId_ = ScreenKit::part<platform::TextField>(*asset_, "_txtID", SCREEN);
    mcTxtRecovery_ = lettering(*asset_, "_mcTxtRecovery");
    mcTxtRecoveryNew_ = lettering(*asset_, "_mcTxtRecoveryNew");
    txtRecoveryCode_ = ScreenKit::part<platform::TextField>(*asset_, "_txtRecoveryCode", SCREEN);
    // A code is copied out by hand: it can be selected, never edited.
    txtRecoveryCode_->setMouseEnabled(false);
    // The size is kept before any code is shown, because showRecoveryCode shrinks the field and
    // needs the full size to start from again.
    codeSize_ = txtRecoveryCode_->size();

    // The table is local, but its pointers lead to static strings, so the click handlers may keep
    // them after the constructor returns.
    const struct {
        const char* path;
        std::string* url;
    } links[] = {{"_mcSetContent/_btnFansWeb", &webUrl},
                 {"_mcSetContent/_btnFansFB", &fansUrl},
                 {"_mcSetContent/_btnFansTwitter", &twitterUrl},
                 {"_mcSetContent/_btnMailTo", &mailUrl}};
    for (const auto& link : links) {
        // Read at the press, so a setting changed after the screen was built counts.
        std::string* url = link.url;
        onClick(*button(*asset_, link.path), [this, url] { linkAction(*url); });
    }
    btnSound_ = button(*asset_, "_mcSetContent/_btnSound");
    btnMute_ = button(*asset_, "_mcSetContent/_btnMute");
    btnMusic_ = button(*asset_, "_mcSetContent/_btnMusic");
    btnMusicMute_ = button(*asset_, "_mcSetContent/_btnMusicMute");
    onClick(*btnSound_, [this] { soundAction(); });
    onClick(*btnMute_, [this] { soundAction(); });
    onClick(*btnMusic_, [this] { musicAction(); });
    onClick(*btnMusicMute_, [this] { musicAction(); });
    for (int i = 0; i < 4; ++i) {
        btnLang_[i] = button(*asset_, std::string("_mcSetContent/") + LANGUAGES[i].name);
        // A raw pointer is enough here: btnLang_ keeps the clip alive as long as the screen, and a
        // shared_ptr captured in the clip's own listener would make a cycle. Its x is read at the
        // press.
        platform::MovieClip* pressed = btnLang_[i].get();
        const std::string lang = LANGUAGES[i].lang;
        onClick(*btnLang_[i], [this, lang, pressed] { languageAction(lang, pressed->x()); });
    }
    onClick(*button(*asset_, "_btnBack"), [this] { backAction(); });
    onClick(*button(*asset_, "_btnCredit"), [this] { creditsAction(); });
    btnRecoveryNew_ = button(*asset_, "_btnRecoveryNew");
    onClick(*btnRecoveryNew_, [this] { renewCodeAction(); });

    // Both marks come after the buttons are found, since they read and move those clips. If
    // Global::lang is none of the four codes, the marker stays where the art put it.
    showMuteState();
    for (int i = 0; i < 4; ++i) {
        if (Global::lang == LANGUAGES[i].lang) {
            markLanguage(btnLang_[i]->x());
        }
    }
    updateLangSet();
}

GuiSetting::~GuiSetting() = default;

void GuiSetting::updateLangSet() {
    ScreenKit::showLanguageFrame(*mcTxtBack_);
    ScreenKit::showLanguageFrame(*mcTxtCredits_);
    ScreenKit::showLanguageFrame(*mcTxtLangSet_);
    ScreenKit::showLanguageFrame(*mcTxtRecovery_);
    ScreenKit::showLanguageFrame(*mcTxtRecoveryNew_);
}

// Also serves for showing the screen again. The ID and the code are refreshed here and not in the
// constructor, because both may have changed since the screen was built.
void GuiSetting::openGui() {
    mcSetContent_->setVisible(true);
    setAlpha(0);
    txtId_->setText("ID:" + util::TulaString::displayPlayerId(BaseSetting::guestId));
    askRecoveryCode(false);
    // A fade left over from an earlier opening is stopped first, or two tweens would set the alpha
    // at the same time.
    platform::Tween::killTweensOf(this);
    platform::Tween::to(shared_from_this(), FADE_SECONDS).alpha(1).ease(platform::Ease::Elastic, platform::EaseDir::In);
    if (Global::spMain) {
        Global::spMain->addChild(shared_from_this());
    }
}

// Hides all four buttons, then shows one of each pair, read from TulaMusic and TulaSound
// themselves. Calling it after each switch keeps the buttons from drifting away from the real
// state.
void GuiSetting::showMuteState() {
    btnSound_->setVisible(false);
    btnMute_->setVisible(false);
    btnMusic_->setVisible(false);
    btnMusicMute_->setVisible(false);
    (util::TulaMusic::IsMute() ? btnMusicMute_ : btnMusic_)->setVisible(true);
    (util::TulaSound::IsMute() ? btnMute_ : btnSound_)->setVisible(true);
}

// For example, a button at x 400 puts the marker at 400 - 70 = 330. writeState undoes the same sum
// to tell which language is marked.
void GuiSetting::markLanguage(float buttonX) {
    mcSel_->setX(buttonX - SEL_OFFSET);
}

void GuiSetting::soundAction() {
    // Played before the switch: muting is heard once more, switching on is not.
    util::TulaSound::addSound(CLICK_SOUND);
    // IsMute without an argument reads the state and with one sets it, so this line flips it. The
    // redraw and the save have to follow, as they work from the new state.
    util::TulaSound::IsMute(!util::TulaSound::IsMute());
    showMuteState();
    GuiMainMenu::saveSettings();
}

void GuiSetting::musicAction() {
    util::TulaSound::addSound(CLICK_SOUND);
    util::TulaMusic::IsMute(!util::TulaMusic::IsMute());
    showMuteState();
    GuiMainMenu::saveSettings();
}

// The choice and the marker change at once, while the lettering waits for the language table.
// Until refreshAfterLanguage runs, the loading overlay covers the old words.
void GuiSetting::languageAction(const std::string& lang, float buttonX) {
    util::TulaSound::addSound(CLICK_SOUND);
    Global::lang = lang;
    // The record is the live copy of the file: from now on the choice wins over the system's.
    BaseSetting::lang = lang;
    GuiLoading::loadingStatus(LANGUAGE_STATUS);
    markLanguage(buttonX);
    AdInfo::loadXml();
    // The table may arrive after the screen is gone, so the callback holds it weakly and not by
    // this.
    std::weak_ptr<GuiSetting> self = std::static_pointer_cast<GuiSetting>(shared_from_this());
    // A table that cannot be read never calls back: the overlay keeps the status.
    AssetManager::loadLanguageXml(lang, [self] {
        if (auto screen = self.lock()) {
            screen->refreshAfterLanguage();
        }
    });
    GuiMainMenu::saveSettings();
}

// Runs when the language table has been read. Each of the other screens may not exist yet, hence
// the null checks, and the overlay goes last, after the lettering has changed under it.
void GuiSetting::refreshAfterLanguage() {
    updateLangSet();
    if (Global::uiGoodsMenu) {
        Global::uiGoodsMenu->updateLangSet();
    }
    if (Global::uiMenu) {
        Global::uiMenu->updateLangSet();
    }
    if (Global::uiMainMenu) {
        Global::uiMainMenu->updateLangSet();
    }
    GuiLoading::endLoading();
}

void GuiSetting::linkAction(const std::string& url) {
    util::TulaSound::addSound(CLICK_SOUND);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. An address with "mailto:" further in still goes to openUrl.
    const bool opened = url.rfind("mailto:", 0) == 0 ? platform::openMailTo(url) : platform::openUrl(url);
    if (!opened) {
        util::DebugLog::write("GuiSetting: the address " + url + " cannot be opened");
    }
}

// The pointer alone is not enough: creditsAction makes the clip before adding it to the art.
bool GuiSetting::creditsOnScreen() const {
    return credits_ && credits_->parent() != nullptr;
}

// Works as a switch: fully grown credits shrink, otherwise they are put up and grow. A press while
// they move is dropped without a sound.
void GuiSetting::creditsAction() {
    if (credits_ && creditsMoving_) {
        return;
    }
    util::TulaSound::addSound(CLICK_SOUND);
    if (!credits_) {
        credits_ = util::SymbolLibrary::main().createOrEmpty("McCreadts");
        credits_->setName("mcCreadts");
        credits_->setX(CREDITS_X);
        credits_->setY(CREDITS_Y);
        // Scale 0 at the button's place is where the growth starts, and where shrinkCredits brings
        // the clip back to.
        credits_->setScaleX(0);
        credits_->setScaleY(0);
    }
    mcSetContent_->setVisible(false);
    // The scale is the end of a float tween, so it is compared with 1 within a thousandth and not
    // exactly.
    if (creditsOnScreen() && std::abs(credits_->scaleX() - 1) < 1e-3f) {
        shrinkCredits();
        return;
    }
    asset_->addChild(credits_);
    // Cleared only when the tween completes, so a second press cannot start another one meanwhile.
    creditsMoving_ = true;
    std::weak_ptr<GuiSetting> self = std::static_pointer_cast<GuiSetting>(shared_from_this());
    platform::Tween::to(credits_, CREDITS_SECONDS)
        .scale(1)
        .y(CREDITS_SHOWN_Y)
        .ease(platform::Ease::Elastic, platform::EaseDir::In)
        .onComplete([self] {
            if (auto screen = self.lock()) {
                screen->creditsMoving_ = false;
            }
        });
}

// Called by a second credits press and by the back button. The back button may come in the middle
// of the growth, which is why this does not look at creditsMoving_ first.
void GuiSetting::shrinkCredits() {
    if (!credits_) {
        return;
    }
    creditsMoving_ = true;
    std::weak_ptr<GuiSetting> self = std::static_pointer_cast<GuiSetting>(shared_from_this());
    // Stops a growth that is still running, so that it does not pull the scale back towards 1
    // while this tween takes it to 0.
    platform::Tween::killTweensOf(credits_.get());
    platform::Tween::to(credits_, CREDITS_SECONDS)
        .y(CREDITS_Y)
        .scale(0)
        .ease(platform::Ease::Elastic, platform::EaseDir::In)
        .onComplete([self] {
            auto screen = self.lock();
            if (!screen) {
                return;
            }
            // The clip leaves the art before its pointer is dropped. The panel returns last, so it
            // never shows together with the credits.
            util::TulaDisplay::removeFromParent(screen->credits_);
            // Made anew by the next press.
            screen->credits_.reset();
            screen->creditsMoving_ = false;
            screen->mcSetContent_->setVisible(true);
        });
}

// Goes back one step at a time: with the credits up it only shrinks them, and the next press
// leaves the screen.
void GuiSetting::backAction() {
    util::TulaSound::addSound(CLICK_SOUND);
    if (creditsOnScreen()) {
        shrinkCredits();
        return;
    }
    util::TulaDisplay::removeFromParent(this);
}

void GuiSetting::askRecoveryCode(bool renew) {
    // Counts every call, even one that ends at the placeholder. If opening asks as 1 and a renewal
    // as 2, the late answer 1 no longer matches and cannot cover the new code.
    const unsigned asked = ++codeRequest_;
    // Before the first login there is no account to have a code for.
    if (!Player::myPlayer || AssetManager::sessionId.empty()) {
        showRecoveryCode(CODE_MISSING);
        return;
    }
    showRecoveryCode(CODE_WAITING);
    std::weak_ptr<GuiSetting> self = std::static_pointer_cast<GuiSetting>(shared_from_this());
    RecoveryRequest::fetchCode(renew, [self, asked](std::optional<std::string> code) {
        auto screen = self.lock();
        if (!screen || asked != screen->codeRequest_) {
            return;
        }
        // A failed request shows the placeholder in the row and, when there is a message box,
        // explains it there as well.
        screen->showRecoveryCode(code ? *code : CODE_MISSING);
        if (!code && Global::uiMessage) {
            Global::uiMessage->openGui(AllTag::RecoveryCodeSubject, AllTag::RecoveryCodeUnavailable,
                                       {AllTag::RecoveryCodeOk});
        }
    });
}

void GuiSetting::showRecoveryCode(const std::string& code) {
    const float minimum = 8;
    float size = codeSize_;
    txtRecoveryCode_->setSize(size);
    txtRecoveryCode_->setText(code);
    // Takes off one point at a time until the text fits. From size 10, a text that never fits is
    // tried at 10, 9 and 8 and stays at 8, so the loop always ends.
    while (txtRecoveryCode_->textWidth() > txtRecoveryCode_->width() && size > minimum) {
        size -= 1;
        txtRecoveryCode_->setSize(size);
    }
}

// Without a message box there is no way to ask, so nothing is renewed.
void GuiSetting::renewCodeAction() {
    util::TulaSound::addSound(CLICK_SOUND);
    if (!Global::uiMessage || !Player::myPlayer) {
        return;
    }
    std::weak_ptr<GuiSetting> self = std::static_pointer_cast<GuiSetting>(shared_from_this());
    Global::uiMessage->openGui(AllTag::RecoveryCodeSubject, AllTag::RecoveryCodeRenewContent,
                               {AllTag::MsgNo, AllTag::MsgYes}, [self](int pressed) {
                                   auto screen = self.lock();
                                   // The answer is the button's place in the list above: 0 is no
                                   // and 1 is yes.
                                   if (screen && pressed == 1) {
                                       screen->askRecoveryCode(true);
                                   }
                               });
}

void GuiSetting::writeState(nlohmann::json& out) const {
    out["shown"] = isShown();
    out["panel"] = mcSetContent_->visible();
    std::string credits = "none";
    if (creditsOnScreen()) {
        credits = creditsMoving_ ? "moving" : "shown";
    }
    out["credits"] = credits;
    out["sound"] = btnSound_->visible();
    out["mute"] = btnMute_->visible();
    out["music"] = btnMusic_->visible();
    out["musicMute"] = btnMusicMute_->visible();
    // The language the marker stands under, read from where it is.
    nlohmann::json marked = nullptr;
    for (int i = 0; i < 4; ++i) {
        // The half-pixel tolerance absorbs float rounding. If the marker is under no button, the
        // language is written as null.
        if (std::abs(btnLang_[i]->x() - SEL_OFFSET - mcSel_->x()) < 0.5f) {
            marked = LANGUAGES[i].lang;
        }
    }
    out["language"] = marked;
    out["lettering"] = mcTxtLangSet_->currentLabel();
    out["id"] = txtId_->text();
    out["recoveryCode"] = txtRecoveryCode_->text();
}

} // namespace tabby
