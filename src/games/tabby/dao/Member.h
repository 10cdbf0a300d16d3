#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace tabby {

class Player;

// A person's profile: names, picture, languages and, for a friend, the friend's player.
class Member {
public:
    std::string fbid, fullname, firstname, lastname, smallPic, gender;
    std::string gameLanguage = "zh_TW";
    std::string fbLanguage = "zh_TW";
    std::string location, birthday, email;
    bool isFan = false;
    int friendsFb = 0;
    int friendsGame = 0;
    int loginChain = 1;
    std::shared_ptr<Player> player;

    static inline std::shared_ptr<Member> myMember;
    // Sorted by fbid ignoring case; merged, never replaced, by each friend list.
    static inline std::vector<std::shared_ptr<Member>> allFriends;

    // Merges the Friends section: members are added or read again, each friend keeps the last
    // cat listed for it, and the list is sorted. On an error what was read stays (logged); the
    // error text is returned for the loading overlay, "" when there was none.
    static std::string loadFriends(const pugi::xml_node& section);
    static std::shared_ptr<Member> getMemberById(const std::string& fbid);

    // Reads a `member` element of the friend list into this record and its player.
    void readFriend(const pugi::xml_node& element);
};

} // namespace tabby
