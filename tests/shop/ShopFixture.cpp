/*
 * Builds the small world the shop tests share: a stage with a fixed clock, short texts, a
 * catalogue of goods, the exchange rows and the screens that others rely on. SetUp runs before
 * each test and the helpers count on what it made. The catalogue and the texts live in static
 * data, so the prices and wording that tests compare with come from here. Time moves only through
 * runFor.
 */
#include "ShopFixture.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/BaseShopGoods.h"
#include "games/tabby/dao/ModelStatics.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/ui/GuiColors.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/GuiPlayerCoin.h"
#include "games/tabby/util/GoodsPicture.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"
#include "util/sound/RecordingAudioBackend.h"
#include "util/sound/TulaSound.h"

#include <pugixml.hpp>

using namespace tabby;

namespace {

// Seven videos (one not for sale, one paid in Kcoin), three foods (one that may not be sold),
// a toy and a block.
constexpr const char* GOODS = R"(<BaseItemsGoods>
  <item type="V" id="0001" sortId="1" name="Goldfish" isBuy="1" isSell="1" buyCoinType="C" buyCoin="150" sellCoin="30" time="1800" descript="Fish.">
    <color red="2" orange="1"/><video id="動物">3</video><video id="自然">1</video></item>
  <item type="V" id="0002" sortId="2" name="Sparrows" isBuy="1" isSell="1" buyCoinType="K" buyCoin="3" sellCoin="30" time="1800"/>
  <item type="V" id="0003" sortId="3" name="Blossom" isBuy="1" isSell="1" buyCoinType="C" buyCoin="200" sellCoin="40" time="2700"/>
  <item type="V" id="0004" sortId="4" name="Rain" isBuy="1" isSell="1" buyCoinType="C" buyCoin="250" sellCoin="50" time="3600"/>
  <item type="V" id="0005" sortId="5" name="Sea" isBuy="1" isSell="1" buyCoinType="C" buyCoin="250" sellCoin="50" time="3600"/>
  <item type="V" id="0006" sortId="6" name="Volcano" isBuy="1" isSell="1" buyCoinType="C" buyCoin="250" sellCoin="50" time="3600"/>
  <item type="V" id="0007" sortId="7" name="Lights" isBuy="1" isSell="1" buyCoinType="C" buyCoin="350" sellCoin="70" time="5400"/>
  <item type="V" id="0009" sortId="9" name="Secret" isBuy="0" isSell="1" buyCoinType="C" buyCoin="0" sellCoin="70" time="60"/>
  <item type="F" id="0001" sortId="1" name="Warm Milk" isBuy="1" isSell="1" buyCoinType="C" buyCoin="60" sellCoin="10" fullship="30"/>
  <item type="F" id="0002" sortId="2" name="Salmon" isBuy="1" isSell="1" buyCoinType="C" buyCoin="100" sellCoin="20" fullship="40"/>
  <item type="F" id="0013" sortId="13" name="Royal Feast" isBuy="0" isSell="0" buyCoinType="C" buyCoin="0" sellCoin="150" fullship="60"/>
  <item type="T" id="0001" sortId="1" name="Yarn Ball" isBuy="1" isSell="1" buyCoinType="C" buyCoin="80" sellCoin="15" friendship="3" interactWill="-25"/>
  <item type="B" id="0001" sortId="1" name="Ruby Block" isBuy="1" isSell="1" buyCoinType="C" buyCoin="800" sellCoin="200"/>
</BaseItemsGoods>)";

// Five rows, one more than a page of the exchange holds. The first and the last share an id on
// purpose of the data: both must still appear, so rows can't be keyed by id alone.
constexpr const char* EXCHANGE = R"(<BaseShopGoods>
  <item id="pawbury_Gcoin_1" content="10 for 1000" baseTradeType="Kcoin" baseTradeValue="10" tradeIntoType="Gcoin" tradeIntoValue="1000"/>
  <item id="pawbury_Gcoin_2" content="30 for 3300" baseTradeType="Kcoin" baseTradeValue="30" tradeIntoType="Gcoin" tradeIntoValue="3300"/>
  <item id="pawbury_Gcoin_3" content="60 for 7000" baseTradeType="Kcoin" baseTradeValue="60" tradeIntoType="Gcoin" tradeIntoValue="7000"/>
  <item id="pawbury_Gcoin_4" content="120 for 15000" baseTradeType="Kcoin" baseTradeValue="120" tradeIntoType="Gcoin" tradeIntoValue="15000"/>
  <item id="pawbury_Gcoin_1" content="200 for 26000" baseTradeType="Kcoin" baseTradeValue="200" tradeIntoType="Gcoin" tradeIntoValue="26000"/>
</BaseShopGoods>)";

} // namespace

// The stage comes first, because the texts, the player's coins and the screens below build on it.
// A failed ASSERT here ends SetUp, and the test body is then not run.
void ShopFixture::SetUp() {
    setUpStage(
        {1'700'000'000'000,
         nullptr,
         {"Common.pkg", "Message.pkg", "PlayerCoin.pkg", "CatParts.pkg", "Room.pkg", "StorageBlock.pkg", "Shop.pkg"},
         "guest-secret"});
    GoodsPicture::reset();
    // The marks #name# and #num# are filled in when a question is asked: "Sell #name#?" becomes
    // "Sell Salmon?". A test that compares message text depends on these exact words.
    AllTag::TitleDepotCnt = "Storage";
    AllTag::TitleShop = "Shop";
    AllTag::MsgSellItem = "Sell #name#?";
    AllTag::MsgUseItem = "Use #name#?";
    AllTag::MsgTradeItem = "Buy #name#?";
    AllTag::MsgNotenough = "Not enough coins. Visit the exchange?";
    AllTag::MsgNoStrg = "Nothing in your storage yet.";
    AllTag::MsgNo = "No";
    AllTag::MsgYes = "Yes";
    AllTag::BtnShop = "Shop";
    AllTag::TxtBuyAskGemToCoin = "Exchange for #num# Gcoin?";
    AllTag::CatConfirmBuySubject = "Not Enough Coins";
    AllTag::CatNoCoinsContent = "Would you like more?";
    pugi::xml_document goods, exchange;
    // A parse error stops here, before an incomplete catalogue could make the tests fail in
    // confusing ways.
    ASSERT_TRUE(goods.load_string(GOODS));
    ASSERT_TRUE(exchange.load_string(EXCHANGE));
    BaseItemGoods::loadData(goods.document_element());
    BaseShopGoods::loadXml(exchange.document_element());
    // Enough for the 10 of the first exchange row but not for the 30 of the second; several tests
    // depend on this gap.
    me->kirakiraCoin = 20;
    // Tests use these globals without creating them; press, for one, goes straight to uiMessage.
    Global::uiColors = std::make_shared<GuiColors>();
    Global::uiMessage = std::make_shared<GuiMessage>();
    Global::uiPlayerCoin = std::make_shared<GuiPlayerCoin>();
    Global::uiPlayerCoin->init();
}

// GoodsPicture is reset at both ends, so no state of it passes from one test to the next. The base
// class goes last and takes down the stage.
void ShopFixture::TearDown() {
    GoodsPicture::reset();
    RoomStageFixture::TearDown();
}

// Moves time in whole steps of 16 ms and so rounds up: 100 runs 7 steps, which is 112 ms, while
// 1200 runs exactly 75. Zero or less does nothing. The clock advances first, so that the
// scheduler, the tweens and the frame all see the new time in each step.
void ShopFixture::runFor(int ms) {
    for (int t = 0; t < ms; t += 16) {
        clock_->advance(16);
        platform::Scheduler::main().tick();
        platform::TweenManager::main().tick();
        stage_->enterFrame();
    }
}

// Sets the count to the given number instead of adding to it. The storage takes a difference, so
// with 1 held, a call for 3 passes 2, and a call for 0 passes -1. The first character of the code
// is the type and the rest the id, "F0002" giving "F" and "0002"; an empty code throws.
void ShopFixture::own(const std::string& code, int count) {
    const std::string type = code.substr(0, 1), id = code.substr(1);
    Storage::updateStorageCount(type, id, count - Storage::countOf(type, id));
}

// Positions count from 0 in the order of arrySelectContent, so with "Cancel" and "OK" 0 declines
// and 1 confirms.
void ShopFixture::press(int position) {
    Global::uiMessage->pressButton(position);
}
