/*
 * Lays the player's rooms out as a paged strip of tiles and handles entering a room or buying the
 * next one. rebuildTiles puts the rooms first, in the player's order, then the room on offer, then
 * locked tiles up to a full page. A room's index in the player's list is therefore its tile's
 * index too, which updateRoomInfo, updateLeaderRoom and clickRoom rely on. The pager reports
 * through pageChanged to the dots. A purchase goes from clickAdd through the message box to
 * confirmAddRoom, which opens the lobby afresh.
 */
#include "games/tabby/ui/GuiLobby.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseRoom.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/RoomsUnlockLogs.h"
#include "games/tabby/dao/SystemInfo.h"
#include "games/tabby/requests/Save2DB.h"
#include "games/tabby/ui/GuiLobbyRoom.h"
#include "games/tabby/ui/GuiLoginUser.h"
#include "games/tabby/ui/GuiMenu.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/GuiPlayerCoin.h"
#include "games/tabby/ui/GuiRoom.h"
#include "games/tabby/ui/NavHooks.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/util/PageState.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Tween.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/files/DebugLog.h"
#include "util/sound/TulaSound.h"
#include "util/widgets/TulaPage.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>

namespace tabby {

namespace {

const char* const SCREEN = "GuiLobby";
const char* const CLICK_SOUND = "Click.mp3";
// The tile, the purchase and the state answer must all ask with this same type, or they could
// speak of different rooms.
const char* const UNLOCK_TYPE = "buy";

} // namespace

GuiLobby::GuiLobby() {
    setName("uiLobby");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiLobby");
    addChild(asset_);
    ScreenKit::placeArt(*this);
    mcContent_ = ScreenKit::part<platform::MovieClip>(*asset_, "_mcContent", SCREEN);
    mcPagePoint_ = ScreenKit::part<platform::Sprite>(*asset_, "_mcPagePoint", SCREEN);
    dots_ = std::make_shared<PageState>();
    dots_->setName("pageState");
    mcPagePoint_->addChild(dots_);
    // Beneath the tiles, so that a drag can start between them.
    hitArea_ = std::make_shared<platform::Sprite>();
    hitArea_->setName("hitArea");
    mcContent_->addChild(hitArea_);
}

GuiLobby::~GuiLobby() {
    // Null when the lobby was never opened, since rebuildTiles makes the pager.
    if (page_) {
        page_->release();
    }
    for (const auto& tile : arryRooms) {
        tile->release();
    }
}

void GuiLobby::openGui() {
    // A std::exception ends the opening where it was thrown and is only logged: one from
    // rebuildTiles leaves the lobby without being added to the main container.
    try {
        // Registered here, not in the constructor: only a made lobby has a weak reference to give.
        if (refreshId_ < 0) {
            // A refreshId_ of 0 or more marks the refresh as registered, so further openings do
            // not add another. The weak reference makes the callback do nothing once the lobby is
            // gone, and the parent test does the same while it is off the screen.
            refreshId_ = SystemInfo::addRefresh(SystemInfo::REFRESH_LOBBY, [w = weak_from_this()] {
                if (auto self = w.lock(); self && self->parent()) {
                    static_cast<GuiLobby*>(self.get())->updateRoomInfo();
                }
            });
        }
        rebuildTiles();
        if (Global::spMain) {
            // Index 0 puts the lobby behind everything else in the container, so bars and pop-ups
            // stay above it.
            Global::spMain->addChildAt(shared_from_this(), 0);
        }
        if (const auto& panel = Global::uiLoginUser) {
            platform::Tween::killTweensOf(panel.get());
            // The panel becomes a child of the lobby, so the lobby's own offset is taken out: with
            // the lobby at x -50, a panel meant for x 10 rests at 60. It starts LOGIN_USER_SLIDE
            // to the left of that.
            const float restX = GuiMenu::LOGIN_USER_X - x();
            panel->setX(restX - GuiMenu::LOGIN_USER_SLIDE);
            panel->setY(GuiMenu::LOGIN_USER_Y - y());
            panel->openGui();
            addChild(panel);
            platform::Tween::to(panel, 0.8).x(restX);
        }
        if (BaseSetting::bindingMode != "facebook" && !isAskLogin && Global::uiMessage) {
            // Set before the box opens, so later openings, such as the one after a purchase, do
            // not ask again while the flag stands.
            isAskLogin = true;
            Global::uiMessage->openGui(AllTag::LoginFacebookSubject, AllTag::LoginFacebookContent1, {"Cancel", "OK"},
                                       [](int button) {
                                           if (Global::uiLoginUser) {
                                               Global::uiLoginUser->confirmLogin(button);
                                           }
                                       });
        }
    } catch (const std::exception& e) {
        util::DebugLog::write(std::string("GuiLobby: openGui: ") + e.what());
    }
}

// Tweens are stopped first because a tile may still be flying in. The leader mark is taken off its
// tile but kept for reuse, and leaderTile_ becomes -1, meaning that no tile carries it.
void GuiLobby::clearTiles() {
    for (const auto& tile : arryRooms) {
        platform::Tween::killTweensOf(tile.get());
        tile->release();
        util::TulaDisplay::removeFromParent(tile);
    }
    arryRooms.clear();
    util::TulaDisplay::removeFromParent(leader_);
    leaderTile_ = -1;
}

void GuiLobby::rebuildTiles() {
    clearTiles();
    const auto& me = Player::myPlayer;
    const auto weak = std::weak_ptr<DisplayObject>(weak_from_this());
    // Handed to each room tile, which may call it later; the weak reference turns a call after the
    // lobby's end into nothing.
    const auto leaderCheck = [weak] {
        if (auto self = weak.lock()) {
            static_cast<GuiLobby*>(self.get())->updateLeaderRoom();
        }
    };
    if (me) {
        for (const auto& room : me->arryRooms) {
            auto tile = std::make_shared<GuiLobbyRoom>();
            tile->init(room, "", leaderCheck);
            // The listener captures a plain pointer, because a tile whose own listener held a
            // shared one would keep itself alive.
            GuiLobbyRoom* raw = tile.get();
            tile->addEventListener(platform::MouseEvent::CLICK, [this, raw](platform::Event&) { clickRoom(raw); });
            arryRooms.push_back(tile);
        }
    }
    // At most one tile is for sale, and none when no room is on offer.
    if (const auto offer = BaseRoom::getUnlockRoom(UNLOCK_TYPE)) {
        auto tile = std::make_shared<GuiLobbyRoom>();
        tile->init(nullptr, GuiLobbyRoom::KIND_ADD);
        tile->showPrice(offer->buyCoin, offer->buyCoinType);
        tile->setAlpha(0);
        tile->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { clickAdd(); });
        arryRooms.push_back(tile);
    }
    // Fills the first page: if a page held 6 tiles, 2 rooms and an offer would get 3 locked ones.
    // Longer lists get none. These tiles have no click handler.
    while (static_cast<int>(arryRooms.size()) < TILES_PER_PAGE) {
        auto tile = std::make_shared<GuiLobbyRoom>();
        tile->init(nullptr, GuiLobbyRoom::KIND_LOCK);
        tile->setAlpha(0);
        arryRooms.push_back(tile);
    }

    const int count = static_cast<int>(arryRooms.size());
    // Rounds up, so a half-filled column counts in full: with 2 rows, 7 tiles need (7 + 1) / 2 = 4
    // columns.
    const int columns = (count + ROWS - 1) / ROWS;
    hitArea_->graphics().clear();
    // The fill is fully transparent; it is there to give the area a shape that a press can hit,
    // not to be seen.
    hitArea_->graphics().beginFill(0xFFFFFF, 0);
    hitArea_->graphics().drawRect(0, 0, COLUMN_WIDTH * static_cast<float>(columns), ROW_HEIGHT * ROWS);
    hitArea_->graphics().endFill();
    mcContent_->setX(HOME_X);
    mcContent_->setY(HOME_Y);
    // Measured at their resting places first: the list's far bound comes from the strip's width.
    for (int k = count - 1; k >= 0; --k) {
        const auto& tile = arryRooms[k];
        tile->setName("tile" + std::to_string(k));
        // Tiles run down each column before the next begins: with 2 rows, tile 5 stands in column
        // 2, row 1. Adding them from last to first leaves the earlier tiles drawn above the later
        // ones.
        tile->setX(COLUMN_WIDTH * static_cast<float>(k / ROWS));
        tile->setY(ROW_HEIGHT * static_cast<float>(k % ROWS));
        mcContent_->addChild(tile);
    }
    // Rounded up in the same way, and at least 1, because the padding above guarantees a full
    // page.
    maxPage = (count + TILES_PER_PAGE - 1) / TILES_PER_PAGE;
    // Made at the first build and reused afterwards, so the container chosen here stays the
    // pager's; later builds only pass it the new page count.
    if (!page_) {
        page_ = std::make_unique<util::TulaPage>(
            mcContent_,
            Global::spMain ? std::static_pointer_cast<DisplayObject>(Global::spMain)
                           : std::static_pointer_cast<DisplayObject>(shared_from_this()),
            PAGE_WIDTH, [this] { pageChanged(); }, 0, platform::Point{HOME_X, HOME_Y}, MOVE_UNIT);
    }
    dots_->init(maxPage);
    // Centred under the list.
    dots_->setX(-PageState::DOT_SPACING / 2 * static_cast<float>(maxPage - 1));
    page_->updatePage(maxPage);
    // The first column is there at once; each further one arrives from the right, slower.
    for (int k = count - 1; k >= 0; --k) {
        const auto& tile = arryRooms[k];
        const int column = k / ROWS;
        if (column == 0) {
            tile->setAlpha(1);
            continue;
        }
        // The resting place is read before the tile is moved away, since the tween needs it as its
        // goal. All these tiles start from the same x; column 2 takes twice as long as column 1.
        const float restX = tile->x();
        tile->setX(ARRIVE_FROM);
        platform::Tween::to(tile, SECONDS_PER_COLUMN * column).x(restX).alpha(1);
    }
    updateRoomInfo();
}

void GuiLobby::pageChanged() {
    // page_ is still null while the pager is being constructed, so a call from there counts as
    // page 0.
    pageIndexNow = page_ ? page_->PageIndex() : 0;
    // The dots get an index within the pages even if the pager reports one beyond them: with 3
    // pages, 3 becomes 2 and -1 becomes 0. The inner max keeps the upper bound from falling below
    // the lower, which std::clamp does not allow.
    dots_->updatePageIndex(std::clamp(pageIndexNow, 0, std::max(0, maxPage - 1)));
}

void GuiLobby::updateRoomInfo() {
    const auto& me = Player::myPlayer;
    if (!me) {
        return;
    }
    // The player may have gained a room since the tiles were built. The tile at that index is then
    // the offer or a locked one, which the kind test skips, or lies past the end.
    for (std::size_t i = 0; i < me->arryRooms.size() && i < arryRooms.size(); ++i) {
        const auto& tile = arryRooms[i];
        if (tile->kind() != GuiLobbyRoom::KIND_ROOM) {
            continue;
        }
        tile->setStatus();
        tile->updateTime();
    }
}

void GuiLobby::updateLeaderRoom() {
    const auto& me = Player::myPlayer;
    if (!me) {
        return;
    }
    // leaderRoom counts from 1, so room 1 is tile 0. A number without a tile leaves the mark where
    // it is.
    const int position = me->leaderRoom - 1;
    if (position < 0 || position >= static_cast<int>(arryRooms.size())) {
        return;
    }
    // One mark, moved to the leader's tile: every cat that arrives asks again.
    if (!leader_) {
        auto mark = util::SymbolLibrary::main().createOrEmpty("McLeader");
        mark->setName("mcLeader");
        // The mark lies on top of a tile, and a press on it has to reach the tile.
        mark->setMouseEnabled(false);
        mark->setMouseChildren(false);
        if (auto label = std::dynamic_pointer_cast<platform::MovieClip>(ScreenKit::find(*mark, "_txtPrime"))) {
            ScreenKit::showLanguageFrame(*label);
        }
        leader_ = mark;
    } else if (auto label = std::dynamic_pointer_cast<platform::MovieClip>(
                   ScreenKit::find(static_cast<platform::Sprite&>(*leader_), "_txtPrime"))) {
        // A mark made earlier may still show the language of that time.
        ScreenKit::showLanguageFrame(*label);
    }
    leader_->setX(LEADER_X);
    leader_->setY(LEADER_Y);
    // A display object has one parent, so this also takes the mark off the tile that had it
    // before.
    arryRooms[position]->addChild(leader_);
    leaderTile_ = position;
}

void GuiLobby::clickRoom(const GuiLobbyRoom* tile) {
    // Letting go after dragging the strip can count as a click too; it must not open a room.
    if (page_ && page_->ifMove()) {
        return;
    }
    util::TulaSound::addSound(CLICK_SOUND);
    // The pointer is only compared, not followed, so a tile that is no longer in the list is
    // simply not found.
    const auto found =
        std::find_if(arryRooms.begin(), arryRooms.end(), [tile](const auto& shown) { return shown.get() == tile; });
    if (found == arryRooms.end() || !Player::myPlayer) {
        return;
    }
    const int position = static_cast<int>(found - arryRooms.begin());
    clickRoomNow = position;
    util::TulaDisplay::removeFromParent(this);
    if (Global::uiMenu) {
        Global::uiMenu->nowPage = "Room";
    }
    if (Global::uiRoom) {
        // The room screen counts rooms from 1: the tile at index 0 opens room 1.
        Global::uiRoom->init(Player::myPlayer, position + 1);
    }
}

void GuiLobby::clickAdd() {
    if (page_ && page_->ifMove()) {
        return;
    }
    util::TulaSound::addSound(CLICK_SOUND);
    // The offer is asked for again at the press and kept, so that confirmAddRoom sells the same
    // room whose price the box shows.
    tradeRommNow = BaseRoom::getUnlockRoom(UNLOCK_TYPE);
    const auto& me = Player::myPlayer;
    if (!tradeRommNow || !me || !Global::uiMessage) {
        return;
    }
    const auto& room = *tradeRommNow;
    // confirmAddRoom charges only for "K" and "G"; any other currency would come to a price of 0,
    // so it stops here.
    if (room.buyCoinType != "K" && room.buyCoinType != "G") {
        util::DebugLog::write("GuiLobby: room " + room.id + " has no currency the game knows: " + room.buyCoinType);
        return;
    }
    // A price of 50 gives "K=50" for type "K" and "C=50" for type "G".
    const std::string priceButton = (room.buyCoinType == "K" ? "K=" : "C=") + std::to_string(room.buyCoin);
    if (room.affordableWith(me->gameCoin, me->kirakiraCoin)) {
        Global::uiMessage->openGui(AllTag::TitleShop, AllTag::MsgAddRoom, {"Cancel", priceButton},
                                   [this](int button) { confirmAddRoom(button); });
        return;
    }
    Global::uiMessage->openGui(AllTag::TitleShop, AllTag::MsgNotenough, {AllTag::MsgNo, AllTag::MsgYes},
                               [](int button) {
                                   if (button != 1) {
                                       return;
                                   }
                                   if (const auto& menu = Global::uiMenu) {
                                       // The page to return to has to be saved before nowPage is
                                       // overwritten.
                                       menu->storePrePage = menu->nowPage;
                                       menu->nowPage = "UiStore";
                                   }
                                   NavHooks::openStore();
                               });
}

// The box closes whatever the answer. Button 1 is the second text, the price; any other button
// ends the purchase with nothing changed.
void GuiLobby::confirmAddRoom(int button) {
    Global::removeUiWithBlack(Global::uiMessage);
    if (button != 1 || !tradeRommNow || !Player::myPlayer) {
        return;
    }
    // A copy, so the charge, the save and the log all use the same values even if tradeRommNow
    // changes meanwhile.
    const BaseRoom room = *tradeRommNow;
    Player::myPlayer->addRoom();
    // Prices become negative changes, and only the room's own currency moves: 50 of type "G" gives
    // -50 and 0.
    const int gCoin = room.buyCoinType == "G" ? -room.buyCoin : 0;
    const int kCoin = room.buyCoinType == "K" ? -room.buyCoin : 0;
    if (Global::uiPlayerCoin) {
        Global::uiPlayerCoin->updatePlayerCoin(gCoin, kCoin);
    } else {
        Player::myPlayer->changeCoins(gCoin, kCoin);
    }
    Save2DB::addRoom(room);
    RoomsUnlockLogs::addLog(room);
    // Rebuilds the strip, so the new room gets its tile and the offer tile is made anew.
    openGui();
}

// "leaderTile" is null while the mark sits on no tile, and "offer" is null when nothing is for
// sale. "trade" appears once a press on the offer tile has found a room, and it remains after the
// purchase.
void GuiLobby::writeState(nlohmann::json& out) const {
    nlohmann::json tiles = nlohmann::json::array();
    for (const auto& tile : arryRooms) {
        nlohmann::json one;
        tile->writeState(one);
        tiles.push_back(one);
    }
    out = {{"shown", parent() != nullptr},
           {"tiles", tiles},
           {"maxPage", maxPage},
           {"pageIndex", pageIndexNow},
           {"contentX", mcContent_->x()},
           {"moving", page_ ? page_->ifMove() : false},
           {"leaderTile",
            leaderTile_ >= 0 && leader_ && leader_->parent() ? nlohmann::json(leaderTile_) : nlohmann::json()},
           {"dotsVisible", dots_->visible()},
           {"isAskLogin", isAskLogin}};
    if (tradeRommNow) {
        out["trade"] = tradeRommNow->id;
    }
    if (const auto offer = BaseRoom::getUnlockRoom(UNLOCK_TYPE)) {
        out["offer"] = {{"id", offer->id}, {"coinType", offer->buyCoinType}, {"price", offer->buyCoin}};
    } else {
        out["offer"] = nullptr;
    }
}

} // namespace tabby
