#pragma once

#include "platform/display/Sprite.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace platform {
class MovieClip;
class Shape;
class TextField;
} // namespace platform

namespace util {
class TulaPage;
}

namespace tabby {

class GuiFriendInfo;
class PageState;

// GuiFriends: the friends screen: the player's friends as cards in a strip dragged page by
// page, seven to a page, filled up with invitation cards, and the number of friends. A card
// opens the friend's leader room; an invitation card the invitation dialog, or the binding
// offer for a player who has not signed in with the social service.
class GuiFriends : public platform::Sprite {
public:
    static constexpr int CARDS_PER_PAGE = 7;
    static constexpr float PAGE_WIDTH = 850;
    static constexpr float CARD_WIDTH = PAGE_WIDTH / CARDS_PER_PAGE;
    static constexpr float HOME_X = 140, HOME_Y = 170;
    static constexpr int MOVE_UNIT = 20;

    GuiFriends();
    ~GuiFriends() override;
    const char* className() const override { return "GuiFriends"; }

    // What the navigation bar's Friends button runs: makes the screen on first use and opens it
    // with the friend list fetched.
    static void openFriends();
    // Opens the screen: false fetches the friend list first (by the friends request's rule),
    // true (back from a friend's room) shows the friends already known.
    void openGui(bool isBack = false);
    // The friends request's continuation: the overlay goes, the cards are built, the screen shows.
    void completeFriendsData();
    // Takes the cards away with their handlers.
    void release();
    // Takes the screen off the pop-up stack.
    void closeGui();

    const std::vector<std::shared_ptr<GuiFriendInfo>>& cards() const { return cards_; }
    util::TulaPage* page() const { return page_.get(); }
    void writeState(nlohmann::json& out) const;

private:
    void buildCards();
    void showScreen();
    void clickFriend(const std::shared_ptr<GuiFriendInfo>& card);
    void clickInvite(const std::shared_ptr<GuiFriendInfo>& card);
    void installDialog();

    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::Sprite> mcContent_;
    std::shared_ptr<platform::DisplayObject> mcFriendNum_;
    std::shared_ptr<platform::TextField> txtFriendNum_;
    // Where the count panel lies in the screen's art, kept when it moves onto the navigation bar.
    float friendNumX_ = 0;
    float friendNumY_ = 0;
    std::shared_ptr<PageState> pageState_;
    std::shared_ptr<platform::Shape> hit_;
    std::unique_ptr<util::TulaPage> page_;
    std::vector<std::shared_ptr<GuiFriendInfo>> cards_;
};

} // namespace tabby
