#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace tabby {

class Cat;
class Member;
class Room;

// A player's game state: account id, coins, rooms, cats and the leader room friends see. The
// own player comes from the login answer; friends' players hold only their leader cat.
class Player {
public:
    std::string fbid;
    int gameCoin = 0;
    int kirakiraCoin = 0;
    int catsCount = 0;
    int leaderRoom = 0;
    bool isDailyVisited = false;
    std::string smallPic;
    std::vector<std::shared_ptr<Cat>> arryCats;
    std::vector<std::shared_ptr<Room>> arryRooms;

    static inline std::shared_ptr<Player> myPlayer;
    static inline std::vector<std::shared_ptr<Player>> arryPlayers;
    // Where the placeholder picture and the Facebook pictures live (settings of the build).
    static inline std::string placeholderPicture = "images/unknown.png";
    static inline std::string graphHost = "https://graph.facebook.com/";

    // Makes a player from a Member section and adds it to the known players; the own one
    // becomes myPlayer and gives its id to the own member record and the settings' guestId.
    static std::shared_ptr<Player> loadData(bool isOwn, const pugi::xml_node& section);
    static std::shared_ptr<Player> getPlayerById(const std::string& fbid);
    static void releaseAllPlayers();
    // Marks the known players named by the `host` children as visited today.
    static void loadDailyVisited(const pugi::xml_node& section);

    // Appends a new empty room numbered one past the rooms held; returns it.
    std::shared_ptr<Room> addRoom();
    std::shared_ptr<Room> getRoom(int serial) const;
    std::shared_ptr<Cat> getCat(int serial) const;
    std::shared_ptr<Cat> getCatByRoom(int roomSerial) const;
    std::shared_ptr<Cat> getLeaderCat() const;
    // Makes room `serial` the leader room, whose cat visitors see; false when it already is.
    bool makeLeaderRoom(int serial);
    // One more than the largest serial held; 1 without cats.
    int getNewCatSerial() const;
    void removeCat(const std::shared_ptr<Cat>& cat);
    // Before cat catSerial leaves room roomSerial: when that is the leader room, the leader
    // moves to the first other adult, else the first other cat, else stays.
    void resetLeaderRoom(int roomSerial, int catSerial);
    std::shared_ptr<Cat> loadCat(const pugi::xml_node& element);
    std::shared_ptr<Member> getMember() const;
    // Adds the deltas to the balances: the one way a balance changes during play. It checks
    // nothing; a caller checks the balance before it spends.
    void changeCoins(int gameCoinDelta, int kirakiraCoinDelta);
    // The picture address: an empty one becomes the Facebook picture of the binding when the
    // device is bound to Facebook, otherwise the placeholder; the choice is kept.
    const std::string& SmallPic(const std::string& bindingMode, const std::string& bindingId);
    // The same, with the binding the settings file records.
    const std::string& SmallPic();
};

} // namespace tabby
