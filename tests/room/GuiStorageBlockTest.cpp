/*
 * Drives the block storage screen against a hand-made catalogue and storage, and checks which
 * tiles it lists, how dragging turns its pages and what it asks before a purchase. SetUp fills the
 * shared statics (catalogue, storage, player, globals) before any screen is opened, since openGui
 * builds its list from them. The tests then act through openGui, showDetail, clickBuy or pointer
 * events on a stage, and read the result back as JSON through state() and message(). TearDown
 * clears the statics again, so no test sees the data of another.
 */
#include "games/tabby/ui/GuiStorageBlock.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseItem.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/ModelStatics.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/util/PageState.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"
#include "util/widgets/TulaPage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace tabby;

// The block storage over its shipped package with a small block catalogue; no palette, so the
// tiles carry no pictures.
class GuiStorageBlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Silences the log for the test; the sink it replaces is kept because TearDown has to put
        // it back.
        previousSink_ = util::DebugLog::setSink([](std::string_view) {});
        util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, PAWBURY_APP_DIR);
        auto& library = util::SymbolLibrary::main();
        library.clear();
        for (const char* name : {"Common.pkg", "Message.pkg", "StorageBlock.pkg"}) {
            // A fatal failure here ends SetUp at once; googletest then skips the test body but
            // still runs TearDown, so the log sink is restored even when a package can't be
            // loaded.
            ASSERT_TRUE(library.loadFile(std::string(PAWBURY_APP_DIR) + "/tabby/images/ui/" + name)) << name;
        }
        ModelStatics::clearAll();
        Global::reset();
        Global::lang = "en";
        Global::spMain = std::make_shared<platform::Sprite>();
        Global::uiMessage = std::make_shared<GuiMessage>();
        // The screen replaces #name# with the goods' name, which is how the purchase test arrives
        // at "Buy Block 0002 for your room?".
        AllTag::MsgTradeItem = "Buy #name# for your room?";
        // Eleven blocks in catalogue order; the ninth is not for sale, the eleventh costs Kcoin.
        for (int i = 1; i <= 11; ++i) {
            auto goods = std::make_shared<BaseItemGoods>();
            goods->type = "B";
            // Pads the id to four digits: 9 becomes "0009" and 10 becomes "0010". The tile codes
            // compared below are the type followed by this id, as in "B0010".
            goods->id = (i < 10 ? "000" : "00") + std::to_string(i);
            goods->name = "Block " + goods->id;
            goods->isBuy = i != 9;
            goods->buyCoin = 100;
            goods->buyCoinType = i == 11 ? "K" : "C";
            goods->sortId = i;
            BaseItem::arryItems.push_back(goods);
        }
        // The list has to exist before the pushes below go through it. Its order matters too: 0003
        // stands before 0001, so a list sorted by id would fail the first test, and the "F" entry
        // must not turn up among the blocks.
        Storage::arrayStorages.emplace();
        Storage::arrayStorages->push_back(std::make_shared<Storage>("B", "0003", 2));
        Storage::arrayStorages->push_back(std::make_shared<Storage>("F", "0001", 1));
        Storage::arrayStorages->push_back(std::make_shared<Storage>("B", "0001", 1));
        auto me = std::make_shared<Player>();
        // The Gcoin match the price of 100 exactly, while the Kcoin are one short of it, so both
        // sides of the price limit can be tested.
        me->gameCoin = 100;
        me->kirakiraCoin = 99;
        Player::myPlayer = me;
        screen_ = std::make_shared<GuiStorageBlock>();
    }
    void TearDown() override {
        Global::reset();
        Player::myPlayer.reset();
        ModelStatics::clearAll();
        platform::TweenManager::main().clear();
        util::SymbolLibrary::main().clear();
        // Restored last, so that whatever the clearing above may log stays silent as well.
        util::DebugLog::setSink(previousSink_);
    }
    nlohmann::json state() const {
        nlohmann::json out;
        screen_->writeState(out);
        return out;
    }
    nlohmann::json message() const {
        nlohmann::json out;
        Global::uiMessage->writeState(out);
        return out;
    }

    util::DebugLog::Sink previousSink_;
    std::shared_ptr<GuiStorageBlock> screen_;
};

TEST_F(GuiStorageBlockTest, OwnedBlocksComeFirstOnePerUnitThenTheOthersForSale) {
    screen_->openGui();
    const nlohmann::json s = state();
    // The two units of 0003 give two tiles, then comes 0001, then the catalogue without the owned
    // blocks and without 0009. That puts B0002 at index 3 and B0011 at index 10, the positions the
    // other tests rely on.
    EXPECT_EQ(s["tiles"], (std::vector<std::string>{"B0003", "B0003", "B0001", "B0002", "B0004", "B0005", "B0006",
                                                    "B0007", "B0008", "B0010", "B0011"}));
    EXPECT_EQ(s["shown"], true);
    EXPECT_EQ(s["pages"], 2);
    EXPECT_EQ(s["arrowRight"], true);
    EXPECT_EQ(s["arrowLeft"], false);
    EXPECT_EQ(s["ok"], true);
    EXPECT_EQ(Global::popUps().size(), 1u);
}

// The strip moves under the finger, not by the arrows alone: a drag to the left brings the second
// page in, with its dot and the left arrow, and a touch right after the drag still chooses.
TEST_F(GuiStorageBlockTest, ADragTurnsTheStripWithItsDotsAndArrows) {
    auto clock = std::make_shared<platform::ManualClock>(5'000'000);
    const auto previousClock = platform::Clock::setDevice(clock);
    auto stage = std::make_shared<platform::Stage>(1136, 640);
    stage->addChild(Global::spMain);
    // Each step moves the clock before the frame is run, so that code which measures elapsed time
    // sees 17 ms pass per frame.
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            clock->advance(17);
            stage->enterFrame();
        }
    };
    screen_->openGui();
    const auto& dots = screen_->pageDots();
    ASSERT_EQ(dots->dots().size(), 2u);
    EXPECT_EQ(dots->nowDot()->x(), dots->dots()[0]->x());
    ASSERT_NE(dots->parent(), nullptr);
    EXPECT_EQ(dots->parent()->name(), "_mcPagePoint");

    auto strip = screen_->asset()->getChildByName("_mcContent");
    // Measured before the drag, so that the pointer positions and the window's edge are all
    // counted from the strip's resting place.
    const platform::Rect home = strip->getBounds(nullptr);
    const float y = home.y + 50;
    stage->pointerDown(home.x + 700, y);
    frames(1);
    // Twelve moves of 50 carry the finger from 700 to 100, with a frame after each, so the strip
    // sees a gradual drag of 600 and not a single jump.
    for (float x = 650; x >= 100; x -= 50) {
        stage->pointerMove(home.x + x, y);
        frames(1);
    }
    stage->pointerUp(home.x + 100, y);
    // 300 frames of 17 ms are 5.1 seconds, time for the strip to come to rest before the page is
    // read.
    frames(300);
    nlohmann::json s = state();
    EXPECT_EQ(s["pageIndex"], 1);
    EXPECT_EQ(s["arrowLeft"], true);
    EXPECT_EQ(s["arrowRight"], false);
    EXPECT_EQ(dots->nowDot()->x(), dots->dots()[1]->x());

    // The last tile is now in the window; a touch on it chooses it although the strip just moved.
    auto lastTile = std::dynamic_pointer_cast<platform::Sprite>(strip)->getChildByName("tile10");
    ASSERT_TRUE(lastTile);
    const platform::Rect last = lastTile->getBounds(nullptr);
    // Allows 20 units beyond the page width; a strip that had stopped short of the second page
    // would leave the tile further right.
    EXPECT_LE(last.right(), home.x + GuiStorageBlock::PAGE_WIDTH + 20);
    stage->pointerDown(last.x + last.width / 2, last.y + last.height / 2);
    stage->pointerUp(last.x + last.width / 2, last.y + last.height / 2);
    EXPECT_EQ(screen_->chosen(), 10);
    EXPECT_EQ(state()["buy"], true);

    // Reopening starts again on the first page.
    screen_->openGui();
    s = state();
    EXPECT_EQ(s["pageIndex"], 0);
    EXPECT_EQ(s["arrowLeft"], false);
    EXPECT_EQ(s["arrowRight"], true);
    platform::Clock::setDevice(previousClock);
}

TEST_F(GuiStorageBlockTest, BuyingAsksThePriceOrSaysTheCoinsAreShort) {
    screen_->openGui();
    struct Case {
        int tile;
        int gameCoin;
        std::string title;
        std::vector<std::string> buttons;
    };
    AllTag::TitleShop = "Shop";
    AllTag::CatConfirmBuySubject = "Not enough coins";
    // Tile 3 is B0002 at 100 Gcoin: exactly 100 is enough and gives a pay button coded "C=100",
    // while 99 leads to the offer of coins. Tile 10 is B0011, where 100 Gcoin don't help because
    // its price is in Kcoin.
    const std::vector<Case> cases = {
        {3, 100, "Shop", {"Cancel", "C=100"}},
        {3, 99, "Not enough coins", {"No", "Yes"}},
        {10, 100, "Not enough coins", {"No", "Yes"}}, // a Kcoin block with 99 Kcoin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        Player::myPlayer->gameCoin = c.gameCoin;
        screen_->showDetail(c.tile);
        EXPECT_EQ(state()["buy"], true);
        // A tile that isn't owned offers buying in place of ok.
        EXPECT_EQ(state()["ok"], false);
        screen_->clickBuy();
        const nlohmann::json box = message();
        EXPECT_EQ(box["title"], c.title);
        std::vector<std::string> codes;
        for (const auto& button : box["buttons"]) {
            codes.push_back(button["code"]);
        }
        EXPECT_EQ(codes, c.buttons);
        if (c.title == "Shop") {
            EXPECT_EQ(box["text"], "Buy Block 0002 for your room?");
        }
        // Nothing is paid or taken before the answer.
        EXPECT_EQ(Player::myPlayer->gameCoin, c.gameCoin);
        // The message box is shared by the cases, so it is closed before the next one reads its
        // title and buttons.
        Global::uiMessage->closeGui();
    }
}

TEST_F(GuiStorageBlockTest, AnEmptyListShowsNothing) {
    // Both sources of tiles must run dry: nothing owned, and nothing in the catalogue for sale.
    // Changing the goods in place is harmless to other tests, as SetUp creates them anew.
    Storage::arrayStorages->clear();
    for (const auto& item : BaseItem::arryItems) {
        item->isBuy = false;
    }
    screen_->openGui();
    EXPECT_EQ(state()["shown"], false);
    // The screen must not register as a pop-up either, unlike the first test, where opening adds
    // exactly one.
    EXPECT_TRUE(Global::popUps().empty());
}

} // namespace
