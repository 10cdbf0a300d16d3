#include "games/tabby/Main.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/requests/LoginRequest.h"
#include "games/tabby/dao/requests/RequestFailure.h"
#include "games/tabby/dao/requests/Save2DB.h"
#include "games/tabby/ui/ButtonMessage.h"
#include "games/tabby/ui/GuiLoading.h"
#include "games/tabby/ui/GuiColors.h"
#include "games/tabby/ui/GuiMainMenu.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/GuiPlayerCoin.h"
#include "games/tabby/util/AssetManager.h"
#include "games/tabby/util/GoodsPicture.h"
#include "platform/app/Application.h"
#include "platform/app/ScreenGeometry.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "server/EmbeddedServer.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"
#include "util/sound/AudioBackend.h"
#include "util/sound/TulaMusic.h"
#include "util/sound/TulaSound.h"
#include "util/widgets/GraphicNumber.h"

#include <nlohmann/json.hpp>

namespace tabby {

using util::DebugLog;
using util::TulaParameter;

namespace {

constexpr std::uint32_t CREAM = 0xFFF3DC;
const char* const STATUS_LOADING = "Loading......";
const char* const STATUS_CONNECTING = "Connecting......";
const char* const TITLE_MUSIC = "BGM_Subject.mp3";
// The program's own pieces: what every screen shares, then the screens made at start-up.
const char* const LIBRARY_PACKAGES[] = {"Common.pkg", "Message.pkg", "Title.pkg", "PlayerCoin.pkg", "CatParts.pkg"};

void loadLibrary() {
    for (const char* name : LIBRARY_PACKAGES) {
        const std::string path = TulaParameter::resolve(TulaParameter::FILE_TYPE_APP, "tabby/images/ui", name);
        if (path.empty() || !util::SymbolLibrary::main().loadFile(path)) {
            DebugLog::write(std::string("start-up: the package ") + name + " cannot be loaded");
        }
    }
}

// The game's own server when no --server is given, so the game plays offline.
std::unique_ptr<server::EmbeddedServer> embeddedServer;

// The start-up chain starts at process start for the figures of the start-up time.
std::chrono::steady_clock::time_point& processStart() {
    static std::chrono::steady_clock::time_point t = std::chrono::steady_clock::now();
    return t;
}

} // namespace

int Main::run(int argc, char** argv) {
    processStart();
    Main game;
    return platform::Application::main(argc, argv, game);
}

Main::Main() : startedAt_(processStart()) {}

Main::~Main() {
    embeddedServer.reset();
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
    if (Global::pathData.empty()) {
        try {
            embeddedServer = std::make_unique<server::EmbeddedServer>((device.storageDir / "server").string(),
                                                                      device.appDir.string());
            Global::pathData = embeddedServer->baseUrl();
        } catch (const std::exception& e) {
            DebugLog::write(std::string("start-up: the embedded server cannot start: ") + e.what());
        }
    }
    if (!Global::pathData.empty() && Global::pathData.back() != '/') {
        Global::pathData.push_back('/');
    }
    Global::pathSave = "save";
    util::TulaMusic::pathMusic = "tabby/music/";
    util::TulaSound::pathSound = "tabby/sound/";

    showStartupScreen();
    loadLibrary();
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

void Main::nextStep() {
    ++loadingIndex_;
    if (loadingIndex_ >= 1 && loadingIndex_ <= 5) {
        stepStartedMs_[loadingIndex_] = sinceStart();
    }
    switch (loadingIndex_) {
    case 1:
        setStatus(STATUS_LOADING);
        AssetManager::loadBaseXml([this] { nextStep(); });
        break;
    case 2:
        setStatus(STATUS_LOADING);
        BaseSetting::saveFolder = Global::pathSave;
        BaseSetting::systemLanguage = systemLanguage_;
        BaseSetting::loadData([this] { nextStep(); });
        break;
    case 3:
        setStatus(STATUS_LOADING);
        Global::lang = chooseLanguage(systemLanguage_, BaseSetting::lang);
        AssetManager::loadLanguageXml(Global::lang, [this] {
            tablesReadyMs_ = sinceStart();
            DebugLog::write("start-up: the tables of " + Global::lang + " are read, " +
                            std::to_string(static_cast<long>(tablesReadyMs_)) + " ms after the process started, " +
                            std::to_string(static_cast<long>(tablesReadyMs_ - stepStartedMs_[1])) +
                            " ms after step 1 began");
            nextStep();
        });
        break;
    case 4:
        setStatus(STATUS_LOADING);
        // The coin exchange and the room screen join here, once they exist.
        Global::uiColors = std::make_shared<GuiColors>();
        GoodsPicture::loadGoodsPic();
        GoodsPicture::loadComposePic();
        Global::uiMessage = std::make_shared<GuiMessage>();
        RequestFailure::setPresenter(
            [](const RequestFailure::Message& m) { Global::uiMessage->openGui(m.subject, m.content, m.buttons); });
        Global::uiMainMenu = std::make_shared<GuiMainMenu>();
        Save2DB::checkVersion([this] { nextStep(); });
        break;
    case 5:
        setStatus(STATUS_LOADING);
        if (Global::startupScreen && Global::startupScreen->parent()) {
            Global::startupScreen->parent()->removeChild(Global::startupScreen.get());
        }
        Global::spMain->addChild(Global::uiMainMenu);
        // The overlay goes back above the title screen it now covers.
        setStatus(STATUS_CONNECTING);
        Global::uiMainMenu->init();
        util::TulaSound::IsMute(BaseSetting::isSysMust);
        util::TulaMusic::IsMute(BaseSetting::isMusicMust);
        util::TulaMusic::playMusic(TITLE_MUSIC);
        setUpRating();
        LoginRequest::showStatus = [this](const std::string& line) { setStatus(line); };
        Global::uiMainMenu->initMemeberData([] { Global::uiMainMenu->confirmLogin(); });
        break;
    default:
        break;
    }
}

void Main::setUpRating() {
    // The file's Version is the parameters table's, so this rewrite repeats at every start while
    // that differs from the application's version.
    const std::string appVersion = Global::getAppVersion();
    if (BaseSetting::version != appVersion) {
        BaseSetting::version = appVersion;
        BaseSetting::updateSettingXml(Global::lang, BaseSetting::isNew, util::TulaSound::IsMute(),
                                      util::TulaMusic::IsMute(), BaseSetting::isRate, BaseSetting::isFans,
                                      BaseSetting::version, BaseSetting::sensitivity);
    }
}

std::shared_ptr<platform::Sprite> Main::mainContainer() const {
    return Global::spMain;
}

// Only the music follows the application into the background; effects are short and end by
// themselves. A desktop has no silent switch to apply again on the way back.
void Main::activate() {
    util::TulaMusic::resume();
}

void Main::deactivate() {
    util::TulaMusic::pause();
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

} // namespace

namespace {

// The message box as the player sees it: each button by its code and the label it shows.
nlohmann::json messageState() {
    const auto& box = Global::uiMessage;
    if (!box) {
        return {{"shown", false}};
    }
    nlohmann::json buttons = nlohmann::json::array();
    const auto& codes = box->arrySelectContent();
    for (std::size_t i = 0; i < codes.size() && i < box->arryButtons().size(); ++i) {
        const auto& button = box->arryButtons()[i];
        buttons.push_back({{"code", codes[i]},
                           {"label", button->label()},
                           {"kcoin", button->showsKcoin()},
                           {"gcoin", button->showsGcoin()}});
    }
    return {{"shown", box->isShown()},
            {"title", box->subject()},
            {"text", box->content()},
            {"alpha", box->alpha()},
            {"buttons", buttons}};
}

// What the two counters of the coin bar show now (they count towards the balances).
nlohmann::json coinBarState() {
    const auto& bar = Global::uiPlayerCoin;
    if (!bar) {
        return {{"shown", false}};
    }
    nlohmann::json state = {{"shown", bar->parent() != nullptr},
                            {"gameCoin", bar->gameCoinNumber().nowNum()},
                            {"kirakiraCoin", bar->kirakiraCoinNumber().nowNum()}};
    if (const auto& player = Player::myPlayer) {
        state["balance"] = {{"gameCoin", player->gameCoin}, {"kirakiraCoin", player->kirakiraCoin}};
    }
    return state;
}

} // namespace

std::string Main::stateJson() const {
    nlohmann::json popUps = nlohmann::json::array();
    for (const auto& ui : Global::popUps()) {
        popUps.push_back(ui->name());
    }
    nlohmann::json settings = {
        {"isNew", BaseSetting::isNew},
        {"isSysMust", BaseSetting::isSysMust},
        {"isMusicMust", BaseSetting::isMusicMust},
        {"isRate", BaseSetting::isRate},
        {"isFans", BaseSetting::isFans},
        {"sensitivity", BaseSetting::sensitivity},
        {"version", BaseSetting::version},
        {"lang", BaseSetting::lang},
        {"guestId", BaseSetting::guestId},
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
    nlohmann::json state = {
        {"lang", Global::lang},
        {"loadingIndex", loadingIndex_},
        {"loading", {{"shown", GuiLoading::isShown()}, {"status", GuiLoading::status()}}},
        {"message", messageState()},
        {"coinBar", coinBarState()},
        {"settings", settings},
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
        {"music",
         {{"track", util::TulaMusic::trackName()},
          {"muted", util::TulaMusic::IsMute()},
          {"playing", util::TulaMusic::hasPlayer() && util::AudioBackend::current().musicActive()},
          {"paused", util::TulaMusic::hasPlayer() && util::AudioBackend::current().musicPaused()}}},
        {"soundMuted", util::TulaSound::IsMute()},
        // A few texts of the current language show which text table is loaded.
        {"texts", {{"MsgYes", AllTag::MsgYes}, {"MsgNo", AllTag::MsgNo}}},
    };
    return state.dump();
}

} // namespace tabby
