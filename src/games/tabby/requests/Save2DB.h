#pragma once

#include "games/tabby/dao/BaseCompose.h"
#include "platform/net/UrlEncoding.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace util {
class TulaXml;
}

namespace tabby {

class BaseItemGoods;
class BaseRoom;
class Cat;
class CatsAlbum;
class Room;
class RoomLitter;

// Save2DB: every request that reports a change to the server, the version check and the
// binding, and the handling of their answers. The client has already applied each change; an
// answer only passes through the result code, and any code but "success" ends the session.
class Save2DB {
public:
    static constexpr const char* OS = "android";
    static constexpr const char* CODE_SUCCESS = "success";
    static constexpr const char* CODE_RELOGIN = "relogin";
    static constexpr const char* CODE_MAINTAIN = "maintain";
    static constexpr const char* CODE_UPGRADE = "upgrade";

    // How an answer is handled: plain (result code only), the version check (continuation on
    // success), the binding (coin totals, then continuation on success).
    enum class Handling { Plain, Version, Bind };

    // Applies a result code: nothing for "success"; otherwise logout, then the code's message.
    static void parseResultCode(const std::string& resultCode, const std::string& descript, const std::string& link);
    // A request that failed on the network, or whose answer cannot be read (not percent-encoded
    // text, not UTF-8, not XML): its handlers go, logout, the connection message.
    static void networkFailure(util::TulaXml& request, const std::string& error);

    // fbid, sessionId, version, lang, os: what nearly every request begins with.
    static platform::FormFields commonFields();
    // Sends fields to a script under the data base URL, handled as given; the continuation of
    // the version and binding handlings runs at most once. Returns the request under way.
    static std::shared_ptr<util::TulaXml> send(const std::string& script, platform::FormFields fields,
                                               Handling handling, std::function<void()> continuation = {});

    // Whether this version may play; the continuation runs once, on "success".
    static void checkVersion(std::function<void()> continuation);
    // Ties the game account to the Facebook account of the settings; on "success" the own
    // player takes the account's coin totals, then the continuation runs once.
    static void bindMember(std::function<void()> continuation);

    // A block placed in an empty room made the room's new cat.
    static void addRoomBlock(const BaseItemGoods& goods, const Cat& cat);
    // A food, toy or video took effect on the cat; album is the entry a growth just found.
    static void caculateRoomItem(const BaseItemGoods& goods, const Cat& cat, bool isTurning,
                                 const CatsAlbum* album = nullptr);
    // Food put in the bowl (foodType/foodId: the food taken back from it) or a video in the TV.
    static void addRoomItem(const BaseItemGoods& goods, const Room& room, const Cat& cat,
                            const std::string& foodType = "", const std::string& foodId = "");
    // The room's litter after a replan; nothing is sent for a missing cat or a block.
    static void updateToilet(const Room& room, const Cat* cat, const std::string& itemType = "",
                             const std::string& itemId = "");
    // The room's litter after the player picked up `clicked`; nothing for a missing cat or a block.
    static void updateToiletBack(const Room& room, const Cat* cat,
                                 const std::vector<std::shared_ptr<RoomLitter>>& clicked);
    static void addCatFriends(const Cat& cat);
    static void updateCatName(int roomSerial, const Cat& cat);
    // A cat sent away: uneaten food in the bowl goes back to the storage first.
    static void sellCat(Room& room, const Cat& cat, int sellCoin);
    static void speedUpVideo(int roomSerial, int kirakira);
    static void findGameCoin(int gameCoin, int clickTimes = 0);

    // How long a friend list stays fresh before the friends request is sent again.
    static constexpr std::int64_t FRIENDS_REFRESH_MS = 600000;
    // Whether the friends request goes out now: always for a first request or without a stamp,
    // otherwise only once more than FRIENDS_REFRESH_MS lie between the stamp and now, either way
    // (a clock set back must not freeze the list).
    static bool friendsDue(bool first, const std::optional<std::int64_t>& stamp, std::int64_t now);
    // The friends request: by the rule above it is sent (stamping Global's lasterGetFriend) or
    // the continuation runs at once. On "success" the friends and the visited-today marks are
    // read, then the continuation runs; another code logs out. A network failure does not log
    // out: the connection message, and its button runs the continuation. Needs the own member.
    static void postFriends(bool first, const std::string& friends, int total, int appUser,
                            std::function<void()> continuation);
    static void visitFriend(const std::string& roomHost, const std::string& gift, const std::string& reward);
    static void getVisitGift(const std::string& visitor, const std::string& giftType, const std::string& giftId,
                             int catSerial, int friendship);
    // Buys ("buy"), buys and uses at once ("useBuy") or sells ("sell") goods: the storage and
    // the balances change here, before sending. Goods the catalogue lacks are not traded.
    static void tradeGoods(const std::string& goodsType, const std::string& goodsId, const std::string& tradeType,
                           int count = 1);
    static void composeTrade(const std::vector<BaseCompose::Change>& items);
    // A room unlocked; the player's last room is the one just added.
    static void addRoom(const BaseRoom& baseRoom);
    static void updateLeaderRoom();
    // The balances changed by an exchange of Kcoin for Gcoin.
    static void addMemberCoinDate(int gCoin, int kCoin);
    // One step of a coin exchange ("order", "tradeCancel", "tradeOk") with the balances now.
    static void addPayLogs(const std::string& status, const std::string& itemId, const std::string& coinType,
                           const std::string& price);

    // Asks the server for Kcoin ("KcoinGrant.php"). On "success" the Kcoin it granted are
    // credited and `answered` gets their number and the server's text; a server that grants none
    // answers 0 with the text that says why. Other codes end the session as every request does.
    static void askKcoinGrant(std::function<void(int granted, const std::string& message)> answered);

    // The `clicked` field: each picked-up litter as its type followed by its id.
    static std::string clickedJson(const std::vector<std::shared_ptr<RoomLitter>>& clicked);

    // Set by the coin bar when it is made, so its counters follow every change; without it the
    // saves change the own balances directly. Either way the change is Player::changeCoins.
    static inline std::function<void(int gCoin, int kCoin)> updatePlayerCoin;
    // Set by the coin bar when it is made: shows the balances the binding has set.
    static inline std::function<void()> refreshCoinBar;
};

} // namespace tabby
