/*
 * Exercises the lobby page: the tiles it lays out for the owned rooms and unlock logs, their slide
 * into place, the offer's messages, and a video's countdown. Most tests set the shared model first
 * (Player::myPlayer, RoomsUnlockLogs, BaseSetting) and then call openGui, which builds the tiles
 * from it. The first opening also raises a question in Global::uiMessage, so tests that go on to
 * other messages or pages close it before they continue. Where a touch leads is read from
 * Global::uiMenu, which holds the current page and the page to return to.
 */
#include "games/tabby/ui/GuiLobby.h"

#include "NavFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/BaseRoom.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/GameTime.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/RoomsUnlockLogs.h"
#include "games/tabby/dao/SystemInfo.h"
#include "games/tabby/ui/GuiLobbyRoom.h"
#include "games/tabby/ui/GuiMenu.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/NavHooks.h"
#include "games/tabby/util/PageState.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "util/widgets/TulaPage.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

using namespace tabby;

namespace {

class GuiLobbyTest : public NavFixture {
protected:
    void SetUp() override {
        NavFixture::SetUp();
        showBar();
        lobby_ = std::make_shared<GuiLobby>();
        // The fixture and the global share one lobby, so whatever reaches the page through
        // Global::uiLobby acts on the object the assertions read.
        Global::uiLobby = lobby_;
    }
    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        for (const auto& tile : lobby_->arryRooms) {
            out.push_back(tile->kind());
        }
        return out;
    }
    std::shared_ptr<GuiLobby> lobby_;
};

// The first two fields are the input, the rest what openGui must produce from it. offerAt is a
// zero-based tile index.
struct TilesCase {
    int rooms;
    std::vector<std::string> logs;
    int tiles;
    int pages;
    int offerAt; // -1: nothing for sale
};

TEST_F(GuiLobbyTest, TilesFillTheFirstPageAndASeventhMakesASecond) {
    // Six tiles fill a page. One room and the offer at index 1 are padded with four locks to six;
    // six rooms and an offer make seven tiles and so two pages. With 0010 logged nothing is for
    // sale, so six rooms stay at six tiles on one page.
    const TilesCase cases[] = {
        {1, {}, 6, 1, 1},
        {6, {"0002", "0003", "0004", "0005", "0006"}, 7, 2, 6},
        {6, {"0010"}, 6, 1, -1},
        {7, {"0002", "0007"}, 8, 2, 7},
    };
    for (const TilesCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.rooms) + " rooms");
        // The logs are static and outlive a row, so the last row's are dropped before this row's
        // are added.
        RoomsUnlockLogs::release();
        ownRooms(c.rooms);
        unlockLogs(c.logs);
        lobby_->openGui();
        Global::uiMessage->closeGui();
        // Fatal on purpose: the loop below indexes arryRooms up to c.tiles and would read past the
        // end of a shorter list.
        ASSERT_EQ(static_cast<int>(lobby_->arryRooms.size()), c.tiles);
        EXPECT_EQ(lobby_->maxPage, c.pages);
        EXPECT_EQ(lobby_->page()->PageMax(), c.pages);
        EXPECT_EQ(lobby_->pageDots()->visible(), c.pages > 1);
        EXPECT_EQ(lobby_->pageDots()->dots().size(), static_cast<std::size_t>(c.pages));
        for (int k = 0; k < c.tiles; ++k) {
            // Owned rooms come first, then the offer, then locks. An offerAt of -1 matches no k,
            // so that row has no roomAdd tile.
            const std::string expected = k < c.rooms ? "room" : k == c.offerAt ? "roomAdd" : "roomLock";
            EXPECT_EQ(lobby_->arryRooms[k]->kind(), expected) << "tile " << k;
            EXPECT_EQ(lobby_->arryRooms[k]->parent(), lobby_->mcContent().get());
        }
    }
}

// Tiles run down a column of two before the next begins: tile 1 lies under tile 0, tile 2 heads
// the second column and tile 4 the third. At 400 the second column is home while the third is
// still on its way.
TEST_F(GuiLobbyTest, TilesArriveColumnByColumnFromTheRight) {
    lobby_->openGui();
    const auto& tiles = lobby_->arryRooms;
    EXPECT_FLOAT_EQ(tiles[0]->x(), 0);
    EXPECT_FLOAT_EQ(tiles[1]->y(), GuiLobby::ROW_HEIGHT);
    EXPECT_FLOAT_EQ(tiles[4]->x(), GuiLobby::ARRIVE_FROM);
    at(400);
    EXPECT_FLOAT_EQ(tiles[2]->x(), GuiLobby::COLUMN_WIDTH);
    EXPECT_LT(tiles[4]->x(), GuiLobby::ARRIVE_FROM);
    EXPECT_GT(tiles[4]->x(), 2 * GuiLobby::COLUMN_WIDTH);
    at(800);
    EXPECT_FLOAT_EQ(tiles[4]->x(), 2 * GuiLobby::COLUMN_WIDTH);
    EXPECT_FLOAT_EQ(tiles[5]->alpha(), 1);
}

// The logs are given as 0003, 0002. The newest is 0003 although it comes first, so the offer is
// 0004, priced at 30.
TEST_F(GuiLobbyTest, TheOfferFollowsTheNewestLogWhateverTheOrderAndAsksItsPriceOrSaysTooPoor) {
    ownRooms(3);
    unlockLogs({"0003", "0002"});
    lobby_->openGui();
    Global::uiMessage->closeGui();
    const auto& offer = lobby_->arryRooms[3];
    ASSERT_EQ(offer->kind(), "roomAdd");
    EXPECT_EQ(offer->mcRoomBack().currentFrame(), GuiLobbyRoom::FRAME_SALE);
    EXPECT_EQ(offer->txtTime().text(), "30");

    struct Case {
        int kcoin;
        std::vector<std::string> buttons;
        const char* content;
    };
    AllTag::MsgAddRoom = "Add a room?";
    AllTag::MsgNotenough = "Not enough";
    // 30 coins pay the price exactly and 29 fall one short, so the two rows sit on either side of
    // the limit. The trade is recorded in tradeRommNow in both.
    for (const Case& c : {Case{30, {"Cancel", "K=30"}, "Add a room?"}, Case{29, {"No!", "Yes!"}, "Not enough"}}) {
        Player::myPlayer->kirakiraCoin = c.kcoin;
        lobby_->clickAdd();
        ASSERT_TRUE(Global::uiMessage->isShown());
        EXPECT_EQ(Global::uiMessage->arrySelectContent(), c.buttons);
        EXPECT_EQ(Global::uiMessage->content(), c.content);
        EXPECT_EQ(lobby_->tradeRommNow->id, "0004");
        // Button 0 is the refusal in both rows, Cancel and then No!, so nothing is bought before
        // the checks at the end.
        Global::uiMessage->pressButton(0);
    }

    // Too poor, yes: the exchange, with the lobby to come back to; nothing bought.
    int stores = 0;
    NavHooks::store = [&] { ++stores; };
    // The balance is still 29 from the last row, so this raises the too-poor question again, where
    // button 1 is Yes!.
    lobby_->clickAdd();
    Global::uiMessage->pressButton(1);
    EXPECT_EQ(stores, 1);
    EXPECT_EQ(Global::uiMenu->nowPage, "UiStore");
    EXPECT_EQ(Global::uiMenu->storePrePage, "Lobby");
    EXPECT_EQ(Player::myPlayer->arryRooms.size(), 3u);
    EXPECT_EQ(Player::myPlayer->kirakiraCoin, 29);
    EXPECT_EQ(RoomsUnlockLogs::allLogs->size(), 2u);
}

TEST_F(GuiLobbyTest, ATouchOnARestingRoomTileLeavesTheLobbyForTheRoomPage) {
    lobby_->openGui();
    Global::uiMessage->closeGui();
    // No room screen is made here: the tile touch only leaves the lobby for the room page.
    lobby_->clickRoom(lobby_->arryRooms[0].get());
    EXPECT_EQ(Global::uiMenu->nowPage, "Room");
    EXPECT_EQ(lobby_->clickRoomNow, 0);
    EXPECT_EQ(lobby_->parent(), nullptr);
}

TEST_F(GuiLobbyTest, TheFacebookQuestionIsAskedOnceAndNotOfABoundAccount) {
    lobby_->openGui();
    EXPECT_TRUE(Global::uiMessage->isShown());
    EXPECT_EQ(Global::uiMessage->arrySelectContent(), (std::vector<std::string>{"Cancel", "OK"}));
    Global::uiMessage->pressButton(0);
    lobby_->openGui();
    EXPECT_FALSE(Global::uiMessage->isShown());

    BaseSetting::bindingMode = "facebook";
    // A new lobby is used so that nothing lobby_ remembers from the first question can be the
    // reason for the silence.
    auto bound = std::make_shared<GuiLobby>();
    bound->openGui();
    EXPECT_FALSE(Global::uiMessage->isShown());
}

} // namespace

namespace {

// A video's countdown on its room's tile, each refresh, and the finished mark when it ends.
TEST_F(GuiLobbyTest, ARoomTileCountsItsVideoDownAndMarksItFinished) {
    pugi::xml_document goods;
    // The countdown needs the video's catalogue entry, so the test stops here if the goods cannot
    // be loaded.
    ASSERT_TRUE(goods.load_file(PAWBURY_SOURCE_DIR "/assets/datas/BaseItemsGoods_en.xml"));
    BaseItemGoods::loadData(goods.document_element());
    std::int64_t now = 1'700'000'000'000;
    // The source reads the local by reference, so changing now moves the game time. The previous
    // source is kept to be put back at the end.
    const auto previous = GameTime::setSource([&] { return now; });
    auto kitten = std::make_shared<Cat>();
    kitten->serial = 1;
    kitten->room = 1;
    kitten->catid = "C0101";
    kitten->phase = Cat::CAT_PHASE_CHILD_PURE;
    Player::myPlayer->arryCats.push_back(kitten);
    const auto& room = Player::myPlayer->arryRooms[0];
    room->video = "0001";
    room->videoEndTime = now + 65 * 60 * 1000;

    lobby_->openGui();
    // This refers to the tile itself across several refreshes, so a refresh has to update the tile
    // in place and not replace it.
    const auto& tile = *lobby_->arryRooms[0];
    EXPECT_EQ(tile.mcRoomBack().currentFrame(), GuiLobbyRoom::FRAME_CAT);
    EXPECT_EQ(tile.txtTime().text(), "01:05:00");
    // The game clock's second refreshes the shown lobby.
    SystemInfo::loadData("20270105093005");
    now += 1000;
    // Game time and the scheduler's clock are separate: now was moved by hand, and this loop moves
    // the other. Its 63 steps of 16 ms make 1008 ms, just enough for a one-second call to fall
    // due.
    for (int t = 0; t < 1000; t += 16) {
        clock_->advance(16);
        platform::Scheduler::main().tick();
    }
    EXPECT_EQ(tile.txtTime().text(), "01:04:59");
    nlohmann::json state;
    tile.writeState(state);
    EXPECT_EQ(state["icons"], nlohmann::json::array());

    // Exactly at the end time, with nothing left to count, the video is already finished: the text
    // goes blank and the icon appears.
    now = *room->videoEndTime;
    lobby_->updateRoomInfo();
    EXPECT_EQ(tile.txtTime().text(), "");
    tile.writeState(state);
    EXPECT_EQ(state["icons"], nlohmann::json::array({"movieOver"}));

    room->video = "9999"; // not in the catalogue
    // The end is a minute ahead, so a known video would show a countdown here; the blank text
    // comes from the unknown id.
    room->videoEndTime = now + 60'000;
    lobby_->updateRoomInfo();
    EXPECT_EQ(tile.txtTime().text(), "");
    // The source refers to a local of this test, so it must be replaced before the test returns.
    GameTime::setSource(previous);
    SystemInfo::reset();
}

} // namespace
