#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace soak {

// AccountSnapshot: what a player made of an account, in a form both the game's `state.model` and the
// server's login answer can be read into and compared: coins, the goods owned, the rooms with what
// lies in them, the cats with their kinds, phases and friendship, and the album.
struct AccountSnapshot {
    std::int64_t gameCoin = 0;
    std::int64_t kirakiraCoin = 0;
    std::int64_t leaderRoom = 0;
    std::map<std::string, std::int64_t> storage; // "F0001" -> count; goods with none left are left out
    struct Room {
        std::int64_t serial = 0;
        std::string food;
        std::string video;
        bool operator==(const Room&) const = default;
    };
    std::vector<Room> rooms;        // by serial
    std::vector<std::string> cats;  // "serial catid phase room friendship", by serial
    std::vector<std::string> album; // "catId:count", by kind

    bool operator==(const AccountSnapshot&) const = default;

    // From the `model` part of the game's state.
    static AccountSnapshot fromModel(const nlohmann::json& model);
    // From the decoded XML of a member.php login answer.
    static AccountSnapshot fromLoginXml(const std::string& xml);
    // One line per field that differs, for a failure message.
    static std::string differences(const AccountSnapshot& a, const AccountSnapshot& b, const std::string& nameA,
                                   const std::string& nameB);
    std::string describe() const;
    // A video stopped on the TV screen is dropped without a word to the server, which goes on
    // playing it until another is put on: the rooms whose TV this shows empty take the server's
    // video. Returns how many did.
    int acceptStoppedVideos(const AccountSnapshot& server);
};

} // namespace soak
