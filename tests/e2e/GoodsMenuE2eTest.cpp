/*
 * Runs the real game against a server process and compares what the storage list, the shop and the
 * messages show with the goods table. SetUp writes the altered tables, reads the goods table back,
 * starts the server on the same app folder and prepares the player's folder. A test then calls
 * start(), which ends in the lobby, moves through screens with click() and advance(), and reads
 * its results from the state JSON. It ends with quit(), which checks for session failures; calling
 * start() again after that reuses the same storage folder and server.
 */
#include "ControlSession.h"
#include "FastGrowthApp.h"
#include "ServerProcess.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using e2e::ControlSession;
using e2e::ServerProcess;
using nlohmann::json;
namespace fs = std::filesystem;

// The storage and shop screen as the goods menu and the room open it, on the standalone server
// with tables of the test's own: a new player owns two sellable foods and one that cannot be sold,
// starts with 2 Kcoin, and the eighth video costs 3 Kcoin.
class GoodsMenuE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = e2e::makeAppFolder(
            root_.path(),
            [](pugi::xml_document& goods) {
                e2e::goodsItem(goods, "F", "0003").attribute("isSell").set_value("0");
                pugi::xml_node dear = e2e::goodsItem(goods, "V", "0008");
                dear.attribute("buyCoinType").set_value("K");
                dear.attribute("buyCoin").set_value("3");
            },
            [](pugi::xml_document& parameters) { parameters.document_element().child("StartKirakira").text().set(2); });
        // The prices the screens must show are read from the table as the game got it.
        ASSERT_TRUE(tableDoc_.load_file((root_.path() / "BaseItemsGoods_en.xml").c_str()));
        // The key is type plus id, so "F" and "0003" give "F0003", the form the tiles use in their
        // code field.
        for (const pugi::xml_node item : tableDoc_.document_element().children("item")) {
            // The stored nodes are handles into tableDoc_, so the document must stay loaded for as
            // long as table_ is used.
            table_[std::string(item.attribute("type").value()) + item.attribute("id").value()] = item;
        }
        // F0002 comes twice and F0001 once, so selling one of each covers both a tile that stays
        // and a tile that goes. F0003 is owned but unsellable, which makes owned() and sellable()
        // differ.
        server_ = std::make_unique<ServerProcess>(PAWBURY_SERVER,
                                                  std::vector<std::string>{"--app-dir", app_.string(), "--start-kit",
                                                                           "B0001:1,F0001:1,F0002:2,F0003:1,T0001:1"});
        storage_ = root_.path() / "player";
        fs::create_directories(storage_);
        fs::permissions(storage_, fs::perms::owner_all);
        ControlSession::skipTutorials(storage_);
    }
    void start() {
        game_ = std::make_unique<ControlSession>(
            PAWBURY_GAME, std::vector<std::string>{"--app-dir", app_.string(), "--storage-dir", storage_.string(),
                                                   "--server", server_->url(), "--lang", "en"});
        // A failed ASSERT leaves only this helper, so the steps below are skipped but the calling
        // test carries on.
        ASSERT_TRUE(game_->settle(15'000)) << game_->log();
        click("uiMainMenu/#0/_btnStart");
        game_->settle(5'000);
        // The message does not have to be there, and click() records a failure when its answer is
        // not ok, so the button is pressed only if the state reports a message.
        if (state()["message"]["shown"] == true) {
            click("uiMessage/_btnMessage0");
        }
        ASSERT_EQ(state()["page"], "Lobby");
    }
    void quit() {
        // The state has to be read before the quit command, while the game still answers. The
        // reset at the end comes last because the failure texts use the game's log.
        EXPECT_EQ(state()["session"]["failures"], 0) << game_->log() << server_->log();
        EXPECT_TRUE(game_->send({{"cmd", "quit"}})["ok"]);
        EXPECT_EQ(game_->finish(), 0) << game_->log();
        game_.reset();
    }
    json state() { return game_->state(); }
    json advance(int ms) {
        EXPECT_TRUE(game_->send({{"cmd", "advance"}, {"ms", ms}})["ok"]);
        return game_->state();
    }
    json click(const std::string& path) {
        // A refused click is recorded as a failure without stopping the test; the answer is
        // returned for callers that need it.
        const json answer = game_->send({{"cmd", "click"}, {"path", path}});
        EXPECT_TRUE(answer["ok"]) << answer.dump();
        return answer;
    }
    json clickShop(const std::string& part) { return click("uiStorageAndShop/UiStorageAndShop/" + part); }
    // The owned goods of one type, as the storage and shop screen lists them.
    static json owned(const json& s, const std::string& type) {
        json out = json::array();
        for (const json& entry : s["model"]["storage"]) {
            // An entry with a count of 0 is treated as not owned, so a good that has been sold out
            // drops from the result.
            if (entry["type"] == type && entry["ownCount"].get<int>() > 0) {
                // The code and count fields match the screen's own tiles, which lets the selling
                // test compare whole arrays.
                out.push_back({{"code", type + entry["id"].get<std::string>()}, {"count", entry["ownCount"]}});
            }
        }
        return out;
    }
    // Those the storage lists: what may be sold.
    json sellable(const json& s, const std::string& type) {
        json out = json::array();
        for (const json& tile : owned(s, type)) {
            // A missing isSell attribute reads as 0 and so means unsellable, while a code absent
            // from the table makes at() throw.
            if (table_.at(tile["code"]).attribute("isSell").as_int() == 1) {
                out.push_back(tile);
            }
        }
        return out;
    }
    static std::vector<std::string> codes(const json& tiles) {
        std::vector<std::string> out;
        for (const json& tile : tiles) {
            out.push_back(tile["code"]);
        }
        // Sorting makes the comparison independent of list order; duplicates are kept and would
        // still show up as a difference.
        std::sort(out.begin(), out.end());
        return out;
    }
    int tableInt(const std::string& code, const char* attribute) {
        return table_.at(code).attribute(attribute).as_int();
    }
    // Chooses the tile of a code on the screen's current page.
    void choose(const std::string& code) {
        const json tiles = state()["storageAndShop"]["tiles"];
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            if (tiles[i]["code"] == code) {
                // The number in the tile's name is its position in the whole list, not on the
                // page: entry 7 is tile7, also on the second page. The caller must turn to the
                // right page first.
                clickShop("_mcContent/tile" + std::to_string(i));
                advance(300);
                return;
            }
        }
        ADD_FAILURE() << code << " is not listed: " << tiles.dump();
    }

    // Members are destroyed in reverse order: the game goes before the server, table_ before the
    // document it points into, and the folder they use last.
    TempDir root_;
    fs::path app_, storage_;
    pugi::xml_document tableDoc_;
    std::map<std::string, pugi::xml_node> table_;
    std::unique_ptr<ServerProcess> server_;
    std::unique_ptr<ControlSession> game_;
};

TEST_F(GoodsMenuE2eTest, EachTypeListsWhatIsOwnedAndSellingIsPaidAtTheTablesPriceAndKept) {
    start();
    click("uiMenu/UiMenu/_mcBack/_btnStorage");
    game_->settle(3'000);
    json s = advance(1'200);
    ASSERT_EQ(s["page"], "GoodsMenu_Lobby");
    // Foods must stay last: the loop does not go back from their screen, and the selling steps
    // below continue on it.
    const std::vector<std::pair<std::string, std::string>> cards = {
        {"_btnTypeCube", "B"}, {"_btnTypeFilm", "V"}, {"_btnTypeToy", "T"}, {"_btnTypeFood", "F"}};
    for (const auto& [card, type] : cards) {
        SCOPED_TRACE(card);
        click("uiGoodsMenu/UiGoodsMenu/" + card);
        s = advance(100);
        // The expected branch is worked out from the player's model, not fixed per card, so a
        // change to the start kit moves a type from one branch to the other.
        if (sellable(s, type).empty()) {
            // Nothing of the type: the notice instead of the screen.
            EXPECT_EQ(s["message"]["text"], "Nothing in your storage yet.") << s["message"].dump();
            EXPECT_EQ(s["storageAndShop"]["shown"], false);
            game_->settle(5'000);
            advance(3'000);
            EXPECT_EQ(state()["page"], "GoodsMenu_Lobby");
            continue;
        }
        game_->settle(3'000);
        s = advance(1'200);
        EXPECT_EQ(s["page"], "StrAndShop_Lobby");
        EXPECT_EQ(s["storageAndShop"]["mode"], 0);
        EXPECT_EQ(s["storageAndShop"]["type"], type);
        EXPECT_EQ(codes(s["storageAndShop"]["tiles"]), codes(sellable(s, type)));
        if (type != "F") {
            click("uiMenu/UiMenu/_btnBack");
            advance(1'200);
            EXPECT_EQ(state()["page"], "GoodsMenu_Lobby");
        }
    }
    // On the foods, where the one that cannot be sold is not listed: the others sell at the
    // table's price, one of two and then the last one, whose tile goes.
    s = state();
    ASSERT_EQ(s["storageAndShop"]["type"], "F");
    EXPECT_EQ(codes(s["storageAndShop"]["tiles"]), (std::vector<std::string>{"F0001", "F0002"}));
    // A running total: each sale adds its table price, so the second check also proves that the
    // first payment was kept.
    int coins = state()["model"]["player"]["gameCoin"];
    for (const char* code : {"F0002", "F0001"}) {
        SCOPED_TRACE(code);
        choose(code);
        s = state();
        ASSERT_EQ(s["storageAndShop"]["sell"], true);
        EXPECT_EQ(s["storageAndShop"]["sellPrice"], tableInt(code, "sellCoin"));
        clickShop("_btnSell");
        s = advance(600);
        EXPECT_EQ(s["message"]["text"], "Sell " + std::string(table_.at(code).attribute("name").value()) + "?");
        click("uiMessage/_btnMessage1");
        game_->settle(5'000);
        s = advance(1'000);
        coins += tableInt(code, "sellCoin");
        EXPECT_EQ(s["model"]["player"]["gameCoin"], coins);
        // Unlike the codes() checks, this compares counts and order too, so F0002 must now show
        // one instead of two.
        EXPECT_EQ(s["storageAndShop"]["tiles"], sellable(s, "F"));
    }
    s = state();
    EXPECT_EQ(codes(s["storageAndShop"]["tiles"]), std::vector<std::string>{"F0002"});
    // F0003 is still owned although the list never showed it.
    EXPECT_EQ(codes(owned(s, "F")), (std::vector<std::string>{"F0002", "F0003"}));
    const json kept = s["model"];
    quit();
    start();
    s = state();
    EXPECT_EQ(s["model"]["player"], kept["player"]);
    // kept holds only the model, so it is wrapped under "model" again to give owned() the shape it
    // reads.
    EXPECT_EQ(owned(s, "F"), owned(json{{"model", kept}}, "F"));
    quit();
}

// A video dearer than the Kcoin held leads to the coin exchange, and back from it the list stands
// where it was; every price on the way is the table's.
TEST_F(GoodsMenuE2eTest, AVideoTooDearGoesToTheExchangeAndBackToTheSamePage) {
    start();
    click("uiLobby/UiLobby/_mcContent/tile0");
    game_->settle(5'000);
    click("uiRoom/UiRoom/_btnEmptyBlockTag");
    advance(100);
    click("uiStorageBlock/UiStorageBlock/_btnOK");
    advance(2'000);
    click("uiRoom/UiRoom/_mcTV");
    json s = advance(1'100);
    ASSERT_EQ(s["page"], "Room_Use") << s.dump();
    for (const json& tile : s["storageAndShop"]["tiles"]) {
        const std::string code = tile["code"];
        EXPECT_EQ(tile["price"], tableInt(code, "buyCoin")) << code;
        EXPECT_EQ(tile["currency"], table_.at(code).attribute("buyCoinType").value()) << code;
    }
    // The dear video lies on a later page.
    const json tiles = s["storageAndShop"]["tiles"];
    const auto dear = std::find_if(tiles.begin(), tiles.end(), [](const json& t) { return t["code"] == "V0008"; });
    ASSERT_NE(dear, tiles.end());
    const int index = static_cast<int>(dear - tiles.begin());
    // With six tiles to a page, an index below 6 would need no page turn, and the return to the
    // same page would prove nothing.
    ASSERT_GE(index, 6);
    // Integer division gives the zero-based page: index 7 means 7 / 6 = 1, so one press of the
    // arrow and a pageIndex of 1.
    for (int page = 0; page < index / 6; ++page) {
        clickShop("_btnArrowRight");
        advance(1'200);
    }
    choose("V0008");
    // Taken after the choice, so that page, chosen tile and name can all be compared on the way
    // back.
    const json before = state()["storageAndShop"];
    EXPECT_EQ(before["pageIndex"], index / 6);
    EXPECT_EQ(before["name"], table_.at("V0008").attribute("name").value());
    clickShop("_btnBuy");
    s = advance(600);
    EXPECT_EQ(s["message"]["text"], "You don't have enough coins. Visit the coin exchange?") << s["message"].dump();
    click("uiMessage/_btnMessage1");
    s = advance(1'100);
    ASSERT_EQ(s["page"], "UiStore");
    click("uiMenu/UiMenu/_btnBack");
    s = advance(1'200);
    EXPECT_EQ(s["page"], "Room_Use");
    const json after = s["storageAndShop"];
    EXPECT_EQ(after["shown"], true);
    EXPECT_EQ(after["pageIndex"], before["pageIndex"]);
    EXPECT_EQ(after["chosen"], before["chosen"]);
    EXPECT_EQ(after["name"], before["name"]);
    // The 2 Kcoin from the start are untouched: the refused purchase and the trip to the exchange
    // cost nothing.
    EXPECT_EQ(s["model"]["player"]["kirakiraCoin"], 2);
    quit();
}

} // namespace
