/*
 * Merges a friend list into the shared member records and links each one to a player. The member
 * elements are read first, so that the cat elements, matched by fbid, find a player to go to.
 * Known records are updated in place, so pointers held elsewhere see the new data. Sorting comes
 * last and also runs after an exception has cut the reading short.
 */
#include "games/tabby/dao/Member.h"

#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/XmlFields.h"
#include "util/files/DebugLog.h"

#include <algorithm>
#include <cctype>

namespace tabby {

namespace {
std::string lower(std::string s) {
    for (char& c : s) {
        // tolower needs a value in the unsigned char range; a plain char may be negative for
        // non-ASCII bytes.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}
} // namespace

void Member::readFriend(const pugi::xml_node& e) {
    fbid = XmlFields::text(e, "fbid");
    fullname = XmlFields::text(e, "fullname");
    firstname = XmlFields::text(e, "firstname");
    lastname = XmlFields::text(e, "lastname");
    smallPic = XmlFields::text(e, "smallPic");
    gender = XmlFields::text(e, "gender");
    gameLanguage = XmlFields::text(e, "gameLanguage");
    fbLanguage = XmlFields::text(e, "fbLanguage");
    location = XmlFields::text(e, "location");
    birthday = XmlFields::text(e, "birthday");
    email = XmlFields::text(e, "email");
    std::string fan = XmlFields::text(e, "isFan");
    isFan = fan == "1" || fan == "true";
    friendsFb = XmlFields::childInt(e, "friendsFb");
    friendsGame = XmlFields::childInt(e, "friendsGame");
    loginChain = XmlFields::childInt(e, "loginChain");
    // Filled in before the copy to the player below, so both records get the placeholder.
    if (smallPic.empty()) {
        smallPic = Player::placeholderPicture;
    }
    auto p = Player::getPlayerById(fbid);
    if (!p) {
        p = std::make_shared<Player>();
        Player::arryPlayers.push_back(p);
    }
    p->fbid = fbid;
    p->catsCount = XmlFields::childInt(e, "catsCount");
    p->leaderRoom = XmlFields::childInt(e, "leaderRoom");
    p->smallPic = smallPic;
    player = p;
}

std::string Member::loadFriends(const pugi::xml_node& section) {
    std::string error;
    try {
        for (const pugi::xml_node& node : section.children("member")) {
            auto m = getMemberById(XmlFields::text(node, "fbid"));
            if (!m) {
                m = std::make_shared<Member>();
                allFriends.push_back(m);
            }
            m->readFriend(node);
        }
        for (const pugi::xml_node& node : section.children("cat")) {
            auto m = getMemberById(XmlFields::text(node, "fbid"));
            if (!m || !m->player) {
                continue;
            }
            // Clearing first keeps a reload from piling up cats. A friend without a cat element in
            // this section keeps the cats it had.
            m->player->arryCats.clear();
            m->player->loadCat(node);
        }
    } catch (const std::exception& e) {
        error = e.what();
        util::DebugLog::write("Member.loadFriends..." + error);
    }
    std::stable_sort(allFriends.begin(), allFriends.end(),
                     [](const auto& a, const auto& b) { return lower(a->fbid) < lower(b->fbid); });
    return error;
}

std::shared_ptr<Member> Member::getMemberById(const std::string& fbid) {
    for (const auto& m : allFriends) {
        // Compares case exactly, unlike the sort. The scan is linear because loadFriends()
        // searches while new members are still appended unsorted.
        if (m->fbid == fbid) {
            return m;
        }
    }
    return nullptr;
}

} // namespace tabby
