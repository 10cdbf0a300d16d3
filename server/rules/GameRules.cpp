#include "server/rules/GameRules.h"

#include "games/tabby/dao/Cat.h"
#include "server/core/Refusal.h"
#include "server/storage/Tx.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace server {

namespace {

std::string purchaseTally(const std::string& type, const std::string& id) {
    return "bought:" + type + id;
}

} // namespace

std::int64_t GameRules::changeStorage(Tx& tx, const std::string& pid, const std::string& type, const std::string& id,
                                      std::int64_t delta) {
    std::int64_t before = tx.itemCount(pid, type, id);
    // The records hold no entry at 0 or less: such a count is no entry, as on the client.
    std::int64_t after =
        tabby::Storage::countAfter(before > 0 ? std::optional<std::int64_t>(before) : std::nullopt, delta);
    std::int64_t change = after - before;
    if (change != 0) {
        tx.addItem(pid, type, id, change);
    }
    return before;
}

void GameRules::takeOwnedOrBought(Tx& tx, const std::string& pid, const std::string& type, const std::string& id) {
    if (tx.itemCount(pid, type, id) > 0) {
        changeStorage(tx, pid, type, id, -1);
        return;
    }
    useOwnedOrBought(tx, pid, type, id);
}

void GameRules::useOwnedOrBought(Tx& tx, const std::string& pid, const std::string& type, const std::string& id) {
    if (tx.itemCount(pid, type, id) > 0) {
        return;
    }
    std::string name = purchaseTally(type, id);
    Tally tally = tx.tally(pid, name).value_or(Tally{});
    if (tally.amount - 1 < -1) {
        throw Refusal(Refusal::REFUSED, type + id + " neither owned nor bought");
    }
    tally.amount -= 1;
    tx.setTally(pid, name, tally);
}

void GameRules::recordPurchase(Tx& tx, const std::string& pid, const std::string& type, const std::string& id,
                               std::int64_t count) {
    std::string name = purchaseTally(type, id);
    Tally tally = tx.tally(pid, name).value_or(Tally{});
    tally.amount = std::min<double>(tally.amount + static_cast<double>(count), ITEM_MAX_SIZE);
    tx.setTally(pid, name, tally);
}

std::pair<std::string, std::string> GameRules::splitKey(const std::string& key) {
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
        if (id.empty() || ec != std::errc() || end != id.data() + id.size() || amount < 0 || amount > 1000000) {
            throw Refusal(Refusal::REFUSED, "coin key without an amount");
        }
        tx.addCoins(pid, amount, 0);
        return;
    }
    if (tables.item(type, id)) {
        changeStorage(tx, pid, type, id, 1);
    }
}

bool GameRules::spendAllowance(Tx& tx, const std::string& pid, const std::string& name, double amount, double capacity,
                               double perSecond, std::int64_t nowMs) {
    std::optional<Tally> stored = tx.tally(pid, name);
    Tally tally = stored.value_or(Tally{capacity, nowMs});
    double earned = static_cast<double>(std::max<std::int64_t>(0, nowMs - tally.at)) / 1000.0 * perSecond;
    tally.amount = std::min(capacity, tally.amount + earned);
    tally.at = nowMs;
    if (tally.amount + 1e-9 < amount) {
        return false;
    }
    tally.amount -= amount;
    tx.setTally(pid, name, tally);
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
    return near(a.red, b.red) && near(a.pink, b.pink) && near(a.orange, b.orange) && near(a.yellow, b.yellow) &&
           near(a.green, b.green) && near(a.black, b.black) && near(a.blue, b.blue) && near(a.purple, b.purple);
}

std::map<std::string, std::int64_t> GameRules::addVideos(const std::map<std::string, std::int64_t>& cat,
                                                         const std::optional<tabby::VideoMap>& item) {
    if (!item) {
        return cat;
    }
    tabby::VideoMap videos = toModel(cat);
    tabby::Cat::addVideos(videos, *item);
    return fromModel(videos);
}

bool GameRules::isColorName(const std::string& name) {
    return name == tabby::Cat::CAT_COLOR_NONE || tabby::AttributeColors::indexOf(name) >= 0;
}

std::string GameRules::firstColor(const CatRecord& cat) {
    return tabby::Cat::firstColorOf(toModel(cat.colors), cat.mainColor);
}

} // namespace server
