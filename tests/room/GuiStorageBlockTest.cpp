#include "games/tabby/ui/GuiStorageBlock.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseItem.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/ModelStatics.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/ui/GuiMessage.h"
#include "platform/display/Sprite.h"
#include "platform/tween/TweenManager.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace tabby;

// The block storage over its shipped package with a small block catalogue; no palette, so the
// tiles carry no pictures.
class GuiStorageBlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink_ = util::DebugLog::setSink([](std::string_view) {});
        util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, PAWBURY_APP_DIR);
        auto& library = util::SymbolLibrary::main();
        library.clear();
        for (const char* name : {"Common.pkg", "Message.pkg", "StorageBlock.pkg"}) {
            ASSERT_TRUE(library.loadFile(std::string(PAWBURY_APP_DIR) + "/tabby/images/ui/" + name)) << name;
        }
        ModelStatics::clearAll();
        Global::reset();
        Global::lang = "en";
        Global::spMain = std::make_shared<platform::Sprite>();
        Global::uiMessage = std::make_shared<GuiMessage>();
        AllTag::MsgTradeItem = "Buy #name# for your room?";
        // Eleven blocks in catalogue order; the ninth is not for sale, the eleventh costs Kcoin.
        for (int i = 1; i <= 11; ++i) {
            auto goods = std::make_shared<BaseItemGoods>();
            goods->type = "B";
            goods->id = (i < 10 ? "000" : "00") + std::to_string(i);
            goods->name = "Block " + goods->id;
            goods->isBuy = i != 9;
            goods->buyCoin = 100;
            goods->buyCoinType = i == 11 ? "K" : "C";
            goods->sortId = i;
            BaseItem::arryItems.push_back(goods);
        }
        Storage::arrayStorages.emplace();
        Storage::arrayStorages->push_back(std::make_shared<Storage>("B", "0003", 2));
        Storage::arrayStorages->push_back(std::make_shared<Storage>("F", "0001", 1));
        Storage::arrayStorages->push_back(std::make_shared<Storage>("B", "0001", 1));
        auto me = std::make_shared<Player>();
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
    EXPECT_EQ(s["tiles"], (std::vector<std::string>{"B0003", "B0003", "B0001", "B0002", "B0004", "B0005", "B0006",
                                                    "B0007", "B0008", "B0010", "B0011"}));
    EXPECT_EQ(s["shown"], true);
    EXPECT_EQ(s["pages"], 2);
    EXPECT_EQ(s["arrowRight"], true);
    EXPECT_EQ(s["arrowLeft"], false);
    EXPECT_EQ(s["ok"], true);
    EXPECT_EQ(Global::popUps().size(), 1u);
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
        Global::uiMessage->closeGui();
    }
}

TEST_F(GuiStorageBlockTest, AnEmptyListShowsNothing) {
    Storage::arrayStorages->clear();
    for (const auto& item : BaseItem::arryItems) {
        item->isBuy = false;
    }
    screen_->openGui();
    EXPECT_EQ(state()["shown"], false);
    EXPECT_TRUE(Global::popUps().empty());
}

} // namespace
