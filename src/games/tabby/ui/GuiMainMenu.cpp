#include "games/tabby/ui/GuiMainMenu.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/Member.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/requests/LoginRequest.h"
#include "games/tabby/requests/Save2DB.h"
#include "games/tabby/ui/GuiLoading.h"
#include "games/tabby/ui/GuiLobby.h"
#include "games/tabby/ui/GuiLoginUser.h"
#include "games/tabby/ui/GuiMenu.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/GuiPlayerCoin.h"
#include "games/tabby/ui/GuiSetting.h"
#include "games/tabby/ui/NavHooks.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/util/TulaAdMob.h"
#include "games/tabby/util/TulaEmbedFonts.h"
#include "games/tabby/util/TulaFacebook.h"
#include "games/tabby/util/TulaObjEffect.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/files/DebugLog.h"
#include "util/sound/TulaMusic.h"
#include "util/sound/TulaSound.h"

#include <exception>

namespace tabby {

namespace {

const char* const CLICK_SOUND = "Click.mp3";
const char* const LOBBY_MUSIC = "BGM_room.mp3";
const char* const GUEST = "guest";
const char* const SCREEN = "GuiMainMenu";

} // namespace

void GuiMainMenu::saveSettings() {
    BaseSetting::updateSettingXml(Global::lang, BaseSetting::isNew, util::TulaSound::IsMute(),
                                  util::TulaMusic::IsMute(), BaseSetting::isRate, BaseSetting::isFans,
                                  BaseSetting::version, BaseSetting::sensitivity);
}

bool GuiMainMenu::isFacebookSupported() {
    return TulaFacebook::deviceSupported();
}

GuiMainMenu::GuiMainMenu() {
    setName("uiMainMenu");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiMainMenu");
    addChild(asset_);
    ScreenKit::placeArt(*this);

    btnStart_ = ScreenKit::part<platform::MovieClip>(*asset_, "_btnStart", SCREEN);
    mcTxtOption_ = ScreenKit::part<platform::MovieClip>(*asset_, "_mcTxtOption", SCREEN);
    btnSetting_ = ScreenKit::part<platform::MovieClip>(*asset_, "_btnSetting", SCREEN);
    txtVersion_ = ScreenKit::part<platform::TextField>(*asset_, "_txtVersion", SCREEN);
    // The lettering lies over the settings button; a press on it belongs to the button.
    mcTxtOption_->setMouseEnabled(false);
    mcTxtOption_->setMouseChildren(false);
    btnStart_->setMouseChildren(false);
    btnSetting_->setMouseChildren(false);

    Global::makeBlack();
    TulaEmbedFonts::setFontEmbed(*txtVersion_, "Ba93");
    txtVersion_->setText("ver : " + Global::getAppVersion());
    btnStart_->addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { startGame(); });

    Global::uiLoginUser = std::make_shared<GuiLoginUser>();

    btnSetting_->addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { openSetting(); });
    updateLangSet();
    TulaObjEffect(btnStart_, "shake");
}

GuiMainMenu::~GuiMainMenu() = default;

void GuiMainMenu::updateLangSet() {
    ScreenKit::showLanguageFrame(*btnStart_);
    ScreenKit::showLanguageFrame(*mcTxtOption_);
    // The logo's lettering under the name follows the language too; an asset may leave it out.
    if (auto logo = std::dynamic_pointer_cast<platform::MovieClip>(ScreenKit::find(*asset_, "_mcLogo"))) {
        ScreenKit::showLanguageFrame(*logo);
    }
}

void GuiMainMenu::init() {
    try {
        btnStart_->setY(START_BUTTON_Y);
        asset_->addChild(btnStart_);

        const auto& panel = Global::uiLoginUser;
        if (!panel) {
            return;
        }
        platform::Tween::killTweensOf(panel.get());
        // The panel is a child of this screen, whose origin is the art's.
        const float restX = LOGIN_USER_X - ScreenKit::artOffsetX();
        panel->setX(restX - LOGIN_USER_SLIDE);
        panel->setY(LOGIN_USER_Y - ScreenKit::artOffsetY());
        panel->openGui();
        addChild(panel);
        platform::Tween::to(panel, LOGIN_USER_SLIDE_SECONDS).x(restX);
    } catch (const std::exception& e) {
        util::DebugLog::write(std::string("GuiMainMenu: init: ") + e.what());
    }
}

void GuiMainMenu::initMemeberData(std::function<void()> continuation) {
    GuiLoading::loadingStatus("Connecting Server......");
    if (BaseSetting::bindingMode == "facebook") {
        // An instance whose sign-in was cancelled or failed has no profile yet: it signs in
        // again, or the binding would go out without the account it binds to.
        if (TulaFacebook::facebook && Global::isLoginFacebook) {
            if (continuation) {
                continuation();
            }
            return;
        }
        if (!TulaFacebook::facebook) {
            TulaFacebook::facebook = std::make_shared<TulaFacebook>();
        }
        if (TulaFacebook::facebook->isSupported()) {
            // The sign-in fills the member record from the profile, then goes on.
            TulaFacebook::facebook->connectFacebook(std::move(continuation));
        } else if (Global::uiMessage) {
            // A bound account cannot log in here; the cover stays under the message.
            Global::uiMessage->openGui(AllTag::LoginFacebookSubject, AllTag::LoginFacebookContent4, {"OK"});
        }
        return;
    }
    if (!Member::myMember) {
        auto member = std::make_shared<Member>();
        member->fbid = BaseSetting::guestId;
        member->fullname = "Me";
        member->firstname = BaseSetting::firstname;
        member->lastname = "Me";
        member->email = member->gender = member->fbLanguage = member->location = member->birthday = GUEST;
        Member::myMember = member;
        BaseSetting::bindingMode.clear();
        BaseSetting::bindingId.clear();
    }
    if (continuation) {
        continuation();
    }
}

void GuiMainMenu::confirmLogin() {
    GuiLoading::loadingStatus("Connecting Server.");
    LoginRequest::postLogin([this] { confirmServer(); });
}

void GuiMainMenu::confirmServer() {
    GuiLoading::loadingStatus("Welcome to Pawbury.");
    saveSettings();
    GuiLoading::endLoading();
    if (Global::uiLoginUser) {
        Global::uiLoginUser->openGui();
    }
    // The start-up login rests on the title screen; every later one goes on to the lobby.
    if (Global::isLogouted) {
        openLobby();
    }
    Global::isLogouted = true;
}

void GuiMainMenu::startGame() {
    GuiLoading::loadingStatus("Connecting......");
    util::TulaSound::addSound(CLICK_SOUND);
    if (Player::myPlayer) {
        openLobby();
    } else {
        initMemeberData([this] { confirmLogin(); });
    }
}

void GuiMainMenu::openSetting() {
    util::TulaSound::addSound(CLICK_SOUND);
    if (!Global::uiSetting) {
        Global::uiSetting = std::make_shared<GuiSetting>();
    }
    Global::uiSetting->openGui();
}

void GuiMainMenu::openLobby() {
    util::TulaMusic::playMusic(LOBBY_MUSIC);
    if (!Global::uiLobby) {
        Global::uiLobby = std::make_shared<GuiLobby>();
    }
    Global::uiLobby->openGui();
    util::TulaDisplay::removeFromParent(this);

    if (!Global::uiPlayerCoin) {
        Global::uiPlayerCoin = std::make_shared<GuiPlayerCoin>();
        // From now on the saves change balances through the bar, so the counters follow.
        Save2DB::updatePlayerCoin = [](int gCoin, int kCoin) { Global::uiPlayerCoin->updatePlayerCoin(gCoin, kCoin); };
        Save2DB::refreshCoinBar = [] { Global::uiPlayerCoin->init(); };
    }
    const auto& coins = Global::uiPlayerCoin;
    coins->init();
    platform::Tween::killTweensOf(coins.get());
    coins->setX(ScreenKit::artOffsetX());
    coins->setY(-30);
    if (Global::spMain) {
        Global::spMain->addChild(coins);
    }
    platform::Tween::to(coins, 0.5).y(0).ease(platform::Ease::Elastic, platform::EaseDir::In);

    if (!Global::uiMenu) {
        Global::uiMenu = std::make_shared<GuiMenu>();
    }
    const auto& menu = Global::uiMenu;
    menu->nowPage = "Lobby";
    menu->changeStatus(1, false);
    platform::Tween::killTweensOf(menu.get());
    menu->setX(ScreenKit::artOffsetX());
    menu->setY(static_cast<float>(Global::screenHeight));
    menu->updateUi();
    if (Global::spMain) {
        Global::spMain->addChild(menu);
    }
    platform::Tween::to(menu, 0.5)
        .y(static_cast<float>(Global::screenHeight) - GuiMenu::BAR_HEIGHT)
        .ease(platform::Ease::Elastic, platform::EaseDir::In);

    GuiLoading::endLoading();
    // Entering the lobby shows a full-screen advertisement, over the bars.
    TulaAdMob::showInterstitial();
    // The lobby's question came up before the bars and the advertisement; the message box stays
    // above everything.
    if (Global::uiMessage && Global::uiMessage->isShown() && Global::spMain) {
        Global::spMain->addChild(Global::uiMessage);
    }
    // The story is recorded as seen only when it was shown.
    if (!BaseSetting::PlayStory && NavHooks::openStory()) {
        BaseSetting::PlayStory = true;
        saveSettings();
    }
}

} // namespace tabby
