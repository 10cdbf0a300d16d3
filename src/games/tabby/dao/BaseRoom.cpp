/*
 * Reads the room table into shared rows and answers which room is sold next and whether a balance
 * covers it. Table order is the selling order, so rows are neither sorted nor regrouped. The next
 * room is found by taking the newest unlock from RoomsUnlockLogs and walking the rows to the one
 * behind it.
 */
#include "games/tabby/dao/BaseRoom.h"

#include "games/tabby/dao/RoomsUnlockLogs.h"
#include "games/tabby/dao/XmlFields.h"
#include "util/files/DebugLog.h"

namespace tabby {

BaseRoom::Rows BaseRoom::parse(const pugi::xml_node& root) {
    Rows out;
    try {
        for (const pugi::xml_node& node : root.children("room")) {
            auto row = std::make_shared<BaseRoom>();
            row->id = XmlFields::attr(node, "id");
            row->type = XmlFields::attr(node, "type");
            row->buyCoinType = XmlFields::attr(node, "buyCoinType");
            row->buyCoin = XmlFields::attrInt(node, "buyCoin");
            row->unlockSerial = XmlFields::attrInt(node, "unlockSerial");
            // Appended only once all its attributes are read, so a value that throws leaves no
            // half-filled row in the result.
            out.push_back(std::move(row));
        }
    } catch (const std::exception& e) {
        util::DebugLog::write(std::string("BaseRoom.loadData...") + e.what());
    }
    return out;
}

void BaseRoom::loadData(const pugi::xml_node& root) {
    allRooms = parse(root);
}

std::shared_ptr<BaseRoom> BaseRoom::getUnlockRoom(const std::string& unlockType) {
    auto last = RoomsUnlockLogs::getLastLogsByType(unlockType);
    // The pointer refers into last, which stays alive until the call returns.
    return unlockRoomAfter(allRooms, unlockType, last ? &last->unlockId : nullptr);
}

std::shared_ptr<BaseRoom> BaseRoom::unlockRoomAfter(const Rows& rows, const std::string& unlockType,
                                                    const std::string* lastUnlockId) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        if (row->type != unlockType) {
            continue;
        }
        if (!lastUnlockId) {
            return row;
        }
        if (row->id == *lastUnlockId) {
            // With rows a, b, c of the wanted kind, a newest unlock of b gives c, and c gives
            // null. An id not found among rows of that kind also ends in null.
            return i + 1 < rows.size() ? rows[i + 1] : nullptr;
        }
    }
    return nullptr;
}

std::shared_ptr<BaseRoom> BaseRoom::getById(const std::string& id) {
    for (const auto& row : allRooms) {
        if (row->id == id) {
            return row;
        }
    }
    return nullptr;
}

bool BaseRoom::affordableWith(int gameCoin, int kirakiraCoin) const {
    if (buyCoinType == "K") {
        return kirakiraCoin >= buyCoin;
    }
    if (buyCoinType == "G") {
        return gameCoin >= buyCoin;
    }
    return false;
}

} // namespace tabby
