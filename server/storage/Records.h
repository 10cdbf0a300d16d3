#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace server {

// The rows of the server's state, as Tx reads and writes them. Times are 14-digit
// "yyyyMMddHHmmss" texts of the server's local time, "" when unset.

struct AccountRecord {
    std::string pid;        // public id: what other players see
    std::string secretHash; // SHA-256 of the id the device holds, hex
    std::string sessionHash;
    std::int64_t gameCoin = 0;
    std::int64_t kirakira = 0;
    std::int64_t catsCount = 0;
    std::int64_t leaderRoom = 1;
    std::string smallPic;
    std::string fullname, firstname, lastname, email, gender;
    std::string gameLanguage, fbLanguage, location, birthday;
    std::string bindingMode, bindingId;
    std::string createdAt, lastLogin;
};

struct RoomRecord {
    std::int64_t serial = 0;
    std::string video;
    std::string videoEnd;
    std::string food;
    std::string foodPut;
    std::int64_t levelTv = 1, levelToilet = 1, levelToy = 1;
};

struct Colors {
    double red = 0, pink = 0, orange = 0, yellow = 0, green = 0, black = 0, blue = 0, purple = 0;
    bool operator==(const Colors&) const = default;
};

struct CatRecord {
    std::int64_t serial = 0;
    std::string catid;
    std::string catName;
    std::int64_t phase = 0;
    std::string mainColor = "none";
    std::int64_t room = 0;
    std::string eatLatest;
    std::int64_t fullship = 0;
    std::int64_t friendship = 0;
    std::int64_t interactWill = 0;
    std::string playLatest;
    std::int64_t refuseChain = 0;
    std::string skill1;
    std::int64_t skill1Value = 0;
    std::string skill2;
    std::int64_t skill2Value = 0;
    Colors colors;
    std::map<std::string, std::int64_t> videos;
};

struct StorageItem {
    std::string type;
    std::string id;
    std::int64_t count = 0;
};

struct LitterRecord {
    std::int64_t room = 0;
    std::string type;  // "Coin" or an item type letter
    std::string id;    // the coin amount, or the item id
    std::string owner; // public id of the player it belongs to
    std::string createTime;

    std::string key() const { return type + id; }
};

struct AlbumRecord {
    std::string catId;
    std::int64_t catCount = 1;
    std::string findDate;
};

struct UnlockLog {
    std::string unlockId;
    std::string type;
};

struct VisitGiftRecord {
    std::int64_t seq = 0;
    std::string visitor; // public id
    std::string gift;    // litter key
    std::string createdAt;
};

struct Tally {
    double amount = 0;
    std::int64_t at = 0; // ms since 1970
};

struct PayLogRecord {
    std::string platform, itemId, coinType, price, status;
    std::int64_t kcoin = 0, gcoin = 0;
    std::string createdAt;
};

} // namespace server
