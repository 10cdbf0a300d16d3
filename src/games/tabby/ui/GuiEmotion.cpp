/*
 * Plays one mood at a time by jumping a movie clip to the frame label of that name, then counts
 * animation ends to decide when to fall back to None. changeEmotion is the single way in: it
 * restarts the parts and, for a limited run, registers a frame listener whose onFrame calls
 * changeEmotion again to finish. Facing and phase size share the x scale, so both go through
 * mirror.
 */
#include "games/tabby/ui/GuiEmotion.h"

#include "games/tabby/dao/Cat.h"
#include "games/tabby/ui/ScreenKit.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "util/display/SymbolLibrary.h"

namespace tabby {

namespace {

const char* const PARTS[] = {"_mcEmotion1", "_mcEmotion2"};

} // namespace

GuiEmotion::GuiEmotion() {
    setName("uiEmotion");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiEmotion");
    addChild(asset_);
    asset_->gotoAndStop(EMOTION_NONE);
    // The bubble is a picture over the cat; a press on it belongs to the cat.
    setMouseEnabled(false);
    setMouseChildren(false);
}

GuiEmotion::~GuiEmotion() = default;

void GuiEmotion::changeEmotion(const std::string& dir, const std::string& emotion, int loopCount) {
    dir_ = dir;
    loopCount_ = loopCount;
    // The old listener goes before the new mood is set up, so a replaced mood leaves no second
    // counter running.
    watchFrames(false);
    emotion_ = emotion.empty() ? EMOTION_NONE : emotion;
    if (asset_->frameOfLabel(emotion_) > 0) {
        asset_->gotoAndStop(emotion_);
    } else {
        // An unknown label shows the None frame, while emotion() still reports the requested name.
        asset_->gotoAndStop(EMOTION_NONE);
    }
    for (const char* name : PARTS) {
        if (auto part = std::dynamic_pointer_cast<platform::MovieClip>(ScreenKit::find(*asset_, name))) {
            part->gotoAndPlay(1);
        }
    }
    if (loopCount_ > 0 && emotion_ != EMOTION_NONE) {
        watchFrames(true);
    }
    // Taking itself off and adding itself again puts the bubble above its siblings.
    if (auto* holder = parent()) {
        holder->addChild(holder->removeChild(this));
    }
    mirror(dir_ == "Right");
}

void GuiEmotion::setScaleByPhase(int phase) {
    if (phase == Cat::CAT_PHASE_BLOCK || phase == Cat::CAT_PHASE_CHILD_PURE) {
        scale_ = 0.5f;
    } else if (phase == Cat::CAT_PHASE_CHILD_TAIL) {
        scale_ = 0.65f;
    } else {
        scale_ = 1;
    }
    mirror(dir_ == "Right");
}

void GuiEmotion::mirror(bool right) {
    // The bubble is drawn over the head of a cat facing left; facing right moves it across.
    setScaleX(right ? -scale_ : scale_);
    setScaleY(scale_);
}

void GuiEmotion::watchFrames(bool on) {
    if (frameListener_ != 0) {
        removeEventListener(frameListener_);
        frameListener_ = 0;
    }
    if (on) {
        frameListener_ = addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { onFrame(); });
    }
}

void GuiEmotion::onFrame() {
    // Both parts draw on one counter: with loopCount 2 and parts of equal length, the first pass
    // already uses it up, going to 1 and then 0.
    for (const char* name : PARTS) {
        auto part = std::dynamic_pointer_cast<platform::MovieClip>(ScreenKit::find(*asset_, name));
        if (!part || part->currentFrame() < part->totalFrames()) {
            continue;
        }
        if (--loopCount_ <= 0) {
            changeEmotion(dir_, EMOTION_NONE, 0);
            return;
        }
        part->gotoAndPlay(1);
    }
}

} // namespace tabby
