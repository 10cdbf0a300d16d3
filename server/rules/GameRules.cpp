#include "server/rules/GameRules.h"

#include "server/core/Refusal.h"
#include "server/storage/Tx.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace server {

namespace {

const std::array<const char*, 8> RING = {"red", "pink", "orange", "yellow", "green", "black", "blue", "purple"};

// For each colour of the ring: its preferred neighbour, then the other one.
std::pair<int, int> neighbours(int index) {
    static const std::array<std::pair<int, int>, 8> table = {std::pair{1, 7}, {0, 2}, {1, 3}, {2, 4},
                                                             {3, 5},          {4, 6}, {5, 7}, {6, 0}};
    return table[static_cast<std::size_t>(index)];
}

std::string purchaseTally(const std::string& type, const std::string& id) {
    return "bought:" + type + id;
}

} // namespace

std::int64_t GameRules::changeStorage(Tx& tx, const std::string& pid, const std::string& type, const std::string& id,
                                      std::int64_t delta) {
    std::int64_t before = tx.itemCount(pid, type, id);
    if (before <= 0 && delta <= 0) {
        return before;
    }
    std::int64_t after = before + delta;
    if (after > ITEM_MAX_SIZE) {
        after = ITEM_MAX_SIZE;
    }
    tx.addItem(pid, type, id, std::max<std::int64_t>(after, 0) - before);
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

Colors GameRules::addColors(const Colors& a, const Colors& b) {
    return {a.red + b.red,     a.pink + b.pink,   a.orange + b.orange, a.yellow + b.yellow,
            a.green + b.green, a.black + b.black, a.blue + b.blue,     a.purple + b.purple};
}

bool GameRules::sameColors(const Colors& a, const Colors& b) {
    // The client keeps reals and sends them rounded; what the server holds is the rounded value of
    // the last report, so the two may stand a rounding apart on each side.
    auto near = [](double x, double y) { return std::fabs(x - y) <= 1.0 + 1e-6 * std::max(1.0, std::fabs(x)); };
    return near(a.red, b.red) && near(a.pink, b.pink) && near(a.orange, b.orange) && near(a.yellow, b.yellow) &&
           near(a.green, b.green) && near(a.black, b.black) && near(a.blue, b.blue) && near(a.purple, b.purple);
}

std::map<std::string, std::int64_t> GameRules::addVideos(const std::map<std::string, std::int64_t>& cat,
                                                         const std::map<std::string, std::int64_t>& item) {
    std::map<std::string, std::int64_t> out = cat;
    for (const auto& [key, value] : item) {
        auto found = out.find(key);
        if (found == out.end()) {
            out[key] = value;
        } else {
            found->second = std::clamp<std::int64_t>(found->second + value, 0, 199);
        }
    }
    return out;
}

double GameRules::colorValue(const Colors& c, const std::string& name) {
    if (name == "red")
        return c.red;
    if (name == "pink")
        return c.pink;
    if (name == "orange")
        return c.orange;
    if (name == "yellow")
        return c.yellow;
    if (name == "green")
        return c.green;
    if (name == "black")
        return c.black;
    if (name == "blue")
        return c.blue;
    if (name == "purple")
        return c.purple;
    return 0;
}

double GameRules::maxColor(const Colors& c) {
    return std::max({c.red, c.pink, c.orange, c.yellow, c.green, c.black, c.blue, c.purple});
}

bool GameRules::isColorName(const std::string& name) {
    return name == "none" ||
           std::find_if(RING.begin(), RING.end(), [&](const char* n) { return name == n; }) != RING.end();
}

std::string GameRules::firstColor(const CatRecord& cat) {
    auto main = std::find_if(RING.begin(), RING.end(), [&](const char* n) { return cat.mainColor == n; });
    if (main != RING.end()) {
        int index = static_cast<int>(main - RING.begin());
        auto [preferred, other] = neighbours(index);
        const char* candidates[3] = {RING[static_cast<std::size_t>(index)], RING[static_cast<std::size_t>(preferred)],
                                     RING[static_cast<std::size_t>(other)]};
        double best = -INFINITY;
        for (const char* c : candidates) {
            best = std::max(best, colorValue(cat.colors, c));
        }
        for (const char* c : candidates) {
            if (colorValue(cat.colors, c) >= best) {
                return c;
            }
        }
    }
    double best = maxColor(cat.colors);
    for (const char* c : RING) {
        if (colorValue(cat.colors, c) >= best) {
            return c;
        }
    }
    return "none";
}

} // namespace server
