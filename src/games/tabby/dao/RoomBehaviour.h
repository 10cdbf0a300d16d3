#pragma once

#include <string>
#include <vector>

namespace tabby {

class GameRandom;

// RoomBehaviour: the rule of the room's behaviour loop: which options a cat has in a situation,
// and which one it takes, never the same twice in a row while there is a choice.
class RoomBehaviour {
public:
    static constexpr const char* OPT_NORMAL = "Normal";
    static constexpr const char* OPT_WALK = "Walk";
    static constexpr const char* OPT_SLEEP = "Sleep";
    static constexpr const char* OPT_JUMP = "Jump";
    static constexpr const char* OPT_SIT = "Sit";
    static constexpr const char* OPT_WATCH_TV = "WatchTV";
    static constexpr const char* OPT_EAT = "Eat";
    static constexpr const char* OPT_ASK_FOOD = "Ask4Food";
    static constexpr const char* OPT_ASK_PLAY = "ask4PlayToy";
    static constexpr const char* OPT_FIND_COIN = "FindCoin";
    static constexpr const char* OPT_ASK_LITTER = "Ask4Litter";

    // What the cat's choice depends on, read by the room at each step.
    struct Situation {
        int phase = 0;
        // The own player's room (a friend's cat never eats, begs, plays, digs or asks for cleaning).
        bool ownRoom = true;
        // Nothing covers the room: the navigation's page is the room.
        bool roomShown = true;
        int nowFullship = 0;
        int nowInteractWill = 0;
        int friendship = 0;
        // The player owns the first-adult mark ("Z" "0001").
        bool firstAdultMark = false;
        // The bowl holds a food / the cat has eaten it.
        bool bowlHasFood = false;
        bool bowlEaten = false;
        // Coins lying, falling or flying in the room.
        int coinsInRoom = 0;
        int dueLitters = 0;
    };

    // Most coins that lie in a room before the cat stops digging.
    static constexpr int MAX_COINS = 5;

    // The options of the situation, in table order. The digging chance draws one digit from
    // `random` (only in the own room with fewer than MAX_COINS coins).
    static std::vector<std::string> options(const Situation& situation, GameRandom& random);
    // One option drawn with equal chance; a draw equal to `lastAction` takes the next one in the
    // list instead when there is more than one. Empty for an empty list.
    static std::string choose(const std::vector<std::string>& options, const std::string& lastAction,
                              GameRandom& random);

    // The emotion of a cat that refuses to play for the `refusalsInARow`-th time running: a close
    // cat (friendship 80 or more) shows its patience once more than another.
    static std::string refusalEmotion(int friendship, int refusalsInARow);
    // Whether that refusal costs a point of friendship.
    static bool refusalCostsFriendship(const std::string& emotion);
};

} // namespace tabby
