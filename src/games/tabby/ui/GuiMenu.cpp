/*
 * Keeps the bottom bar, its badges and the name of the current page in step while the player moves
 * between screens. A menu button goes through clickIcon, which clears what lies open and starts
 * the next screen; the back button and Escape end in back, which hands nowPage to actOnPage. There
 * each known page first names its successor, then closes its own screen and sets the bar's status.
 * The screens are shared through Global, and most may not exist yet, so they are looked up or
 * tested before use. Screens must keep nowPage correct, since back has nothing else to go by.
 */
#include "games/tabby/ui/GuiMenu.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/BaseCompose.h"
#include "games/tabby/dao/CatsAlbum.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/ui/GuiAlbum.h"
#include "games/tabby/ui/GuiCatAbality.h"
#include "games/tabby/ui/GuiCatContent.h"
#include "games/tabby/ui/GuiCompose.h"
#include "games/tabby/ui/GuiFriends.h"
#include "games/tabby/ui/GuiGoodsMenu.h"
#include "games/tabby/ui/GuiLoading.h"
#include "games/tabby/ui/GuiLobby.h"
#include "games/tabby/ui/GuiLoginUser.h"
#include "games/tabby/ui/GuiMainMenu.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/GuiPlayerCoin.h"
#include "games/tabby/ui/GuiRoom.h"
#include "games/tabby/ui/GuiStorageBlock.h"
#include "games/tabby/ui/GuiStory.h"
#include "games/tabby/ui/GuiTeach.h"
#include "games/tabby/ui/NavHooks.h"
#include "games/tabby/ui/PopUp.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/ui/ScreenRegistry.h"
#include "games/tabby/util/TulaAdMob.h"
#include "platform/display/Event.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/files/DebugLog.h"
#include "util/sound/TulaMusic.h"
#include "util/sound/TulaSound.h"

#include <exception>
#include <nlohmann/json.hpp>

namespace tabby {

namespace {

const char* const SCREEN = "GuiMenu";
const char* const CLICK_SOUND = "Click.mp3";

// Both tables follow the order of the Icon enum. The constructor uses one index for the button,
// its label and the value given to clickIcon, so a change of order in one place must be made in
// all three.
constexpr const char* ICON_NAMES[] = {"_btnStorage", "_btnAlbum", "_btnFriends",
                                      "_btnCompose", "_btnShop",  "_btnStory"};
constexpr const char* ICON_LABELS[] = {"_mcTxtDepot",   "_mcTxtAlbum", "_mcTxtFriend",
                                       "_mcTxtCompose", "_mcTxtShop",  "_mcTxtStory"};

// A screen of Global by its field name, or null while it is not made. The back button reaches
// the pop-ups other parts of the game provide through the screen list, by name.
std::shared_ptr<platform::DisplayObject> screenNamed(const std::string& name) {
    // An entry can exist before its screen does, so a null result means either an unknown name or
    // a screen not yet made. Callers treat both alike.
    for (const auto& entry : Global::screens().entries()) {
        if (entry.name == name) {
            return entry.object();
        }
    }
    return nullptr;
}

void closePopUp(const std::string& name) {
    if (auto ui = screenNamed(name)) {
        PopUp::close(ui, false);
    }
}

// A null screen counts as not on the stack, so callers may pass a lookup result or a Global field
// untested.
bool onStack(const std::shared_ptr<platform::DisplayObject>& ui) {
    const auto& stack = Global::popUps();
    return ui && std::find(stack.begin(), stack.end(), ui) != stack.end();
}

// Labels lie over their buttons; with mouse input off, a click on the lettering goes to the button
// beneath.
void noLabelInput(platform::MovieClip& clip) {
    clip.setMouseEnabled(false);
    clip.setMouseChildren(false);
}

} // namespace

GuiMenu::GuiMenu() {
    setName("uiMenu");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiMenu");
    addChild(asset_);
    mcBack_ = ScreenKit::part<platform::MovieClip>(*asset_, "_mcBack", SCREEN);
    btnBack_ = ScreenKit::part<platform::MovieClip>(*asset_, "_btnBack", SCREEN);
    mcTxtBack_ = ScreenKit::part<platform::MovieClip>(*asset_, "_mcTxtBack", SCREEN);
    // With its children out of the mouse's reach, the button itself is the target of a click,
    // whichever part of its artwork was hit.
    btnBack_->setMouseChildren(false);
    noLabelInput(*mcTxtBack_);
    for (int i = 0; i < ICON_COUNT; ++i) {
        arrayIcons_[i] = ScreenKit::part<platform::MovieClip>(*mcBack_, ICON_NAMES[i], SCREEN);
        arrayIcons_[i]->setMouseChildren(false);
        arrayIconsTxt_[i] = ScreenKit::part<platform::MovieClip>(*mcBack_, ICON_LABELS[i], SCREEN);
        noLabelInput(*arrayIconsTxt_[i]);
        arrayIcons_[i]->addEventListener(platform::MouseEvent::CLICK, [this, i](platform::Event&) { clickIcon(i); });
    }
    mcAlbumNum_ = ScreenKit::part<platform::MovieClip>(*mcBack_, "_mcAlbumNum", SCREEN);
    mcComposeNum_ = ScreenKit::part<platform::MovieClip>(*mcBack_, "_mcComposeNum", SCREEN);
    noLabelInput(*mcAlbumNum_);
    noLabelInput(*mcComposeNum_);
    btnBack_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { back(); });

    // The Escape key is the desktop's back button. The stage is only known once the bar is on it.
    addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) {
        // The bar leaves the display list on the way to the title screen and comes back later, so
        // this event can arrive again. Without the check a second listener would be added and one
        // key press would go back two pages.
        if (keyListener_ != 0 || !stage()) {
            return;
        }
        platform::Stage* onStage = stage();
        // The listener belongs to the stage, which can outlive the bar, so it holds a weak pointer
        // and locks it for each key.
        keyListener_ = onStage->addEventListener(
            platform::KeyboardEvent::KEY_DOWN, [w = weak_from_this(), onStage](platform::Event& e) {
                auto self = w.lock();
                // While something on the stage has the focus, such as a field being typed in, the
                // key is not taken as a way back.
                if (!self || onStage->focus() != nullptr) {
                    return;
                }
                if (static_cast<const platform::KeyboardEvent&>(e).key == "Escape") {
                    static_cast<GuiMenu*>(self.get())->pressEscape();
                }
            });
    });

    // clickIcon calls openGui on the goods menu without testing it, and relies on its being made
    // here.
    if (!Global::uiGoodsMenu) {
        Global::uiGoodsMenu = std::make_shared<GuiGoodsMenu>();
    }
    updateLangSet();
    updateUi();
}

GuiMenu::~GuiMenu() = default;

void GuiMenu::updateLangSet() {
    for (const auto& label : arrayIconsTxt_) {
        ScreenKit::showLanguageFrame(*label);
    }
    ScreenKit::showLanguageFrame(*mcTxtBack_);
}

// The top pictures are dropped before the comparison with nowStatus, so a call with the current
// status still clears them, though it moves nothing and refreshes no badge.
void GuiMenu::changeStatus(int status, bool animate) {
    util::TulaDisplay::removeFromParent(mcTopObj_);
    util::TulaDisplay::removeFromParent(mcTopObj1_);
    mcTopObj_.reset();
    mcTopObj1_.reset();
    if (status == nowStatus) {
        return;
    }
    nowStatus = status;
    // A slide still running would go on writing y against the position set below.
    platform::Tween::killTweensOf(mcBack_.get());
    if (status == 1) {
        // Adding order is drawing order: buttons first, then labels over them, and the updateUi
        // call at the end of this branch lays the badges on top.
        for (const auto& icon : arrayIcons_) {
            mcBack_->addChild(icon);
        }
        for (const auto& label : arrayIconsTxt_) {
            mcBack_->addChild(label);
        }
        if (animate) {
            // The slide starts from the short position whatever y was before: from 88 up to 28, 60
            // units in 0.8 seconds.
            mcBack_->setY(BACK_Y_SHORT);
            platform::Tween::to(mcBack_, 0.8).y(BACK_Y_FULL);
        } else {
            mcBack_->setY(BACK_Y_FULL);
        }
        updateUi();
    } else {
        // The buttons go at once, before the slide down from 28 to 88 begins, so they cannot be
        // clicked while the bar moves.
        for (const auto& icon : arrayIcons_) {
            util::TulaDisplay::removeFromParent(icon);
        }
        if (animate) {
            mcBack_->setY(BACK_Y_FULL);
            platform::Tween::to(mcBack_, 0.5).y(BACK_Y_SHORT);
        } else {
            mcBack_->setY(BACK_Y_SHORT);
        }
    }
}

// A count of zero or less takes the badge off. Otherwise the number is written and the badge added
// again, which also brings it to the front of the sliding part.
void GuiMenu::showBadge(const std::shared_ptr<platform::MovieClip>& badge, int count) {
    if (count <= 0) {
        util::TulaDisplay::removeFromParent(badge);
        return;
    }
    ScreenKit::part<platform::TextField>(*badge, "_txtNum", SCREEN)->setText(std::to_string(count));
    mcBack_->addChild(badge);
}

void GuiMenu::updateUi() {
    showBadge(mcAlbumNum_, CatsAlbum::getNewCat());
    showBadge(mcComposeNum_, BaseCompose::composeMax());
}

// A null picture just empties the slot. The bar holds the picture until it is replaced or
// changeStatus clears it.
void GuiMenu::setMcTop(const std::shared_ptr<platform::DisplayObject>& picture) {
    util::TulaDisplay::removeFromParent(mcTopObj_);
    mcTopObj_ = picture;
    if (picture) {
        mcBack_->addChild(picture);
    }
}

// A second slot, independent of the first, so two pictures can lie on the bar together; the one
// added later is in front.
void GuiMenu::setSecMcTop(const std::shared_ptr<platform::DisplayObject>& picture) {
    util::TulaDisplay::removeFromParent(mcTopObj1_);
    mcTopObj1_ = picture;
    if (picture) {
        mcBack_->addChild(picture);
    }
}

void GuiMenu::openLoginUser() {
    const auto& panel = Global::uiLoginUser;
    if (!panel) {
        return;
    }
    // The panel may still be sliding from an earlier call, and two tweens would compete for its x.
    platform::Tween::killTweensOf(panel.get());
    // The panel becomes a child of the bar; its resting point is the screen's.
    const float restX = LOGIN_USER_X - x();
    // Child coordinates are relative to the bar, so its own position is subtracted. With the bar
    // at x 0 and y 520, the panel starts at x -37, slides to 63 and sits at y -455, which is 65 on
    // the screen.
    panel->setX(restX - LOGIN_USER_SLIDE);
    panel->setY(LOGIN_USER_Y - y());
    panel->openGui();
    addChild(panel);
    platform::Tween::to(panel, 0.8).x(restX);
}

void GuiMenu::raiseBarsInOrder() {
    // The coin bar first, then this bar on top of it.
    if (!Global::spMain) {
        return;
    }
    if (Global::uiPlayerCoin) {
        Global::spMain->addChild(Global::uiPlayerCoin);
    }
    // Adding a child that is already there moves it to the front, so this works both for returning
    // bars and for bars hidden under a newly added screen.
    Global::spMain->addChild(shared_from_this());
}

void GuiMenu::clickIcon(int icon) {
    // The buttons are off the bar in other statuses, but the method is public and can be called
    // without a click.
    if (nowStatus != 1) {
        return;
    }
    util::TulaSound::addSound(CLICK_SOUND);
    // Whatever an earlier button opened is closed first, so that the next page does not open on
    // top of it. The account panel goes too, and back brings it in again on the return to the
    // lobby.
    if (onStack(Global::uiGoodsMenu)) {
        PopUp::close(Global::uiGoodsMenu, false);
    }
    if (auto album = screenNamed("uiAlbum"); onStack(album)) {
        PopUp::close(album, false);
    }
    util::TulaDisplay::removeFromParent(Global::uiLoginUser);
    switch (icon) {
    case ICON_STORAGE:
        nowPage = "GoodsMenu_Lobby";
        Global::uiGoodsMenu->openGui(0);
        break;
    case ICON_SHOP:
        // No page name is set here: openStoreOverPage must still find the old one in nowPage to
        // remember it.
        openStoreOverPage();
        break;
    case ICON_STORY:
        NavHooks::openStory();
        break;
    case ICON_ALBUM:
        changeStatus(2, true);
        // The album and the compose screen are built on their first use and then kept in Global,
        // so later clicks reopen the same object.
        if (!Global::uiAlbum) {
            Global::uiAlbum = std::make_shared<GuiAlbum>();
        }
        Global::uiAlbum->openGui();
        util::TulaMusic::playMusic("BGM_Album.mp3");
        nowPage = "Album";
        break;
    case ICON_FRIENDS:
        GuiFriends::openFriends();
        break;
    case ICON_COMPOSE:
        nowPage = "UiCompose";
        if (!Global::uiCompose) {
            Global::uiCompose = std::make_shared<GuiCompose>();
        }
        Global::uiCompose->openGui();
        break;
    default:
        break;
    }
}

void GuiMenu::back() {
    TulaAdMob::bannerFor(TulaAdMob::Moment::BackPressed);
    util::TulaSound::addSound(CLICK_SOUND);
    util::TulaDisplay::removeFromParent(Global::mcBlack);
    // A copy is needed because actOnPage assigns nowPage while it works; the log line below must
    // still name the page that was left.
    const std::string page = nowPage;
    // Each branch of actOnPage sets nowPage before it touches a screen. If a later step throws,
    // the bar has already moved on, the error is logged and the checks below still run.
    try {
        actOnPage(page);
    } catch (const std::exception& e) {
        util::DebugLog::write("GuiMenu: back from " + page + ": " + e.what());
    }
    // These checks look at the page arrived at, not the one left, so they cover each way back into
    // the room or the lobby. Leaving the coin exchange for the room, for example, refreshes the
    // icons here.
    if (nowPage == "Room" && Global::uiCatAbality) {
        Global::uiCatAbality->updateIcon();
    }
    if (nowPage == "Lobby") {
        openLoginUser();
    }
}

void GuiMenu::actOnPage(const std::string& page) {
    // Holds the bar alive through the whole call, since the lobby branch takes it off its parent.
    const auto self = std::static_pointer_cast<GuiMenu>(shared_from_this());
    if (page == "Lobby") {
        nowPage = "MainMenu";
        util::TulaDisplay::removeFromParent(Global::uiLobby);
        util::TulaDisplay::removeFromParent(screenNamed("uiCatAbality"));
        util::TulaDisplay::removeFromParent(Global::uiPlayerCoin);
        util::TulaDisplay::removeFromParent(self);
        if (Global::uiMainMenu && Global::spMain) {
            // The title screen is prepared before it is added, so it does not appear in the state
            // it was left in.
            Global::uiMainMenu->init();
            Global::spMain->addChild(Global::uiMainMenu);
        }
        util::TulaMusic::playMusic("BGM_Subject.mp3");
    } else if (page == "Room") {
        nowPage = "Lobby";
        if (Global::uiRoom) {
            util::TulaDisplay::removeFromParent(Global::uiRoom);
            Global::uiRoom->release();
        }
        if (Global::uiLobby) {
            Global::uiLobby->openGui();
        }
        util::TulaDisplay::removeFromParent(screenNamed("uiCatAbality"));
        // The news of the absence belong to the room.
        closePopUp("uiAway");
        // Comes after the lobby has been opened, so the bars end up in front of what is on the
        // main layer by then.
        raiseBarsInOrder();
        changeStatus(1, true);
    } else if (page == "Room_Use") {
        nowPage = "Room";
        closePopUp("uiStorageAndShop");
    } else if (page == "StrAndShop_Lobby") {
        // One step back, not two: the goods menu is opened again, and a second press leads from it
        // to the lobby.
        nowPage = "GoodsMenu_Lobby";
        closePopUp("uiStorageAndShop");
        if (Global::uiGoodsMenu) {
            Global::uiGoodsMenu->openGui();
        }
    } else if (page == "StorageBlock") {
        nowPage = "Room";
        PopUp::close(Global::uiStorageBlock, false);
        changeStatus(2, true);
    } else if (page == "GoodsMenu_Lobby") {
        nowPage = "Lobby";
        PopUp::close(Global::uiGoodsMenu, false);
        changeStatus(1, true);
    } else if (page == "Album") {
        nowPage = "Lobby";
        updateUi();
        closePopUp("uiAlbum");
        changeStatus(1, true);
        util::TulaMusic::playMusic("BGM_room.mp3");
    } else if (page == "UiFriend") {
        nowPage = "Lobby";
        closePopUp("uiFriend");
        changeStatus(1, true);
    } else if (page == "UiCompose") {
        nowPage = "Lobby";
        // The compose screen keeps the bar in status 1, so the change of status that refreshes the
        // badges never comes: what was just composed must show on the badge back in the lobby.
        updateUi();
        closePopUp("uiCompose");
        changeStatus(1, true);
    } else if (page == "UiStore") {
        // Opened from the room, storePrePage is "Room": the page becomes "Room" again and the bar
        // takes status 2. Opened from the lobby, it takes status 1.
        nowPage = storePrePage;
        closePopUp("uiStore");
        changeStatus(nowPage == "Lobby" ? 1 : 2, true);
        raiseBarsInOrder();
    } else if (page == "FriendRoom") {
        nowPage = "UiFriend";
        if (Global::uiRoom) {
            Global::uiRoom->release();
            util::TulaDisplay::removeFromParent(Global::uiRoom);
        }
        util::TulaDisplay::removeFromParent(screenNamed("uiCatAbality"));
        if (Global::uiLobby) {
            Global::uiLobby->openGui();
        }
        if (auto friends = screenNamed("uiFriend")) {
            PopUp::open(friends, false);
        }
        // The room just left was a friend's, so the current player is set back to the own one
        // before the player goes on.
        Global::playerNow = Player::myPlayer;
        raiseBarsInOrder();
    } else if (page == "NowTv") {
        nowPage = "Room";
        closePopUp("uiNowTv");
    } else if (page == "AlbumContent") {
        nowPage = "Album";
        closePopUp("uiAlbumContent");
        if (auto album = screenNamed("uiAlbum")) {
            PopUp::open(album, false);
        }
    } else if (page == "AlbumCat") {
        nowPage = "Room";
        // Leaving the page is what takes over a name typed on it.
        if (Global::uiCatContent) {
            Global::uiCatContent->closeGuiCat();
        }
        if (Global::uiRoom) {
            // The room stayed in place under this page, so it is resumed, not opened anew.
            Global::uiRoom->back2Room();
            Global::uiRoom->resumeAI();
        }
    } else if (page == "UiToilet") {
        nowPage = "Room";
        closePopUp("uiToilet");
    }
}

// The checks run from the topmost cover down, and the first that applies uses up the key. Moving
// the bar's own check higher would let Escape change the page beneath a message, the tutorial, the
// loading screen or the story.
void GuiMenu::pressEscape() {
    if (const auto& box = Global::uiMessage; box && box->isShown()) {
        // A question waits for its answer; a notice with one button is answered with it.
        if (box->arrySelectContent().size() == 1) {
            box->pressButton(0);
        }
        return;
    }
    // The tutorial covers every page: the key is its tap, never a way back beneath it.
    if (Global::uiTeach && Global::uiTeach->isShown()) {
        Global::uiTeach->press();
        return;
    }
    // Loading has no answer to give, so the key is swallowed.
    if (Global::uiLoading && Global::uiLoading->parent()) {
        return;
    }
    // The story covers the page, and the way out of it is its own.
    if (const auto& story = Global::uiStory; story && story->isShown()) {
        story->pressEscape();
        return;
    }
    // Escape stands in for the back button, so it works only where that button is visible and the
    // bar lies directly on the main layer.
    if (parent() && parent() == Global::spMain.get() && btnBack_->visible()) {
        back();
    }
}

void GuiMenu::writeState(nlohmann::json& out) const {
    // A badge is reported as null while it is off the bar; otherwise its count is asked for
    // afresh, not read from the text shown.
    out = {{"shown", parent() != nullptr},
           {"nowPage", nowPage},
           {"storePrePage", storePrePage},
           {"nowStatus", nowStatus},
           {"backY", mcBack_->y()},
           {"icons", arrayIcons_[0]->parent() != nullptr},
           {"albumBadge", mcAlbumNum_->parent() ? nlohmann::json(CatsAlbum::getNewCat()) : nlohmann::json()},
           {"composeBadge", mcComposeNum_->parent() ? nlohmann::json(BaseCompose::composeMax()) : nlohmann::json()}};
}

void GuiMenu::openStoreOverPage() {
    if (const auto& menu = Global::uiMenu) {
        // A second opening would store "UiStore" as the page to return to, and the back button
        // would then lead from the exchange to itself.
        if (menu->nowPage == "UiStore") {
            return;
        }
        menu->storePrePage = menu->nowPage;
        menu->nowPage = "UiStore";
    }
    // Without a bar there is no page to remember, but the exchange still opens.
    NavHooks::openStore();
}

void GuiMenu::setPage(const std::string& page) {
    if (Global::uiMenu) {
        Global::uiMenu->nowPage = page;
    }
}

} // namespace tabby
