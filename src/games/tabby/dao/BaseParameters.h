#pragma once

#include <string>

namespace pugi {
class xml_node;
}

namespace tabby {

// BaseParameters: the tuning values the game is balanced on, read from the table of the same
// name. The values here stand until the table is read; reading it replaces every one of them.
class BaseParameters {
public:
    // The values of one reading of the table, held apart from the process-wide ones (a server
    // checks against its own reading). The defaults are those that stand before any reading.
    struct Values {
        std::string Version;
        int StartGameCoin = 10000;
        int StartKirakira = 100;
        int Z0001Coin = 0;
        int Z0001Kirakira = 0;
        int FullshipAsk4Food = 50;
        int FullshipEatting = 60;
        int FullshipDecTime = 60000;
        int FriendshipMax = 100;
        int FriendshipMin = 20;
        int InteractIncTime = 60000;
        int FriendshipAskFood = 1;
        int RoomUnlockKirakira = 100;
        double ToiletIncreaseTime = 0;
        double ToiletFirstTime = 0;
        int ToiletMax = 0;
    };

    static inline std::string Version;         // the client's version, sent with every request
    static inline int StartGameCoin = 10000;   // Gcoin of a new account
    static inline int StartKirakira = 100;     // Kcoin of a new account
    static inline int Z0001Coin = 0;           // Gcoin of the first-cat reward
    static inline int Z0001Kirakira = 0;       // Kcoin of the first-cat reward
    static inline int FullshipAsk4Food = 50;   // below this satiety a cat with an empty bowl asks for food
    static inline int FullshipEatting = 60;    // below this satiety a cat eats from its bowl
    static inline int FullshipDecTime = 60000; // ms in which satiety falls by one point
    static inline int FriendshipMax = 100;
    static inline int FriendshipMin = 20;
    static inline int InteractIncTime = 60000; // ms in which the will to play rises by one point
    static inline int FriendshipAskFood = 1;   // food requests after which friendship falls by one
    static inline int RoomUnlockKirakira = 100;
    static inline double ToiletIncreaseTime = 0; // ms between two possible litters
    static inline double ToiletFirstTime = 0;    // ms
    static inline int ToiletMax = 0;             // most litters a room holds

    // Reads every value from the table's document element (one child element per value, found
    // by name). A missing element reads as 0 or the empty text; one whose text is not a number
    // is logged and reads as 0. The table gives the four durations in seconds.
    static Values parse(const pugi::xml_node& root);
    // Makes values the process-wide ones.
    static void assign(const Values& values);
    // The process-wide values as they stand.
    static Values current();
    // assign(parse(root)).
    static void loadData(const pugi::xml_node& root);

    // Puts back the values that stand before the table is read (tests).
    static void reset();
};

} // namespace tabby
