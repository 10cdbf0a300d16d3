#pragma once

#include "server/storage/Records.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace server {

// GameTables: the shipped tables that reported changes are checked against, read once from the
// application folder and never changed afterwards, so every request thread may read them freely.
// (The game's own catalogues are process-wide lists that it refills on a change of language; an
// embedded server must not read those while the game rewrites them.)
struct GameTables {
    struct Item {
        std::string type, id;
        bool isBuy = false, isSell = false;
        std::string buyCoinType; // "K" Kcoin, anything else Gcoin
        std::int64_t buyCoin = 0, sellCoin = 0;
        bool goods = false; // from the goods table (false: a component)
        std::int64_t fullship = 0, friendship = 0, interactWill = 0, playTime = 0;
        Colors colors;
        std::map<std::string, std::int64_t> videos;
    };
    struct CatKind {
        std::string type, id, name, mainColor;
        std::int64_t sellCoin = 0;
        bool hasColors = false;
        Colors colors;
        std::map<std::string, std::int64_t> videos;
    };
    struct RoomRow {
        std::string id, type, buyCoinType;
        std::int64_t buyCoin = 0, unlockSerial = 0;
    };
    struct ToiletRow {
        std::string catId; // type + id
        std::vector<std::string> veryFull, full, normal, garbage;
    };
    struct ShopRow {
        std::string id, baseTradeType, tradeIntoType;
        double baseTradeValue = 0, tradeIntoValue = 0;
    };
    struct Recipe {
        std::string type, id;
        std::vector<StorageItem> components; // count = how many one compose takes
    };
    struct Parameters {
        std::string version;
        std::int64_t startGameCoin = 10000, startKirakira = 100;
        std::int64_t z0001Coin = 0, z0001Kirakira = 0;
        std::int64_t friendshipMin = 20, friendshipMax = 100;
        std::int64_t toiletMax = 6;
        std::int64_t toiletIncreaseMs = 1800000;
    };

    Parameters parameters;
    std::vector<Item> items;
    std::vector<CatKind> cats;
    std::vector<RoomRow> rooms; // table order
    std::vector<ToiletRow> toilets;
    std::vector<ShopRow> shop;
    std::vector<Recipe> recipes;

    // Reads the tables of appDir/tabby/datas (scrambled .dat files; prices and rules do not
    // depend on the language, so the English tables are read). A missing or unreadable table
    // throws std::runtime_error naming it: a server must not run without its checks.
    static GameTables load(const std::string& appDir);

    const Item* item(const std::string& type, const std::string& id) const;
    const Item* goods(const std::string& type, const std::string& id) const;
    const CatKind* catKind(const std::string& code) const; // "C0003"
    const ToiletRow* toilet(const std::string& catId) const;
    const Recipe* recipe(const std::string& type, const std::string& id) const;
    // The room row that follows the newest unlock (highest numeric id) among the "buy" rows, as
    // the lobby offers it; none when nothing is for sale.
    const RoomRow* nextRoom(const std::vector<UnlockLog>& logs) const;
    // The largest friendship that one item can add (bounds a reported friendship change).
    std::int64_t largestFriendshipGain() const;
};

} // namespace server
