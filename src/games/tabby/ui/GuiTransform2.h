#pragma once

#include "platform/display/Sprite.h"

#include <memory>

namespace platform {
class MovieClip;
}

namespace tabby {

class RoleSprite;

// GuiTransform2: the scene in which a kitten becomes an adult, over the dark backdrop. It names
// the new kind and waits for a touch; the player's first adult ever brings a reward.
class GuiTransform2 : public platform::Sprite {
public:
    GuiTransform2();
    ~GuiTransform2() override;
    const char* className() const override { return "GuiTransform2"; }

    // Opens the scene as a pop-up with both figures; the room's swap point runs when the new
    // figure appears, the end of the growth when the player touches the finished scene.
    void openGui(const std::shared_ptr<RoleSprite>& oldRole, const std::shared_ptr<RoleSprite>& newRole);
    // The first-adult coins, then the tutorial of the first adult.
    void rewardFirstCat(int choice);

    // 0 before the new figure shows, 1 after, 2 once the name shows.
    int step() const { return step_; }
    // Whether the scene has played out and waits for a touch.
    bool waitsForTouch() const { return waiting_; }
    const std::shared_ptr<platform::MovieClip>& asset() const { return asset_; }

private:
    void onFrame();
    void watchFrames(bool on);
    void onTouch();

    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<RoleSprite> oldRole_;
    std::shared_ptr<RoleSprite> newRole_;
    float oldX_ = 0, oldY_ = 0;
    int step_ = 0;
    bool waiting_ = false;
    std::uint64_t frameListener_ = 0;
};

} // namespace tabby
