/*
 * Keeps the list of unlocked rooms, filled at login by loadLogs and extended by addLog after a
 * purchase, and finds the log with the highest room number. Both fill serialId from the id text,
 * because the search orders by that number.
 */
#include "games/tabby/dao/RoomsUnlockLogs.h"

#include "games/tabby/dao/BaseRoom.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/XmlFields.h"

#include <algorithm>

namespace tabby {

void RoomsUnlockLogs::loadLogs(const pugi::xml_node& section) {
    if (!allLogs) {
        allLogs.emplace();
    }
    for (const pugi::xml_node& node : section.children("Log")) {
        auto log = std::make_shared<RoomsUnlockLogs>();
        log->fbid = XmlFields::text(node, "fbid");
        log->type = XmlFields::text(node, "type");
        log->unlockId = XmlFields::text(node, "unlockId");
        log->serialId = XmlFields::toIntOr0(log->unlockId);
        allLogs->push_back(std::move(log));
    }
}

std::shared_ptr<RoomsUnlockLogs> RoomsUnlockLogs::getLastLogsByType(const std::string&) {
    if (!allLogs || allLogs->empty()) {
        return nullptr;
    }
    // Reorders the shared list itself. Sorting by number puts room 10 after room 9, which text
    // order would not; among equal numbers the stable sort leaves the one added last at the back.
    std::stable_sort(allLogs->begin(), allLogs->end(),
                     [](const auto& a, const auto& b) { return a->serialId < b->serialId; });
    return allLogs->back();
}

std::shared_ptr<RoomsUnlockLogs> RoomsUnlockLogs::addLog(const BaseRoom& room) {
    auto log = std::make_shared<RoomsUnlockLogs>();
    log->fbid = Player::myPlayer ? Player::myPlayer->fbid : "";
    log->type = room.buyCoinType;
    log->unlockId = room.id;
    log->serialId = XmlFields::toIntOr0(room.id);
    if (!allLogs) {
        allLogs.emplace();
    }
    // The list and the caller share this log. No check is made for an earlier log of the same
    // room.
    allLogs->push_back(log);
    return log;
}

void RoomsUnlockLogs::release() {
    allLogs.reset();
}

} // namespace tabby
