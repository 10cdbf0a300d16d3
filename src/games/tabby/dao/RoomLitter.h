#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace pugi {
class xml_node;
}

namespace tabby {

// One litter in a room: coins or an item, whose it is, and from when it lies there. Litters are
// planned ahead and become due as the clock passes their time.
class RoomLitter {
public:
    std::string litterType; // "Coin" or an item type letter
    std::string litterId;   // coin count as text, or the item id
    std::string fbid;
    std::optional<std::int64_t> createTime;

    // "Coin4" -> ("Coin", "4"); "D0041" -> ("D", "0041"). A key holding "Coin" anywhere is coins.
    static std::pair<std::string, std::string> splitKey(const std::string& key);
    std::string key() const { return litterType + litterId; }

    // Lies in the room now: its time has come, or it has no time and is another player's.
    bool isDue(std::int64_t nowMs, const std::string& ownFbid) const;

    // Appends the Toilets section's litters to the own player's rooms; litters of rooms the
    // player lacks are skipped, a litter with a bad value keeps what was read (logged).
    static void loadData(const pugi::xml_node& section);
};

} // namespace tabby
