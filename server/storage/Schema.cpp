/*
 * Holds the database structure as a list of SQL scripts in version order and picks, for one
 * script, the text that a given engine should run. The first script creates the game tables; the
 * later ones add address allowances, social profiles with their codes and roles, and recovery
 * codes. Order matters: the third script ends by indexing accounts, a table that the first one
 * creates. The scripts use plain CREATE without IF NOT EXISTS, so running one twice against the
 * same database fails, and whoever applies them must remember which versions are done.
 */
#include "server/storage/Schema.h"

namespace server {

// Hands back a reference to one of the step's own strings, without copying the script. The
// reference, and any string_view made from it for runScript, lasts only as long as the step does.
// For the steps of schemaSteps that is until the program ends; for a temporary SchemaStep it is
// only the full expression.
const std::string& SchemaStep::textFor(SqlDialect dialect) const {
    // The emptiness test is what lets a step leave its dialect texts as "". It also means that an
    // empty text cannot say "do nothing on this engine": such a step still runs the shared sql.
    if (dialect == SqlDialect::Sqlite && !sqliteSql.empty()) {
        return sqliteSql;
    }
    // Each dialect is decided by itself. A step with sqliteSql empty and postgresSql filled gives
    // PostgreSQL its own text, while SQLite falls through to sql.
    if (dialect == SqlDialect::Postgres && !postgresSql.empty()) {
        return postgresSql;
    }
    // All four steps below end here on both engines, since their dialect texts are empty. Their
    // sql must therefore stay within the syntax that SQLite and PostgreSQL share.
    return sql;
}

// Types are those both engines read alike: BIGINT (SQLite: integer affinity), DOUBLE PRECISION
// (real affinity), TEXT. Every table is keyed by the owner's public id `pid`; the device's account
// id is a secret and is kept only as its SHA-256 digest. Times are kept as the client's 14-digit
// local-time text ("" for unset), the form in which they go back out.
const std::vector<SchemaStep>& schemaSteps() {
    // Built once, on the first call, which C++ makes safe between threads. No table declares a
    // foreign key, so deleting an accounts row leaves its rooms, cats and other rows behind unless
    // they are deleted by pid too. The seq columns are plain integers without a default, so the
    // inserting code supplies each number. The partial index of step 3 lets many accounts share an
    // empty binding_id but refuses a second row with, say, 'pws7'; creating it fails if such
    // duplicates already exist.
    static const std::vector<SchemaStep> steps = {
        {1, R"SQL(
CREATE TABLE accounts (
    pid TEXT PRIMARY KEY,
    secret_hash TEXT NOT NULL UNIQUE,
    session_hash TEXT NOT NULL DEFAULT '',
    game_coin BIGINT NOT NULL DEFAULT 0,
    kirakira BIGINT NOT NULL DEFAULT 0,
    cats_count BIGINT NOT NULL DEFAULT 0,
    leader_room BIGINT NOT NULL DEFAULT 1,
    small_pic TEXT NOT NULL DEFAULT '',
    fullname TEXT NOT NULL DEFAULT '',
    firstname TEXT NOT NULL DEFAULT '',
    lastname TEXT NOT NULL DEFAULT '',
    email TEXT NOT NULL DEFAULT '',
    gender TEXT NOT NULL DEFAULT '',
    game_language TEXT NOT NULL DEFAULT '',
    fb_language TEXT NOT NULL DEFAULT '',
    location TEXT NOT NULL DEFAULT '',
    birthday TEXT NOT NULL DEFAULT '',
    binding_mode TEXT NOT NULL DEFAULT '',
    binding_id TEXT NOT NULL DEFAULT '',
    created_at TEXT NOT NULL DEFAULT '',
    last_login TEXT NOT NULL DEFAULT ''
);
CREATE INDEX accounts_binding ON accounts (binding_id);
CREATE TABLE rooms (
    pid TEXT NOT NULL,
    serial BIGINT NOT NULL,
    video TEXT NOT NULL DEFAULT '',
    video_end TEXT NOT NULL DEFAULT '',
    food TEXT NOT NULL DEFAULT '',
    food_put TEXT NOT NULL DEFAULT '',
    level_tv BIGINT NOT NULL DEFAULT 1,
    level_toilet BIGINT NOT NULL DEFAULT 1,
    level_toy BIGINT NOT NULL DEFAULT 1,
    PRIMARY KEY (pid, serial)
);
CREATE TABLE cats (
    pid TEXT NOT NULL,
    serial BIGINT NOT NULL,
    catid TEXT NOT NULL DEFAULT '',
    cat_name TEXT NOT NULL DEFAULT '',
    phase BIGINT NOT NULL DEFAULT 0,
    main_color TEXT NOT NULL DEFAULT 'none',
    room BIGINT NOT NULL DEFAULT 0,
    eat_latest TEXT NOT NULL DEFAULT '',
    fullship BIGINT NOT NULL DEFAULT 0,
    friendship BIGINT NOT NULL DEFAULT 0,
    interact_will BIGINT NOT NULL DEFAULT 0,
    play_latest TEXT NOT NULL DEFAULT '',
    refuse_chain BIGINT NOT NULL DEFAULT 0,
    skill1 TEXT NOT NULL DEFAULT '',
    skill1_value BIGINT NOT NULL DEFAULT 0,
    skill2 TEXT NOT NULL DEFAULT '',
    skill2_value BIGINT NOT NULL DEFAULT 0,
    red DOUBLE PRECISION NOT NULL DEFAULT 0,
    pink DOUBLE PRECISION NOT NULL DEFAULT 0,
    orange DOUBLE PRECISION NOT NULL DEFAULT 0,
    yellow DOUBLE PRECISION NOT NULL DEFAULT 0,
    green DOUBLE PRECISION NOT NULL DEFAULT 0,
    black DOUBLE PRECISION NOT NULL DEFAULT 0,
    blue DOUBLE PRECISION NOT NULL DEFAULT 0,
    purple DOUBLE PRECISION NOT NULL DEFAULT 0,
    PRIMARY KEY (pid, serial)
);
CREATE TABLE cat_videos (
    pid TEXT NOT NULL,
    cat_serial BIGINT NOT NULL,
    video_key TEXT NOT NULL,
    amount BIGINT NOT NULL,
    PRIMARY KEY (pid, cat_serial, video_key)
);
CREATE TABLE storage_items (
    pid TEXT NOT NULL,
    item_type TEXT NOT NULL,
    item_id TEXT NOT NULL,
    own_count BIGINT NOT NULL,
    PRIMARY KEY (pid, item_type, item_id)
);
CREATE TABLE litters (
    pid TEXT NOT NULL,
    room BIGINT NOT NULL,
    position BIGINT NOT NULL,
    litter_type TEXT NOT NULL,
    litter_id TEXT NOT NULL,
    owner TEXT NOT NULL DEFAULT '',
    create_time TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (pid, room, position)
);
CREATE TABLE album (
    pid TEXT NOT NULL,
    cat_id TEXT NOT NULL,
    cat_count BIGINT NOT NULL DEFAULT 1,
    find_date TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (pid, cat_id)
);
CREATE TABLE unlock_logs (
    pid TEXT NOT NULL,
    unlock_id TEXT NOT NULL,
    unlock_type TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (pid, unlock_id)
);
CREATE TABLE visit_gifts (
    pid TEXT NOT NULL,
    seq BIGINT NOT NULL,
    visitor TEXT NOT NULL,
    gift TEXT NOT NULL,
    created_at TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (pid, seq)
);
CREATE TABLE friends (
    pid TEXT NOT NULL,
    friend_pid TEXT NOT NULL,
    PRIMARY KEY (pid, friend_pid)
);
CREATE TABLE daily_visits (
    pid TEXT NOT NULL,
    host_pid TEXT NOT NULL,
    day TEXT NOT NULL,
    PRIMARY KEY (pid, host_pid, day)
);
-- Small per-account tallies that let one request of a pair arrive before the other: purchases
-- paid but not yet placed (and the reverse), coins and litter a player may still claim, and the
-- like. `amount` may be fractional (a refilling allowance), `at` is the instant it refers to.
CREATE TABLE tallies (
    pid TEXT NOT NULL,
    name TEXT NOT NULL,
    amount DOUBLE PRECISION NOT NULL DEFAULT 0,
    at BIGINT NOT NULL DEFAULT 0,
    PRIMARY KEY (pid, name)
);
CREATE TABLE pay_logs (
    pid TEXT NOT NULL,
    seq BIGINT NOT NULL,
    platform TEXT NOT NULL DEFAULT '',
    item_id TEXT NOT NULL DEFAULT '',
    coin_type TEXT NOT NULL DEFAULT '',
    price TEXT NOT NULL DEFAULT '',
    status TEXT NOT NULL DEFAULT '',
    kcoin BIGINT NOT NULL DEFAULT 0,
    gcoin BIGINT NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (pid, seq)
);
)SQL",
         "", ""},
        {2, R"SQL(
-- Allowances of one client address, kept by the SHA-256 of the address: how many accounts it may
-- still make, refilled over time as the tallies are.
CREATE TABLE address_allowances (
    address_hash TEXT NOT NULL,
    name TEXT NOT NULL,
    amount DOUBLE PRECISION NOT NULL DEFAULT 0,
    at BIGINT NOT NULL DEFAULT 0,
    PRIMARY KEY (address_hash, name)
);
)SQL",
         "", ""},
        {3, R"SQL(
-- The desktop's social service. A profile per signed-in account: its long social id (what the
-- game's friend list links by, known only to the account and its friends), its short public
-- friend code, and the name its player chose.
CREATE TABLE social_profiles (
    pid TEXT PRIMARY KEY,
    social_id TEXT NOT NULL UNIQUE,
    friend_code TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL DEFAULT ''
);
-- Friend codes entered: pid typed the code of target_pid. Both directions make a friendship.
CREATE TABLE social_code_entries (
    pid TEXT NOT NULL,
    target_pid TEXT NOT NULL,
    PRIMARY KEY (pid, target_pid)
);
-- Accounts the server keeps for itself, by role ("neighbour").
CREATE TABLE server_roles (
    role TEXT PRIMARY KEY,
    pid TEXT NOT NULL
);
-- A social id is bound to one account only, so no account can pose as another one's friends.
CREATE UNIQUE INDEX accounts_social_binding ON accounts (binding_id) WHERE binding_id LIKE 'pws%';
)SQL",
         "", ""},
        {4, R"SQL(
-- Recovery codes, one per account. The code is kept only as its SHA-256 (the row's key); the
-- account id is sealed under a key made from the code, the code under a key made from the
-- account id, so the table alone opens nothing.
CREATE TABLE recovery_codes (
    pid TEXT PRIMARY KEY,
    code_hash TEXT NOT NULL UNIQUE,
    code_box TEXT NOT NULL,
    secret_box TEXT NOT NULL
);
)SQL",
         "", ""},
    };
    // Callers share this one list and may keep references to its steps. A later step that adds a
    // NOT NULL column to a table already holding rows needs a DEFAULT for them, as the columns
    // above mostly have.
    return steps;
}

} // namespace server
