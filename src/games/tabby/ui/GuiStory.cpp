#include "games/tabby/ui/GuiStory.h"

#include "games/tabby/Global.h"
#include "games/tabby/ui/GuiMenu.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/PopUp.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/util/UiPackage.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/display/TulaLoader.h"
#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"
#include "util/sound/TulaMusic.h"
#include "util/sound/TulaSound.h"

#include <nlohmann/json.hpp>

namespace tabby {

namespace {

std::shared_ptr<platform::MovieClip> button(platform::MovieClip& asset, const char* name) {
    auto found = ScreenKit::part<platform::MovieClip>(asset, name, "GuiStory");
    found->setMouseChildren(false);
    return found;
}

} // namespace

GuiStory::GuiStory() {
    setName("uiStory");
    UiPackage::ensure("UiStory", "Shell.pkg");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiStory");
    addChild(asset_);
    btnSkip_ = button(*asset_, "_btnSkip");
    btnOk_ = button(*asset_, "_btnOk");
    btnSkip_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { skip(); });
    btnOk_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { ok(); });
    util::TulaDisplay::removeFromParent(btnSkip_);
    util::TulaDisplay::removeFromParent(btnOk_);
    loader_ = std::make_unique<util::TulaLoader>(std::string(util::TulaParameter::FILE_TYPE_APP), UiPackage::imgPath,
                                                 MOVIE_PACKAGE, [this] { onLoaded(); });
}

GuiStory::~GuiStory() = default;

void GuiStory::open() {
    if (!Global::uiStory) {
        Global::uiStory = std::make_shared<GuiStory>();
    }
    Global::uiStory->openGui();
}

void GuiStory::openGui() {
    util::TulaDisplay::removeFromParent(btnSkip_);
    util::TulaDisplay::removeFromParent(btnOk_);
    // Opened again while it shows, the story keeps the music it is to come back to.
    if (!isShown() || util::TulaMusic::trackName() != STORY_MUSIC) {
        musicBefore_ = util::TulaMusic::trackName();
    }
    util::TulaMusic::playMusic(STORY_MUSIC);
    playing_ = true;
    playMovie();
    if (Global::spMain) {
        Global::spMain->addChild(shared_from_this());
        // The message box lies above everything: a question asked as the lobby opened stays
        // answerable over the story.
        if (Global::uiMessage && Global::uiMessage->isShown()) {
            Global::spMain->addChild(Global::uiMessage);
        }
    }
}

void GuiStory::onLoaded() {
    auto root = std::dynamic_pointer_cast<platform::Sprite>(loader_->content());
    movie_ = root ? std::dynamic_pointer_cast<platform::MovieClip>(ScreenKit::find(*root, "_mcMovie")) : nullptr;
    if (!movie_) {
        util::DebugLog::write(std::string("GuiStory: the package ") + MOVIE_PACKAGE + " has no movie _mcMovie");
        return;
    }
    movie_->stop();
    // The movie goes under the buttons and over the dark mat.
    addChildAt(movie_, 1);
    if (playing_) {
        playMovie();
    }
}

void GuiStory::playMovie() {
    if (!movie_) {
        return;
    }
    const float x = (static_cast<float>(Global::screenWidth) - MOVIE_WIDTH) / 2 - MOVIE_ORIGIN_X;
    const float y = (static_cast<float>(Global::screenHeight) - MOVIE_HEIGHT) / 2 - MOVIE_ORIGIN_Y;
    movie_->setX(x);
    movie_->setY(y);
    movie_->gotoAndPlay(1);
    for (const auto& b : {btnSkip_, btnOk_}) {
        b->setX(x + BUTTON_X);
        b->setY(y + BUTTON_Y);
        b->setVisible(true);
    }
    addChild(btnSkip_);
    watchFrames(true);
}

void GuiStory::watchFrames(bool on) {
    if (frameListener_ != 0) {
        removeEventListener(frameListener_);
        frameListener_ = 0;
    }
    if (on) {
        frameListener_ = addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { onFrame(); });
    }
}

void GuiStory::onFrame() {
    if (movie_ && movie_->currentFrame() >= movie_->totalFrames()) {
        movie_->stop();
        showOk();
    }
}

void GuiStory::showOk() {
    watchFrames(false);
    util::TulaDisplay::removeFromParent(btnSkip_);
    addChild(btnOk_);
}

void GuiStory::skip() {
    if (!movie_) {
        return;
    }
    util::TulaSound::addSound(PopUp::CLICK_SOUND);
    movie_->gotoAndStop(movie_->totalFrames());
    showOk();
}

void GuiStory::ok() {
    util::TulaSound::addSound(PopUp::CLICK_SOUND);
    closeGui();
    if (musicBefore_.empty()) {
        util::TulaMusic::stop();
    } else {
        util::TulaMusic::playMusic(musicBefore_);
    }
    if (Global::uiMenu) {
        Global::uiMenu->openLoginUser();
    }
}

void GuiStory::closeGui() {
    watchFrames(false);
    playing_ = false;
    if (movie_) {
        movie_->stop();
    }
    util::TulaDisplay::removeFromParent(btnSkip_);
    util::TulaDisplay::removeFromParent(btnOk_);
    util::TulaDisplay::removeFromParent(this);
}

bool GuiStory::isShown() const {
    return parent() != nullptr;
}

void GuiStory::writeState(nlohmann::json& out) const {
    out["shown"] = isShown();
    out["loaded"] = movie_ != nullptr;
    out["frame"] = movie_ ? movie_->currentFrame() : 0;
    out["totalFrames"] = movie_ ? movie_->totalFrames() : 0;
    out["playing"] = movie_ && movie_->isPlaying();
    if (btnOk_->parent()) {
        out["button"] = "ok";
    } else if (btnSkip_->parent()) {
        out["button"] = "skip";
    } else {
        out["button"] = nullptr;
    }
    out["music"] = util::TulaMusic::trackName();
}

} // namespace tabby
