/*
 * Turns litter keys into type and id, decides when a litter counts as lying in the room, and fills
 * the own player's rooms from the login data. The own player and its rooms must be loaded first,
 * otherwise the litters find no room and are passed over.
 */
#include "games/tabby/dao/RoomLitter.h"

#include "games/tabby/dao/GameTime.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/XmlFields.h"
#include "util/files/DebugLog.h"

namespace tabby {

std::pair<std::string, std::string> RoomLitter::splitKey(const std::string& key) {
    if (key.find("Coin") != std::string::npos) {
        // The bare key "Coin" gives an empty id.
        return {"Coin", key.size() > 4 ? key.substr(4) : ""};
    }
    if (key.empty()) {
        return {"", ""};
    }
    return {key.substr(0, 1), key.substr(1)};
}

// A stamp decides alone, whoever left the litter; the owner matters only without one, and then an
// own litter is not due.
bool RoomLitter::isDue(std::int64_t nowMs, const std::string& ownFbid) const {
    if (createTime) {
        return *createTime <= nowMs;
    }
    return fbid != ownFbid;
}

void RoomLitter::loadData(const pugi::xml_node& section) {
    auto player = Player::myPlayer;
    if (!player) {
        return;
    }
    for (const pugi::xml_node& node : section.children("litter")) {
        try {
            auto room = player->getRoom(XmlFields::childInt(node, "room"));
            if (!room) {
                continue;
            }
            auto litter = std::make_shared<RoomLitter>();
            auto [type, id] = splitKey(XmlFields::text(node, "litterId"));
            litter->litterType = type;
            litter->litterId = id;
            litter->fbid = XmlFields::text(node, "litterFbid");
            litter->createTime = GameTime::parseStamp14(XmlFields::text(node, "cDate"));
            if (!room->arryLitters) {
                room->arryLitters.emplace();
            }
            // Appending comes last, so a litter whose reading throws is left out, and the loop
            // goes on with the next.
            room->arryLitters->push_back(std::move(litter));
        } catch (const std::exception& e) {
            util::DebugLog::write(std::string("RoomLitter.loadData...") + e.what());
        }
    }
}

} // namespace tabby
