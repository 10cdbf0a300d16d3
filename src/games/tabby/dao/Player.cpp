/*
 * Keeps the known players in one shared list and gives each one lookups and changes on its own
 * rooms and cats. loadData() adds a player and, for the own one, also sets the guest id and member
 * record held elsewhere. Cats refer to rooms by serial number, not by pointer; the lookups scan in
 * list order, return the first match and give null on a miss.
 */
#include "games/tabby/dao/Player.h"

#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/Member.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/XmlFields.h"
#include "util/files/DebugLog.h"

#include <algorithm>

namespace tabby {

std::shared_ptr<Player> Player::loadData(bool isOwn, const pugi::xml_node& section) {
    auto p = std::make_shared<Player>();
    try {
        p->fbid = XmlFields::text(section, "fbid");
        p->gameCoin = XmlFields::childInt(section, "gameCoin");
        p->kirakiraCoin = XmlFields::childInt(section, "kirakiraCoin");
        p->catsCount = XmlFields::childInt(section, "catsCount");
        p->leaderRoom = XmlFields::childInt(section, "leaderRoom");
        p->smallPic = XmlFields::text(section, "smallPic");
    } catch (const std::exception& e) {
        util::DebugLog::write(std::string("Player.loadData...") + e.what());
    }
    // Reached after a read error too, with the fields read so far. No equal fbid is looked for, so
    // a reload must drop the old record first, as LoginSections::read does.
    arryPlayers.push_back(p);
    if (isOwn) {
        BaseSetting::guestId = p->fbid;
        myPlayer = p;
        if (!Member::myMember) {
            Member::myMember = std::make_shared<Member>();
        }
        Member::myMember->fbid = p->fbid;
    }
    return p;
}

std::shared_ptr<Player> Player::getPlayerById(const std::string& fbid) {
    for (const auto& p : arryPlayers) {
        if (p->fbid == fbid) {
            return p;
        }
    }
    return nullptr;
}

void Player::releaseAllPlayers() {
    // Emptied one by one because a player may still be held through another shared_ptr; its cats
    // and rooms are let go all the same.
    for (const auto& p : arryPlayers) {
        p->arryCats.clear();
        p->arryRooms.clear();
    }
    arryPlayers.clear();
    myPlayer.reset();
}

void Player::loadDailyVisited(const pugi::xml_node& section) {
    for (const pugi::xml_node& host : section.children("host")) {
        if (auto p = getPlayerById(host.text().as_string(""))) {
            p->isDailyVisited = true;
        }
    }
}

std::shared_ptr<Room> Player::addRoom() {
    auto room = std::make_shared<Room>();
    // With three rooms the new one gets serial 4. This relies on the serials running from 1
    // without gaps.
    room->serial = static_cast<int>(arryRooms.size()) + 1;
    arryRooms.push_back(room);
    return room;
}

std::shared_ptr<Room> Player::getRoom(int serial) const {
    for (const auto& r : arryRooms) {
        if (r->serial == serial) {
            return r;
        }
    }
    return nullptr;
}

std::shared_ptr<Cat> Player::getCat(int serial) const {
    for (const auto& c : arryCats) {
        if (c->serial == serial) {
            return c;
        }
    }
    return nullptr;
}

std::shared_ptr<Cat> Player::getCatByRoom(int roomSerial) const {
    for (const auto& c : arryCats) {
        if (c->room == roomSerial) {
            return c;
        }
    }
    return nullptr;
}

std::shared_ptr<Cat> Player::getLeaderCat() const {
    return getCatByRoom(leaderRoom);
}

int Player::getNewCatSerial() const {
    // One above the highest serial in use: 1 and 4 give 5, and no cats give 1.
    int top = 0;
    for (const auto& c : arryCats) {
        top = std::max(top, c->serial);
    }
    return top + 1;
}

void Player::removeCat(const std::shared_ptr<Cat>& cat) {
    auto it = std::find(arryCats.begin(), arryCats.end(), cat);
    if (it != arryCats.end()) {
        // Released before the erase, since cat may refer to the very element of arryCats that the
        // erase moves or destroys.
        cat->release();
        arryCats.erase(it);
    }
}

// Hands the lead to another cat's room when the given room leads. The cat catSerial is passed
// over, as it may still be in the list. Cats at or above CAT_PHASE_ADULD_NORMAL come first, then
// any other cat; with no other cat leaderRoom stays as it is.
void Player::resetLeaderRoom(int roomSerial, int catSerial) {
    if (roomSerial != leaderRoom) {
        return;
    }
    for (const auto& c : arryCats) {
        if (c->serial != catSerial && c->phase >= Cat::CAT_PHASE_ADULD_NORMAL) {
            leaderRoom = c->room;
            return;
        }
    }
    for (const auto& c : arryCats) {
        if (c->serial != catSerial) {
            leaderRoom = c->room;
            return;
        }
    }
}

std::shared_ptr<Cat> Player::loadCat(const pugi::xml_node& element) {
    auto cat = std::make_shared<Cat>();
    cat->readElement(element);
    arryCats.push_back(cat);
    return cat;
}

// Deltas are signed as in GoodsTrade::Coins, so -150 pays 150.
void Player::changeCoins(int gameCoinDelta, int kirakiraCoinDelta) {
    gameCoin += gameCoinDelta;
    kirakiraCoin += kirakiraCoinDelta;
}

std::shared_ptr<Member> Player::getMember() const {
    return Member::getMemberById(fbid);
}

const std::string& Player::SmallPic() {
    return SmallPic(BaseSetting::bindingMode, BaseSetting::bindingId);
}

const std::string& Player::SmallPic(const std::string& bindingMode, const std::string& bindingId) {
    // The result is stored in smallPic, so later calls return the same text even if the binding
    // has changed since.
    if (smallPic.empty()) {
        smallPic = bindingMode == "facebook" ? graphHost + bindingId + "/picture" : placeholderPicture;
    }
    return smallPic;
}

bool Player::makeLeaderRoom(int serial) {
    // False tells the caller that this room was already the leader and nothing changed.
    if (leaderRoom == serial) {
        return false;
    }
    leaderRoom = serial;
    return true;
}

} // namespace tabby
