#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace tabby {

class BaseRoom;

// One room the player unlocked. The newest log decides which room is for sale next.
class RoomsUnlockLogs {
public:
    std::string fbid;
    std::string type;
    std::string unlockId;
    int serialId = 0; // the numeric value of unlockId

    // None before login and after logout.
    static inline std::optional<std::vector<std::shared_ptr<RoomsUnlockLogs>>> allLogs;

    // Appends one log per `Log` element of the RoomsLogs section.
    static void loadLogs(const pugi::xml_node& section);
    // Sorts every log by serialId and gives the last one; the type chooses nothing.
    static std::shared_ptr<RoomsUnlockLogs> getLastLogsByType(const std::string& unlockType);
    // Records a room just bought by the own player.
    static std::shared_ptr<RoomsUnlockLogs> addLog(const BaseRoom& room);
    static void release();
};

} // namespace tabby
