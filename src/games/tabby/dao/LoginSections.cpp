#include "games/tabby/dao/LoginSections.h"

#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/CatsAlbum.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/RoomLitter.h"
#include "games/tabby/dao/RoomsUnlockLogs.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/dao/VisitGift.h"

#include <algorithm>
#include <pugixml.hpp>

namespace tabby {

void LoginSections::read(const pugi::xml_node& root) {
    // A login answer is the player's whole state. A second login without a logout in between
    // (two logins under way at once) would otherwise append a second copy of the storage and
    // the logs, and keep the old own player among the known ones.
    if (auto old = Player::myPlayer) {
        std::erase(Player::arryPlayers, old);
        Player::myPlayer.reset();
    }
    Storage::release();
    RoomsUnlockLogs::release();
    auto player = Player::loadData(true, root.child("Member"));
    Room::loadData(*player, root.child("Rooms"));
    Cat::loadData(*player, root.child("Cats"));
    Cat::loadVideos(*player, root.child("CatsVideos"));
    Storage::loadData(root.child("Storages"));
    RoomLitter::loadData(root.child("Toilets"));
    CatsAlbum::loadData(root.child("CatsAlbum"));
    RoomsUnlockLogs::loadLogs(root.child("RoomsLogs"));
    VisitGift::loadData(root.child("VisitGift"));
}

void LoginSections::catchUp(std::int64_t nowMs) {
    auto player = Player::myPlayer;
    if (!player) {
        return;
    }
    for (const auto& cat : player->arryCats) {
        if (auto room = player->getRoom(cat->room)) {
            room->updateEatFoodTime(cat.get(), nowMs);
            room->updateLitters(cat.get(), Room::LITTER_AT_LOGIN, nowMs);
        }
    }
}

void LoginSections::releaseSession() {
    Player::releaseAllPlayers();
    Storage::release();
    CatsAlbum::release();
    RoomsUnlockLogs::release();
    VisitGift::release();
}

} // namespace tabby
