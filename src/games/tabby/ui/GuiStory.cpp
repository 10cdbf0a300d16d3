/*
 * Plays the introduction movie and hands the player on to the lobby, whether or not the movie can
 * be loaded. Loading and opening may finish in either order, so both openGui() and onLoaded() call
 * playMovie(), and the one that finds movie and opening together starts it. The last frame, Skip
 * and a missing movie all end in showOk(). Which button is on the display list is itself the state
 * that pressEscape() and writeState() read.
 */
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

// Where the movie's origin goes so that its picture is centred on the screen.
float movieX() {
    // The picture begins 110 to the right of the movie's origin, so the origin moves left by that
    // much: a screen 1024 wide gives (1024 - 912) / 2 - 110 = -54.
    return (static_cast<float>(Global::screenWidth) - GuiStory::MOVIE_WIDTH) / 2 - GuiStory::MOVIE_ORIGIN_X;
}

// Dividing as a float keeps the half: a height of 640 gives 44.5 - 80 = -35.5.
float movieY() {
    return (static_cast<float>(Global::screenHeight) - GuiStory::MOVIE_HEIGHT) / 2 - GuiStory::MOVIE_ORIGIN_Y;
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
    // Both buttons start off the display, since having a parent is what marks a button as the
    // current one.
    util::TulaDisplay::removeFromParent(btnSkip_);
    util::TulaDisplay::removeFromParent(btnOk_);
    // Made after the buttons, because noMovie() places them and can be reached from the loader's
    // callback.
    loader_ = std::make_unique<util::TulaLoader>(std::string(util::TulaParameter::FILE_TYPE_APP), UiPackage::imgPath,
                                                 MOVIE_PACKAGE, [this] { onLoaded(); });
    if (!loader_->isExistFile()) {
        noMovie();
    }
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
        // Also reached when the story shows but some other track has taken over; that track is
        // then the one to return to.
        musicBefore_ = util::TulaMusic::trackName();
    }
    util::TulaMusic::playMusic(STORY_MUSIC);
    // Set before playMovie(), which may find the movie still loading; onLoaded() then sees the
    // flag and starts it.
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
    // Content that is no sprite and a sprite without the movie part both give null, and both count
    // as no movie.
    movie_ = root ? std::dynamic_pointer_cast<platform::MovieClip>(ScreenKit::find(*root, "_mcMovie")) : nullptr;
    if (!movie_) {
        noMovie();
        return;
    }
    // Held still until playMovie() starts it, as the story may have been closed while the package
    // loaded.
    movie_->stop();
    // The movie goes under the buttons and over the dark mat.
    addChildAt(movie_, 1);
    if (playing_) {
        playMovie();
    }
}

void GuiStory::noMovie() {
    // Without a movie the story would wait for ever; OK lets the player on.
    util::DebugLog::write(std::string("GuiStory: the package ") + MOVIE_PACKAGE + " has no movie _mcMovie");
    // Stays set for the life of the screen, so later openings go straight to OK.
    missing_ = true;
    // playMovie() returns before its own placing when the movie is missing, so the buttons get
    // their position here.
    placeButtons(movieX(), movieY());
    if (playing_) {
        showOk();
    }
}

// Both buttons share one spot, as only one shows at a time: with the origin at x -54 they sit at
// 796.
void GuiStory::placeButtons(float movieX, float movieY) {
    for (const auto& b : {btnSkip_, btnOk_}) {
        b->setX(movieX + BUTTON_X);
        b->setY(movieY + BUTTON_Y);
        b->setVisible(true);
    }
}

void GuiStory::playMovie() {
    if (missing_) {
        showOk();
        return;
    }
    // Still loading: nothing shows yet, and onLoaded() calls again.
    if (!movie_) {
        return;
    }
    const float x = movieX();
    const float y = movieY();
    movie_->setX(x);
    movie_->setY(y);
    // Frames count from 1, so a second opening starts from the beginning again.
    movie_->gotoAndPlay(1);
    placeButtons(x, y);
    addChild(btnSkip_);
    watchFrames(true);
}

// Keeps at most one listener, with 0 meaning none. Turning it on twice replaces the old one, so
// onFrame() is not run twice a frame.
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
        // Without the stop the clip would loop back to its first frame behind the OK button.
        movie_->stop();
        showOk();
    }
}

void GuiStory::showOk() {
    // Harmless when nothing is being watched, as when the movie is missing.
    watchFrames(false);
    util::TulaDisplay::removeFromParent(btnSkip_);
    addChild(btnOk_);
}

void GuiStory::skip() {
    if (!movie_) {
        return;
    }
    util::TulaSound::addSound(PopUp::CLICK_SOUND);
    // Jumps to the same frame that onFrame() waits for, so a skipped movie and a finished one
    // leave the same picture.
    movie_->gotoAndStop(movie_->totalFrames());
    showOk();
}

void GuiStory::pressEscape() {
    // With neither button on display, as during loading, the key does nothing.
    if (btnOk_->parent()) {
        ok();
    } else if (btnSkip_->parent()) {
        skip();
    }
}

void GuiStory::ok() {
    util::TulaSound::addSound(PopUp::CLICK_SOUND);
    closeGui();
    // An empty name means no track was playing, so the story's music is stopped and not replaced.
    // closeGui() leaves the music alone, which is why this is done here.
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
    // Keeps a package that finishes loading after the close from starting the movie off screen.
    playing_ = false;
    if (movie_) {
        movie_->stop();
    }
    util::TulaDisplay::removeFromParent(btnSkip_);
    util::TulaDisplay::removeFromParent(btnOk_);
    // Global::uiStory still holds the screen, so the next open() reuses it with its loaded movie.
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
