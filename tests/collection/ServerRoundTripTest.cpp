/*
 * Runs the collection's saves over real HTTP to an embedded server and confirms them twice, by
 * querying its SQLite file and by logging in again. A test acts through the screens, calls settle
 * so that requests and their callbacks finish, and then compares. Rows can also be planted
 * straight into the database, but the game sees them only after relogin. Where the server refuses
 * a save, the sign on the device is a logout, which loggedOut detects.
 */
#include "CollectionFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/dao/SystemInfo.h"
#include "games/tabby/requests/LoginRequest.h"
#include "games/tabby/requests/RequestFailure.h"
#include "games/tabby/ui/GuiCatAbality.h"
#include "games/tabby/ui/GuiCatContent.h"
#include "games/tabby/ui/GuiCompose.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/net/HttpClient.h"
#include "server/EmbeddedServer.h"

#include <chrono>
#include <sqlite3.h>

namespace {

using namespace tabby;

// The collection's saves against the game's own server on loopback, read back from its database
// and from a fresh login.
class ServerRoundTripTest : public CollectionFixture {
protected:
    void SetUp() override {
        CollectionFixture::SetUp();
        // The server keeps its database under the fixture's own storage folder, so each test
        // starts with its own data. Its address must be in Global::pathData before the first
        // login.
        server_ = std::make_unique<server::EmbeddedServer>((storage_ / "server").string(), PAWBURY_APP_DIR);
        Global::pathData = server_->baseUrl();
        // Without an id left from before, the login below starts as a new guest.
        BaseSetting::guestId.clear();
        // The tutorial pages are not what is tested here.
        BaseSetting::TeachCollection = BaseSetting::TeachStatus = true;
        login();
        ASSERT_TRUE(Player::myPlayer);
        // An adult without a name in the first room, a kitten in the second, which leads.
        sql("INSERT INTO rooms (pid, serial) SELECT pid, 2 FROM accounts;"
            "INSERT INTO cats (pid, serial, catid, phase, main_color, room, red) "
            "SELECT pid, 1, 'C0103', 101, 'red', 1, 210 FROM accounts;"
            "INSERT INTO cats (pid, serial, catid, phase, main_color, room, red) "
            "SELECT pid, 2, 'C0000', 11, 'red', 2, 60 FROM accounts;"
            "UPDATE accounts SET leader_room = 2;");
        // The rows above were written behind the running game, which loads them by logging in
        // again.
        relogin();
    }
    void TearDown() override {
        // Order matters: requests finish while the server still answers, the shared request state
        // is cleared, and the server stops before the base fixture cleans up the storage it uses.
        settle();
        SystemInfo::reset();
        RequestFailure::reset();
        server_.reset();
        CollectionFixture::TearDown();
    }
    // Pumps the HTTP client by hand, since callbacks run from tick. Gives up after ten seconds, so
    // a request that hangs leads to failing checks and not to an endless test.
    static void settle() {
        auto& client = platform::HttpClient::main();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (client.inFlight() > 0 && std::chrono::steady_clock::now() < until) {
            client.waitForActivity(20);
            client.tick();
        }
        // One more tick hands out whatever completed just as the loop ended.
        client.tick();
    }
    void login() {
        LoginRequest::postLogin([] {});
        settle();
    }
    // Drops the player first, so what is read afterwards came from the server and not from memory.
    // A failed ASSERT in here leaves just this helper; the calling test goes on.
    void relogin() {
        Global::logout();
        login();
        ASSERT_TRUE(Player::myPlayer);
        ASSERT_EQ(Player::myPlayer->arryCats.size(), 2u);
    }
    // Opens a connection of its own to the file the server is using and closes it again at once.
    // It is closed before the result is asserted, because a failing ASSERT returns early.
    void sql(const std::string& statements) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((storage_ / "server" / "pawbury.db").string().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error);
        // Copies the message before sqlite3_free releases its buffer.
        const std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }
    // Gives the first column of the first row as text. "(none)" means no row, or a query that
    // could not run, while an SQL NULL comes back as an empty string, so a missing row and an
    // empty value stay apart.
    std::string value(const std::string& query) {
        sqlite3* db = nullptr;
        sqlite3_open((storage_ / "server" / "pawbury.db").string().c_str(), &db);
        sqlite3_stmt* statement = nullptr;
        std::string out = "(none)";
        if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement, 0);
            // The text belongs to the statement and is gone after sqlite3_finalize, so it is
            // copied here.
            out = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return out;
    }
    // Both signs are needed: the flag tells that a logout happened, and the missing player that it
    // took effect.
    bool loggedOut() const { return Global::isLogouted && !Player::myPlayer; }

    // Taps the name field, types, and leaves the page.
    void rename(const std::string& typed) {
        auto cat = Player::myPlayer->getCatByRoom(1);
        Global::uiCatContent = std::make_shared<GuiCatContent>();
        Global::uiCatContent->openGuiCat(1, cat);
        const auto& field = Global::uiCatContent->txtCatName();
        // Aims at the middle of the field in stage coordinates, so the test does not depend on
        // where the layout puts it.
        const auto b = field->getBounds(stage_.get());
        stage_->pointerDown(b.x + b.width / 2, b.y + b.height / 2);
        stage_->pointerUp(b.x + b.width / 2, b.y + b.height / 2);
        ASSERT_TRUE(field->focused());
        // Clears what the field shows through key presses, as a player would. The typed text then
        // replaces the old name and is not appended to it.
        while (!field->text().empty()) {
            stage_->keyDown("Backspace");
        }
        stage_->textInput(typed);
        // Leaving the page is what sends the name; typing alone sends nothing.
        Global::uiCatContent->closeGuiCat();
        settle();
    }

    std::unique_ptr<server::EmbeddedServer> server_;
};

TEST_F(ServerRoundTripTest, NamesInEveryScriptAndAtTheLengthLimitComeBackFromTheServer) {
    struct Case {
        std::string typed;
        std::string kept;
    };
    // The third case has nine characters of three bytes each and then "Momo", 13 in total, so the
    // last "o" goes. The result is 12 characters but 30 bytes, which a limit in bytes would have
    // cut much earlier.
    const std::vector<Case> cases = {
        {"小玉", "小玉"},
        {"貓咪ねこTama", "貓咪ねこTama"},
        // Twelve characters are kept, counted as characters, not bytes.
        {"たまちゃん小玉貓咪Momo", "たまちゃん小玉貓咪Mom"},
        {"Abcdefghijklmn", "Abcdefghijkl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        rename(c.typed);
        ASSERT_FALSE(loggedOut()) << (RequestFailure::lastMessage() ? RequestFailure::lastMessage()->subject : "");
        // The database is read before relogin, to tell a name that was saved wrongly from one that
        // was loaded wrongly.
        EXPECT_EQ(value("SELECT cat_name FROM cats WHERE serial = 1"), c.kept);
        relogin();
        EXPECT_EQ(Player::myPlayer->getCatByRoom(1)->catName, c.kept);
    }
}

TEST_F(ServerRoundTripTest, LeavingThePageWithoutTypingSendsNothing) {
    auto cat = Player::myPlayer->getCatByRoom(1);
    Global::uiCatContent = std::make_shared<GuiCatContent>();
    Global::uiCatContent->openGuiCat(1, cat);
    EXPECT_EQ(Global::uiCatContent->txtCatName()->text(), AllTag::TxtDefaultSetName);
    Global::uiCatContent->closeGuiCat();
    // Read without settle on purpose: a request sent by closing would still be counted at this
    // moment.
    EXPECT_EQ(platform::HttpClient::main().inFlight(), 0u);
    EXPECT_EQ(cat->catName, "");
}

TEST_F(ServerRoundTripTest, TheLeaderButtonMovesTheLeaderRoomOnTheServer) {
    auto strip = std::make_shared<GuiCatAbality>();
    Global::uiCatAbality = strip;
    strip->openGui();
    strip->initCatContent(Player::myPlayer->getCatByRoom(1));
    strip->updateLeader(Player::myPlayer->getRoom(1));
    // The planted account is led by room 2, so a 1 in the database can come only from this click.
    strip->clickLeader();
    settle();
    ASSERT_FALSE(loggedOut());
    EXPECT_EQ(value("SELECT leader_room FROM accounts"), "1");
    relogin();
    EXPECT_EQ(Player::myPlayer->leaderRoom, 1);
}

TEST_F(ServerRoundTripTest, AComposeTheServerTakesIsKeptAndOneItRefusesChangesNothingThere) {
    sql("INSERT INTO storage_items (pid, item_type, item_id, own_count) SELECT pid, 'D', '0002', 3 FROM accounts;");
    relogin();
    const std::string productQuery = "SELECT own_count FROM storage_items WHERE item_type = 'T' AND item_id = '0001'";
    const int before = Storage::countOf("T", "0001");
    // Device and server must agree at the start. countOf gives 0 for an item not held, where the
    // query gives "(none)".
    ASSERT_EQ(value(productQuery), before ? std::to_string(before) : "(none)");
    auto screen = std::make_shared<GuiCompose>();
    Global::uiCompose = screen;
    screen->openGui();
    screen->touchTile(1); // T0001 from three D0002
    screen->answerCompose(1);
    settle();
    ASSERT_FALSE(loggedOut());
    EXPECT_EQ(value(productQuery), std::to_string(before + 1));
    // All three were spent, so the row itself is deleted and does not stay behind with a count of
    // 0.
    EXPECT_EQ(value("SELECT own_count FROM storage_items WHERE item_type = 'D' AND item_id = '0002'"), "(none)");

    // The device believes it holds three more; the server knows it does not.
    Storage::updateStorageCount("D", "0002", 3);
    screen->openGui();
    screen->touchTile(1);
    screen->answerCompose(1);
    settle();
    EXPECT_TRUE(loggedOut());
    // Still one more than at the start: the refused compose added no product and left no row for
    // the ingredient.
    EXPECT_EQ(value(productQuery), std::to_string(before + 1));
    EXPECT_EQ(value("SELECT own_count FROM storage_items WHERE item_type = 'D' AND item_id = '0002'"), "(none)");
}

} // namespace
