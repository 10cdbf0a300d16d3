#pragma once

#include "platform/display/Sprite.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace platform {
class MovieClip;
}
namespace util {
class TulaPage;
}

namespace tabby {

class BaseRoom;
class GuiLobbyRoom;
class PageState;

// GuiLobby: the player's home screen between the title screen and the rooms: one tile per own
// room with its cat, the offer of the next room for sale, and locked tiles filling the first
// page, on a paged list. A room tile opens the room; the offer buys the room after a question.
class GuiLobby : public platform::Sprite {
public:
    // Two rows of three columns a page.
    static constexpr int ROWS = 2;
    static constexpr int TILES_PER_PAGE = 6;
    static constexpr float COLUMN_WIDTH = 296;
    static constexpr float ROW_HEIGHT = 192;
    static constexpr float PAGE_WIDTH = COLUMN_WIDTH * 3;
    static constexpr float HOME_X = 120, HOME_Y = 185;
    static constexpr int MOVE_UNIT = 20;
    // How far right a tile starts before it slides to its column, and how long each column takes.
    static constexpr float ARRIVE_FROM = 1000;
    static constexpr double SECONDS_PER_COLUMN = 0.4;
    // Where the leader mark hangs on its tile.
    static constexpr float LEADER_X = -20, LEADER_Y = 35;

    // All tiles in display order: own rooms, then the offer, then locked tiles.
    std::vector<std::shared_ptr<GuiLobbyRoom>> arryRooms;
    // The room being bought.
    std::shared_ptr<BaseRoom> tradeRommNow;
    // Position of the room tile last touched.
    int clickRoomNow = -1;
    // The Facebook question has been asked since the lobby was built.
    bool isAskLogin = false;
    int maxPage = 0;
    int pageIndexNow = 0;

    GuiLobby();
    ~GuiLobby() override;
    const char* className() const override { return "GuiLobby"; }

    // Rebuilds the tiles, shows the lobby beneath every other screen with the account panel, and
    // asks a guest once whether to bind the account to Facebook.
    void openGui();
    // Refreshes the own rooms' tiles (the once-a-second tick, while shown).
    void updateRoomInfo();
    // Puts the leader mark on the leader room's tile.
    void updateLeaderRoom();

    // What a touch on a room tile and on the offer do.
    void clickRoom(const GuiLobbyRoom* tile);
    void clickAdd();
    // The answer to the price question: 1 buys the room.
    void confirmAddRoom(int button);

    const std::shared_ptr<platform::MovieClip>& mcContent() const { return mcContent_; }
    util::TulaPage* page() const { return page_.get(); }
    const std::shared_ptr<PageState>& pageDots() const { return dots_; }
    // Its part of the headless `state` answer: the tiles, the pages, the offer and the leader.
    void writeState(nlohmann::json& out) const;

private:
    void rebuildTiles();
    void clearTiles();
    void pageChanged();

    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::MovieClip> mcContent_;
    std::shared_ptr<platform::Sprite> mcPagePoint_;
    std::shared_ptr<platform::Sprite> hitArea_;
    std::shared_ptr<PageState> dots_;
    std::unique_ptr<util::TulaPage> page_;
    std::shared_ptr<platform::DisplayObject> leader_;
    int leaderTile_ = -1;
    int refreshId_ = -1;
};

} // namespace tabby
