#include "games/tabby/ui/GuiHouseAd.h"

#include "games/tabby/Global.h"
#include "games/tabby/ui/GuiLoading.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/ScreenKit.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/net/OpenUrl.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/files/DebugLog.h"
#include "util/sound/TulaSound.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace tabby {

namespace {

const char* const CLICK_SOUND = "Click.mp3";
// How far the closing button's centre sits inside the picture's top right corner.
constexpr float CLOSE_INSET = 6;

} // namespace

GuiHouseAd::GuiHouseAd() {
    setName("uiHouseAd");
    // The advertisement covers the game: a press that misses it lands on the backdrop.
    ScreenKit::drawBackdrop(*this, BACKDROP_COLOR, BACKDROP_ALPHA, 20, 10);
    picture_ = std::make_shared<platform::Sprite>();
    picture_->setName("_mcPicture");
    addChild(picture_);
    btnClose_ = util::SymbolLibrary::main().createOrEmpty("BtnRoundClose");
    btnClose_->setName("_btnClose");
    btnClose_->setMouseChildren(false);
    addChild(btnClose_);

    picture_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) {
        if (link_.empty()) {
            return;
        }
        if (!platform::openUrl(link_)) {
            util::DebugLog::write("GuiHouseAd: the advertisement's address cannot be opened: " + link_);
            return;
        }
        if (pressed_) {
            pressed_();
        }
    });
    btnClose_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { close(); });
    addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { keepOnTop(); });
}

void GuiHouseAd::open(const std::shared_ptr<platform::BitmapData>& picture, const std::string& imgId,
                      const std::string& link) {
    imgId_ = imgId;
    link_ = link;
    picture_->removeChildren();
    float width = 0;
    float height = 0;
    if (picture && picture->width() > 0 && picture->height() > 0) {
        auto bitmap = std::make_shared<platform::Bitmap>(picture, true);
        const float scale = std::min({1.0f, MAX_PICTURE_WIDTH / static_cast<float>(picture->width()),
                                      MAX_PICTURE_HEIGHT / static_cast<float>(picture->height())});
        bitmap->setScaleX(scale);
        bitmap->setScaleY(scale);
        picture_->addChild(bitmap);
        width = static_cast<float>(picture->width()) * scale;
        height = static_cast<float>(picture->height()) * scale;
    }
    picture_->setX((static_cast<float>(Global::screenWidth) - width) / 2);
    picture_->setY((static_cast<float>(Global::screenHeight) - height) / 2);
    // The button's art is drawn about its centre; it overlaps the corner so it reads as the
    // picture's own, and stays on the screen for a picture as large as the screen allows.
    btnClose_->setX(std::min(picture_->x() + width - CLOSE_INSET, static_cast<float>(Global::screenWidth) - 34));
    btnClose_->setY(std::max(picture_->y() + CLOSE_INSET, 34.0f));
    if (Global::spMain) {
        Global::spMain->addChild(shared_from_this());
    }
}

void GuiHouseAd::close() {
    if (!isShown()) {
        return;
    }
    util::TulaSound::addSound(CLICK_SOUND);
    // Kept alive through the handler that may be running on the button.
    const auto self = shared_from_this();
    util::TulaDisplay::removeFromParent(self);
    if (dismissed_) {
        dismissed_();
    }
}

// Whatever opens after the advertisement (the lobby, the bars) must not cover it; only the
// message box and the loading overlay, which sit above everything, stay above it.
void GuiHouseAd::keepOnTop() {
    platform::Sprite* holder = parent();
    if (!holder) {
        return;
    }
    const std::shared_ptr<platform::DisplayObject> overAll[] = {Global::uiMessage, Global::uiLoading};
    auto isOverAll = [&](const platform::DisplayObject* object) {
        return std::any_of(std::begin(overAll), std::end(overAll),
                           [&](const auto& over) { return over && over.get() == object; });
    };
    const int mine = holder->getChildIndex(this);
    bool inOrder = true;
    for (int i = mine + 1; i < holder->numChildren(); ++i) {
        inOrder = inOrder && isOverAll(holder->getChildAt(i).get());
    }
    for (const auto& over : overAll) {
        inOrder = inOrder && !(over && over->parent() == holder && holder->getChildIndex(over) < mine);
    }
    if (inOrder) {
        return;
    }
    holder->addChild(shared_from_this());
    for (const auto& over : overAll) {
        if (over && over->parent() == holder) {
            holder->addChild(over);
        }
    }
}

void GuiHouseAd::writeState(nlohmann::json& out) const {
    out = {{"shown", isShown()}, {"imgId", imgId_}, {"link", link_}};
}

} // namespace tabby
