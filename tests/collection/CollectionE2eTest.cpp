/*
 * Runs the game twice over one storage folder and steers it through the control protocol. The
 * first run creates the account and shows the empty room. Once it has ended, the test writes a
 * second room and two cats straight into the server's database, and the second run plays with
 * them. From there the presses are checked against the JSON state the game reports, and the leader
 * room against the database too.
 */
#include "ControlSession.h"
#include "support/SeenTutorials.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace {

using e2e::ControlSession;
using nlohmann::json;

// Returns the first column of the first row as text. "(none)" stands both for a statement that
// could not be prepared and for a result without rows, while NULL becomes an empty string. It
// opens a connection of its own, so it sees what the running game has committed.
std::string query(const std::filesystem::path& db, const std::string& sql) {
    sqlite3* handle = nullptr;
    sqlite3_open(db.string().c_str(), &handle);
    sqlite3_stmt* statement = nullptr;
    std::string out = "(none)";
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(statement, 0);
        // SQLite owns the text and frees it with the statement, so it is copied before
        // sqlite3_finalize.
        out = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    return out;
}

// Runs several statements in one go. It returns void because the ASSERT macros need that.
void exec(const std::filesystem::path& db, const std::string& sql) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(db.string().c_str(), &handle), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error);
    // Copied before the buffer is freed. The result is checked last, since a failed ASSERT would
    // leave the function with the connection still open.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(handle);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The game has to come to rest after its start before the first room can be entered. The log goes
// with a failure, as the game's own output is the best clue to why it did not get there.
void enterFirstRoom(ControlSession& game) {
    ASSERT_TRUE(game.settle(15'000)) << game.log();
    ASSERT_TRUE(game.enterFirstRoom()) << game.log();
}

// A player with an adult in the first room and a kitten in the second, which leads: the strip
// over the first room, its leader button, and the cat's page with a name typed through the
// control protocol's text input.
TEST(CollectionE2eTest, TheStripMakesTheRoomTheLeaderAndThePageTakesTypedNamesUpToTheLimit) {
    // The process id keeps test runs going on at the same time apart. Ids are used again, so a
    // folder left under the same name is removed first.
    const auto storage = std::filesystem::temp_directory_path() / ("pw-collection-e2e-" + std::to_string(getpid()));
    std::filesystem::remove_all(storage);
    std::filesystem::create_directories(storage);
    markTutorialsSeen(storage);
    const auto db = storage / "server" / "pawbury.db";
    {
        ControlSession first(PAWBURY_GAME, {"--storage-dir", storage.string(), "--lang", "en"});
        enterFirstRoom(first);
        EXPECT_EQ(first.state()["catAbality"]["shown"], false) << "an empty room has no strip";
        // The first run has to be over before the tables are changed, so that the second one
        // starts from the new rows.
        first.send({{"cmd", "quit"}});
        first.finish();
    }
    // The rows are selected from accounts to get the pid that the first run created. Room 2 is
    // made the leader so that the strip over room 1 offers its button instead of the mark, and the
    // friendship of 50 is the relationship the strip shows.
    exec(db, "INSERT INTO rooms (pid, serial) SELECT pid, 2 FROM accounts;"
             "INSERT INTO cats (pid, serial, catid, phase, main_color, room, red, friendship) "
             "SELECT pid, 1, 'C0103', 101, 'red', 1, 210, 50 FROM accounts;"
             "INSERT INTO cats (pid, serial, catid, phase, main_color, room, red) "
             "SELECT pid, 2, 'C0000', 11, 'red', 2, 60 FROM accounts;"
             "UPDATE accounts SET leader_room = 2;");

    ControlSession game(PAWBURY_GAME, {"--storage-dir", storage.string(), "--lang", "en"});
    enterFirstRoom(game);
    json state = game.state();
    EXPECT_EQ(state["page"], "Room");
    json strip = state["catAbality"];
    ASSERT_EQ(strip["shown"], true) << strip.dump();
    EXPECT_EQ(strip["relationship"], "50");
    EXPECT_EQ(strip["leaderButton"], true);
    EXPECT_EQ(strip["leaderMark"], false);

    // The leader sign and the status button ride on the navigation bar.
    game.click("uiMenu/UiMenu/_mcBack/btnLeader");
    ASSERT_TRUE(game.settle(3'000));
    state = game.state();
    EXPECT_EQ(state["catAbality"]["leaderMark"], true);
    EXPECT_EQ(state["model"]["player"]["leaderRoom"], 1);
    // The state above is the game's own model; this is the row the server stored. The settle()
    // after the click gave the request time to get there.
    EXPECT_EQ(query(db, "SELECT leader_room FROM accounts"), "1");

    game.click("uiMenu/UiMenu/_mcBack/_btnCatContent");
    // The page takes presses once the cat has walked to its spotlight there.
    game.send({{"cmd", "advance"}, {"ms", 6'000}});
    // The bar drops them while the page covers the room.
    EXPECT_EQ(game.state()["catAbality"]["statusButton"], false);
    EXPECT_EQ(game.state()["catAbality"]["leaderMark"], false);
    json page = game.state()["catContent"];
    ASSERT_EQ(page["shown"], true) << page.dump();
    EXPECT_EQ(page["placeholder"], true);
    EXPECT_EQ(page["kind"], "Red Shorthair");

    game.click("uiCatContent/UICatContent/_txtCatName");
    page = game.state()["catContent"];
    EXPECT_EQ(page["editing"], true);
    EXPECT_EQ(page["name"], "") << "the placeholder makes way for the typing";
    EXPECT_TRUE(game.send({{"cmd", "type"}, {"text", "小玉貓ちゃん"}})["ok"]);
    EXPECT_EQ(game.state()["catContent"]["name"], "小玉貓ちゃん");
    // Typing adds to the name, and what goes past the limit is dropped. The first text has 6
    // characters, and of the 10 typed now just "Tama-c" fits, which makes 12. A Japanese character
    // counts as one, whatever its length in bytes.
    EXPECT_TRUE(game.send({{"cmd", "type"}, {"text", "Tama-chan!"}})["ok"]);
    page = game.state()["catContent"];
    EXPECT_EQ(page["name"], "小玉貓ちゃんTama-c");
    EXPECT_EQ(page["placeholder"], false);

    // A tap beside the field ends the editing.
    game.send({{"cmd", "press"}, {"x", 60}, {"y", 600}});
    game.send({{"cmd", "release"}, {"x", 60}, {"y", 600}});
    EXPECT_EQ(game.state()["catContent"]["editing"], false);
    // Back in the room, they are on the bar again.
    game.click("uiMenu/UiMenu/_btnBack");
    game.settle(3'000);
    state = game.state();
    EXPECT_EQ(state["page"], "Room");
    EXPECT_EQ(state["catAbality"]["statusButton"], true);
    EXPECT_EQ(state["catAbality"]["leaderMark"], true);
    // Looks back over the whole second run: no request may have failed on the way, even where the
    // screens looked right.
    EXPECT_EQ(game.state()["session"]["failures"], 0) << game.log();
    game.send({{"cmd", "quit"}});
    EXPECT_EQ(game.finish(), 0) << game.log();
    // Not reached when an ASSERT stops the test, so the folder is then still there to look into.
    std::filesystem::remove_all(storage);
}

} // namespace
