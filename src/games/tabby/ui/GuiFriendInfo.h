#pragma once

#include "platform/display/Sprite.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace platform {
class MovieClip;
class TextField;
} // namespace platform

namespace tabby {

class Member;
class RoleSprite;
class TulaHttpLoader;

// GuiFriendInfo: one card of the friends screen: a friend with name, picture, kinds found and
// the leader cat (McFriend), or, without a member, an invitation card (McFriendUnKnow).
class GuiFriendInfo : public platform::Sprite {
public:
    static constexpr double SWING_DEGREES = 15;
    static constexpr double SWING_SECONDS = 1.5;

    // A friend card for `member`, or an invitation card for null.
    explicit GuiFriendInfo(std::shared_ptr<Member> member);
    ~GuiFriendInfo() override;
    const char* className() const override { return "GuiFriendInfo"; }

    // Fills the card from a friend member.
    void update(const std::shared_ptr<Member>& member);
    // Opens the friend's leader room: a friend without a cat cannot be visited (message).
    void visitFriend();
    // The pop of a tapped card.
    void pop(float scale, float dx, float dy);
    // Stops the swing and the figure and lets go of the picture.
    void release();

    bool isInvite() const { return !member_; }
    const std::shared_ptr<Member>& member() const { return member_; }
    bool swinging() const { return swinging_; }
    void writeState(nlohmann::json& out) const;

private:
    std::shared_ptr<Member> member_;
    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::Sprite> mcPic_;
    std::shared_ptr<RoleSprite> role_;
    std::unique_ptr<TulaHttpLoader> picLoader_;
    int stars_ = 0;
    bool swinging_ = false;
    float homeX_ = 0, homeY_ = 0;
};

} // namespace tabby
