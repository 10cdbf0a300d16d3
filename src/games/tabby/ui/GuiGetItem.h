#pragma once

#include "platform/display/Sprite.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Bitmap;
class MovieClip;
class TextField;
} // namespace platform
namespace tabby {

class BaseItem;
class TulaHttpLoader;

// GuiGetItem: the reward pop-up. It shows for a moment what the player has just received (an
// item or an amount of Gcoin), credits it, and blocks every touch while it is shown.
class GuiGetItem : public platform::Sprite {
public:
    static constexpr const char* TYPE_COIN = "Coin";
    static constexpr const char* PICKUP_SOUND = "Pickup.mp3";
    // Width and height of the strip, which is placed by them.
    static constexpr float WIDTH = 600;
    static constexpr float HEIGHT = 110;
    static constexpr double SLIDE_SECONDS = 0.5;
    static constexpr double HOLD_SECONDS = 0.8;
    static constexpr double FADE_SECONDS = 0.3;

    // Builds the pop-up over `UiGetItem` (loading GetItem.pkg when the library lacks it).
    GuiGetItem();
    ~GuiGetItem() override;
    const char* className() const override { return "GuiGetItem"; }

    // Shows and credits one reward: for type "Coin" the id is the amount of Gcoin in digits;
    // otherwise one of `item` goes to the storage (nothing without an item). `picUrl`, when
    // not empty, is the giver's picture. A reward while one is shown starts over with this one.
    void openGui(const std::string& type, const std::string& id, const BaseItem* item, const std::string& picUrl = "");

    // Called when the pop-up has slid in; the toilet screen takes its sparkle away then.
    void setOnArrived(std::function<void()> fn) { onArrived_ = std::move(fn); }
    // Whether a reward is running (touches are blocked).
    bool isShowing() const { return showing_; }

    const std::shared_ptr<platform::MovieClip>& asset() const { return asset_; }
    const std::shared_ptr<platform::Bitmap>& itemPicture() const { return itemPic_; }
    const std::shared_ptr<platform::TextField>& txtItemName() const { return txtItemName_; }
    const std::shared_ptr<platform::DisplayObject>& mcGameCoin() const { return mcGameCoin_; }
    const std::shared_ptr<platform::Sprite>& mcPic() const { return mcPic_; }
    const std::shared_ptr<platform::Sprite>& mcDemo() const { return mcDemo_; }

private:
    void arrived();
    void faded();
    void blockTouches(bool block);

    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::DisplayObject> mcGameCoin_;
    std::shared_ptr<platform::TextField> txtItemName_;
    std::shared_ptr<platform::Sprite> mcPic_;
    std::shared_ptr<platform::Sprite> mcDemo_;
    std::shared_ptr<platform::Bitmap> itemPic_;
    std::unique_ptr<TulaHttpLoader> picLoader_;
    std::function<void()> onArrived_;
    bool showing_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace tabby
