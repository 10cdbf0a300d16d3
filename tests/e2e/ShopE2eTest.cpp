/*
 * Checks that the prices on the shop screens, the coin exchange and a purchase agree with the
 * goods table and with the balances the server keeps. The fixture builds a temporary application
 * folder with two edited tables and keeps the text of the goods table as the source of expected
 * values. The test then runs the game twice over one storage folder: the first run exchanges
 * coins, the second reads the balances back and buys a video. The steps depend on their order,
 * since each balance follows from the one before.
 */
#include "ControlSession.h"
#include "support/SeenTutorials.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using e2e::ControlSession;
using nlohmann::json;
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string. For the goods table, the check at the end of
// SetUp catches that.
std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An application folder of the test's own, beside the built one: the player starts with 2 Kcoin
// and the second video costs 3 Kcoin. The game and its embedded server both read it, so the
// prices the screen shows, the table and the server's checks all come from the same rows.
class ShopE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps tests running at the same time apart. A folder left by an earlier
        // process with the same id is removed first.
        root_ = fs::temp_directory_path() / ("pw-shop-e2e-" + std::to_string(getpid()));
        fs::remove_all(root_);
        app_ = root_ / "app";
        fs::create_directories(app_ / "tabby");
        const fs::path built = PAWBURY_APP_DIR;
        fs::copy_file(built / "application.xml", app_ / "application.xml");
        for (const char* folder : {"images", "music", "sound"}) {
            // The media folders are only read, so links are enough. The datas folder below is
            // copied instead, because tables in it are overwritten and a link would carry those
            // writes into the built application.
            fs::create_directory_symlink(built / "tabby" / folder, app_ / "tabby" / folder);
        }
        fs::copy(built / "tabby" / "datas", app_ / "tabby" / "datas");
        const fs::path sources = fs::path(PAWBURY_SOURCE_DIR) / "assets" / "datas";
        // Sets the starting Kcoin, which the first run reads back as 2.
        replaceTable(sources / "BaseParameters.xml", "BaseParameters", [](std::string text) {
            return std::regex_replace(text, std::regex("<StartKirakira>[0-9]+</StartKirakira>"),
                                      "<StartKirakira>2</StartKirakira>");
        });
        // The match cannot leave the item's tag, because [^>] stops at its end. $1 puts back
        // everything before buyCoinType, so only the currency and the price change. A row that is
        // not priced in C does not match.
        replaceTable(sources / "BaseItemsGoods_en.xml", "BaseItemsGoods_en", [](std::string text) {
            return std::regex_replace(text,
                                      std::regex(R"((<item type="V" id="0002"[^>]*?)buyCoinType="C" buyCoin="[0-9]+")"),
                                      "$1buyCoinType=\"K\" buyCoin=\"3\"");
        });
        goodsTable_ = readText(root_ / "BaseItemsGoods_en.xml");
        // regex_replace returns the text unchanged when nothing matches, so this stops the test if
        // the row no longer fits the pattern. It also pins sortId 2, which the test relies on to
        // find this video as the second tile.
        ASSERT_NE(
            goodsTable_.find(
                R"(id="0002" sortId="2" name="Sparrows at Dawn" isBuy="1" isSell="1" buyCoinType="K" buyCoin="3")"),
            std::string::npos);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Writes the edited XML beside the application folder, then has the tables tool turn it into
    // the .dat file the game loads. The plain copy stays in root_, where SetUp reads the goods
    // table back.
    template <class Edit> void replaceTable(const fs::path& source, const std::string& name, Edit edit) {
        const fs::path plain = root_ / (name + ".xml");
        std::ofstream(plain) << edit(readText(source));
        const std::string command = std::string(PAWBURY_TABLES) + " scramble '" + plain.string() + "' '" +
                                    (app_ / "tabby" / "datas" / (name + ".dat")).string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // The videos for sale in sortId order with their prices, read from the table itself.
    std::vector<json> videosForSale() const {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(goodsTable_.c_str()));
        // A multimap orders the tiles by sortId and keeps items with equal ids in table order.
        std::multimap<int, json> sorted;
        for (const auto& item : doc.document_element().children("item")) {
            if (std::string(item.attribute("type").value()) == "V" && item.attribute("isBuy").as_int() == 1) {
                // The fields have the names and types of the tiles in the game's state, so the
                // lists can be compared whole. Id 0002 becomes code V0002, and a currency other
                // than K is reported as C.
                sorted.emplace(
                    item.attribute("sortId").as_int(),
                    json{{"code", std::string("V") + item.attribute("id").value()},
                         {"price", item.attribute("buyCoin").as_int()},
                         {"currency", std::string(item.attribute("buyCoinType").value()) == "K" ? "K" : "C"}});
            }
        }
        std::vector<json> out;
        for (auto& [sortId, tile] : sorted) {
            out.push_back(tile);
        }
        return out;
    }

    ControlSession start() {
        // Must come before the game starts, so that no tutorial covers the buttons the test
        // presses. Each call uses the same storage folder, which is how the second run finds the
        // first one's player.
        markTutorialsSeen(root_ / "storage");
        return ControlSession(
            PAWBURY_GAME, {"--app-dir", app_.string(), "--storage-dir", (root_ / "storage").string(), "--lang", "en"});
    }
    // Moves the game's clock by ms and returns the state after it, so callers see screens that
    // need time to open.
    static json advance(ControlSession& game, int ms) {
        EXPECT_TRUE(game.send({{"cmd", "advance"}, {"ms", ms}})["ok"]);
        return game.state();
    }
    static void enterRoom(ControlSession& game) {
        // The game has to be at rest before each press, or a screen still moving in could take it.
        ASSERT_TRUE(game.settle(15'000)) << game.log();
        game.click("uiMainMenu/#0/_btnStart");
        ASSERT_TRUE(game.settle(5'000)) << game.log();
        // Into the first room through the lobby (a guest is asked once whether to bind: Cancel).
        if (game.state()["message"]["shown"] == true) {
            game.click("uiMessage/_btnMessage0");
        }
        game.skipStory();
        game.click("uiLobby/UiLobby/_mcContent/tile0");
        ASSERT_TRUE(game.settle(5'000)) << game.log();
    }
    // The TV of the own room opens the videos to use there.
    static json openVideos(ControlSession& game) {
        game.click("uiRoom/UiRoom/_mcTV");
        return advance(game, 1'100);
    }

    fs::path root_, app_;
    std::string goodsTable_;
};

TEST_F(ShopE2eTest, PricesAreTheTablesTheExchangeCreditsItsRowAndTheServerKeepsTheBalances) {
    {
        ControlSession game = start();
        enterRoom(game);
        game.click("uiRoom/UiRoom/_btnEmptyBlockTag");
        advance(game, 200);
        game.click("uiStorageBlock/UiStorageBlock/_btnOK");
        advance(game, 2'000);
        json state = openVideos(game);
        ASSERT_EQ(state["page"], "Room_Use") << state.dump();
        const json shop = state["storageAndShop"];
        EXPECT_EQ(shop["mode"], 2);
        // Compares the complete list, so a missing, extra or misplaced tile fails as well as a
        // wrong price.
        ASSERT_EQ(shop["tiles"], json(videosForSale())) << shop.dump();
        EXPECT_EQ(state["model"]["player"]["kirakiraCoin"], 2);
        // The starting Gcoin is not set by this test, so it is remembered and later checked by
        // difference.
        const int gcoin = state["model"]["player"]["gameCoin"];

        // 3 Kcoin with 2 in hand: the not-enough question, whatever the Gcoin, and on yes the exchange.
        game.click("uiStorageAndShop/UiStorageAndShop/_mcContent/tile1");
        // Tiles count from 0, so tile1 is the video with sortId 2, priced at 3 Kcoin.
        game.click("uiStorageAndShop/UiStorageAndShop/_btnBuy");
        state = advance(game, 600);
        EXPECT_EQ(state["message"]["text"], "You don't have enough coins. Visit the coin exchange?") << state.dump();
        game.click("uiMessage/_btnMessage1");
        state = advance(game, 1'100);
        ASSERT_EQ(state["page"], "UiStore") << state.dump();
        // The exchange opens over the shop, which stays shown.
        EXPECT_EQ(state["storageAndShop"]["shown"], true);
        const json rows = state["store"]["rows"];
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(
            rows[0],
            (json{
                {"id", "pawbury_Gcoin_1"}, {"price", 10}, {"receive", 1000}, {"content", "10 Kcoin for 1,000 Gcoin"}}));

        // Too few Kcoin for the row: the server grants some, then the exchange takes exactly its row.
        game.click("uiStore/UiStore/_mcShopList/row0");
        // The row costs 10 Kcoin and the player still has 2, so the first press leads to the
        // question and not to an exchange.
        state = advance(game, 600);
        EXPECT_EQ(state["message"]["title"], "Not Enough Coins");
        game.click("uiMessage/_btnMessage1");
        ASSERT_TRUE(game.settle(5'000));
        state = advance(game, 3'000);
        // The grant adds 100 to the 2 in hand. No Kcoin has been spent yet.
        EXPECT_EQ(state["model"]["player"]["kirakiraCoin"], 102);
        game.click("uiStore/UiStore/_mcShopList/row0");
        state = advance(game, 600);
        // The code on the yes button carries the currency and the amount that will be taken.
        ASSERT_EQ(state["message"]["buttons"][1]["code"], "K=10") << state["message"].dump();
        game.click("uiMessage/_btnMessage1");
        ASSERT_TRUE(game.settle(5'000));
        state = advance(game, 3'000);
        // 102 less the row's 10, while the Gcoin grows by the 1,000 the row promised.
        EXPECT_EQ(state["model"]["player"]["kirakiraCoin"], 92);
        EXPECT_EQ(state["model"]["player"]["gameCoin"], gcoin + 1000);
        EXPECT_EQ(state["session"]["failures"], 0) << game.log();
        // The first run has to end before the second opens the same storage.
        EXPECT_TRUE(game.send({{"cmd", "quit"}})["ok"]);
        EXPECT_EQ(game.finish(), 0) << game.log();
    }
    // The server kept what the screens showed, and takes a purchase at the price shown.
    ControlSession again = start();
    enterRoom(again);
    json state = advance(again, 1'500);
    EXPECT_EQ(state["model"]["player"]["kirakiraCoin"], 92);
    // A fresh base for the purchase below, read from the restarted game.
    const int gcoin = state["model"]["player"]["gameCoin"];
    state = openVideos(again);
    ASSERT_EQ(state["page"], "Room_Use") << state.dump();
    const json tile = state["storageAndShop"]["tiles"][0];
    // No tile is pressed first, so the purchase is for the first one, whose price was just read.
    again.click("uiStorageAndShop/UiStorageAndShop/_btnBuy");
    state = advance(again, 600);
    EXPECT_EQ(state["message"]["buttons"][1]["code"], "C=" + std::to_string(tile["price"].get<int>()));
    again.click("uiMessage/_btnMessage1");
    ASSERT_TRUE(again.settle(5'000));
    state = again.state();
    // The price comes from the tile on screen, so this ties what was shown to what was charged.
    EXPECT_EQ(state["model"]["player"]["gameCoin"], gcoin - tile["price"].get<int>());
    // A completed purchase leaves the videos and returns to the room.
    EXPECT_EQ(state["page"], "Room");
    EXPECT_EQ(state["session"]["failures"], 0) << again.log();
    EXPECT_TRUE(again.send({{"cmd", "quit"}})["ok"]);
    EXPECT_EQ(again.finish(), 0) << again.log();
}

} // namespace
