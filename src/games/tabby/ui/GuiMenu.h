#pragma once

#include "platform/display/Sprite.h"

#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {
class MovieClip;
class TextField;
} // namespace platform

namespace tabby {

// GuiMenu: the navigation bar along the bottom of the screen, from the lobby on. It carries the
// six menu buttons of the lobby with their badges and the back button, and keeps the name of the
// page now shown, which alone decides where the back button leads: each page has one fixed way
// back, except the coin exchange, which returns to the page it was opened from.
class GuiMenu : public platform::Sprite {
public:
    // Where the sliding part rests with the menu buttons (status 1) and without them (status 2).
    static constexpr float BACK_Y_FULL = 28;
    static constexpr float BACK_Y_SHORT = 88;
    // How far above the bottom of the screen the bar stands.
    static constexpr float BAR_HEIGHT = 120;
    // Where the account panel rests on the screen, and how far it slides in.
    static constexpr float LOGIN_USER_X = 63;
    static constexpr float LOGIN_USER_Y = 65;
    static constexpr float LOGIN_USER_SLIDE = 100;

    // The six menu buttons, in the order of arrayIcons.
    enum Icon { ICON_STORAGE, ICON_ALBUM, ICON_FRIENDS, ICON_COMPOSE, ICON_SHOP, ICON_STORY, ICON_COUNT };

    // The name of the page now shown ("Lobby", "Room", "UiStore", …); every screen sets it as it
    // opens.
    std::string nowPage;
    // The page the coin exchange returns to.
    std::string storePrePage;
    // 0 before the first status change, then 1 (full bar) or 2 (without the menu buttons).
    int nowStatus = 0;

    // Builds the bar and the goods menu.
    GuiMenu();
    ~GuiMenu() override;
    const char* className() const override { return "GuiMenu"; }

    // Status 1 shows the six menu buttons (the lobby), status 2 hides them (every other page);
    // with `animate` the sliding part slides to its place. Always takes the top pictures off.
    void changeStatus(int status, bool animate);
    // Refreshes the album and compose badges.
    void updateUi();
    // Shows the current language's frame on every label.
    void updateLangSet();
    // Lays a picture onto the sliding part, above everything on it, until the next changeStatus.
    void setMcTop(const std::shared_ptr<platform::DisplayObject>& picture);
    void setSecMcTop(const std::shared_ptr<platform::DisplayObject>& picture);
    // Shows the account panel on the bar, sliding in to its place at the screen's top left.
    void openLoginUser();
    // Opens the coin exchange over the page now shown, which its back button returns to. Every
    // way into the exchange goes through here; while it is the page, nothing happens.
    static void openStoreOverPage();
    // The page now shown becomes `page`; nothing before the bar exists.
    static void setPage(const std::string& page);

    // What the back button does: acts on nowPage by its one way back. Unknown pages do nothing.
    void back();
    // What a menu button does (status 1 only).
    void clickIcon(int icon);
    // What the Escape key does: a notice with one button is answered with it; otherwise, while
    // the bar is shown and no question is open, the back button.
    void pressEscape();

    platform::MovieClip& mcBack() const { return *mcBack_; }
    platform::MovieClip& btnBack() const { return *btnBack_; }
    const std::array<std::shared_ptr<platform::MovieClip>, ICON_COUNT>& arrayIcons() const { return arrayIcons_; }
    // Its part of the headless `state` answer: the pages, the status, the badges.
    void writeState(nlohmann::json& out) const;

private:
    void actOnPage(const std::string& page);
    void raiseBarsInOrder();
    void showBadge(const std::shared_ptr<platform::MovieClip>& badge, int count);

    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::MovieClip> mcBack_;
    std::shared_ptr<platform::MovieClip> btnBack_;
    std::shared_ptr<platform::MovieClip> mcTxtBack_;
    std::array<std::shared_ptr<platform::MovieClip>, ICON_COUNT> arrayIcons_;
    std::array<std::shared_ptr<platform::MovieClip>, ICON_COUNT> arrayIconsTxt_;
    std::shared_ptr<platform::MovieClip> mcAlbumNum_;
    std::shared_ptr<platform::MovieClip> mcComposeNum_;
    std::shared_ptr<platform::DisplayObject> mcTopObj_;
    std::shared_ptr<platform::DisplayObject> mcTopObj1_;
    std::uint64_t keyListener_ = 0;
};

} // namespace tabby
