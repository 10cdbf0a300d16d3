#include "games/tabby/dao/RoomBehaviour.h"

#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/GameRandom.h"

namespace tabby {

std::vector<std::string> RoomBehaviour::options(const Situation& s, GameRandom& random) {
    if (!s.roomShown) {
        // Another screen covers the room: the cat only stands, and nothing is drawn.
        return {OPT_NORMAL};
    }
    std::vector<std::string> list;
    // A cat asks to play only while it is fed and its will to play has caught up with its
    // friendship.
    const bool willPlay = s.ownRoom && s.nowInteractWill >= s.friendship;
    switch (s.phase) {
    case Cat::CAT_PHASE_BLOCK:
        list = {OPT_NORMAL, OPT_WALK, OPT_SLEEP, OPT_JUMP, OPT_WATCH_TV};
        break;
    case Cat::CAT_PHASE_CHILD_PURE:
    case Cat::CAT_PHASE_CHILD_TAIL:
        list = {OPT_NORMAL, OPT_WALK, OPT_SLEEP, OPT_SIT, OPT_WATCH_TV};
        // Kittens learn to ask only after the player's first cat grew up.
        if (willPlay && s.nowFullship > 40 && s.firstAdultMark) {
            list.emplace_back(OPT_ASK_PLAY);
        }
        break;
    case Cat::CAT_PHASE_ADULD_NORMAL:
    case Cat::CAT_PHASE_ADULD_CHANGE:
        list = {OPT_NORMAL, OPT_WALK, OPT_SLEEP, OPT_SIT};
        if (willPlay && s.nowFullship >= 40) {
            list.emplace_back(OPT_ASK_PLAY);
        }
        break;
    default:
        list = {OPT_NORMAL};
        break;
    }
    if (!s.ownRoom) {
        return list;
    }
    // A block has neither bowl nor litter box: it cannot eat, beg or ask for cleaning.
    const bool furnished = s.phase >= Cat::CAT_PHASE_CHILD_PURE;
    if (furnished && s.bowlHasFood && !s.bowlEaten && s.nowFullship < BaseParameters::FullshipEatting) {
        list = {OPT_EAT};
    } else if (furnished && !s.bowlHasFood && s.nowFullship < BaseParameters::FullshipAsk4Food) {
        list.emplace_back(OPT_ASK_FOOD);
    }
    if (s.coinsInRoom < MAX_COINS && random.nextBelow(10) > 5) {
        list.emplace_back(OPT_FIND_COIN);
    }
    // An empty box is never full, whatever the table's limit says.
    if (furnished && s.dueLitters > 0 && s.dueLitters >= BaseParameters::ToiletMax) {
        list.emplace_back(OPT_ASK_LITTER);
    }
    return list;
}

std::string RoomBehaviour::choose(const std::vector<std::string>& options, const std::string& lastAction,
                                  GameRandom& random) {
    if (options.empty()) {
        return "";
    }
    const int n = static_cast<int>(options.size());
    int at = random.nextBelow(n);
    if (n > 1 && options[at] == lastAction) {
        at = (at + 1) % n;
    }
    return options[at];
}

std::string RoomBehaviour::refusalEmotion(int friendship, int refusalsInARow) {
    if (friendship >= 80) {
        if (refusalsInARow == 1) {
            return "Reject1";
        }
        return refusalsInARow == 2 ? "Reject2" : "Reject3";
    }
    return refusalsInARow == 1 ? "Reject2" : "Reject3";
}

bool RoomBehaviour::refusalCostsFriendship(const std::string& emotion) {
    return emotion == "Reject2" || emotion == "Reject3";
}

} // namespace tabby
