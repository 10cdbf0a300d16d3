/*
 * Turns weighted random draws into the requests a simulated player sends, and keeps the local
 * player state in step with the answers. A mix comes from the default weights, a list of entries
 * or a parsed spec; pick draws an action from it, and perform carries that action out through
 * GameClient. The helpers for coins, trades, names and cats start from the common fields, post to
 * one script and book the change in PlayerState only once the answer reports success. The two
 * logins leave that update to GameClient::login.
 */
#include "ActionMix.h"

#include <sstream>

namespace loadgen {

namespace {

struct Named {
    Action action;
    const char* name;
};

// Both name and fromName read this table, so an action without a row prints as "?" and can't be
// named in a spec.
constexpr Named NAMES[] = {
    {Action::NewGuest, "guest"}, {Action::Relogin, "relogin"},   {Action::Friends, "friends"},
    {Action::FindCoin, "coin"},  {Action::LeaderRoom, "leader"}, {Action::CatName, "name"},
    {Action::Trade, "trade"},    {Action::Adopt, "adopt"},
};

Answer findCoin(GameClient& client, PlayerState& state, std::mt19937_64& rng) {
    int coins = std::uniform_int_distribution<int>(1, 5)(rng);
    FormFields fields = GameClient::commonFields(state);
    fields.emplace_back("gameCoin", std::to_string(coins));
    fields.emplace_back("clickTimes", "0");
    Answer answer = client.post("FindCoin.php", fields);
    if (answer.success())
        state.gameCoin += coins;
    return answer;
}

} // namespace

// These weights add up to 100, so each one reads as a percentage.
ActionMix::ActionMix()
    : ActionMix({{Action::FindCoin, 30},
                 {Action::Trade, 20},
                 {Action::Friends, 15},
                 {Action::CatName, 15},
                 {Action::LeaderRoom, 10},
                 {Action::Relogin, 10}}) {}

// The loop reads entries_ rather than the parameter, which has been moved from by then. pick
// relies on total_ being exactly the sum of the weights.
ActionMix::ActionMix(std::vector<Entry> entries) : entries_(std::move(entries)) {
    for (const auto& e : entries_)
        total_ += e.weight;
}

// An action listed twice keeps both entries, so its weights add up: "coin=10,coin=5" draws coins
// with weight 15. A trailing comma is accepted, but an empty item between two commas has no '='
// and rejects the whole spec.
std::optional<ActionMix> ActionMix::parse(const std::string& spec) {
    std::vector<Entry> entries;
    std::stringstream in(spec);
    std::string item;
    while (std::getline(in, item, ',')) {
        auto eq = item.find('=');
        if (eq == std::string::npos)
            return std::nullopt;
        auto action = fromName(item.substr(0, eq));
        // These two have names but can't be weighted: NewGuest would throw away the player in the
        // middle of a run, and Adopt is chosen by pick itself when the player has no cat.
        if (!action || *action == Action::NewGuest || *action == Action::Adopt)
            return std::nullopt;
        int weight = 0;
        try {
            // stoi throws when the text doesn't start with a number or the number doesn't fit an
            // int; both reject the spec.
            weight = std::stoi(item.substr(eq + 1));
        } catch (...) {
            return std::nullopt;
        }
        if (weight < 0)
            return std::nullopt;
        entries.push_back({*action, weight});
    }
    ActionMix mix(std::move(entries));
    // A single weight of 0 is fine and just means that action is never drawn, but a total of 0
    // would give pick an empty range. An empty spec ends here too.
    if (mix.total_ <= 0)
        return std::nullopt;
    return mix;
}

const char* ActionMix::name(Action action) {
    for (const auto& n : NAMES)
        if (n.action == action)
            return n.name;
    return "?";
}

// The match is exact, including case.
std::optional<Action> ActionMix::fromName(const std::string& name) {
    for (const auto& n : NAMES)
        if (name == n.name)
            return n.action;
    return std::nullopt;
}

// Needs at least one entry and a positive total, which parse guarantees for the mixes it returns.
Action ActionMix::pick(std::mt19937_64& rng, const PlayerState& state, const GameKnowledge* knowledge) const {
    // Decided before the draw, so it uses no random number. A refused adoption leaves cats empty,
    // and the next pick chooses Adopt again.
    if (state.cats.empty() && knowledge && knowledge->block)
        return Action::Adopt;
    // Walks the entries, taking each weight off r until r falls inside one. With the default mix,
    // r = 57 passes coin (57 - 30 = 27) and trade (27 - 20 = 7), then 7 < 15 picks Friends.
    int r = std::uniform_int_distribution<int>(0, total_ - 1)(rng);
    for (const auto& e : entries_) {
        if (r < e.weight)
            return e.action;
        r -= e.weight;
    }
    // r starts below the sum of the weights, so the loop has already returned; this only gives
    // every path a result.
    return entries_.back().action;
}

// Writes the form that parse reads; the default mix gives
// "coin=30,trade=20,friends=15,name=15,leader=10,relogin=10".
std::string ActionMix::describe() const {
    std::string out;
    for (const auto& e : entries_) {
        if (!out.empty())
            out += ',';
        out += name(e.action);
        out += '=';
        out += std::to_string(e.weight);
    }
    return out;
}

Answer ActionMix::perform(Action action, GameClient& client, PlayerState& state, std::mt19937_64& rng,
                          const GameKnowledge* knowledge) {
    switch (action) {
    case Action::NewGuest:
        // An empty fbid is what makes login treat the player as new, so the old state has to go
        // before the call.
        state = PlayerState{};
        return client.login(state);
    case Action::Relogin:
        return client.login(state);
    case Action::Friends: {
        FormFields fields = GameClient::commonFields(state);
        fields.insert(fields.end(), {{"bindingMode", ""},
                                     {"bindingId", ""},
                                     {"act", "second"},
                                     {"total", "0"},
                                     {"appUser", "0"},
                                     {"locale", "guest"},
                                     {"location", "guest"},
                                     {"birthday", "guest"},
                                     {"bindingMode", ""},
                                     {"bindingId", ""}});
        return client.post("friends.php", fields);
    }
    case Action::FindCoin:
        return findCoin(client, state, rng);
    case Action::LeaderRoom: {
        FormFields fields = GameClient::commonFields(state);
        // A player with no leader room yet, held as 0, asks for room 1.
        int room = state.leaderRoom > 0 ? state.leaderRoom : 1;
        fields.emplace_back("leaderRoom", std::to_string(room));
        fields.emplace_back("updateType", "leaderRoom");
        Answer answer = client.post("PlayerInfoUpdate.php", fields);
        if (answer.success())
            state.leaderRoom = room;
        return answer;
    }
    case Action::CatName: {
        // Must come before the index draw: with no cats, size() - 1 would wrap around to a huge
        // value.
        if (state.cats.empty())
            return findCoin(client, state, rng);
        auto index = std::uniform_int_distribution<std::size_t>(0, state.cats.size() - 1)(rng);
        return renameCat(client, state, index,
                         "Tama" + std::to_string(std::uniform_int_distribution<int>(0, 9999)(rng)));
    }
    case Action::Trade: {
        if (!knowledge || !knowledge->goods)
            return findCoin(client, state, rng);
        const auto& goods = *knowledge->goods;
        // The key is the type followed directly by the id, the same form parseLogin builds. Goods
        // never owned get an entry of 0 here.
        std::int64_t owned = state.storage[goods.type + goods.id];
        bool canBuy = state.gameCoin >= goods.buyCoin;
        // With nothing in storage the only choice is to buy. With some in storage, a player who
        // can pay tosses a coin and one who can't sells.
        bool buy = owned <= 0 || (canBuy && std::bernoulli_distribution(0.5)(rng));
        // Reached only with nothing to sell and too few coins: at a price of 100, a player with 40
        // coins picks up more instead, which brings a later purchase closer.
        if (buy && !canBuy)
            return findCoin(client, state, rng);
        return trade(client, state, goods, buy);
    }
    case Action::Adopt:
        if (!knowledge || !knowledge->block)
            return findCoin(client, state, rng);
        return adopt(client, state, *knowledge->block);
    }
    return {};
}

// One signed amount serves both the request and the local balance. Buying at 100 sends gCoin -100
// and adds -100; selling at 30 sends 30 and adds 30.
Answer ActionMix::trade(GameClient& client, PlayerState& state, const GameKnowledge::Goods& goods, bool buy) {
    std::int64_t coins = buy ? -goods.buyCoin : goods.sellCoin;
    FormFields fields = GameClient::commonFields(state);
    fields.insert(fields.end(), {{"goodsType", goods.type},
                                 {"goodsId", goods.id},
                                 {"tradeType", buy ? "buy" : "sell"},
                                 {"gCoin", std::to_string(coins)},
                                 {"kCoin", "0"},
                                 {"cnt", "1"}});
    Answer answer = client.post("TradeGoods.php", fields);
    if (answer.success()) {
        state.gameCoin += coins;
        state.storage[goods.type + goods.id] += buy ? 1 : -1;
    }
    return answer;
}

Answer ActionMix::renameCat(GameClient& client, PlayerState& state, std::size_t catIndex, const std::string& name) {
    // at() throws for an index out of range, before anything is sent.
    auto& cat = state.cats.at(catIndex);
    FormFields fields = GameClient::commonFields(state);
    fields.emplace_back("room", std::to_string(cat.room));
    fields.emplace_back("catSerial", std::to_string(cat.serial));
    fields.emplace_back("catName", name);
    Answer answer = client.post("UpdateCatInfo.php", fields);
    if (answer.success())
        cat.name = name;
    return answer;
}

Answer ActionMix::adopt(GameClient& client, PlayerState& state, const GameKnowledge::Block& block) {
    const int room = state.rooms.empty() ? 1 : state.rooms.front();
    // Takes one more than the highest serial in use, so gaps aren't filled: serials 1, 2 and 5
    // give 6, and a player without cats gets 1.
    int serial = 1;
    for (const auto& c : state.cats)
        serial = std::max(serial, c.serial + 1);
    FormFields fields = GameClient::commonFields(state);
    fields.insert(fields.end(), {{"itemType", "B"},
                                 {"itemId", block.id},
                                 {"buyCoinType", block.buyCoinType},
                                 {"buyCoin", std::to_string(block.buyCoin)},
                                 {"catSerial", std::to_string(serial)},
                                 {"catid", "B" + block.id},
                                 {"phase", "0"},
                                 {"room", std::to_string(room)},
                                 {"fullship", std::to_string(block.fullship)},
                                 {"friendship", std::to_string(block.friendship)},
                                 {"interactWill", std::to_string(block.friendship)}});
    // colorFields must hold all eight keys, since at() is used for the lookup and runs before the
    // request goes out.
    for (const char* color : {"color_red", "color_pink", "color_orange", "color_yellow", "color_green", "color_black",
                              "color_blue", "color_purple"})
        fields.emplace_back(color, block.colorFields.at(color));
    fields.emplace_back("videos", block.videosJson);
    Answer answer = client.post("RoomAddBlock.php", fields);
    if (answer.success()) {
        std::string code = "B" + block.id;
        // The block came out of the storage when the player had one; the coins went otherwise.
        if (state.storage[code] > 0)
            --state.storage[code];
        else if (block.buyCoinType != "K")
            state.gameCoin -= block.buyCoin;
        else
            state.kirakiraCoin -= block.buyCoin;
        // The new entry stops pick from choosing Adopt again and raises the serial the next
        // adoption will use.
        state.cats.push_back({serial, room, 0, 0, ""});
    }
    return answer;
}

} // namespace loadgen
