#pragma once

#include "server/storage/Records.h"

#include <cstdint>
#include <string>
#include <vector>

namespace server {

// CoinRules: how many coins an account's cats can have dug up, by the room behaviour's own rule.
// A cat digs only in the own room on the screen, so one cat at a time, as one step of its
// behaviour loop; the chance that a step is a dig comes from the model's option rule itself
// (RoomBehaviour::options and choose, every draw taken in turn), so a change there moves the
// bound with it.
class CoinRules {
public:
    // A coin picked up is worth 3 to 9.
    static constexpr int MAX_COIN_VALUE = 9;
    // The client reports after every tenth pick-up, and when the room is left.
    static constexpr int PICKUPS_PER_REPORT = 10;
    // Most coins a report can hold.
    static constexpr int REPORT_MAX = PICKUPS_PER_REPORT * MAX_COIN_VALUE;
    // The shortest time the room screen's step of an option takes: a stand waits 3 s and more,
    // a sit 2 s, a sleep 8 s, a dig 1 s after its walk, watching or eating 3 s after theirs,
    // begging 1.7 s, asking for the litter 2.1 s; a walk, a jump or asking to play may take next
    // to nothing.
    static double shortestStepSeconds(const std::string& option);

    // Digs a second, on average over any stretch of play, that a cat of that phase can make at
    // most: the largest ratio of the chance that a step is a dig to the step's shortest mean
    // length, over the situations the cat can be in between meals and whatever it did last. (An
    // average of steps taken from any mix of those can only be lower.) A hungry cat with food in
    // the bowl has only "Eat" and "FindCoin" to choose from until it eats, which it does within
    // a step or two; those few steps are what the allowance's reserve covers.
    static double digsPerSecond(int phase);

    // Coins a second that the account's cats can dig up at most, on average: the fastest of
    // them, since only the cat of the room on the screen digs. 0 without a cat.
    static double coinsPerSecond(const std::vector<CatRecord>& cats);

    // What may be found at once beyond that rate: a full report picked up from coins dug while
    // the five the room holds at most lay waiting.
    static double reserve();
};

} // namespace server
