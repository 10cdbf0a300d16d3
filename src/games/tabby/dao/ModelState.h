#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace tabby {

// The model as JSON for the headless `state` command: own player and coins, rooms, cats with
// their moods at the given instant, storage and album. The own player's id is the account
// secret, so it shows only as a fingerprint.
class ModelState {
public:
    static nlohmann::json toJson(std::int64_t nowMs);
    static nlohmann::json toJson();

    // A short text that tells two account ids apart without giving either away: "guest" when the
    // id starts with it (as every id of the game's server does), "#" and 8 hex digits of the id's
    // hash. The empty text stays empty.
    static std::string fingerprint(const std::string& secret);
};

} // namespace tabby
