#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class DisplayObject;
class Sprite;
} // namespace platform

namespace tabby {

class GuiAdBanner;
class GuiAlbum;
class GuiAlbumContent;
class GuiAway;
class GuiCatAbality;
class GuiCatContent;
class GuiColors;
class GuiCompose;
class GuiFriends;
class GuiGetItem;
class GuiGoodsMenu;
class GuiLobby;
class GuiLoading;
class GuiLoginUser;
class GuiMainMenu;
class GuiMenu;
class GuiMessage;
class GuiHouseAd;
class GuiNowTv;
class GuiPlayerCoin;
class GuiRateBox;
class GuiRoom;
class GuiSetting;
class GuiStorageAndShop;
class GuiStorageBlock;
class GuiStore;
class GuiTeach;
class GuiStory;
class GuiToilet;
class TulaAdMob;
class TulaRateBox;
class Player;
class ScreenRegistry;

// Global: the application state every screen reads: the main display container, the server and
// storage paths, the language, the screen sizes, the pop-up stack with its dark backdrop, and
// logout, which drops the session and goes back to the title screen. Every screen field is
// listed in the screen registry (Global.cpp), which reset, logout and the `state` answer go by.
class Global {
public:
    // Root of the game's display: screens, pop-ups, the backdrop, the message box and the
    // loading overlay are its children.
    static inline std::shared_ptr<platform::Sprite> spMain;
    // The data base URL (ends in "/data/"); every server script is addressed relative to it.
    static inline std::string pathData;
    // Folder of the settings file in the private storage.
    static inline std::string pathSave = "save";
    // "en", "zh_CN", "zh_TW" or "ja".
    static inline std::string lang;
    // The player whose rooms are on screen: the own player or a visited friend.
    static inline std::shared_ptr<Player> playerNow;
    // The backdrop of the pop-up stack (made once, when the title screen is made).
    static inline std::shared_ptr<platform::DisplayObject> mcBlack;
    // What stands on the display before the title screen is made (and after a logout that comes
    // before it).
    static inline std::shared_ptr<platform::DisplayObject> startupScreen;
    // The one message box, made at start-up step 4; it sits above every screen, off the stack.
    static inline std::shared_ptr<GuiMessage> uiMessage;
    // The title screen, made at start-up step 4.
    static inline std::shared_ptr<GuiMainMenu> uiMainMenu;
    // The settings screen, made on the first press of the title screen's settings button.
    static inline std::shared_ptr<GuiSetting> uiSetting;
    // The account panel, made by the title screen.
    static inline std::shared_ptr<GuiLoginUser> uiLoginUser;
    // The coin bar, made on the first entry to the lobby.
    static inline std::shared_ptr<GuiPlayerCoin> uiPlayerCoin;
    // The lobby, the navigation bar and its goods menu, made on the first entry to the lobby.
    static inline std::shared_ptr<GuiLobby> uiLobby;
    static inline std::shared_ptr<GuiMenu> uiMenu;
    static inline std::shared_ptr<GuiGoodsMenu> uiGoodsMenu;
    // The colour palette, made at start-up step 4 before any cat figure or block picture.
    static inline std::shared_ptr<GuiColors> uiColors;
    // The reward pop-up, made by the room screen.
    static inline std::shared_ptr<GuiGetItem> uiGetItem;
    // The one room screen, made at start-up step 4 and filled anew for every room shown.
    static inline std::shared_ptr<GuiRoom> uiRoom;
    // The block storage, made by the room screen on first use.
    static inline std::shared_ptr<GuiStorageBlock> uiStorageBlock;
    // The storage and shop screen, made on its first opening (GuiStorageAndShop::open).
    static inline std::shared_ptr<GuiStorageAndShop> uiStorageAndShop;
    // The coin exchange, made on its first opening (GuiStore::open).
    static inline std::shared_ptr<GuiStore> uiStore;
    // "While you were away", made the first time it has something to tell.
    static inline std::shared_ptr<GuiAway> uiAway;
    // The story, made the first time it plays.
    static inline std::shared_ptr<GuiStory> uiStory;
    // The TV screen and the toilet screen, made by the room screen on first use.
    static inline std::shared_ptr<GuiNowTv> uiNowTv;
    static inline std::shared_ptr<GuiToilet> uiToilet;
    // The compose screen, made on the first Compose press.
    static inline std::shared_ptr<GuiCompose> uiCompose;
    // The album and a kind's page, made on the first visit to the album and to a page.
    static inline std::shared_ptr<GuiAlbum> uiAlbum;
    static inline std::shared_ptr<GuiAlbumContent> uiAlbumContent;
    // The cat's strip and page over an own room, made by the room screen.
    static inline std::shared_ptr<GuiCatAbality> uiCatAbality;
    static inline std::shared_ptr<GuiCatContent> uiCatContent;
    // The friends screen, made on first use by the navigation bar's Friends button.
    static inline std::shared_ptr<GuiFriends> uiFriend;
    // The first-time tutorial, made at start-up step 5 while a step is unseen.
    static inline std::shared_ptr<GuiTeach> uiTeach;
    // The loading overlay, made on its first use; it sits above every screen, off the stack.
    static inline std::shared_ptr<GuiLoading> uiLoading;
    // Banner and full-screen advertising, made at start-up; its banner slot and its full-screen
    // advertisement, made by the desktop's advertising client.
    static inline std::shared_ptr<TulaAdMob> adMob;
    static inline std::shared_ptr<GuiAdBanner> uiAdBanner;
    static inline std::shared_ptr<GuiHouseAd> uiHouseAd;
    // The rating prompt, made at start-up step 5; its dialog, made when it first shows.
    static inline std::shared_ptr<TulaRateBox> rateBox;
    static inline std::shared_ptr<GuiRateBox> uiRateBox;
    // When the friend list was last asked for.
    static inline std::optional<std::int64_t> lasterGetFriend;
    static inline bool isLoginFacebook = false;
    // False from the start until the first completed login or the first logout.
    static inline bool isLogouted = false;

    static inline int appWidth = 960;
    static inline int appHeight = 640;
    // The device's full-screen size, long side first.
    static inline int currentWidth = 960;
    static inline int currentHeight = 640;
    // The logical screen: the design size stretched along one axis to the device's aspect.
    static inline int screenWidth = 960;
    static inline int screenHeight = 640;
    // The size full-screen pictures are drawn for.
    static inline int maxWidth = 1136;
    static inline int maxHeight = 720;

    // The video attributes as the data tables write them.
    static inline const std::string vidAttr_Humanities = "人文";
    static inline const std::string vidAttr_Culture = "文明";
    static inline const std::string vidAttr_Animal = "動物";
    static inline const std::string vidAttr_Plant = "植物";
    static inline const std::string vidAttr_Element = "元素";
    static inline const std::string vidAttr_Nature = "自然";
    static inline const std::string vidAttr_Faith = "信仰";

    static constexpr std::uint32_t BLACK_COLOR = 0x2A1712;
    static constexpr float BLACK_ALPHA = 0.85f;

    // Shows a pop-up on top of everything with the backdrop right under it. A pop-up already on
    // the stack is raised but keeps its place in the stack. Null is ignored.
    static void popUiWithBlack(const std::shared_ptr<platform::DisplayObject>& ui);
    // Takes a pop-up away (listed or not) and brings the topmost remaining one back on top of the
    // backdrop, or takes the backdrop away when none is left. Null is ignored.
    static void removeUiWithBlack(const std::shared_ptr<platform::DisplayObject>& ui);
    // Takes every pop-up and the backdrop away; with an empty stack nothing changes.
    static void removeUiWithBlackAll();
    // The pop-up stack, oldest first.
    static const std::vector<std::shared_ptr<platform::DisplayObject>>& popUps();

    // Makes the backdrop for the current screen size if there is none yet.
    static void makeBlack();

    // Ends the session: empties the pop-up stack, drops the players, storage, album and logs,
    // clears the display and shows the title screen again with its music. Keeps the settings,
    // the own member record, the session id and the clock.
    static void logout();

    // The versionNumber of the application descriptor in the application folder; the empty text
    // when it cannot be read.
    static std::string getAppVersion();

    // Back to the state before start-up (tests): every listed screen is forgotten.
    static void reset();

    // The list of screen fields; made with Global's own list on first use.
    static ScreenRegistry& screens();
    // Puts in another list (tests); null puts back Global's own. Returns the one it replaces.
    static std::unique_ptr<ScreenRegistry> setScreens(std::unique_ptr<ScreenRegistry> registry);

private:
    static inline std::vector<std::shared_ptr<platform::DisplayObject>> arryPopUi;
};

} // namespace tabby
