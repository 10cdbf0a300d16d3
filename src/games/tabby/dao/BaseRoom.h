#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace tabby {

// A room the player can unlock: its kind, price and place in the selling order (table order).
class BaseRoom {
public:
    std::string id;
    std::string type;        // unlock kind; the lobby sells "buy"
    std::string buyCoinType; // "K" Kcoin, "G" Gcoin
    int buyCoin = 0;
    int unlockSerial = 0;

    static inline std::vector<std::shared_ptr<BaseRoom>> allRooms;

    using Rows = std::vector<std::shared_ptr<BaseRoom>>;

    // The rows of the `room` elements in table order, without touching allRooms; a bad value
    // stops the table there (logged).
    static Rows parse(const pugi::xml_node& root);
    // Replaces the rows with parse(root).
    static void loadData(const pugi::xml_node& root);
    // The row to unlock next: the first row of the kind without any log, else the row after
    // the newest logged one (whatever its kind), or none.
    static std::shared_ptr<BaseRoom> getUnlockRoom(const std::string& unlockType);
    // The same walk over any rows, given the id of the newest unlock (none: nothing unlocked).
    static std::shared_ptr<BaseRoom> unlockRoomAfter(const Rows& rows, const std::string& unlockType,
                                                     const std::string* lastUnlockId);
    static std::shared_ptr<BaseRoom> getById(const std::string& id);

    // Whether balances of this size pay the price in the room's currency (a currency other than
    // "K" and "G" is never affordable).
    bool affordableWith(int gameCoin, int kirakiraCoin) const;
};

} // namespace tabby
