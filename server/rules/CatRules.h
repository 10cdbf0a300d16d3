#pragma once

#include "server/storage/Records.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tabby {
class BaseItemGoods;
class Cat;
} // namespace tabby

namespace server {

class Tx;
struct GameTables;

// CatRules: how far the model's rules let a cat's moods move, judged from what the server stores
// and the time that has passed. The client reports its cat after every change with the times of
// its own clock; the server keeps its own bound of each cat's satiety and will to play, at its own
// instants, so that a reported time cannot move them. The model's mood functions are given the
// tuning values (durations, friendship range) of the tables the server serves, never the
// process-wide ones: nothing fills those from the tables in a standalone server, and servers in
// one process may serve different tables.
class CatRules {
public:
    // The moods as a harvest reports them.
    struct Moods {
        std::int64_t fullship = 0;
        std::string eatLatest; // stamp, "" for unset
        std::int64_t friendship = 0;
        std::int64_t will = 0;
        std::string playLatest; // stamp, "" for unset
    };

    // A harvest of item by the stored cat in room: refused (Refusal) when the reported satiety
    // is above what eating the bowl's food can give, when a toy or the touch is played with a cat
    // that refuses every play (too hungry, or no will left), or when the reported will or
    // friendship is beyond what the item leaves. The bounds are then kept for the next report.
    static void checkHarvest(Tx& tx, const GameTables& tables, const std::string& pid, const CatRecord& stored,
                             const RoomRecord& room, const tabby::BaseItemGoods& item, const Moods& reported,
                             std::int64_t nowMs);
    // A food put into the bowl (of the cat's room) rebases the satiety: the reported value is what
    // it is now; the new food is yet to be eaten.
    static void checkFoodPut(Tx& tx, const GameTables& tables, const std::string& pid, const CatRecord& stored,
                             std::int64_t fullship, std::int64_t nowMs);
    // A cat that leaves (sold) or is new: its bounds go, so a serial used again starts afresh.
    static void forget(Tx& tx, const std::string& pid, std::int64_t serial);

private:
    static tabby::Cat boundCat(Tx& tx, const std::string& pid, const CatRecord& stored);
    static void keepBound(Tx& tx, const std::string& pid, std::int64_t serial, std::int64_t fullship, std::int64_t will,
                          std::int64_t nowMs);
};

} // namespace server
