/*
 * Plays one reward from booking to disappearance. openGui clears what the last reward left,
 * credits the coins or the item at once, and slides the strip up from below the screen. The end of
 * that tween calls arrived, which holds and fades the strip, and the end of the fade calls faded,
 * which removes it and gives the touches back. The reward is booked before any animation starts,
 * so cutting an animation short loses nothing.
 */
#include "games/tabby/ui/GuiGetItem.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/BaseItem.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/ui/GuiPlayerCoin.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/util/GoodsPicture.h"
#include "games/tabby/util/TulaHttpLoader.h"
#include "games/tabby/util/UiPackage.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/files/DebugLog.h"
#include "util/sound/TulaSound.h"

#include <charconv>

namespace tabby {

namespace {

// Centre of the slot the item picture sits in.
constexpr float SLOT_X = 70, SLOT_Y = 55;
constexpr float ITEM_SCALE = 0.8f;
const char* const SCREEN = "GuiGetItem";

// Succeeds only when from_chars uses up the whole text: "50" gives 50, while "", "50x", " 50" and
// a number too large for an int are logged and give 0. A leading minus is accepted.
int wholeNumber(const std::string& digits) {
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) {
        util::DebugLog::write("GuiGetItem: \"" + digits + "\" is not an amount of Gcoin");
        return 0;
    }
    return value;
}

// Only one of the branches runs for an amount, so it goes either through the coin bar or straight
// to the player.
void creditCoins(int amount) {
    if (Global::uiPlayerCoin) {
        Global::uiPlayerCoin->updatePlayerCoin(amount);
    } else if (Player::myPlayer) {
        // Before the coin bar is made (a reward on the first screens) the balance still moves.
        Player::myPlayer->changeCoins(amount, 0);
    } else {
        util::DebugLog::write("GuiGetItem: Gcoin without an own player are dropped");
    }
}

} // namespace

GuiGetItem::GuiGetItem() {
    setName("uiGetItem");
    // The package must be in the library before the symbol is created from it on the next line.
    UiPackage::ensure("UiGetItem", "GetItem.pkg");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiGetItem");
    addChild(asset_);
    mcGameCoin_ = ScreenKit::part<platform::DisplayObject>(*asset_, "_mcGameCoin", SCREEN);
    txtItemName_ = ScreenKit::part<platform::TextField>(*asset_, "_txtItemName", SCREEN);
    mcPic_ = ScreenKit::part<platform::Sprite>(*asset_, "_mcPic", SCREEN);
    // Lies inside _mcPic, so hiding _mcPic for a reward without a giver's picture hides this
    // holder too.
    mcDemo_ = ScreenKit::part<platform::Sprite>(*asset_, "_mcPic/_mcDemo", SCREEN);
    // The pop-up takes no touches itself; while it shows, nothing below takes any either.
    setMouseEnabled(false);
    setMouseChildren(false);
}

GuiGetItem::~GuiGetItem() {
    // shared_from_this cannot be used in a destructor, so the tween is looked up by plain pointer.
    platform::Tween::killTweensOf(static_cast<const platform::DisplayObject*>(this));
    // Destroyed in the middle of a reward, the pop-up never reaches faded, and the main container
    // would stay deaf to touches.
    if (showing_) {
        blockTouches(false);
    }
}

// Sets a plain flag and counts nothing: two openGui calls in a row are undone by a single faded.
void GuiGetItem::blockTouches(bool block) {
    if (Global::spMain) {
        Global::spMain->setMouseChildren(!block);
    }
}

void GuiGetItem::openGui(const std::string& type, const std::string& id, const BaseItem* item,
                         const std::string& picUrl) {
    blockTouches(true);
    showing_ = true;
    // The language may have changed since the last reward.
    if (auto title = std::dynamic_pointer_cast<platform::MovieClip>(ScreenKit::find(*asset_, "_mcTitle"))) {
        ScreenKit::showLanguageFrame(*title);
    }
    // The old picture is a child of asset_ and would stay visible beside the new one, also when
    // the next reward is coins.
    if (itemPic_) {
        util::TulaDisplay::removeFromParent(itemPic_);
        itemPic_.reset();
    }
    if (picLoader_) {
        picLoader_->release();
        picLoader_.reset();
    }
    if (mcDemo_) {
        mcDemo_->removeChildren();
    }

    if (type == TYPE_COIN) {
        if (mcGameCoin_) {
            mcGameCoin_->setVisible(true);
        }
        if (txtItemName_) {
            txtItemName_->setText(id);
        }
        creditCoins(wholeNumber(id));
    } else {
        if (mcGameCoin_) {
            mcGameCoin_->setVisible(false);
        }
        if (txtItemName_) {
            txtItemName_->setText(item ? item->name : "");
        }
        if (item) {
            itemPic_ = GoodsPicture::getItemComposeBitmap(*item, ITEM_SCALE);
            if (itemPic_) {
                // Half the picture's size is taken off the slot's centre: a 60 by 40 picture lands
                // at x 40, y 35.
                itemPic_->setX(SLOT_X - float(itemPic_->bitmapData()->width()) / 2);
                itemPic_->setY(SLOT_Y - float(itemPic_->bitmapData()->height()) / 2);
                asset_->addChild(itemPic_);
            }
            // Outside the check above, so the item is stored even when no picture could be made
            // for it.
            Storage::updateStorageCount(item->type, item->id, 1);
        }
    }

    if (mcPic_) {
        mcPic_->setVisible(!picUrl.empty());
    }
    if (!picUrl.empty() && mcDemo_) {
        picLoader_ = std::make_unique<TulaHttpLoader>(picUrl);
        auto ldr = picLoader_->Ldr();
        ldr->setX(-30);
        ldr->setY(-30);
        ldr->setScaleX(1.2f);
        ldr->setScaleY(1.2f);
        mcDemo_->addChild(ldr);
    }

    // A reward may arrive while the previous one still slides or fades. Left running, the old fade
    // would make the new reward transparent and its end would remove it; setAlpha(1) below undoes
    // a fade that had already begun.
    platform::Tween::killTweensOf(static_cast<const platform::DisplayObject*>(this));
    setX((float(Global::screenWidth) - WIDTH) / 2);
    // Starts just below the bottom edge. On a 960 by 640 screen the strip stands at x 180 and
    // travels from y 640 to y 265.
    setY(float(Global::screenHeight));
    setAlpha(1);
    if (Global::spMain) {
        Global::spMain->addChild(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()));
    }
    util::TulaSound::addSound(PICKUP_SOUND);
    // The callback holds a plain this. alive_ dies with the object, so a failed lock means there
    // is nothing left to call.
    std::weak_ptr<int> alive = alive_;
    platform::Tween::to(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), SLIDE_SECONDS)
        .y((float(Global::screenHeight) - HEIGHT) / 2)
        .ease(platform::Ease::Sine, platform::EaseDir::Out)
        .onComplete([this, alive] {
            if (alive.lock()) {
                arrived();
            }
        });
}

void GuiGetItem::arrived() {
    if (onArrived_) {
        // Runs a copy, so the handler may call setOnArrived without destroying the function that
        // is being executed.
        auto fn = onArrived_;
        fn();
    }
    std::weak_ptr<int> alive = alive_;
    // Touches stay blocked until this ends: 0.5 s of slide, 0.8 s of hold and 0.3 s of fade, 1.6 s
    // in all.
    platform::Tween::to(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), FADE_SECONDS)
        .delay(HOLD_SECONDS)
        .alpha(0)
        .onComplete([this, alive] {
            if (alive.lock()) {
                faded();
            }
        });
}

// Alpha is left at 0 here; the next openGui sets it back to 1.
void GuiGetItem::faded() {
    showing_ = false;
    blockTouches(false);
    util::TulaDisplay::removeFromParent(this);
}

} // namespace tabby
