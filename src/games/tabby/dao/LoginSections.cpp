#include "games/tabby/dao/LoginSections.h"

#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/CatsAlbum.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/RoomAway.h"
#include "games/tabby/dao/RoomLitter.h"
#include "games/tabby/dao/RoomsUnlockLogs.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/dao/VisitGift.h"

#include <algorithm>
#include <map>
#include <pugixml.hpp>
#include <set>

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

void LoginSections::catchUp(std::int64_t nowMs, std::int64_t awayFromMs) {
    RoomAway::release();
    auto player = Player::myPlayer;
    if (!player) {
        return;
    }
    // What each room held before the pass, by room serial.
    std::map<int, Before> before;
    for (const auto& room : player->arryRooms) {
        Before& b = before[room->serial];
        b.eaten = room->isFoodEaten;
        if (room->arryLitters) {
            b.litters.insert(room->arryLitters->begin(), room->arryLitters->end());
        }
    }
    for (const auto& cat : player->arryCats) {
        if (auto room = player->getRoom(cat->room)) {
            before[room->serial].fullship.try_emplace(cat->serial, cat->fullship);
            room->updateEatFoodTime(cat.get(), nowMs);
            room->updateLitters(cat.get(), Room::LITTER_AT_LOGIN, nowMs);
        }
    }
    for (const auto& room : player->arryRooms) {
        RoomAway::arryAway.push_back(
            record(*room, player->getCatByRoom(room->serial).get(), before[room->serial], awayFromMs, nowMs));
    }
    RoomAway::awayFrom = awayFromMs;
    RoomAway::awayTo = nowMs;
}

RoomAway LoginSections::record(const Room& room, const Cat* cat, const Before& before, std::int64_t fromMs,
                               std::int64_t nowMs) {
    RoomAway away;
    away.room = room.serial;
    const auto within = [&](const std::optional<std::int64_t>& t) { return t && *t > fromMs && *t <= nowMs; };
    if (cat) {
        away.catSerial = cat->serial;
        away.catid = cat->catid;
        away.catName = cat->catName;
        away.phase = cat->phase;
        if (!before.eaten && room.isFoodEaten) {
            away.foodEaten = room.food;
            const auto was = before.fullship.find(cat->serial);
            away.fullshipBefore = was == before.fullship.end() ? cat->fullship : was->second;
            away.fullshipAfter = cat->fullship;
        }
        away.nowFullship = cat->NowFullship(nowMs);
        away.nowInteractWill = cat->NowInteractWill(nowMs);
        away.friendship = cat->friendship;
        if (!room.video.empty() && within(room.videoEndTime)) {
            away.videoEnded = room.video;
        }
    }
    // News are the litters lying now that the pass planned (their instants may lie before the
    // last visit, as planning starts from the cat's last meal) or whose time came while away.
    if (room.arryLitters) {
        for (const auto& litter : *room.arryLitters) {
            const bool due = litter->createTime && *litter->createTime <= nowMs;
            const bool fresh = !before.litters.contains(litter) || within(litter->createTime);
            away.littersLaid += due && fresh ? 1 : 0;
        }
    }
    away.littersDue = room.getLittersNum(nowMs);
    away.toiletFull = BaseParameters::ToiletMax > 0 && away.littersDue >= BaseParameters::ToiletMax;
    if (const auto& player = Player::myPlayer; player && player->leaderRoom == room.serial) {
        for (const auto& gift : VisitGift::arryGifts) {
            away.gifts.push_back(gift->gift);
        }
    }
    return away;
}

void LoginSections::releaseSession() {
    Player::releaseAllPlayers();
    Storage::release();
    CatsAlbum::release();
    RoomsUnlockLogs::release();
    VisitGift::release();
    RoomAway::release();
}

} // namespace tabby
