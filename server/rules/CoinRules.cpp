#include "server/rules/CoinRules.h"

#include "games/tabby/dao/GameRandom.h"
#include "games/tabby/dao/RoomBehaviour.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace server {

namespace {

using tabby::RoomBehaviour;

// A source that answers the one draw it is told to, so every outcome of a step can be taken.
class FixedDraw final : public tabby::GameRandom {
public:
    explicit FixedDraw(int value) : value_(value) {}
    int nextBelow(int n) override { return n <= 0 ? 0 : std::min(value_, n - 1); }

private:
    int value_;
};

// The situations a cat of the phase can be in while its bowl is empty or eaten: hungry or fed,
// willing to play or not, the first-adult mark or not, the litter box full or not.
std::vector<RoomBehaviour::Situation> situations(int phase) {
    std::vector<RoomBehaviour::Situation> out;
    for (bool bowlEaten : {false, true}) {
        for (int fullship : {0, 100}) {
            for (bool willing : {false, true}) {
                for (bool mark : {false, true}) {
                    for (int litters : {0, 1000}) {
                        RoomBehaviour::Situation s;
                        s.phase = phase;
                        s.bowlHasFood = bowlEaten;
                        s.bowlEaten = bowlEaten;
                        s.nowFullship = fullship;
                        s.friendship = 50;
                        s.nowInteractWill = willing ? 50 : 0;
                        s.firstAdultMark = mark;
                        s.dueLitters = litters;
                        s.coinsInRoom = 0;
                        out.push_back(s);
                    }
                }
            }
        }
    }
    return out;
}

// Digs per second of shortest mean step length, for the step after `last`, with every draw
// equally likely.
double rateAfter(const RoomBehaviour::Situation& s, const std::string& last) {
    constexpr int DIGITS = 10; // the digging chance is one decimal digit
    double chance = 0;
    double seconds = 0;
    for (int digit = 0; digit < DIGITS; ++digit) {
        FixedDraw optionDraw(digit);
        const std::vector<std::string> list = RoomBehaviour::options(s, optionDraw);
        const int n = static_cast<int>(list.size());
        for (int pick = 0; pick < n; ++pick) {
            FixedDraw chooseDraw(pick);
            const std::string option = RoomBehaviour::choose(list, last, chooseDraw);
            const double weight = 1.0 / DIGITS / n;
            seconds += weight * CoinRules::shortestStepSeconds(option);
            if (option == RoomBehaviour::OPT_FIND_COIN) {
                chance += weight;
            }
        }
    }
    return seconds > 0 ? chance / seconds : 0;
}

double computeRate(int phase) {
    double best = 0;
    for (const RoomBehaviour::Situation& s : situations(phase)) {
        // What the cat did last: nothing yet, or any option it could have had.
        std::set<std::string> lasts = {""};
        for (int digit = 0; digit < 10; ++digit) {
            FixedDraw draw(digit);
            for (const std::string& option : RoomBehaviour::options(s, draw)) {
                lasts.insert(option);
            }
        }
        for (const std::string& last : lasts) {
            best = std::max(best, rateAfter(s, last));
        }
    }
    return best;
}

} // namespace

double CoinRules::shortestStepSeconds(const std::string& option) {
    static const std::map<std::string, double> SHORTEST = {
        {RoomBehaviour::OPT_NORMAL, 3},      {RoomBehaviour::OPT_WALK, 0},     {RoomBehaviour::OPT_SLEEP, 8},
        {RoomBehaviour::OPT_JUMP, 0},        {RoomBehaviour::OPT_WATCH_TV, 3}, {RoomBehaviour::OPT_EAT, 3},
        {RoomBehaviour::OPT_ASK_FOOD, 1.7},  {RoomBehaviour::OPT_ASK_PLAY, 0}, {RoomBehaviour::OPT_FIND_COIN, 1},
        {RoomBehaviour::OPT_ASK_LITTER, 2.1}};
    const auto it = SHORTEST.find(option);
    // Any other option is played and held 2 s and more, as sitting is.
    return it == SHORTEST.end() ? 2 : it->second;
}

double CoinRules::digsPerSecond(int phase) {
    static std::mutex mutex;
    static std::map<int, double> known;
    std::lock_guard lock(mutex);
    auto it = known.find(phase);
    if (it == known.end()) {
        it = known.emplace(phase, computeRate(phase)).first;
    }
    return it->second;
}

double CoinRules::coinsPerSecond(const std::vector<CatRecord>& cats) {
    double digs = 0;
    for (const CatRecord& cat : cats) {
        digs = std::max(digs, digsPerSecond(static_cast<int>(cat.phase)));
    }
    return digs * MAX_COIN_VALUE;
}

double CoinRules::reserve() {
    return static_cast<double>(REPORT_MAX + RoomBehaviour::MAX_COINS * MAX_COIN_VALUE);
}

} // namespace server
