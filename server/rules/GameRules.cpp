/*
 * Applies changes of items, purchases, rewards and coins to a player's records through the Tx, and
 * converts colours and videos to the model's types and back so that the model does the arithmetic.
 * Placing an item tries the storage first, then a waiting purchase, then the player's coins. Two
 * tallies per item, "bought:" and "prepaid:", link a placement with its purchase whichever arrives
 * first, so both sides must build the same names. The allowances are tallies refilled by elapsed
 * time whenever they are spent from. A broken game rule throws Refusal, while a short allowance
 * just answers false.
 */
#include "server/rules/GameRules.h"

#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/GoodsTrade.h"
#include "server/core/Refusal.h"
#include "server/storage/Tx.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace server {

namespace {

// Purchases ("useBuy") paid and waiting for their placement.
std::string purchaseTally(const std::string& type, const std::string& id) {
    return "bought:" + type + id;
}

// Placements that came before their purchase and paid for themselves.
std::string prepaidTally(const std::string& type, const std::string& id) {
    return "prepaid:" + type + id;
}

// A tally refilled up to capacity at perSecond since it was last written.
Tally refilled(Tally tally, double capacity, double perSecond, std::int64_t nowMs) {
    // A clock that stepped back counts as no time passed, so the tally never shrinks by it. With 4
    // left, a capacity of 10 and 0.5 per second, 6000 ms earn 3 and leave 7; 60 s would stop at
    // 10.
    double earned = static_cast<double>(std::max<std::int64_t>(0, nowMs - tally.at)) / 1000.0 * perSecond;
    tally.amount = std::min(capacity, tally.amount + earned);
    tally.at = nowMs;
    return tally;
}

} // namespace

std::int64_t GameRules::changeStorage(Tx& tx, const std::string& pid, const std::string& type, const std::string& id,
                                      std::int64_t delta) {
    std::int64_t before = tx.itemCount(pid, type, id);
    // The records hold no entry at 0 or less: such a count is no entry, as on the client.
    std::int64_t after =
        tabby::Storage::countAfter(before > 0 ? std::optional<std::int64_t>(before) : std::nullopt, delta);
    // The difference actually reached is written, not the delta asked for: 5 added to 97 under a
    // cap of 99 adds 2, and taking 1 from a missing item gives 0 and writes nothing.
    std::int64_t change = after - before;
    if (change != 0) {
        tx.addItem(pid, type, id, change);
    }
    return before;
}

void GameRules::takeOwnedOrBought(Tx& tx, const tabby::BaseItemGoods& goods, const std::string& pid) {
    if (tx.itemCount(pid, goods.type, goods.id) > 0) {
        changeStorage(tx, pid, goods.type, goods.id, -1);
        return;
    }
    // Nothing is in the storage at this point, so the ownership test there falls through to the
    // waiting purchase or the charge.
    useOwnedOrBought(tx, goods, pid);
}

void GameRules::useOwnedOrBought(Tx& tx, const tabby::BaseItemGoods& goods, const std::string& pid) {
    if (tx.itemCount(pid, goods.type, goods.id) > 0) {
        return;
    }
    std::string name = purchaseTally(goods.type, goods.id);
    Tally bought = tx.tally(pid, name).value_or(Tally{});
    // One waiting purchase pays for one placement; it was paid for when recorded, so no coins move
    // here.
    if (bought.amount >= 1) {
        bought.amount -= 1;
        tx.setTally(pid, name, bought);
        return;
    }
    // Its purchase has not come (and may never come): the placement pays, once.
    std::optional<tabby::GoodsTrade::Coins> price = tabby::GoodsTrade::price(goods, tabby::GoodsTrade::TRADE_USE_BUY);
    // The price is tested before it is read below, since goods may have none for this kind of
    // trade.
    if (!goods.isBuy || !price) {
        throw Refusal(Refusal::REFUSED, goods.type + goods.id + " neither owned nor for sale");
    }
    // The charge comes before the note, so a balance that does not reach leaves no prepaid
    // placement for a later purchase to settle.
    if (!tx.addCoins(pid, price->gCoin, price->kCoin)) {
        throw Refusal(Refusal::REFUSED, goods.type + goods.id + " neither owned nor paid for");
    }
    std::string prepaid = prepaidTally(goods.type, goods.id);
    Tally paid = tx.tally(pid, prepaid).value_or(Tally{});
    paid.amount += 1;
    tx.setTally(pid, prepaid, paid);
}

std::int64_t GameRules::recordPurchase(Tx& tx, const std::string& pid, const std::string& type, const std::string& id,
                                       std::int64_t count) {
    std::string prepaid = prepaidTally(type, id);
    Tally paid = tx.tally(pid, prepaid).value_or(Tally{});
    // Settles no more than was bought and no more than was prepaid: a purchase of 3 against 2
    // prepaid placements settles 2 and leaves 1 waiting.
    std::int64_t settled = std::min<std::int64_t>(count, static_cast<std::int64_t>(std::max(0.0, paid.amount)));
    if (settled > 0) {
        paid.amount -= static_cast<double>(settled);
        tx.setTally(pid, prepaid, paid);
    }
    std::string name = purchaseTally(type, id);
    Tally tally = tx.tally(pid, name).value_or(Tally{});
    // Only the unsettled part counts towards the limit, because the settled items are already
    // placed.
    if (tally.amount + static_cast<double>(count - settled) > static_cast<double>(ITEM_MAX_SIZE)) {
        throw Refusal(Refusal::REFUSED, "more purchases of " + type + id + " waiting than the storage holds");
    }
    tally.amount += static_cast<double>(count - settled);
    tx.setTally(pid, name, tally);
    return settled;
}

std::pair<std::string, std::string> GameRules::splitKey(const std::string& key) {
    // "Coin250" gives "Coin" and "250", and "F12" gives "F" and "12". A bare "Coin" gives an empty
    // amount, which creditReward refuses.
    if (key.find("Coin") != std::string::npos) {
        return {"Coin", key.size() > 4 ? key.substr(4) : std::string()};
    }
    if (key.empty()) {
        return {"", ""};
    }
    return {key.substr(0, 1), key.substr(1)};
}

void GameRules::creditReward(Tx& tx, const GameTables& tables, const std::string& pid, const std::string& key) {
    auto [type, id] = splitKey(key);
    if (type == "Coin") {
        std::int64_t amount = 0;
        auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), amount);
        // The whole text must be a number: for "12x" the parse succeeds but ends before the x, so
        // the key is refused.
        if (id.empty() || ec != std::errc() || end != id.data() + id.size() || amount < 0 || amount > 1000000) {
            throw Refusal(Refusal::REFUSED, "coin key without an amount");
        }
        tx.addCoins(pid, amount, 0);
        return;
    }
    // A key the tables do not know credits nothing and is not refused.
    if (tables.item(type, id)) {
        changeStorage(tx, pid, type, id, 1);
    }
}

bool GameRules::spendAllowance(Tx& tx, const std::string& pid, const std::string& name, double amount, double capacity,
                               double perSecond, std::int64_t nowMs) {
    std::optional<Tally> stored = tx.tally(pid, name);
    // An allowance never used before starts full.
    Tally tally = refilled(stored.value_or(Tally{capacity, nowMs}), capacity, perSecond, nowMs);
    // The small margin keeps rounding in the refill from refusing an amount that is exactly
    // covered.
    if (tally.amount + 1e-9 < amount) {
        // Nothing is written on a refusal, so the time since the last successful spend goes on
        // counting towards the refill.
        return false;
    }
    tally.amount -= amount;
    tx.setTally(pid, name, tally);
    return true;
}

bool GameRules::spendAddressAllowance(Tx& tx, const std::string& addressHash, const std::string& name, double capacity,
                                      double perSecond, std::int64_t nowMs) {
    // The full tally passed in is the starting value for an address without one.
    Tally tally = refilled(tx.lockAddressTally(addressHash, name, Tally{capacity, nowMs}), capacity, perSecond, nowMs);
    if (tally.amount + 1e-9 < 1) {
        return false;
    }
    tally.amount -= 1;
    tx.setAddressTally(addressHash, name, tally);
    return true;
}

tabby::AttributeColors GameRules::toModel(const Colors& c) {
    tabby::AttributeColors out;
    out.red = c.red;
    out.pink = c.pink;
    out.orange = c.orange;
    out.yellow = c.yellow;
    out.green = c.green;
    out.black = c.black;
    out.blue = c.blue;
    out.purple = c.purple;
    return out;
}

Colors GameRules::fromModel(const tabby::AttributeColors& c) {
    // The values go in by position, so this order must follow the fields of Colors.
    return {c.red, c.pink, c.orange, c.yellow, c.green, c.black, c.blue, c.purple};
}

std::map<std::string, std::int64_t> GameRules::fromModel(const std::optional<tabby::VideoMap>& videos) {
    std::map<std::string, std::int64_t> out;
    if (videos) {
        for (const auto& [key, value] : videos->entries()) {
            out[key] = value;
        }
    }
    return out;
}

tabby::VideoMap GameRules::toModel(const std::map<std::string, std::int64_t>& videos) {
    // The model's values are ints; a stored value beyond them cannot come from a client.
    tabby::VideoMap out;
    for (const auto& [key, value] : videos) {
        out.set(key, static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)));
    }
    return out;
}

Colors GameRules::addColors(const Colors& cat, const tabby::AttributeColors& item) {
    tabby::AttributeColors sum = toModel(cat);
    sum.add(item);
    return fromModel(sum);
}

bool GameRules::sameColors(const Colors& a, const Colors& b) {
    // The client keeps reals and sends them rounded; what the server holds is the rounded value of
    // the last report, so the two may stand a rounding apart on each side.
    auto near = [](double x, double y) { return std::fabs(x - y) <= 1.0 + 1e-6 * std::max(1.0, std::fabs(x)); };
    // All eight colours must agree. 100 matches 101 but not 102; the relative part matters only
    // for large values, such as a tolerance of 6 at 5000000.
    return near(a.red, b.red) && near(a.pink, b.pink) && near(a.orange, b.orange) && near(a.yellow, b.yellow) &&
           near(a.green, b.green) && near(a.black, b.black) && near(a.blue, b.blue) && near(a.purple, b.purple);
}

std::map<std::string, std::int64_t> GameRules::addVideos(const std::map<std::string, std::int64_t>& cat,
                                                         const std::optional<tabby::VideoMap>& item) {
    // Without videos on the item the cat's map comes back as it is, without passing through the
    // model's ints.
    if (!item) {
        return cat;
    }
    tabby::VideoMap videos = toModel(cat);
    tabby::Cat::addVideos(videos, *item);
    return fromModel(videos);
}

bool GameRules::isColorName(const std::string& name) {
    // The name for no colour is accepted as well as those the model can index.
    return name == tabby::Cat::CAT_COLOR_NONE || tabby::AttributeColors::indexOf(name) >= 0;
}

std::string GameRules::firstColor(const CatRecord& cat) {
    return tabby::Cat::firstColorOf(toModel(cat.colors), cat.mainColor);
}

} // namespace server
