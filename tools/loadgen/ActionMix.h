#pragma once

#include "GameClient.h"
#include "PlayerState.h"

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace loadgen {

// What a simulated player does next.
enum class Action {
    NewGuest,   // first login of a device that has never played
    Relogin,    // the whole state again, as after a restart of the game
    Friends,    // the friend list
    FindCoin,   // Gcoin picked up in a room
    LeaderRoom, // the leader room chosen again
    CatName,    // a cat renamed (falls back to FindCoin for a player without cats)
};

// ActionMix: the weighted choice of a player's next request, and how each one is sent.
class ActionMix {
public:
    struct Entry {
        Action action;
        int weight;
    };

    // The default: mostly saves, a steady share of friend lists, a few logins.
    ActionMix();
    explicit ActionMix(std::vector<Entry> entries);

    // "friends=25,coin=40,leader=15,name=10,relogin=10"; none when a name or weight is wrong.
    static std::optional<ActionMix> parse(const std::string& spec);
    static const char* name(Action action);
    static std::optional<Action> fromName(const std::string& name);

    Action pick(std::mt19937_64& rng) const;
    std::string describe() const;

    // Sends the action's request for this player and, on success, applies to the state what
    // the server now holds, so later checks know what to expect.
    static Answer perform(Action action, GameClient& client, PlayerState& state, std::mt19937_64& rng);

private:
    std::vector<Entry> entries_;
    int total_ = 0;
};

} // namespace loadgen
