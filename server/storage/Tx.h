#pragma once

#include "server/storage/Records.h"
#include "server/storage/SqlSession.h"

#include <optional>
#include <string>
#include <vector>

namespace server {

// Tx: every read and write of the server's state, inside one transaction of Storage::transact.
// Written once in portable SQL, so each backend answers alike. `pid` is always the owner's public
// id; a request that changes an account calls lockAccount first.
class Tx {
public:
    explicit Tx(SqlSession& session) : session_(session) {}

    SqlSession& session() { return session_; }

    // Takes the row lock of the account (PostgreSQL: FOR UPDATE; SQLite holds the database lock
    // already). Two accounts are locked in the order of their ids, so no two requests deadlock.
    void lockAccount(const std::string& pid);
    void lockAccounts(std::string a, std::string b);

    // Accounts.
    std::optional<AccountRecord> accountBySecret(const std::string& secretHash);
    std::optional<AccountRecord> account(const std::string& pid);
    std::vector<AccountRecord> accountsByBindingIds(const std::vector<std::string>& bindingIds);
    void insertAccount(const AccountRecord& account);
    void updateProfile(const AccountRecord& account);
    void setSession(const std::string& pid, const std::string& sessionHash, const std::string& lastLogin);
    void setBinding(const std::string& pid, const std::string& mode, const std::string& id);
    // Changes both balances at once; false (and nothing changed) when either would go below 0.
    bool addCoins(const std::string& pid, std::int64_t gameCoin, std::int64_t kirakira);
    void setLeaderRoom(const std::string& pid, std::int64_t serial);
    void setCatsCount(const std::string& pid, std::int64_t count);

    // Rooms.
    std::vector<RoomRecord> rooms(const std::string& pid);
    std::optional<RoomRecord> room(const std::string& pid, std::int64_t serial);
    void insertRoom(const std::string& pid, const RoomRecord& room);
    void updateRoom(const std::string& pid, const RoomRecord& room);

    // Cats, with their video values.
    std::vector<CatRecord> cats(const std::string& pid);
    std::optional<CatRecord> cat(const std::string& pid, std::int64_t serial);
    std::optional<CatRecord> catInRoom(const std::string& pid, std::int64_t roomSerial);
    void insertCat(const std::string& pid, const CatRecord& cat);
    void updateCat(const std::string& pid, const CatRecord& cat); // fields and videos
    void deleteCat(const std::string& pid, std::int64_t serial);

    // Storage counts. addItem refuses (false, nothing changed) a count that would go below 0, and
    // removes a row that reaches 0.
    std::vector<StorageItem> storage(const std::string& pid);
    std::int64_t itemCount(const std::string& pid, const std::string& type, const std::string& id);
    bool addItem(const std::string& pid, const std::string& type, const std::string& id, std::int64_t delta);

    // Litters: the whole list of one room, replaced at once as the client sends it.
    std::vector<LitterRecord> litters(const std::string& pid);
    std::vector<LitterRecord> litters(const std::string& pid, std::int64_t room);
    void replaceLitters(const std::string& pid, std::int64_t room, const std::vector<LitterRecord>& litters);

    // Album.
    std::vector<AlbumRecord> album(const std::string& pid);
    std::optional<AlbumRecord> albumEntry(const std::string& pid, const std::string& catId);
    void putAlbumEntry(const std::string& pid, const AlbumRecord& entry);

    // Room unlock logs.
    std::vector<UnlockLog> unlockLogs(const std::string& pid);
    void insertUnlockLog(const std::string& pid, const UnlockLog& log);

    // Gifts that visitors left for pid, oldest first.
    std::vector<VisitGiftRecord> visitGifts(const std::string& pid);
    void addVisitGift(const std::string& pid, const VisitGiftRecord& gift);
    // Removes the oldest gift of that visitor with that code; false when there is none.
    bool takeVisitGift(const std::string& pid, const std::string& visitor, const std::string& gift);

    // Friends (both directions are stored) and the visits of a day.
    std::vector<std::string> friends(const std::string& pid);
    void addFriends(const std::string& a, const std::string& b);
    bool areFriends(const std::string& a, const std::string& b);
    std::vector<std::string> visitedOn(const std::string& pid, const std::string& day);
    // False when pid had already visited host on that day.
    bool addVisit(const std::string& pid, const std::string& host, const std::string& day);

    // Tallies: none reads as amount 0 at 0.
    std::optional<Tally> tally(const std::string& pid, const std::string& name);
    void setTally(const std::string& pid, const std::string& name, const Tally& tally);
    void dropTally(const std::string& pid, const std::string& name);

    // The allowance `name` of a client address (by its digest), locked for the rest of the
    // transaction so that racing requests from one address spend it one after the other; a new
    // one starts as `initial`.
    Tally lockAddressTally(const std::string& addressHash, const std::string& name, const Tally& initial);
    void setAddressTally(const std::string& addressHash, const std::string& name, const Tally& tally);

    void addPayLog(const std::string& pid, const PayLogRecord& log);
    std::vector<PayLogRecord> payLogs(const std::string& pid);

private:
    SqlResult run(std::string_view sql, const std::vector<SqlValue>& params) { return session_.run(sql, params); }

    SqlSession& session_;
};

} // namespace server
