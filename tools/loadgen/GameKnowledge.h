#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace loadgen {

// GameKnowledge: what a player's client knows from the shipped tables and the server checks
// against: the block that makes a first cat, and goods to buy and sell back. Without tables
// (no application folder) a player sticks to requests that need none.
struct GameKnowledge {
    struct Block {
        std::string id; // without the "B"
        std::string buyCoinType;
        std::int64_t buyCoin = 0;
        std::int64_t fullship = 0;
        std::int64_t friendship = 0;
        // The eight colour fields, already in the text the client sends.
        std::map<std::string, std::string> colorFields;
        std::string videosJson = "[]";
    };
    struct Goods {
        std::string type, id;
        std::int64_t buyCoin = 0;  // in Gcoin
        std::int64_t sellCoin = 0; // in Gcoin
    };

    std::optional<Block> block;
    std::optional<Goods> goods;

    // Reads the tables of appDir/tabby/datas; throws std::runtime_error when they are unreadable.
    static GameKnowledge load(const std::string& appDir);
};

} // namespace loadgen
