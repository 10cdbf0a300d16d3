#pragma once

#include "GameClient.h"
#include "GameKnowledge.h"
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
    Trade,      // goods bought, or sold back (falls back to FindCoin without tables)
    Adopt,      // the first block placed in room 1, which makes the player's first cat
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

    // "coin=30,trade=20,friends=15,name=15,leader=10,relogin=10"; none when a name or weight is
    // wrong.
    static std::optional<ActionMix> parse(const std::string& spec);
    static const char* name(Action action);
    static std::optional<Action> fromName(const std::string& name);

    // The next action of a logged-in player: a player without a cat first adopts one when the
    // tables tell how.
    Action pick(std::mt19937_64& rng, const PlayerState& state, const GameKnowledge* knowledge) const;
    std::string describe() const;

    // Sends the action's request for this player and, on success, applies to the state what
    // the server now holds, so later checks know what to expect.
    // A request without an answer leaves the state as it was.
    static Answer perform(Action action, GameClient& client, PlayerState& state, std::mt19937_64& rng,
                          const GameKnowledge* knowledge = nullptr);

    // The single requests, for tests that need to know exactly what was sent.
    static Answer trade(GameClient& client, PlayerState& state, const GameKnowledge::Goods& goods, bool buy);
    static Answer renameCat(GameClient& client, PlayerState& state, std::size_t catIndex, const std::string& name);
    static Answer adopt(GameClient& client, PlayerState& state, const GameKnowledge::Block& block);

private:
    std::vector<Entry> entries_;
    int total_ = 0;
};

} // namespace loadgen
