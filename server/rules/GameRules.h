#pragma once

#include "games/tabby/dao/AttributeColors.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/dao/VideoMap.h"
#include "server/rules/GameTables.h"
#include "server/storage/Records.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace tabby {
class BaseItemGoods;
}

namespace server {

class Tx;

// GameRules: the game's rules over the server's records, so that what it stores is what the
// client shows after the same change. The rules themselves are the model's; what is the
// server's own here is how purchases and allowances are tallied.
class GameRules {
public:
    static constexpr std::int64_t ITEM_MAX_SIZE = tabby::Storage::ITEM_MAX_SIZE;

    // A storage change as the client makes it: a count that reaches 0 goes, one above 99 is cut
    // to 99, and a missing item is neither created by a negative delta nor refused for it.
    // Answers the count before the change.
    static std::int64_t changeStorage(Tx& tx, const std::string& pid, const std::string& type, const std::string& id,
                                      std::int64_t delta);

    // One item goes into a room: from the storage when the player owns one, otherwise against
    // a purchase ("useBuy") that paid for it. The purchase may arrive just after (the client sends
    // both at once): a placement that finds no purchase is charged the table's price at once and
    // noted, and the purchase that then comes for it settles the note instead of paying again.
    // Refused when the goods are not for sale or the balance does not reach.
    static void takeOwnedOrBought(Tx& tx, const tabby::BaseItemGoods& goods, const std::string& pid);
    // An item that stays in the storage when owned (a toy): nothing when owned, otherwise as
    // takeOwnedOrBought.
    static void useOwnedOrBought(Tx& tx, const tabby::BaseItemGoods& goods, const std::string& pid);
    // A "useBuy" of count: answers how many of them placements already paid for (and settles
    // those); the rest wait for their placements, at most ITEM_MAX_SIZE, else refused.
    static std::int64_t recordPurchase(Tx& tx, const std::string& pid, const std::string& type, const std::string& id,
                                       std::int64_t count);

    // A litter or gift key: "Coin" and an amount, or a type letter and an id.
    static std::pair<std::string, std::string> splitKey(const std::string& key);
    // Credits what the reward pop-up credits for a key: coins, or one of a catalogue item.
    static void creditReward(Tx& tx, const GameTables& tables, const std::string& pid, const std::string& key);

    // A refilling allowance (capacity, refilled at perSecond): spends amount, false when short.
    static bool spendAllowance(Tx& tx, const std::string& pid, const std::string& name, double amount, double capacity,
                               double perSecond, std::int64_t nowMs);

    // The same for an allowance of a client address (by its digest): spends one.
    static bool spendAddressAllowance(Tx& tx, const std::string& addressHash, const std::string& name, double capacity,
                                      double perSecond, std::int64_t nowMs);

    // The colours and videos of the model, and back: the records keep their own forms.
    static tabby::AttributeColors toModel(const Colors& colors);
    static Colors fromModel(const tabby::AttributeColors& colors);
    static std::map<std::string, std::int64_t> fromModel(const std::optional<tabby::VideoMap>& videos);
    static tabby::VideoMap toModel(const std::map<std::string, std::int64_t>& videos);

    // The colours after an item, as the client adds them.
    static Colors addColors(const Colors& cat, const tabby::AttributeColors& item);
    // Equal within the rounding of the wire (colours travel as whole numbers).
    static bool sameColors(const Colors& a, const Colors& b);
    // Video values after an item, as the client adds them (within 0..199 for a known key).
    static std::map<std::string, std::int64_t> addVideos(const std::map<std::string, std::int64_t>& cat,
                                                         const std::optional<tabby::VideoMap>& item);
    // The cat's first colour by the ring rule (its main colour and neighbours, or all eight).
    static std::string firstColor(const CatRecord& cat);
    static bool isColorName(const std::string& name);
};

} // namespace server
