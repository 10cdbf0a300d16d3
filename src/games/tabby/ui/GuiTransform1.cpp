/*
 * Plays a clip in which one figure takes the place of another, driven by a listener on each frame.
 * openGui puts the old figure into the scene and starts the clip. onFrame then waits for the new
 * figure's holder, calls the room's turnBody1 and fills the holder, and on the last frame hands
 * the new figure back through turnBody2. step_ keeps turnBody1 to one call per play, ahead of
 * turnBody2.
 */
#include "games/tabby/ui/GuiTransform1.h"

#include "games/tabby/Global.h"
#include "games/tabby/map/RoleSprite.h"
#include "games/tabby/ui/GuiRoom.h"
#include "games/tabby/ui/ScreenKit.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"

namespace tabby {

namespace {

// The figure's spot inside the scene.
constexpr float SPOT_X = 92, SPOT_Y = 87;

} // namespace

GuiTransform1::GuiTransform1() {
    setName("uiTransform1");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiTransform1");
    asset_->stop();
    addChild(asset_);
    setMouseEnabled(false);
    setMouseChildren(false);
}

GuiTransform1::~GuiTransform1() = default;

void GuiTransform1::openGui(const std::shared_ptr<RoleSprite>& oldRole, const std::shared_ptr<RoleSprite>& newRole) {
    oldRole_ = oldRole;
    newRole_ = newRole;
    step_ = 0;
    // Read before the old figure is moved to 0, 0 in its holder; the new figure receives this
    // place at the end.
    oldX_ = oldRole ? oldRole->x() : 0;
    oldY_ = oldRole ? oldRole->y() : 0;
    // The figure's spot is in the room's coordinates; the scene stands on the main layer.
    const float roomX = Global::uiRoom ? Global::uiRoom->x() : 0;
    const float roomY = Global::uiRoom ? Global::uiRoom->y() : 0;
    // With the room at 100 and the figure at 300, the scene goes to 308, so its inner spot at 92
    // falls on 400.
    setX(roomX + oldX_ - SPOT_X);
    setY(roomY + oldY_ - SPOT_Y);
    if (Global::spMain) {
        Global::spMain->addChild(shared_from_this());
    }
    asset_->gotoAndPlay(1);
    if (oldRole_) {
        if (auto holder = std::dynamic_pointer_cast<platform::Sprite>(ScreenKit::find(*asset_, "_mcBlock"))) {
            oldRole_->setX(0);
            oldRole_->setY(0);
            holder->addChild(oldRole_);
        }
    }
    watchFrames(true);
}

void GuiTransform1::watchFrames(bool on) {
    // An earlier listener goes first, so reopening in mid-scene does not run onFrame twice per
    // frame; 0 means none is set.
    if (frameListener_ != 0) {
        removeEventListener(frameListener_);
        frameListener_ = 0;
    }
    if (on) {
        frameListener_ = addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { onFrame(); });
    }
}

void GuiTransform1::onFrame() {
    if (step_ == 0) {
        if (auto holder = std::dynamic_pointer_cast<platform::Sprite>(ScreenKit::find(*asset_, "_mcCat"))) {
            step_ = 1;
            if (Global::uiRoom) {
                Global::uiRoom->turnBody1();
            }
            oldRole_.reset();
            if (newRole_) {
                newRole_->setX(0);
                newRole_->setY(0);
                holder->addChild(newRole_);
            }
        }
    }
    if (asset_->currentFrame() < asset_->totalFrames()) {
        return;
    }
    watchFrames(false);
    asset_->stop();
    if (step_ == 0 && Global::uiRoom) {
        // A scene drawn without the new figure's holder still swaps the figure before it ends.
        step_ = 1;
        Global::uiRoom->turnBody1();
    }
    util::TulaDisplay::removeFromParent(this);
    // Moved out of the member, so the scene keeps no hold on a figure that now belongs to the
    // room.
    auto figure = std::move(newRole_);
    if (figure) {
        figure->setX(oldX_);
        figure->setY(oldY_);
    }
    if (Global::uiRoom) {
        Global::uiRoom->turnBody2(figure);
    }
}

} // namespace tabby
