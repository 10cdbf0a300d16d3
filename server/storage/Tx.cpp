/*
 * Maps the server's records to rows and back, with each method issuing its SQL through run() on
 * the one SqlSession that the transaction owns. Reads select a fixed column list and fill a record
 * by position; writes bind their values in the order of the placeholders, so a column list, its
 * reader and its writer must change together. Several methods read a value and then write one
 * derived from it, such as addItem, addVisitGift and addPayLog. On PostgreSQL under READ COMMITTED
 * these are exact only if the caller has taken the account's lock first. Nothing here commits: a
 * failure leaves by exception, and the enclosing transaction undoes the earlier statements.
 */
#include "server/storage/Tx.h"

#include <algorithm>

namespace server {

namespace {

// The order here fixes the indexes in readAccount (pid is 0, last_login is 20) and the order of
// the values in insertAccount. A new column needs a change in both, and one more placeholder in
// the INSERT.
const char* ACCOUNT_COLUMNS =
    "pid, secret_hash, session_hash, game_coin, kirakira, cats_count, leader_room, small_pic, fullname, firstname, "
    "lastname, email, gender, game_language, fb_language, location, birthday, binding_mode, binding_id, created_at, "
    "last_login";

AccountRecord readAccount(const SqlRow& r) {
    AccountRecord a;
    a.pid = r[0].asText();
    a.secretHash = r[1].asText();
    a.sessionHash = r[2].asText();
    a.gameCoin = r[3].asInt();
    a.kirakira = r[4].asInt();
    a.catsCount = r[5].asInt();
    a.leaderRoom = r[6].asInt();
    a.smallPic = r[7].asText();
    a.fullname = r[8].asText();
    a.firstname = r[9].asText();
    a.lastname = r[10].asText();
    a.email = r[11].asText();
    a.gender = r[12].asText();
    a.gameLanguage = r[13].asText();
    a.fbLanguage = r[14].asText();
    a.location = r[15].asText();
    a.birthday = r[16].asText();
    a.bindingMode = r[17].asText();
    a.bindingId = r[18].asText();
    a.createdAt = r[19].asText();
    a.lastLogin = r[20].asText();
    return a;
}

// readRoom reads by this order. The pid is left out because callers already have it; insertRoom
// and updateRoom spell out their own column lists, so a new column must be added there too.
const char* ROOM_COLUMNS = "serial, video, video_end, food, food_put, level_tv, level_toilet, level_toy";

RoomRecord readRoom(const SqlRow& r) {
    RoomRecord room;
    room.serial = r[0].asInt();
    room.video = r[1].asText();
    room.videoEnd = r[2].asText();
    room.food = r[3].asText();
    room.foodPut = r[4].asText();
    room.levelTv = r[5].asInt();
    room.levelToilet = r[6].asInt();
    room.levelToy = r[7].asInt();
    return room;
}

// Shared by the reads and by insertCat. There are 24 columns: serial, then the 23 that catValues
// supplies in the same order.
const char* CAT_COLUMNS = "serial, catid, cat_name, phase, main_color, room, eat_latest, fullship, friendship, "
                          "interact_will, play_latest, refuse_chain, skill1, skill1_value, skill2, skill2_value, "
                          "red, pink, orange, yellow, green, black, blue, purple";

CatRecord readCat(const SqlRow& r) {
    CatRecord c;
    c.serial = r[0].asInt();
    c.catid = r[1].asText();
    c.catName = r[2].asText();
    c.phase = r[3].asInt();
    c.mainColor = r[4].asText();
    c.room = r[5].asInt();
    c.eatLatest = r[6].asText();
    c.fullship = r[7].asInt();
    c.friendship = r[8].asInt();
    c.interactWill = r[9].asInt();
    c.playLatest = r[10].asText();
    c.refuseChain = r[11].asInt();
    c.skill1 = r[12].asText();
    c.skill1Value = r[13].asInt();
    c.skill2 = r[14].asText();
    c.skill2Value = r[15].asInt();
    // The colours are filled by position from indexes 16 to 23, so the members of colors must be
    // declared in the order red, pink, orange, yellow, green, black, blue, purple. The videos stay
    // empty here; cat and cats add them from their own table.
    c.colors = {r[16].asReal(), r[17].asReal(), r[18].asReal(), r[19].asReal(),
                r[20].asReal(), r[21].asReal(), r[22].asReal(), r[23].asReal()};
    return c;
}

// Gives all cat columns except serial, in the order of CAT_COLUMNS. The serial is left out because
// insertCat needs it near the front and updateCat needs it at the end, in the WHERE clause. The
// SET list in updateCat must keep this order as well.
std::vector<SqlValue> catValues(const CatRecord& c) {
    return {c.catid,         c.catName,      c.phase,        c.mainColor,   c.room,         c.eatLatest,
            c.fullship,      c.friendship,   c.interactWill, c.playLatest,  c.refuseChain,  c.skill1,
            c.skill1Value,   c.skill2,       c.skill2Value,  c.colors.red,  c.colors.pink,  c.colors.orange,
            c.colors.yellow, c.colors.green, c.colors.black, c.colors.blue, c.colors.purple};
}

} // namespace

// The result is not looked at: the statement is run for its lock, which lasts until the
// transaction ends. If no account has this pid, there is no row to lock and nothing is held.
void Tx::lockAccount(const std::string& pid) {
    if (session_.dialect() == SqlDialect::Postgres) {
        run("SELECT pid FROM accounts WHERE pid = ? FOR UPDATE", {pid});
    }
}

// The ids are taken by value so that they can be swapped into ascending order. Calls with ("b",
// "a") and ("a", "b") both lock "a" first, so neither can hold one row while waiting for the other
// in a circle. Equal ids are locked once.
void Tx::lockAccounts(std::string a, std::string b) {
    if (b < a) {
        std::swap(a, b);
    }
    lockAccount(a);
    if (b != a) {
        lockAccount(b);
    }
}

// Finds an account by the hash, so the caller must hash the secret in the same way as when the
// account was stored. No match is an ordinary result, nullopt, and not an error.
std::optional<AccountRecord> Tx::accountBySecret(const std::string& secretHash) {
    std::string sql = std::string("SELECT ") + ACCOUNT_COLUMNS + " FROM accounts WHERE secret_hash = ?";
    SqlResult result = run(sql, {secretHash});
    if (result.rows.empty()) {
        return std::nullopt;
    }
    return readAccount(result.rows[0]);
}

std::optional<AccountRecord> Tx::account(const std::string& pid) {
    std::string sql = std::string("SELECT ") + ACCOUNT_COLUMNS + " FROM accounts WHERE pid = ?";
    SqlResult result = run(sql, {pid});
    if (result.rows.empty()) {
        return std::nullopt;
    }
    return readAccount(result.rows[0]);
}

// Accounts come back in the order of the ids given, not sorted by pid. An id listed twice yields
// its accounts twice, and an id without an account adds nothing, so the result need not line up
// with the input.
std::vector<AccountRecord> Tx::accountsByBindingIds(const std::vector<std::string>& bindingIds) {
    std::vector<AccountRecord> out;
    // One prepared statement for any number of ids: the list is looked up id by id.
    std::string sql =
        std::string("SELECT ") + ACCOUNT_COLUMNS + " FROM accounts WHERE binding_id = ? AND binding_mode = 'facebook'";
    for (const std::string& id : bindingIds) {
        if (id.empty()) {
            continue;
        }
        // The loop reads a data member of the temporary that run returns, which keeps the whole
        // result alive until the loop ends. If rows became an accessor function, the result would
        // have to be held in a variable first, unless the language version extends that lifetime
        // too.
        for (const SqlRow& row : run(sql, {id}).rows) {
            out.push_back(readAccount(row));
        }
    }
    return out;
}

void Tx::insertAccount(const AccountRecord& a) {
    std::string sql = std::string("INSERT INTO accounts (") + ACCOUNT_COLUMNS +
                      ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    run(sql, {a.pid,        a.secretHash, a.sessionHash, a.gameCoin,    a.kirakira,  a.catsCount, a.leaderRoom,
              a.smallPic,   a.fullname,   a.firstname,   a.lastname,    a.email,     a.gender,    a.gameLanguage,
              a.fbLanguage, a.location,   a.birthday,    a.bindingMode, a.bindingId, a.createdAt, a.lastLogin});
}

// Writes the profile fields only. Balances, session, binding and counters are left alone, so a
// record read earlier in the request cannot put back an old coin balance.
void Tx::updateProfile(const AccountRecord& a) {
    run("UPDATE accounts SET fullname = ?, firstname = ?, lastname = ?, email = ?, gender = ?, game_language = ?, "
        "fb_language = ?, location = ?, birthday = ? WHERE pid = ?",
        {a.fullname, a.firstname, a.lastname, a.email, a.gender, a.gameLanguage, a.fbLanguage, a.location, a.birthday,
         a.pid});
}

// The account holds a single session hash, so a new one replaces the one before it, and a lookup
// against the old hash no longer matches.
void Tx::setSession(const std::string& pid, const std::string& sessionHash, const std::string& lastLogin) {
    run("UPDATE accounts SET session_hash = ?, last_login = ? WHERE pid = ?", {sessionHash, lastLogin, pid});
}

// Mode and id are written together because accountsByBindingIds matches on both, and finds only
// rows whose mode is 'facebook'.
void Tx::setBinding(const std::string& pid, const std::string& mode, const std::string& id) {
    run("UPDATE accounts SET binding_mode = ?, binding_id = ? WHERE pid = ?", {mode, id, pid});
}

// The amounts are changes, not new balances; a negative one spends. With 50 game_coin and a change
// of -60, the guard tests 50 - 60 >= 0, no row matches, and kirakira stays as it was too. An
// unknown pid also changes no row, so false alone does not tell the two cases apart.
bool Tx::addCoins(const std::string& pid, std::int64_t gameCoin, std::int64_t kirakira) {
    // The guard sits in the UPDATE itself, so the balance read and the write are one step.
    SqlResult result = run("UPDATE accounts SET game_coin = game_coin + ?, kirakira = kirakira + ? "
                           "WHERE pid = ? AND game_coin + ? >= 0 AND kirakira + ? >= 0",
                           {gameCoin, kirakira, pid, gameCoin, kirakira});
    return result.changes == 1;
}

void Tx::setLeaderRoom(const std::string& pid, std::int64_t serial) {
    run("UPDATE accounts SET leader_room = ? WHERE pid = ?", {serial, pid});
}

// Sets the stored count outright. insertCat and deleteCat do not touch it, so whoever adds or
// removes a cat must also keep this number in step.
void Tx::setCatsCount(const std::string& pid, std::int64_t count) {
    run("UPDATE accounts SET cats_count = ? WHERE pid = ?", {count, pid});
}

std::vector<RoomRecord> Tx::rooms(const std::string& pid) {
    std::vector<RoomRecord> out;
    // Sorted because SQL promises no row order without ORDER BY, and the two backends could then
    // answer differently.
    std::string sql = std::string("SELECT ") + ROOM_COLUMNS + " FROM rooms WHERE pid = ? ORDER BY serial";
    for (const SqlRow& row : run(sql, {pid}).rows) {
        out.push_back(readRoom(row));
    }
    return out;
}

std::optional<RoomRecord> Tx::room(const std::string& pid, std::int64_t serial) {
    std::string sql = std::string("SELECT ") + ROOM_COLUMNS + " FROM rooms WHERE pid = ? AND serial = ?";
    SqlResult result = run(sql, {pid, serial});
    if (result.rows.empty()) {
        return std::nullopt;
    }
    return readRoom(result.rows[0]);
}

void Tx::insertRoom(const std::string& pid, const RoomRecord& r) {
    run("INSERT INTO rooms (pid, serial, video, video_end, food, food_put, level_tv, level_toilet, level_toy) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {pid, r.serial, r.video, r.videoEnd, r.food, r.foodPut, r.levelTv, r.levelToilet, r.levelToy});
}

// The pid and serial choose the row and are never changed. If the room does not exist, no row is
// updated and the caller is not told.
void Tx::updateRoom(const std::string& pid, const RoomRecord& r) {
    run("UPDATE rooms SET video = ?, video_end = ?, food = ?, food_put = ?, level_tv = ?, level_toilet = ?, "
        "level_toy = ? WHERE pid = ? AND serial = ?",
        {r.video, r.videoEnd, r.food, r.foodPut, r.levelTv, r.levelToilet, r.levelToy, pid, r.serial});
}

// Loads all of an account's cats with two queries, one for the cats and one for their videos, then
// joins them in memory. This avoids a video query for each cat, as calling cat in a loop would
// need.
std::vector<CatRecord> Tx::cats(const std::string& pid) {
    std::vector<CatRecord> out;
    std::string sql = std::string("SELECT ") + CAT_COLUMNS + " FROM cats WHERE pid = ? ORDER BY serial";
    for (const SqlRow& row : run(sql, {pid}).rows) {
        out.push_back(readCat(row));
    }
    SqlResult videos = run("SELECT cat_serial, video_key, amount FROM cat_videos WHERE pid = ? "
                           "ORDER BY cat_serial, video_key",
                           {pid});
    for (const SqlRow& row : videos.rows) {
        auto found =
            std::find_if(out.begin(), out.end(), [&](const CatRecord& c) { return c.serial == row[0].asInt(); });
        // A video row whose serial matches none of the loaded cats is passed over.
        if (found != out.end()) {
            found->videos[row[1].asText()] = row[2].asInt();
        }
    }
    return out;
}

std::optional<CatRecord> Tx::cat(const std::string& pid, std::int64_t serial) {
    std::string sql = std::string("SELECT ") + CAT_COLUMNS + " FROM cats WHERE pid = ? AND serial = ?";
    SqlResult result = run(sql, {pid, serial});
    if (result.rows.empty()) {
        return std::nullopt;
    }
    CatRecord c = readCat(result.rows[0]);
    for (const SqlRow& row :
         run("SELECT video_key, amount FROM cat_videos WHERE pid = ? AND cat_serial = ?", {pid, serial}).rows) {
        c.videos[row[0].asText()] = row[1].asInt();
    }
    return c;
}

// If several cats are in the room, the one with the lowest serial is chosen. Only its serial is
// read here; cat then loads the full record, videos included.
std::optional<CatRecord> Tx::catInRoom(const std::string& pid, std::int64_t roomSerial) {
    SqlResult result = run("SELECT serial FROM cats WHERE pid = ? AND room = ? ORDER BY serial", {pid, roomSerial});
    if (result.rows.empty()) {
        return std::nullopt;
    }
    return cat(pid, result.rows[0][0].asInt());
}

void Tx::insertCat(const std::string& pid, const CatRecord& c) {
    // The pid and serial come first, then the 23 values of catValues, which makes the 25
    // placeholders below.
    std::vector<SqlValue> values{pid, c.serial};
    for (SqlValue& v : catValues(c)) {
        values.push_back(std::move(v));
    }
    run(std::string("INSERT INTO cats (pid, ") + CAT_COLUMNS +
            ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        values);
    for (const auto& [key, amount] : c.videos) {
        run("INSERT INTO cat_videos (pid, cat_serial, video_key, amount) VALUES (?, ?, ?, ?)",
            {pid, c.serial, key, amount});
    }
}

// Replaces the whole cat, videos included, so the record should come from cat, cats or catInRoom
// with its videos loaded. A record built without them would erase the stored ones.
void Tx::updateCat(const std::string& pid, const CatRecord& c) {
    std::vector<SqlValue> values = catValues(c);
    // These two fill the last placeholders, in the WHERE clause, so they must follow the column
    // values.
    values.emplace_back(pid);
    values.emplace_back(c.serial);
    run("UPDATE cats SET catid = ?, cat_name = ?, phase = ?, main_color = ?, room = ?, eat_latest = ?, fullship = ?, "
        "friendship = ?, interact_will = ?, play_latest = ?, refuse_chain = ?, skill1 = ?, skill1_value = ?, "
        "skill2 = ?, skill2_value = ?, red = ?, pink = ?, orange = ?, yellow = ?, green = ?, black = ?, blue = ?, "
        "purple = ? WHERE pid = ? AND serial = ?",
        values);
    // Clearing first makes the stored videos equal to c.videos: a key dropped from the map
    // disappears, and the inserts below cannot meet an old row with the same key.
    run("DELETE FROM cat_videos WHERE pid = ? AND cat_serial = ?", {pid, c.serial});
    for (const auto& [key, amount] : c.videos) {
        run("INSERT INTO cat_videos (pid, cat_serial, video_key, amount) VALUES (?, ?, ?, ?)",
            {pid, c.serial, key, amount});
    }
}

// The video rows go first, so no statement leaves them pointing to a cat that is gone.
void Tx::deleteCat(const std::string& pid, std::int64_t serial) {
    run("DELETE FROM cat_videos WHERE pid = ? AND cat_serial = ?", {pid, serial});
    run("DELETE FROM cats WHERE pid = ? AND serial = ?", {pid, serial});
}

std::vector<StorageItem> Tx::storage(const std::string& pid) {
    std::vector<StorageItem> out;
    for (const SqlRow& row : run("SELECT item_type, item_id, own_count FROM storage_items WHERE pid = ? "
                                 "ORDER BY item_type, item_id",
                                 {pid})
                                 .rows) {
        out.push_back({row[0].asText(), row[1].asText(), row[2].asInt()});
    }
    return out;
}

// A missing row means 0, which agrees with addItem, where a count that reaches 0 has its row
// deleted.
std::int64_t Tx::itemCount(const std::string& pid, const std::string& type, const std::string& id) {
    SqlResult result =
        run("SELECT own_count FROM storage_items WHERE pid = ? AND item_type = ? AND item_id = ?", {pid, type, id});
    return result.rows.empty() ? 0 : result.rows[0][0].asInt();
}

// Works on the total: with 3 owned, a delta of -3 gives 0 and deletes the row, -4 gives -1 and is
// refused, and +2 stores 5. The count is read and written in separate statements, so without the
// account's lock two requests on PostgreSQL could both read 3, and one change would be lost.
bool Tx::addItem(const std::string& pid, const std::string& type, const std::string& id, std::int64_t delta) {
    if (delta == 0) {
        return true;
    }
    std::int64_t count = itemCount(pid, type, id) + delta;
    if (count < 0) {
        return false;
    }
    if (count == 0) {
        run("DELETE FROM storage_items WHERE pid = ? AND item_type = ? AND item_id = ?", {pid, type, id});
        return true;
    }
    // Here excluded.own_count is the new total worked out above, not the delta, so the conflict
    // branch must overwrite and not add.
    run("INSERT INTO storage_items (pid, item_type, item_id, own_count) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (pid, item_type, item_id) DO UPDATE SET own_count = excluded.own_count",
        {pid, type, id, count});
    return true;
}

std::vector<LitterRecord> Tx::litters(const std::string& pid) {
    std::vector<LitterRecord> out;
    for (const SqlRow& row : run("SELECT room, litter_type, litter_id, owner, create_time FROM litters WHERE pid = ? "
                                 "ORDER BY room, position",
                                 {pid})
                                 .rows) {
        out.push_back({row[0].asInt(), row[1].asText(), row[2].asText(), row[3].asText(), row[4].asText()});
    }
    return out;
}

std::vector<LitterRecord> Tx::litters(const std::string& pid, std::int64_t room) {
    std::vector<LitterRecord> out;
    for (const SqlRow& row : run("SELECT room, litter_type, litter_id, owner, create_time FROM litters "
                                 "WHERE pid = ? AND room = ? ORDER BY position",
                                 {pid, room})
                                 .rows) {
        out.push_back({row[0].asInt(), row[1].asText(), row[2].asText(), row[3].asText(), row[4].asText()});
    }
    return out;
}

// An empty list just clears the room. The room argument decides where each entry is stored; the
// room field of the records is not used.
void Tx::replaceLitters(const std::string& pid, std::int64_t room, const std::vector<LitterRecord>& litters) {
    run("DELETE FROM litters WHERE pid = ? AND room = ?", {pid, room});
    std::int64_t position = 0;
    for (const LitterRecord& l : litters) {
        // The position keeps the list's order, counting from 0, and the reads sort by it. Three
        // litters get 0, 1 and 2, and the next replacement starts again from 0.
        run("INSERT INTO litters (pid, room, position, litter_type, litter_id, owner, create_time) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            {pid, room, position++, l.type, l.id, l.owner, l.createTime});
    }
}

std::vector<AlbumRecord> Tx::album(const std::string& pid) {
    std::vector<AlbumRecord> out;
    for (const SqlRow& row :
         run("SELECT cat_id, cat_count, find_date FROM album WHERE pid = ? ORDER BY find_date, cat_id", {pid}).rows) {
        // The braces fill the record by position, so the SELECT list must follow the declared
        // order of its members. The other lists read in this way depend on the same rule.
        out.push_back({row[0].asText(), row[1].asInt(), row[2].asText()});
    }
    return out;
}

std::optional<AlbumRecord> Tx::albumEntry(const std::string& pid, const std::string& catId) {
    SqlResult result = run("SELECT cat_id, cat_count, find_date FROM album WHERE pid = ? AND cat_id = ?", {pid, catId});
    if (result.rows.empty()) {
        return std::nullopt;
    }
    const SqlRow& row = result.rows[0];
    return AlbumRecord{row[0].asText(), row[1].asInt(), row[2].asText()};
}

// Stores the count and date as given, over any earlier entry. To add one to a count, the caller
// reads albumEntry first and passes the sum.
void Tx::putAlbumEntry(const std::string& pid, const AlbumRecord& e) {
    run("INSERT INTO album (pid, cat_id, cat_count, find_date) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (pid, cat_id) DO UPDATE SET cat_count = excluded.cat_count, find_date = excluded.find_date",
        {pid, e.catId, e.catCount, e.findDate});
}

std::vector<UnlockLog> Tx::unlockLogs(const std::string& pid) {
    std::vector<UnlockLog> out;
    for (const SqlRow& row :
         run("SELECT unlock_id, unlock_type FROM unlock_logs WHERE pid = ? ORDER BY unlock_id", {pid}).rows) {
        out.push_back({row[0].asText(), row[1].asText()});
    }
    return out;
}

void Tx::insertUnlockLog(const std::string& pid, const UnlockLog& log) {
    run("INSERT INTO unlock_logs (pid, unlock_id, unlock_type) VALUES (?, ?, ?)", {pid, log.unlockId, log.type});
}

std::vector<VisitGiftRecord> Tx::visitGifts(const std::string& pid) {
    std::vector<VisitGiftRecord> out;
    for (const SqlRow& row :
         run("SELECT seq, visitor, gift, created_at FROM visit_gifts WHERE pid = ? ORDER BY seq", {pid}).rows) {
        out.push_back({row[0].asInt(), row[1].asText(), row[2].asText(), row[3].asText()});
    }
    return out;
}

// Numbers the gifts per account: the first gets 1 through COALESCE, and after a highest seq of 4
// the next gets 5. The seq in the record passed in is ignored. Two requests could read the same
// maximum, so the lock of pid, the account receiving the gift, must be held.
void Tx::addVisitGift(const std::string& pid, const VisitGiftRecord& gift) {
    SqlResult next = run("SELECT COALESCE(MAX(seq), 0) + 1 FROM visit_gifts WHERE pid = ?", {pid});
    std::int64_t seq = next.rows.empty() ? 1 : next.rows[0][0].asInt();
    run("INSERT INTO visit_gifts (pid, seq, visitor, gift, created_at) VALUES (?, ?, ?, ?, ?)",
        {pid, seq, gift.visitor, gift.gift, gift.createdAt});
}

// Removes one row even if the same visitor left the same gift more than once. With matches at seq
// 2 and 5, it deletes 2 and leaves 5 for a later call.
bool Tx::takeVisitGift(const std::string& pid, const std::string& visitor, const std::string& gift) {
    SqlResult found = run("SELECT seq FROM visit_gifts WHERE pid = ? AND visitor = ? AND gift = ? ORDER BY seq",
                          {pid, visitor, gift});
    if (found.rows.empty()) {
        return false;
    }
    run("DELETE FROM visit_gifts WHERE pid = ? AND seq = ?", {pid, found.rows[0][0].asInt()});
    return true;
}

std::vector<std::string> Tx::friends(const std::string& pid) {
    std::vector<std::string> out;
    for (const SqlRow& row : run("SELECT friend_pid FROM friends WHERE pid = ? ORDER BY friend_pid", {pid}).rows) {
        out.push_back(row[0].asText());
    }
    return out;
}

// Stores the pair as two rows, so friends and areFriends can search by pid alone. An account is
// never made its own friend, and a repeated call changes nothing because existing rows are
// skipped.
void Tx::addFriends(const std::string& a, const std::string& b) {
    if (a == b) {
        return;
    }
    const char* sql = "INSERT INTO friends (pid, friend_pid) VALUES (?, ?) ON CONFLICT (pid, friend_pid) DO NOTHING";
    run(sql, {a, b});
    run(sql, {b, a});
}

// One direction is enough to ask about, since addFriends writes both in the same transaction.
bool Tx::areFriends(const std::string& a, const std::string& b) {
    return !run("SELECT 1 FROM friends WHERE pid = ? AND friend_pid = ?", {a, b}).rows.empty();
}

std::vector<std::string> Tx::visitedOn(const std::string& pid, const std::string& day) {
    std::vector<std::string> out;
    for (const SqlRow& row :
         run("SELECT host_pid FROM daily_visits WHERE pid = ? AND day = ? ORDER BY host_pid", {pid, day}).rows) {
        out.push_back(row[0].asText());
    }
    return out;
}

// The insert is itself the test: a new row counts as one change and gives true, while a repeat
// hits the conflict and counts as none. No separate read is needed beforehand, so two equal
// requests cannot both get true.
bool Tx::addVisit(const std::string& pid, const std::string& host, const std::string& day) {
    SqlResult result = run("INSERT INTO daily_visits (pid, host_pid, day) VALUES (?, ?, ?) "
                           "ON CONFLICT (pid, host_pid, day) DO NOTHING",
                           {pid, host, day});
    return result.changes == 1;
}

// A missing row gives nullopt, so the caller decides what a tally that was never set, or was
// dropped, stands for.
std::optional<Tally> Tx::tally(const std::string& pid, const std::string& name) {
    SqlResult result = run("SELECT amount, at FROM tallies WHERE pid = ? AND name = ?", {pid, name});
    if (result.rows.empty()) {
        return std::nullopt;
    }
    return Tally{result.rows[0][0].asReal(), result.rows[0][1].asInt()};
}

// Overwrites both values and adds nothing up, so a caller that accumulates must read the tally
// first, under the account's lock.
void Tx::setTally(const std::string& pid, const std::string& name, const Tally& tally) {
    run("INSERT INTO tallies (pid, name, amount, at) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (pid, name) DO UPDATE SET amount = excluded.amount, at = excluded.at",
        {pid, name, tally.amount, tally.at});
}

void Tx::dropTally(const std::string& pid, const std::string& name) {
    run("DELETE FROM tallies WHERE pid = ? AND name = ?", {pid, name});
}

// The initial values matter only when the row is new. If a row with amount 3 exists and initial
// has 10, the insert is skipped and the read returns 3. The caller works out the new amount from
// this result and stores it with setAddressTally before the transaction ends.
Tally Tx::lockAddressTally(const std::string& addressHash, const std::string& name, const Tally& initial) {
    // The row is made first, so that two requests that both find none cannot both start afresh:
    // the second waits on the first's row lock (SQLite holds the database lock already).
    run("INSERT INTO address_allowances (address_hash, name, amount, at) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (address_hash, name) DO NOTHING",
        {addressHash, name, initial.amount, initial.at});
    std::string sql = "SELECT amount, at FROM address_allowances WHERE address_hash = ? AND name = ?";
    // The insert does not lock a row that was there already, so PostgreSQL needs FOR UPDATE for
    // that case. SQLite has no such clause and would reject it.
    if (session_.dialect() == SqlDialect::Postgres) {
        sql += " FOR UPDATE";
    }
    SqlResult result = run(sql, {addressHash, name});
    if (result.rows.empty()) {
        return initial;
    }
    return Tally{result.rows[0][0].asReal(), result.rows[0][1].asInt()};
}

// A plain UPDATE that creates no row, so lockAddressTally must come first in the same transaction.
// It both makes the row and holds it against other requests.
void Tx::setAddressTally(const std::string& addressHash, const std::string& name, const Tally& tally) {
    run("UPDATE address_allowances SET amount = ?, at = ? WHERE address_hash = ? AND name = ?",
        {tally.amount, tally.at, addressHash, name});
}

// Appends an entry under the account's next seq, found as in addVisitGift and needing the same
// lock. A request repeated by a client adds another entry, as nothing here looks for an equal one.
void Tx::addPayLog(const std::string& pid, const PayLogRecord& log) {
    SqlResult next = run("SELECT COALESCE(MAX(seq), 0) + 1 FROM pay_logs WHERE pid = ?", {pid});
    std::int64_t seq = next.rows.empty() ? 1 : next.rows[0][0].asInt();
    run("INSERT INTO pay_logs (pid, seq, platform, item_id, coin_type, price, status, kcoin, gcoin, created_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {pid, seq, log.platform, log.itemId, log.coinType, log.price, log.status, log.kcoin, log.gcoin, log.createdAt});
}

// Sorted by seq, the order in which the entries were added, and not by created_at, so entries with
// equal times keep their order. The seq itself is not returned.
std::vector<PayLogRecord> Tx::payLogs(const std::string& pid) {
    std::vector<PayLogRecord> out;
    for (const SqlRow& row : run("SELECT platform, item_id, coin_type, price, status, kcoin, gcoin, created_at "
                                 "FROM pay_logs WHERE pid = ? ORDER BY seq",
                                 {pid})
                                 .rows) {
        out.push_back({row[0].asText(), row[1].asText(), row[2].asText(), row[3].asText(), row[4].asText(),
                       row[5].asInt(), row[6].asInt(), row[7].asText()});
    }
    return out;
}

} // namespace server
