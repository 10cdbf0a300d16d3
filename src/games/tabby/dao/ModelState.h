#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace tabby {

// The model as JSON for the headless `state` command: own player and coins, rooms, cats with
// their moods at the given instant, storage and album.
class ModelState {
public:
    static nlohmann::json toJson(std::int64_t nowMs);
    static nlohmann::json toJson();
};

} // namespace tabby
