/*
 * Keeps the state the game's screens share and the two ways of clearing it: a logout that returns
 * to the title screen, and a full reset. Pop-ups live both in a stack and as children of the main
 * container; the stack decides which one comes back on top when another is closed, and a single
 * backdrop moves along under the topmost. What has to happen when a screen closes or the session
 * ends is held as handlers in a registry built on first use. Closing one pop-up runs its closing
 * handler, whereas emptying the whole stack runs none, so logout calls the registry's logout
 * handlers before it empties the stack.
 */
#include "games/tabby/Global.h"

#include "games/tabby/dao/LoginSections.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/ui/GuiAdBanner.h"
#include "games/tabby/ui/GuiAlbum.h"
#include "games/tabby/ui/GuiAlbumContent.h"
#include "games/tabby/ui/GuiAway.h"
#include "games/tabby/ui/GuiCatAbality.h"
#include "games/tabby/ui/GuiCatContent.h"
#include "games/tabby/ui/GuiColors.h"
#include "games/tabby/ui/GuiCompose.h"
#include "games/tabby/ui/GuiFriends.h"
#include "games/tabby/ui/GuiGetItem.h"
#include "games/tabby/ui/GuiGoodsMenu.h"
#include "games/tabby/ui/GuiHouseAd.h"
#include "games/tabby/ui/GuiLoading.h"
#include "games/tabby/ui/GuiLobby.h"
#include "games/tabby/ui/GuiLoginUser.h"
#include "games/tabby/ui/GuiMainMenu.h"
#include "games/tabby/ui/GuiMenu.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/GuiNowTv.h"
#include "games/tabby/ui/GuiPlayerCoin.h"
#include "games/tabby/ui/GuiRateBox.h"
#include "games/tabby/ui/GuiRoom.h"
#include "games/tabby/ui/GuiSetting.h"
#include "games/tabby/ui/GuiStorageAndShop.h"
#include "games/tabby/ui/GuiStorageBlock.h"
#include "games/tabby/ui/GuiStore.h"
#include "games/tabby/ui/GuiStory.h"
#include "games/tabby/ui/GuiTeach.h"
#include "games/tabby/ui/GuiToilet.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/ui/ScreenRegistry.h"
#include "games/tabby/util/AdInfo.h"
#include "games/tabby/util/TulaAdMob.h"
#include "games/tabby/util/TulaFacebook.h"
#include "games/tabby/util/TulaRateBox.h"
#include "platform/display/Sprite.h"
#include "util/display/TulaDisplay.h"
#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"
#include "util/sound/TulaMusic.h"

#include <algorithm>
#include <cstring>
#include <pugixml.hpp>

namespace tabby {

using platform::DisplayObject;

namespace {

void takeOffDisplay(const std::shared_ptr<DisplayObject>& object) {
    util::TulaDisplay::removeFromParent(object);
}

// Every screen field, once. Bars are listed in the order they go on top: the last is topmost.
std::unique_ptr<ScreenRegistry> globalScreens() {
    // Each reference returned by add is filled in before the next add, so nothing here depends on
    // earlier entries staying where they are in memory. The handlers read the Global fields when
    // they run, not now, since the screens are made later. They use their own screen without a
    // null check and so may run only while its field is set.
    auto screens = std::make_unique<ScreenRegistry>();
    // These names are visible outside: until the navigation bar exists, the state answer can give
    // one of them as its page.
    screens->add("uiColors", Global::uiColors);
    screens->add("uiMainMenu", Global::uiMainMenu);
    screens->add("uiSetting", Global::uiSetting).stateKey = "setting";
    screens->add("uiLobby", Global::uiLobby).stateKey = "lobby";
    screens->add("uiLoginUser", Global::uiLoginUser);
    screens->add("uiGetItem", Global::uiGetItem);
    auto& room = screens->add("uiRoom", Global::uiRoom);
    room.stateKey = "room";
    // A room left in the middle of a scene must not leave the title screen without input.
    room.logout = [] {
        Global::uiRoom->release();
        if (Global::spMain) {
            Global::spMain->setMouseChildren(true);
        }
    };
    auto& friends = screens->add("uiFriend", Global::uiFriend);
    friends.stateKey = "friends";
    friends.closing = [] { Global::uiFriend->release(); };
    auto& storageBlock = screens->add("uiStorageBlock", Global::uiStorageBlock);
    storageBlock.stateKey = "storageBlock";
    // The block storage closes itself once a block is placed: the room is the page again.
    storageBlock.closing = [] {
        // The menu is another screen's field, so it needs its own check here. Any other page name
        // is left alone, because the player may already have moved on from the block storage.
        if (Global::uiMenu && Global::uiMenu->nowPage == "StorageBlock") {
            Global::uiMenu->nowPage = "Room";
        }
    };
    screens->add("uiGoodsMenu", Global::uiGoodsMenu).stateKey = "goodsMenu";
    screens->add("uiStorageAndShop", Global::uiStorageAndShop).stateKey = "storageAndShop";
    auto& store = screens->add("uiStore", Global::uiStore);
    store.stateKey = "store";
    // Whatever takes the exchange off the stack (its back button) lets go of its tiles.
    store.closing = [] { Global::uiStore->release(); };
    screens->add("uiNowTv", Global::uiNowTv).stateKey = "nowTv";
    // However the toilet screen is left, what was picked up is reported.
    auto& toilet = screens->add("uiToilet", Global::uiToilet);
    toilet.stateKey = "toilet";
    toilet.closing = [] { Global::uiToilet->saveToilet(); };
    toilet.logout = [] { Global::uiToilet->closeGui(); };
    auto& compose = screens->add("uiCompose", Global::uiCompose);
    compose.stateKey = "compose";
    compose.closing = [] { Global::uiCompose->release(); };
    auto& album = screens->add("uiAlbum", Global::uiAlbum);
    album.stateKey = "album";
    // The next player's album is drawn anew.
    album.logout = [] { Global::uiAlbum->orgLanguage.clear(); };
    screens->add("uiAlbumContent", Global::uiAlbumContent).stateKey = "albumContent";
    auto& strip = screens->add("uiCatAbality", Global::uiCatAbality);
    strip.stateKey = "catAbality";
    strip.logout = [] { Global::uiCatAbality->closeGui(); };
    screens->add("uiCatContent", Global::uiCatContent).stateKey = "catContent";
    // The Bar kind also keeps an entry out of the search for the current page, which considers
    // only entries of kind Screen.
    screens->add("uiPlayerCoin", Global::uiPlayerCoin, ScreenRegistry::Kind::Bar).stateKey = "coinBar";
    auto& menu = screens->add("uiMenu", Global::uiMenu, ScreenRegistry::Kind::Bar);
    menu.stateKey = "menu";
    // The bar object outlives a logout, and the state answer takes its page from nowPage whenever
    // the bar exists. Without this line it would still name the last page visited while the title
    // screen is showing.
    menu.logout = [] { Global::uiMenu->nowPage = "MainMenu"; };
    // Listed as the last bar: whatever puts the bars back on top leaves a shown tutorial above
    // them, so nothing can be pressed past it.
    auto& teach = screens->add("uiTeach", Global::uiTeach, ScreenRegistry::Kind::Bar);
    teach.stateKey = "teach";
    teach.logout = [] { Global::uiTeach->closeGui(); };
    screens->add("uiMessage", Global::uiMessage).stateKey = "message";
    screens->add("uiLoading", Global::uiLoading).stateKey = "loading";
    screens->add("uiRateBox", Global::uiRateBox).stateKey = "rateBox";
    screens->add("uiAdBanner", Global::uiAdBanner).stateKey = "adBanner";
    screens->add("uiHouseAd", Global::uiHouseAd).stateKey = "houseAd";
    screens->add("uiAway", Global::uiAway).stateKey = "away";
    auto& story = screens->add("uiStory", Global::uiStory);
    story.stateKey = "story";
    story.logout = [] { Global::uiStory->closeGui(); };
    return screens;
}

// Returned by reference so that setScreens can replace the pointer itself. It stays null until
// screens() or setScreens() fills it.
std::unique_ptr<ScreenRegistry>& screenList() {
    static std::unique_ptr<ScreenRegistry> list;
    return list;
}

// The name without its namespace prefix, so "versionNumber" and "a:versionNumber" both match.
bool hasLocalName(const pugi::xml_node& node, const char* name) {
    const char* full = node.name();
    const char* colon = std::strrchr(full, ':');
    return std::strcmp(colon ? colon + 1 : full, name) == 0;
}

} // namespace

void Global::makeBlack() {
    if (mcBlack) {
        return;
    }
    auto black = std::make_shared<platform::Sprite>();
    black->setName("mcBlack");
    ScreenKit::drawBackdrop(*black, BLACK_COLOR, BLACK_ALPHA, 20, 10);
    mcBlack = black;
}

void Global::popUiWithBlack(const std::shared_ptr<DisplayObject>& ui) {
    if (!ui || !spMain) {
        return;
    }
    // Raising a listed pop-up does not reorder the stack. With A and B listed, popping A again
    // shows A on top but leaves the order A, B; closing A then brings back B.
    if (std::find(arryPopUi.begin(), arryPopUi.end(), ui) == arryPopUi.end()) {
        arryPopUi.push_back(ui);
    }
    makeBlack();
    // The backdrop goes in before the pop-up so that it ends up directly beneath it and above
    // everything else.
    spMain->addChild(mcBlack);
    spMain->addChild(ui);
}

void Global::removeUiWithBlack(const std::shared_ptr<DisplayObject>& shown) {
    // A copy: the caller may pass an element of the stack itself, which the erase below moves.
    const std::shared_ptr<DisplayObject> ui = shown;
    if (!ui) {
        return;
    }
    // Runs while the pop-up is still on the display and in the stack, and also for one that was
    // never listed.
    screens().closing(ui.get());
    takeOffDisplay(ui);
    std::erase(arryPopUi, ui);
    if (!arryPopUi.empty() && spMain) {
        makeBlack();
        spMain->addChild(mcBlack);
        // The last one pushed comes back, which need not be the last one raised.
        spMain->addChild(arryPopUi.back());
    } else {
        takeOffDisplay(mcBlack);
    }
}

// No closing handlers run here. A screen that must release or report something needs either
// removeUiWithBlack or a logout handler.
void Global::removeUiWithBlackAll() {
    if (arryPopUi.empty()) {
        return;
    }
    for (const auto& ui : arryPopUi) {
        takeOffDisplay(ui);
    }
    takeOffDisplay(mcBlack);
    arryPopUi.clear();
}

const std::vector<std::shared_ptr<DisplayObject>>& Global::popUps() {
    return arryPopUi;
}

void Global::logout() {
    // Must come first: the handlers still find the pop-up stack, the session and the current
    // player in place.
    screens().logoutAll();
    removeUiWithBlackAll();
    LoginSections::releaseSession();
    // The players are gone; a reference to one of them must not outlive the session.
    playerNow.reset();
    lasterGetFriend.reset();
    isLogouted = true;
    if (spMain) {
        spMain->removeChildren();
        // A logout keeps the title screen object and starts it again with init() once it is back
        // on the display.
        if (uiMainMenu) {
            spMain->addChild(uiMainMenu);
            uiMainMenu->init();
        } else if (startupScreen) {
            spMain->addChild(startupScreen);
        }
    }
    util::TulaMusic::playMusic("BGM_Subject.mp3");
}

std::string Global::getAppVersion() {
    const std::string path = util::TulaParameter::resolve(util::TulaParameter::FILE_TYPE_APP, "", "application.xml");
    pugi::xml_document doc;
    if (path.empty() || !doc.load_file(path.c_str())) {
        util::DebugLog::write("Global: cannot read the application descriptor " + path);
        return "";
    }
    // Only direct children of the root element are searched, and the first match decides, even
    // when it is empty.
    for (const pugi::xml_node& child : doc.document_element().children()) {
        if (child.type() == pugi::node_element && hasLocalName(child, "versionNumber")) {
            std::string v = child.child_value();
            const auto first = v.find_first_not_of(" \t\r\n");
            // For " 1.0 " the first kept index is 1 and the last is 3, so 3 - 1 + 1 = 3 characters
            // remain. Text of nothing but whitespace gives the empty text.
            return first == std::string::npos ? "" : v.substr(first, v.find_last_not_of(" \t\r\n") - first + 1);
        }
    }
    util::DebugLog::write("Global: the application descriptor has no versionNumber");
    return "";
}

void Global::reset() {
    // Done while the backdrop and the container are still held, so the pop-ups and backdrop are
    // detached before their references go.
    removeUiWithBlackAll();
    arryPopUi.clear();
    spMain.reset();
    mcBlack.reset();
    startupScreen.reset();
    // Works on whichever list is installed at the moment, so a screen field missing from that list
    // is not cleared here.
    screens().dropAll();
    pathData.clear();
    pathSave = "save";
    lang.clear();
    playerNow.reset();
    lasterGetFriend.reset();
    adMob.reset();
    TulaAdMob::reset();
    AdInfo::reset();
    rateBox.reset();
    isLoginFacebook = false;
    TulaFacebook::facebook.reset();
    isLogouted = false;
    // These sizes, like pathSave above, repeat the initial values in Global.h; a changed default
    // has to be changed in both places.
    currentWidth = screenWidth = appWidth = 960;
    currentHeight = screenHeight = appHeight = 640;
}

// The reference holds until setScreens installs another list; after that the old list lives only
// as long as the pointer setScreens returned.
ScreenRegistry& Global::screens() {
    auto& list = screenList();
    if (!list) {
        list = globalScreens();
    }
    return *list;
}

std::unique_ptr<ScreenRegistry> Global::setScreens(std::unique_ptr<ScreenRegistry> registry) {
    // Null when no list had been made yet. Passing the result back later works in that case too,
    // since null installs a fresh copy of Global's own list.
    auto previous = std::move(screenList());
    screenList() = registry ? std::move(registry) : globalScreens();
    return previous;
}

} // namespace tabby
