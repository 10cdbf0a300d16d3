#include "ActionMix.h"

#include <sstream>

namespace loadgen {

namespace {

struct Named {
    Action action;
    const char* name;
};

constexpr Named NAMES[] = {
    {Action::NewGuest, "guest"},  {Action::Relogin, "relogin"},   {Action::Friends, "friends"},
    {Action::FindCoin, "coin"},   {Action::LeaderRoom, "leader"}, {Action::CatName, "name"},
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

ActionMix::ActionMix()
    : ActionMix({{Action::FindCoin, 40},
                 {Action::Friends, 25},
                 {Action::LeaderRoom, 15},
                 {Action::CatName, 10},
                 {Action::Relogin, 10}}) {}

ActionMix::ActionMix(std::vector<Entry> entries) : entries_(std::move(entries)) {
    for (const auto& e : entries_)
        total_ += e.weight;
}

std::optional<ActionMix> ActionMix::parse(const std::string& spec) {
    std::vector<Entry> entries;
    std::stringstream in(spec);
    std::string item;
    while (std::getline(in, item, ',')) {
        auto eq = item.find('=');
        if (eq == std::string::npos)
            return std::nullopt;
        auto action = fromName(item.substr(0, eq));
        if (!action || *action == Action::NewGuest)
            return std::nullopt;
        int weight = 0;
        try {
            weight = std::stoi(item.substr(eq + 1));
        } catch (...) {
            return std::nullopt;
        }
        if (weight < 0)
            return std::nullopt;
        entries.push_back({*action, weight});
    }
    ActionMix mix(std::move(entries));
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

std::optional<Action> ActionMix::fromName(const std::string& name) {
    for (const auto& n : NAMES)
        if (name == n.name)
            return n.action;
    return std::nullopt;
}

Action ActionMix::pick(std::mt19937_64& rng) const {
    int r = std::uniform_int_distribution<int>(0, total_ - 1)(rng);
    for (const auto& e : entries_) {
        if (r < e.weight)
            return e.action;
        r -= e.weight;
    }
    return entries_.back().action;
}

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

Answer ActionMix::perform(Action action, GameClient& client, PlayerState& state, std::mt19937_64& rng) {
    switch (action) {
    case Action::NewGuest:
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
        int room = state.leaderRoom > 0 ? state.leaderRoom : 1;
        fields.emplace_back("leaderRoom", std::to_string(room));
        fields.emplace_back("updateType", "leaderRoom");
        Answer answer = client.post("PlayerInfoUpdate.php", fields);
        if (answer.success())
            state.leaderRoom = room;
        return answer;
    }
    case Action::CatName: {
        if (state.cats.empty())
            return findCoin(client, state, rng);
        auto& cat = state.cats[std::uniform_int_distribution<std::size_t>(0, state.cats.size() - 1)(rng)];
        std::string newName = "Tama" + std::to_string(std::uniform_int_distribution<int>(0, 9999)(rng));
        FormFields fields = GameClient::commonFields(state);
        fields.emplace_back("room", std::to_string(cat.room));
        fields.emplace_back("catSerial", std::to_string(cat.serial));
        fields.emplace_back("catName", newName);
        Answer answer = client.post("UpdateCatInfo.php", fields);
        if (answer.success())
            cat.name = newName;
        return answer;
    }
    }
    return {};
}

} // namespace loadgen
