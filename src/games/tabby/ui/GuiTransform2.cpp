/*
 * Swaps a kitten's figure for the adult one, shows the name of its kind and holds the finished
 * scene until it is touched. onFrame takes step_ from 0 to 1 at the swap and to 2 at the name, and
 * sets waiting_ on the last frame. onTouch acts only while waiting_ is set: it closes the pop-up,
 * gives the figure back to the room and goes on to the first-adult reward or straight to the
 * tutorial. The room therefore gets turnBody1 before turnBody2.
 */
#include "games/tabby/ui/GuiTransform2.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseCat.h"
#include "games/tabby/dao/BaseItem.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/map/RoleSprite.h"
#include "games/tabby/requests/Save2DB.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/GuiRoom.h"
#include "games/tabby/ui/PopUp.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/ui/TeachHook.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/DebugLog.h"
#include "util/sound/TulaSound.h"

namespace tabby {

namespace {

// Where the scene stands in the design area: the cat's spot is the middle of the screen.
constexpr float SCENE_X = 1136 / 2 - 75, SCENE_Y = 720 / 2 + 3;

// Does nothing for a null figure or when the clip has no holder of that name at the moment of the
// call.
void putInto(platform::MovieClip& asset, const char* holderName, const std::shared_ptr<RoleSprite>& figure) {
    if (!figure) {
        return;
    }
    if (auto holder = std::dynamic_pointer_cast<platform::Sprite>(ScreenKit::find(asset, holderName))) {
        holder->addChild(figure);
    }
}

} // namespace

GuiTransform2::GuiTransform2() {
    setName("uiTransform2");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiTransform2");
    asset_->stop();
    addChild(asset_);
    setMouseChildren(false);
    addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { onTouch(); });
}

GuiTransform2::~GuiTransform2() = default;

void GuiTransform2::openGui(const std::shared_ptr<RoleSprite>& oldRole, const std::shared_ptr<RoleSprite>& newRole) {
    oldRole_ = oldRole;
    newRole_ = newRole;
    step_ = 0;
    waiting_ = false;
    // Saved before the loop below sets both figures to 0, 0; onTouch gives this place to the new
    // figure.
    oldX_ = oldRole ? oldRole->x() : 0;
    oldY_ = oldRole ? oldRole->y() : 0;
    for (const auto& figure : {oldRole, newRole}) {
        if (figure) {
            figure->setX(0);
            figure->setY(0);
        }
    }
    setX(ScreenKit::artOffsetX() + SCENE_X);
    setY(ScreenKit::artOffsetY() + SCENE_Y);
    PopUp::open(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), false);
    asset_->gotoAndPlay(1);
    // The holder is looked up only after the clip has been sent to its first frame.
    putInto(*asset_, "_mcCat1", oldRole_);
    util::TulaSound::addSound("Transform2.mp3");
    watchFrames(true);
}

void GuiTransform2::watchFrames(bool on) {
    // Dropping the earlier listener first keeps a reopened scene from handling each frame twice.
    if (frameListener_ != 0) {
        removeEventListener(frameListener_);
        frameListener_ = 0;
    }
    if (on) {
        frameListener_ = addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { onFrame(); });
    }
}

void GuiTransform2::onFrame() {
    const bool last = asset_->currentFrame() >= asset_->totalFrames();
    // `last` pushes every stage through even if the art lacks a holder. The checks stand in order
    // and are not exclusive, so a single call on the last frame can go from 0 to 1 to 2 and on to
    // waiting_.
    if (step_ == 0 && (ScreenKit::find(*asset_, "_mcCat2") || last)) {
        step_ = 1;
        if (Global::uiRoom) {
            Global::uiRoom->turnBody1();
        }
        oldRole_.reset();
        putInto(*asset_, "_mcCat2", newRole_);
    }
    if (step_ == 1 && (ScreenKit::find(*asset_, "_mcCatName") || last)) {
        step_ = 2;
        std::string name;
        // Without a room, a cat or a known kind the name stays empty, and the text field is then
        // set to that empty text.
        const auto cat = Global::uiRoom ? Global::uiRoom->getCatData() : nullptr;
        if (cat) {
            if (const auto kind = BaseCat::getBaseCatByCode(cat->catid)) {
                name = kind->name;
            }
        }
        if (auto text =
                std::dynamic_pointer_cast<platform::TextField>(ScreenKit::find(*asset_, "_mcCatName/_txtCatName"))) {
            text->setText(name);
        }
    }
    if (step_ == 2 && last) {
        if (Global::spMain) {
            Global::spMain->setMouseChildren(true);
        }
        watchFrames(false);
        asset_->stop();
        waiting_ = true;
    }
}

void GuiTransform2::onTouch() {
    if (!waiting_) {
        return;
    }
    // Cleared before anything else, so another touch cannot hand over the figure or start the
    // reward a second time.
    waiting_ = false;
    PopUp::close(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), false);
    auto figure = std::move(newRole_);
    if (figure) {
        figure->setX(oldX_);
        figure->setY(oldY_);
    }
    if (Global::uiRoom) {
        Global::uiRoom->turnBody2(figure);
    }
    // The stored achievement marks the reward as given. It is counted before the message opens, so
    // a later transformation takes the other branch even if the message was never answered.
    if (Storage::countOf(BaseItem::ITEM_TYPE_ACHIEVEMENT, "0001") <= 0) {
        Storage::updateStorageCount(BaseItem::ITEM_TYPE_ACHIEVEMENT, "0001", 1);
        Storage::updateStorageCount(BaseItem::ITEM_TYPE_Component, "0041", 1);
        if (Global::uiMessage) {
            Global::uiMessage->openGui(AllTag::RoomFirstCatSubject, AllTag::RoomFirstCatContent, {"OK"},
                                       [this](int choice) { rewardFirstCat(choice); });
        } else {
            // With no message box the reward comes at once; the 0 is only a filler, since
            // rewardFirstCat ignores its argument.
            rewardFirstCat(0);
        }
    } else {
        TeachHook::teachOnce(BaseSetting::TeachFirstCat, "TeachFirstCat");
    }
}

void GuiTransform2::rewardFirstCat(int) {
    // updatePlayerCoin may be unset. The player's coins are changed directly only in that case, so
    // this method does not apply the amounts by both routes.
    if (Save2DB::updatePlayerCoin) {
        Save2DB::updatePlayerCoin(BaseParameters::Z0001Coin, BaseParameters::Z0001Kirakira);
    } else if (Player::myPlayer) {
        Player::myPlayer->changeCoins(BaseParameters::Z0001Coin, BaseParameters::Z0001Kirakira);
    }
    // Called here rather than in onTouch, so for the first adult the tutorial follows the answered
    // message.
    TeachHook::teachOnce(BaseSetting::TeachFirstCat, "TeachFirstCat");
}

} // namespace tabby
