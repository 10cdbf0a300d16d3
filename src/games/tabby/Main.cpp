#include "games/tabby/Main.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/AssetManager.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/ModelState.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/map/RoomCoin.h"
#include "games/tabby/requests/LoginRequest.h"
#include "games/tabby/requests/RequestFailure.h"
#include "games/tabby/requests/Save2DB.h"
#include "games/tabby/ui/GuiColors.h"
#include "games/tabby/ui/GuiLoading.h"
#include "games/tabby/ui/GuiMainMenu.h"
#include "games/tabby/ui/GuiMenu.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/GuiPlayerCoin.h"
#include "games/tabby/ui/GuiRoom.h"
#include "games/tabby/ui/GuiSetting.h"
#include "games/tabby/ui/GuiTeach.h"
#include "games/tabby/ui/GuiToilet.h"
#include "games/tabby/ui/ScreenRegistry.h"
#include "games/tabby/util/AdInfo.h"
#include "games/tabby/util/GoodsPicture.h"
#include "games/tabby/util/TulaAdMob.h"
#include "games/tabby/util/TulaRateBox.h"
#include "games/tabby/util/social/ServerSocialClient.h"
#include "platform/app/Application.h"
#include "platform/app/ScreenGeometry.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"
#include "util/sound/AudioBackend.h"
#include "util/sound/TulaMusic.h"
#include "util/sound/TulaSound.h"

#include <nlohmann/json.hpp>
#include <tuple>

namespace tabby {

using util::DebugLog;
using util::TulaParameter;

namespace {

constexpr std::uint32_t CREAM = 0xFFF3DC;
const char* const STATUS_LOADING = "Loading......";
const char* const STATUS_CONNECTING = "Connecting......";
const char* const TITLE_MUSIC = "BGM_Subject.mp3";
// The program's own pieces: what every screen shares, then the screens made at start-up.
const char* const LIBRARY_PACKAGES[] = {
    "Common.pkg", "Message.pkg",    "Title.pkg", "PlayerCoin.pkg", "CatParts.pkg", "Room.pkg", "StorageBlock.pkg",
    "Shop.pkg",   "Navigation.pkg", "Care.pkg",  "Collection.pkg", "Friends.pkg",  "Shell.pkg"};

void loadLibrary() {
    for (const char* name : LIBRARY_PACKAGES) {
        const std::string path = TulaParameter::resolve(TulaParameter::FILE_TYPE_APP, "tabby/images/ui", name);
        if (path.empty() || !util::SymbolLibrary::main().loadFile(path)) {
            DebugLog::write(std::string("start-up: the package ") + name + " cannot be loaded");
        }
    }
}

// The start-up chain starts at process start for the figures of the start-up time.
std::chrono::steady_clock::time_point& processStart() {
    static std::chrono::steady_clock::time_point t = std::chrono::steady_clock::now();
    return t;
}

} // namespace

int Main::run(int argc, char** argv, LocalServer localServer) {
    processStart();
    Main game(std::move(localServer));
    return platform::Application::main(argc, argv, game);
}

Main::Main(LocalServer localServer) : localServer_(std::move(localServer)), startedAt_(processStart()) {}

Main::~Main() {
    // Before the statics go: the advertisement list's picture loaders cancel on the HTTP client.
    Global::adMob.reset();
    TulaAdMob::reset();
    Global::rateBox.reset();
    AdInfo::reset();
}

std::string Main::chooseLanguage(std::string_view systemLanguage, const std::string& settingsLang) {
    return settingsLang.empty() ? BaseSetting::mapSystemLanguage(systemLanguage) : settingsLang;
}

void Main::start(platform::Application& app) {
    app_ = &app;
    auto main = std::make_shared<platform::Sprite>();
    main->setName("spMain");
    Global::spMain = main;

    // A desktop window is always landscape: the geometry takes the long side as the width, so
    // there is no portrait orientation to refuse and the picture never turns.
    const platform::DeviceInfo& device = app.device();
    const auto geometry = platform::ScreenGeometry::fromDevice(device.fullScreenWidth, device.fullScreenHeight,
                                                               Global::appWidth, Global::appHeight);
    Global::currentWidth = geometry.currentWidth;
    Global::currentHeight = geometry.currentHeight;
    Global::screenWidth = geometry.screenWidth;
    Global::screenHeight = geometry.screenHeight;
    app.setLogicalSize(Global::screenWidth, Global::screenHeight);

    TulaParameter::setRoot(TulaParameter::FILE_TYPE_APP, device.appDir.string());
    TulaParameter::setRoot(TulaParameter::FILE_TYPE_STORAGE, device.storageDir.string());
    TulaParameter::setRoot(TulaParameter::FILE_TYPE_Doc, device.documentsDir.string());
    systemLanguage_ = device.systemLanguage;

    Global::pathData = app.options().server;
    if (Global::pathData.empty() && localServer_) {
        try {
            Global::pathData = localServer_((device.storageDir / "server").string(), device.appDir.string());
        } catch (const std::exception& e) {
            DebugLog::write(std::string("start-up: the embedded server cannot start: ") + e.what());
        }
    }
    if (!Global::pathData.empty() && Global::pathData.back() != '/') {
        Global::pathData.push_back('/');
    }
    // Bound players' pictures are the social service's of this same server, never a third party's.
    Player::graphHost = ServerSocialClient::pictureHost(Global::pathData);
    Global::pathSave = "save";
    TulaRateBox::rateUrl = app.options().rateUrl;
    const platform::AppOptions& options = app.options();
    for (auto [given, url, fallback] :
         {std::tuple{&options.webUrl, &GuiSetting::webUrl, GuiSetting::DEFAULT_WEB_URL},
          std::tuple{&options.fansUrl, &GuiSetting::fansUrl, GuiSetting::DEFAULT_FANS_URL},
          std::tuple{&options.twitterUrl, &GuiSetting::twitterUrl, GuiSetting::DEFAULT_TWITTER_URL},
          std::tuple{&options.mailUrl, &GuiSetting::mailUrl, GuiSetting::DEFAULT_MAIL_URL}}) {
        *url = given->empty() ? fallback : *given;
    }
    util::TulaMusic::pathMusic = "tabby/music/";
    util::TulaSound::pathSound = "tabby/sound/";

    showStartupScreen();
    loadLibrary();
    // After the library: the advertisement slots are drawn with its pieces.
    setUpAdvertising();
    loadingIndex_ = 0;
    nextStep();
}

void Main::showStartupScreen() {
    // A calm background until the title screen exists; it is what logout returns to as well.
    auto screen = std::make_shared<platform::Shape>();
    screen->setName("startupScreen");
    screen->graphics().beginFill(CREAM, 1.0f);
    screen->graphics().drawRect(0, 0, static_cast<float>(Global::screenWidth),
                                static_cast<float>(Global::screenHeight));
    screen->graphics().endFill();
    Global::startupScreen = screen;
    Global::spMain->addChild(screen);
}

void Main::setStatus(const std::string& line) {
    loadingStatus_ = line;
    GuiLoading::loadingStatus(line);
    DebugLog::write("start-up step " + std::to_string(loadingIndex_) + ": " + line);
}

double Main::sinceStart() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startedAt_).count();
}

const Main::Step Main::STEPS[5] = {
    {"tables", &Main::readTables},   {"settings", &Main::readSettings}, {"texts", &Main::readTexts},
    {"screens", &Main::makeScreens}, {"login", &Main::startLogin},
};

const char* Main::loadingStep() const {
    return loadingIndex_ >= 1 && loadingIndex_ <= 5 ? STEPS[loadingIndex_ - 1].name : "";
}

void Main::nextStep() {
    if (loadingIndex_ >= 5) {
        return;
    }
    ++loadingIndex_;
    stepStartedMs_[loadingIndex_] = sinceStart();
    setStatus(STATUS_LOADING);
    (this->*STEPS[loadingIndex_ - 1].run)();
}

void Main::readTables() {
    AssetManager::loadBaseXml([this] { nextStep(); });
}

void Main::readSettings() {
    BaseSetting::saveFolder = Global::pathSave;
    BaseSetting::systemLanguage = systemLanguage_;
    BaseSetting::loadData([this] { nextStep(); });
}

void Main::readTexts() {
    Global::lang = chooseLanguage(systemLanguage_, BaseSetting::lang);
    AssetManager::loadLanguageXml(Global::lang, [this] {
        tablesReadyMs_ = sinceStart();
        DebugLog::write("start-up: the tables of " + Global::lang + " are read, " +
                        std::to_string(static_cast<long>(tablesReadyMs_)) + " ms after the process started, " +
                        std::to_string(static_cast<long>(tablesReadyMs_ - stepStartedMs_[1])) +
                        " ms after step 1 began");
        nextStep();
    });
}

// The screens every other one relies on: the palette before any cat figure or block picture,
// the message box before the first request can fail, the title screen last.
void Main::makeScreens() {
    Global::uiColors = std::make_shared<GuiColors>();
    GoodsPicture::loadGoodsPic();
    GoodsPicture::loadComposePic();
    Global::uiMessage = std::make_shared<GuiMessage>();
    RequestFailure::setPresenter(
        [](const RequestFailure::Message& m) { Global::uiMessage->openGui(m.subject, m.content, m.buttons); });
    Global::uiMainMenu = std::make_shared<GuiMainMenu>();
    Global::uiRoom = std::make_shared<GuiRoom>();
    Save2DB::checkVersion([this] { nextStep(); });
}

void Main::startLogin() {
    util::TulaDisplay::removeFromParent(Global::startupScreen);
    Global::spMain->addChild(Global::uiMainMenu);
    // The overlay goes back above the title screen it now covers.
    setStatus(STATUS_CONNECTING);
    Global::uiMainMenu->init();
    util::TulaSound::IsMute(BaseSetting::isSysMust);
    util::TulaMusic::IsMute(BaseSetting::isMusicMust);
    util::TulaMusic::playMusic(TITLE_MUSIC);
    setUpRating();
    // The house advertisements are the desktop's advertising inventory; their file is per language.
    AdInfo::loadXml();
    LoginRequest::showStatus = [this](const std::string& line) { setStatus(line); };
    Global::uiMainMenu->initMemeberData([] { Global::uiMainMenu->confirmLogin(); });
    // Its package loads while the login runs.
    if (BaseSetting::hasTeach() && !Global::uiTeach) {
        Global::uiTeach = std::make_shared<GuiTeach>();
    }
}

// No banner on the title screen: the screens that want it show it.
void Main::setUpAdvertising() {
    Global::adMob = TulaAdMob::createAd("ANDROID", "BOTTOM", TulaAdMob::BANNER_UNIT_ID);
    Global::adMob->preloadInterstitialAd(TulaAdMob::INTERSTITIAL_UNIT_ID);
    Global::adMob->toggleAdVisibility(false);
}

void Main::setUpRating() {
    if (Global::rateBox) {
        return;
    }
    Global::rateBox = std::make_shared<TulaRateBox>();
    // The file's Version is the parameters table's, so this rewrite repeats at every start while
    // that differs from the application's version.
    const std::string appVersion = Global::getAppVersion();
    if (BaseSetting::version != appVersion) {
        BaseSetting::version = appVersion;
        BaseSetting::updateSettingXml(Global::lang, BaseSetting::isNew, util::TulaSound::IsMute(),
                                      util::TulaMusic::IsMute(), BaseSetting::isRate, BaseSetting::isFans,
                                      BaseSetting::version, BaseSetting::sensitivity);
        Global::rateBox->resetRateBox();
    }
    Global::rateBox->createRateBox("Android", 0, 5, 0, 1);
}

std::shared_ptr<platform::Sprite> Main::mainContainer() const {
    return Global::spMain;
}

// Only the music follows the application into the background; effects are short and end by
// themselves. A desktop has no silent switch to apply again on the way back.
void Main::activate() {
    util::TulaMusic::resume();
    if (Global::rateBox) {
        Global::rateBox->applicationActivated();
    }
}

// A hidden game may be ended by the system without another word, so what is held back for a later
// report (the litter picked up on an open toilet screen, the coins dug up in the room since the
// last tenth) is reported as the game goes into the background, or it would be lost with it.
void Main::deactivate() {
    util::TulaMusic::pause();
    if (Global::uiToilet) {
        Global::uiToilet->saveToilet();
    }
    RoomCoin::sendCoinResult();
}

namespace {

// Whether a login has made the own player, and the last message a failed request opened.
nlohmann::json sessionState() {
    nlohmann::json failure;
    if (const auto& m = RequestFailure::lastMessage()) {
        failure = {{"title", m->subject}, {"text", m->content}, {"buttons", m->buttons}};
    }
    return {{"loggedIn", Player::myPlayer != nullptr},
            {"failures", RequestFailure::shownCount()},
            {"lastFailure", failure}};
}

// The settings record; the account id is the account's secret and shows only as a fingerprint.
nlohmann::json settingsState() {
    return {
        {"isNew", BaseSetting::isNew},
        {"isSysMust", BaseSetting::isSysMust},
        {"isMusicMust", BaseSetting::isMusicMust},
        {"isRate", BaseSetting::isRate},
        {"isFans", BaseSetting::isFans},
        {"sensitivity", BaseSetting::sensitivity},
        {"version", BaseSetting::version},
        {"lang", BaseSetting::lang},
        {"guestId", ModelState::fingerprint(BaseSetting::guestId)},
        {"bindingMode", BaseSetting::bindingMode},
        {"bindingId", BaseSetting::bindingId},
        {"firstname", BaseSetting::firstname},
        {"PlayStory", BaseSetting::PlayStory},
        {"TeachNew", BaseSetting::TeachNew},
        {"TeachFriend", BaseSetting::TeachFriend},
        {"TeachLitter", BaseSetting::TeachLitter},
        {"TeachCollection", BaseSetting::TeachCollection},
        {"TeachEat", BaseSetting::TeachEat},
        {"TeachFirstCat", BaseSetting::TeachFirstCat},
        {"TeachVisit", BaseSetting::TeachVisit},
        {"TeachTouch", BaseSetting::TeachTouch},
        {"TeachAlbum", BaseSetting::TeachAlbum},
        {"TeachStatus", BaseSetting::TeachStatus},
    };
}

// The screen the player is on: the navigation bar's page once the bar exists; before, the
// topmost pop-up, else the topmost screen of the main layer, by its Global field name. The
// message box, the loading overlay and the cat's strip over a room lie over pages, not in them.
std::string topPage() {
    if (Global::uiMenu) {
        return Global::uiMenu->nowPage;
    }
    if (!Global::popUps().empty()) {
        return Global::popUps().back()->name();
    }
    if (!Global::spMain) {
        return "";
    }
    const auto& shown = Global::spMain->children();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        for (const auto& entry : Global::screens().entries()) {
            if (entry.kind == ScreenRegistry::Kind::Screen && entry.name != "uiMessage" && entry.name != "uiLoading" &&
                entry.name != "uiCatAbality" && entry.object() == *it) {
                return entry.name;
            }
        }
    }
    return "";
}

nlohmann::json soundState() {
    return {{"track", util::TulaMusic::trackName()},
            {"muted", util::TulaMusic::IsMute()},
            {"playing", util::TulaMusic::hasPlayer() && util::AudioBackend::current().musicActive()},
            {"paused", util::TulaMusic::hasPlayer() && util::AudioBackend::current().musicPaused()}};
}

} // namespace

std::string Main::stateJson() const {
    nlohmann::json popUps = nlohmann::json::array();
    for (const auto& ui : Global::popUps()) {
        popUps.push_back(ui->name());
    }
    nlohmann::json state = {
        {"lang", Global::lang},
        {"loadingIndex", loadingIndex_},
        {"loadingStep", loadingStep()},
        {"settings", settingsState()},
        {"popUps", popUps},
        {"screen", {Global::screenWidth, Global::screenHeight}},
        {"appVersion", Global::getAppVersion()},
        {"parametersVersion", BaseParameters::Version},
        {"startupMs",
         {{"step1", stepStartedMs_[1]},
          {"step2", stepStartedMs_[2]},
          {"step3", stepStartedMs_[3]},
          {"tablesReady", tablesReadyMs_}}},
        {"isLogouted", Global::isLogouted},
        {"session", sessionState()},
        {"model", ModelState::toJson()},
        {"music", soundState()},
        {"soundMuted", util::TulaSound::IsMute()},
        // A few texts of the current language show which text table is loaded.
        {"texts", {{"MsgYes", AllTag::MsgYes}, {"MsgNo", AllTag::MsgNo}}},
    };
    state["page"] = topPage();
    // The message box, the coin bar, the loading overlay and every other screen that has a part.
    Global::screens().writeState(state);
    // Text the game holds may come from a server or a file and need not be UTF-8; the answer
    // shows such bytes as replacement characters instead of failing.
    return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace tabby
