#pragma once

#include "platform/display/Sprite.h"

#include <memory>

namespace platform {
class MovieClip;
}

namespace tabby {

class RoleSprite;

// GuiTransform1: the short scene in which a block hatches into a kitten or a kitten grows its
// tail: the old figure squashes, a flash hides the swap, the new figure pops in where it stood.
class GuiTransform1 : public platform::Sprite {
public:
    GuiTransform1();
    ~GuiTransform1() override;
    const char* className() const override { return "GuiTransform1"; }

    // Plays the scene over the room at the old figure's spot; the room's swap point runs when
    // the new figure appears and its end of the growth when the scene has played out.
    void openGui(const std::shared_ptr<RoleSprite>& oldRole, const std::shared_ptr<RoleSprite>& newRole);

    // 0 before the new figure shows, 1 after.
    int step() const { return step_; }
    const std::shared_ptr<platform::MovieClip>& asset() const { return asset_; }

private:
    void onFrame();
    void watchFrames(bool on);

    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<RoleSprite> oldRole_;
    std::shared_ptr<RoleSprite> newRole_;
    float oldX_ = 0, oldY_ = 0;
    int step_ = 0;
    std::uint64_t frameListener_ = 0;
};

} // namespace tabby
