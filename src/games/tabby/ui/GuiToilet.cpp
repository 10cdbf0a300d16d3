/*
 * Lays out one star button per due litter and turns each touch into a reward. The constructor
 * makes a fixed pool of ToiletMax buttons, which openGui and clickLitter only attach to and detach
 * from asset_; being a child of asset_ marks a star as still there to pick. clickLitter takes a
 * litter from the room, shows it through Global::uiGetItem and records a copy in
 * arryClickedLitters, which saveToilet reports and empties. openGui clears that list too, so
 * saveToilet has to run before the next opening or the picked litters go unreported.
 */
#include "games/tabby/ui/GuiToilet.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/BaseItem.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/GameRandom.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/RoomLitter.h"
#include "games/tabby/dao/SystemInfo.h"
#include "games/tabby/requests/Save2DB.h"
#include "games/tabby/ui/GuiGetItem.h"
#include "games/tabby/ui/GuiMenu.h"
#include "games/tabby/ui/GuiRoom.h"
#include "games/tabby/ui/PopUp.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/ui/TeachHook.h"
#include "games/tabby/util/TulaEmbedFonts.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace tabby {

namespace {

const char* const SCREEN = "GuiToilet";
const char* const STAR_KINDS[] = {"BtnLitterStar1", "BtnLitterStar2", "BtnLitterStar3"};
constexpr double FADE_SECONDS = 0.8;

} // namespace

GuiToilet::GuiToilet() {
    setName("uiToilet");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiToilet");
    addChild(asset_);
    ScreenKit::placeArt(*this);
    for (const char* lettering : {"_mcTitle", "_mcTxtLeft"}) {
        if (auto clip = std::dynamic_pointer_cast<platform::MovieClip>(ScreenKit::find(*asset_, lettering))) {
            ScreenKit::showLanguageFrame(*clip);
        }
    }
    txtNow_ = ScreenKit::part<platform::TextField>(*asset_, "_txtNow", SCREEN);
    txtMax_ = ScreenKit::part<platform::TextField>(*asset_, "_txtMax", SCREEN);
    mcStar_ = ScreenKit::part<platform::MovieClip>(*asset_, "_mcStar", SCREEN);
    // The burst is laid over the stars, so it must not catch a touch meant for one of them.
    mcStar_->setMouseEnabled(false);
    mcStar_->setMouseChildren(false);
    TulaEmbedFonts::setFontEmbed(*txtNow_, "Ba93");
    TulaEmbedFonts::setFontEmbed(*txtMax_, "Ba93");
    txtNow_->setText("0");
    txtMax_->setText(std::to_string(BaseParameters::ToiletMax));
    for (int i = 0; i < BaseParameters::ToiletMax; ++i) {
        // The bound 3 follows the length of STAR_KINDS and has to change with it. A button keeps
        // the kind drawn here for as long as the screen exists.
        auto button = util::SymbolLibrary::main().createOrEmpty(STAR_KINDS[GameRandom::below(3)]);
        button->setName("litter" + std::to_string(i));
        button->setMouseChildren(false);
        // The index is captured by value and names a place in buttons_, so the vector must keep
        // this order.
        button->addEventListener(platform::MouseEvent::MOUSE_DOWN, [this, i](platform::Event&) { clickLitter(i); });
        buttons_.push_back(button);
    }
}

GuiToilet::~GuiToilet() = default;

void GuiToilet::openGui(const std::shared_ptr<Cat>& cat, const std::shared_ptr<Room>& room) {
    GuiMenu::setPage("UiToilet");
    cat_ = cat;
    room_ = room;
    arryClickedLitters.clear();
    util::TulaDisplay::removeFromParent(mcStar_);
    // The loop further down attaches only the first litterNum_ buttons, so untouched stars of an
    // earlier opening have to come off here.
    for (const auto& button : buttons_) {
        util::TulaDisplay::removeFromParent(button);
    }
    PopUp::open(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), false);
    if (Global::uiMenu) {
        Global::uiMenu->changeStatus(2, true);
    }
    // A fade left over from an earlier opening would compete with the new one for the alpha.
    platform::Tween::killTweensOf(this);
    setAlpha(0);
    platform::Tween::to(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), FADE_SECONDS).alpha(1);

    // Capped by the pool and 0 without a room. With 8 buttons and 10 litters, 8 stars show, and
    // the first touch brings the number to 7 while the room still holds 9.
    litterNum_ = room_ ? std::min(room_->getLittersNum(), static_cast<int>(buttons_.size())) : 0;
    txtNow_->setText(std::to_string(litterNum_));
    for (int i = 0; i < litterNum_; ++i) {
        const auto& button = buttons_[static_cast<std::size_t>(i)];
        button->setX(static_cast<float>(GameRandom::between(AREA_MIN_X, AREA_MAX_X)));
        button->setY(static_cast<float>(GameRandom::between(AREA_MIN_Y, AREA_MAX_Y)));
        // A size of at least 1 and below 2.5 times, in steps of a hundredth.
        const float size = 1.0f + static_cast<float>(GameRandom::below(150)) / 100.0f;
        button->setScaleX(size);
        button->setScaleY(size);
        asset_->addChild(button);
    }
    TeachHook::teachOnce(BaseSetting::TeachLitter, "TeachLitter");
}

// Whichever star is touched, the oldest litter goes first, so the report names them in the order
// the room holds them.
void GuiToilet::clickLitter(int index) {
    if (index < 0 || index >= static_cast<int>(buttons_.size()) || !room_) {
        return;
    }
    const auto& button = buttons_[static_cast<std::size_t>(index)];
    // This star has been picked already, so a further call for it must not use up another litter.
    if (button->parent() != asset_.get()) {
        return;
    }
    const auto litter = room_->getExistLitter();
    if (!litter) {
        return;
    }
    // A copy, because the type and id may be rewritten below while removeLitter still needs the
    // room's own object.
    auto picked = std::make_shared<RoomLitter>(*litter);
    std::shared_ptr<BaseItem> item;
    if (picked->litterType != GuiGetItem::TYPE_COIN) {
        item = BaseItem::getItemById(picked->litterType, picked->litterId);
        // An id that matches no item turns into coins, with a number from 1 to 4 as text in
        // litterId. The change is made on the copy, so the pop-up and the later report agree.
        if (!item) {
            picked->litterType = GuiGetItem::TYPE_COIN;
            picked->litterId = std::to_string(GameRandom::between(1, 4));
        }
    }
    if (!Global::uiGetItem) {
        Global::uiGetItem = std::make_shared<GuiGetItem>();
    }
    // The pop-up is held globally and may outlast this screen, so its callback keeps only a weak
    // reference and does nothing once the screen is gone.
    auto self = weak_from_this();
    Global::uiGetItem->setOnArrived([self] {
        if (auto s = self.lock()) {
            static_cast<GuiToilet*>(s.get())->removeStar();
        }
    });
    // The item pointer is null for coins, including those that replaced an unknown item.
    Global::uiGetItem->openGui(picked->litterType, picked->litterId, item.get());

    mcStar_->setX(button->x());
    mcStar_->setY(button->y());
    util::TulaDisplay::removeFromParent(button);
    // Added last, so the burst plays in front of the remaining stars at the spot the picked one
    // has just left.
    asset_->addChild(mcStar_);
    mcStar_->gotoAndPlay(1);

    // Once this litter is out of the room, the next touch gets a different one from
    // getExistLitter.
    room_->removeLitter(litter);
    arryClickedLitters.push_back(picked);
    litterNum_ = std::max(0, litterNum_ - 1);
    txtNow_->setText(std::to_string(litterNum_));
}

void GuiToilet::saveToilet() {
    // Opening the box without picking anything up leaves the room's litter plan as it was.
    if (arryClickedLitters.empty() || !room_) {
        return;
    }
    // The new litters are planned before the report, so Save2DB receives the room with its plan
    // already updated.
    room_->updateLitters(cat_.get(), Room::LITTER_AFTER_CLEARING);
    Save2DB::updateToiletBack(*room_, cat_.get(), arryClickedLitters);
    // Emptied so that a second call reports nothing twice.
    arryClickedLitters.clear();
    if (Global::uiRoom) {
        Global::uiRoom->updateTime();
    }
}

// Only input is restored here; the picked litters are reported by saveToilet, which has to be
// called separately.
void GuiToilet::closeGui() {
    if (Global::spMain) {
        Global::spMain->setMouseChildren(true);
    }
}

void GuiToilet::removeStar() {
    util::TulaDisplay::removeFromParent(mcStar_);
}

void GuiToilet::writeState(nlohmann::json& out) const {
    nlohmann::json shown = nlohmann::json::array();
    for (const auto& button : buttons_) {
        // The same test as in clickLitter, so the list names just the stars that can still be
        // picked.
        if (button->parent() == asset_.get()) {
            shown.push_back(button->name());
        }
    }
    nlohmann::json picked = nlohmann::json::array();
    for (const auto& litter : arryClickedLitters) {
        picked.push_back(litter->key());
    }
    out = {{"shown", parent() != nullptr}, {"litterNum", litterNum_}, {"txtNow", txtNow_->text()},
           {"txtMax", txtMax_->text()},    {"buttons", shown},        {"picked", picked}};
}

} // namespace tabby
