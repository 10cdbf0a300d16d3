#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace loadgen {

// PlayerState: what a simulated player knows of its account, as its last login answer told it
// and as its own successful saves have changed it since.
struct PlayerState {
    struct Cat {
        int serial = 0;
        int room = 0;
        int catId = 0;
        int phase = 0;
        std::string name;
    };

    std::string fbid;
    std::string sessionId;
    std::int64_t gameCoin = 0;
    std::int64_t kirakiraCoin = 0;
    int leaderRoom = 0;
    std::vector<int> rooms;
    std::vector<Cat> cats;
    // Storage counts by item code ("F0001").
    std::map<std::string, std::int64_t> storage;

    bool loggedIn() const { return !sessionId.empty(); }
};

} // namespace loadgen
