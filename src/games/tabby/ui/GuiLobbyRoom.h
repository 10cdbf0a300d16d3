#pragma once

#include "platform/display/Sprite.h"

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {
class MovieClip;
class TextField;
} // namespace platform

namespace tabby {

class Cat;
class RoleSprite;
class Room;

// GuiLobbyRoom: one tile of the lobby: an own room with its cat drawn live and the icons of
// what the room needs, the offer of the next room for sale, or a locked room.
class GuiLobbyRoom : public platform::Sprite {
public:
    static constexpr const char* KIND_ROOM = "room";
    static constexpr const char* KIND_ADD = "roomAdd";
    static constexpr const char* KIND_LOCK = "roomLock";
    // Frames of the background.
    static constexpr int FRAME_LOCK = 1, FRAME_EMPTY = 2, FRAME_CAT = 3, FRAME_SALE = 4;
    // Where the figure stands on the tile.
    static constexpr float CAT_X = 130;

    GuiLobbyRoom();
    ~GuiLobbyRoom() override;
    const char* className() const override { return "GuiLobbyRoom"; }

    // Builds the tile for an own room, or with no room a tile of `kind` ("roomAdd" or
    // "roomLock"). `loaded` runs once the cat's picture has arrived (not for an empty room).
    void init(const std::shared_ptr<Room>& room, const std::string& kind = "", std::function<void()> loaded = nullptr);
    // Adds the icons the room's state asks for (they stay until the tile is rebuilt) and lets the
    // cat walk while any shows.
    void setStatus();
    // The remaining video time, or the empty text.
    void updateTime();
    // The offer's price and currency icon ("K" Kcoin, "G" Gcoin).
    void showPrice(int price, const std::string& coinType);
    // Lets go of the figure and the handlers.
    void release();

    const std::string& kind() const { return kind_; }
    const std::shared_ptr<Room>& room() const { return room_; }
    const std::shared_ptr<Cat>& cat() const { return cat_; }
    const std::shared_ptr<RoleSprite>& figure() const { return role_; }
    platform::MovieClip& mcRoomBack() const { return *mcRoomBack_; }
    platform::TextField& txtTime() const { return *txtTime_; }
    // Its part of the lobby's `state` answer.
    void writeState(nlohmann::json& out) const;

private:
    void showIcon(const std::shared_ptr<platform::MovieClip>& icon, bool on);

    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::MovieClip> mcRoomBack_;
    std::shared_ptr<platform::TextField> txtName_;
    std::shared_ptr<platform::TextField> txtTime_;
    std::shared_ptr<platform::MovieClip> mcFoodState_;
    std::shared_ptr<platform::MovieClip> mcLitterState_;
    std::shared_ptr<platform::MovieClip> mcMovieState_;
    std::shared_ptr<platform::MovieClip> mcMovieEmpty_;
    std::shared_ptr<platform::MovieClip> mcCoin_;
    std::shared_ptr<platform::MovieClip> mcKCoin_;
    std::string kind_;
    std::shared_ptr<Room> room_;
    std::shared_ptr<Cat> cat_;
    std::shared_ptr<RoleSprite> role_;
};

} // namespace tabby
