/*
 * Fits one advertisement picture into a fixed banner and keeps that banner frontmost. fill stores
 * the link and redraws the slot, place only moves the banner, so the two can be called in either
 * order. The click listener reads whatever link the last fill left, and a frame listener raises
 * the banner again whenever a sibling covers it. Being shown means having a parent; no separate
 * flag is kept.
 */
#include "games/tabby/ui/GuiAdBanner.h"

#include "games/tabby/Global.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Event.h"
#include "platform/display/Graphics.h"
#include "platform/net/OpenUrl.h"
#include "util/files/DebugLog.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace tabby {

namespace {

const char* positionName(platform::AdClient::Position position) {
    switch (position) {
    case platform::AdClient::Position::Top:
        return "TOP";
    case platform::AdClient::Position::Bottom:
        return "BOTTOM";
    case platform::AdClient::Position::TopRight:
        return "TOPRIGHT";
    case platform::AdClient::Position::SmartTopRight:
        return "SMARTTOPRIGHT";
    case platform::AdClient::Position::None:
        return "NONE";
    }
    // Reached only by a value outside the enumerators.
    return "NONE";
}

} // namespace

GuiAdBanner::GuiAdBanner() {
    setName("uiAdBanner");
    slot_ = std::make_shared<platform::Sprite>();
    slot_->setName("_mcSlot");
    addChild(slot_);
    addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) {
        // A banner filled without a link ignores presses, and the pressed_ callback is skipped
        // when the address fails to open.
        if (link_.empty()) {
            return;
        }
        if (!platform::openUrl(link_)) {
            util::DebugLog::write("GuiAdBanner: the advertisement's address cannot be opened: " + link_);
            return;
        }
        if (pressed_) {
            pressed_();
        }
    });
    addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { keepOnTop(); });
}

void GuiAdBanner::fill(const std::shared_ptr<platform::BitmapData>& picture, const std::string& imgId,
                       const std::string& link) {
    imgId_ = imgId;
    link_ = link;
    // Picture and backing are both cleared first, so a refill does not pile up on the last one.
    slot_->removeChildren();
    slot_->graphics().clear();
    // A soft backing in the game's outline, so a picture of another shape still reads as one banner.
    slot_->graphics().lineStyle(3, 0x6B4A3A, 1.0f);
    slot_->graphics().beginFill(0xFFF6E6, 1.0f);
    // The inset is half the 3 wide outline, so the stroke ends on the banner's edge instead of
    // spilling over it.
    slot_->graphics().drawRect(1.5f, 1.5f, WIDTH - 3, HEIGHT - 3);
    slot_->graphics().endFill();
    // Leaves the bare backing, and keeps a zero size out of the divisions below.
    if (!picture || picture->width() <= 0 || picture->height() <= 0) {
        return;
    }
    auto bitmap = std::make_shared<platform::Bitmap>(picture, true);
    bitmap->setName("_mcPicture");
    // The smaller ratio wins, so the whole picture fits: 1280 by 100 gives min(0.5, 1) = 0.5, is
    // drawn 640 by 50 and sits 25 down.
    const float scale =
        std::min(WIDTH / static_cast<float>(picture->width()), HEIGHT / static_cast<float>(picture->height()));
    bitmap->setScaleX(scale);
    bitmap->setScaleY(scale);
    bitmap->setX((WIDTH - static_cast<float>(picture->width()) * scale) / 2);
    bitmap->setY((HEIGHT - static_cast<float>(picture->height()) * scale) / 2);
    slot_->addChild(bitmap);
}

void GuiAdBanner::place(platform::AdClient::Position position) {
    using Position = platform::AdClient::Position;
    position_ = position;
    const auto screenWidth = static_cast<float>(Global::screenWidth);
    const auto screenHeight = static_cast<float>(Global::screenHeight);
    switch (position) {
    case Position::Top:
        setX((screenWidth - WIDTH) / 2);
        setY(0);
        break;
    case Position::Bottom:
    // None is laid out like Bottom, though position_ still reports None.
    case Position::None:
        setX((screenWidth - WIDTH) / 2);
        setY(screenHeight - HEIGHT);
        break;
    case Position::TopRight:
    case Position::SmartTopRight:
        setX(screenWidth - WIDTH);
        setY(0);
        break;
    }
}

// Screens open by adding themselves on top of the main container; the banner floats above them
// as a device's banner would, but never above a full-screen advertisement.
void GuiAdBanner::keepOnTop() {
    platform::Sprite* holder = parent();
    if (!holder || holder->numChildren() == 0) {
        return;
    }
    const auto top = holder->getChildAt(holder->numChildren() - 1);
    // Already on top, or beneath the full-screen advertisement, which is told by its class name;
    // re-adding in the first case would be wasted work on each frame.
    if (top.get() == this || std::string_view(top->className()) == "GuiHouseAd") {
        return;
    }
    holder->addChild(shared_from_this());
}

void GuiAdBanner::writeState(nlohmann::json& out) const {
    out = {{"shown", isShown()}, {"position", positionName(position_)}, {"imgId", imgId_}, {"link", link_}};
}

} // namespace tabby
