/*
 * Lays the rows of the exchange table out as a sideways strip of tiles and turns a touch on one
 * into a question whose answer moves coins. openGui() clears the last opening's tiles through
 * release() before it builds new ones, so it can be called again without a close in between. The
 * tile list and the row list are filled and emptied together, which lets one index serve both. A
 * touch runs from chooseRow() through select() to the message box, and answer() then reads the row
 * from tradeNow, the state shared between the two steps.
 */
#include "games/tabby/ui/GuiStore.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseShopGoods.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/requests/Save2DB.h"
#include "games/tabby/ui/GuiMenu.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/GuiPlayerCoin.h"
#include "games/tabby/ui/PopUp.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/util/GoodsPicture.h"
#include "games/tabby/util/PageState.h"
#include "games/tabby/util/TulaAdMob.h"
#include "games/tabby/util/UiPackage.h"
#include "platform/display/Event.h"
#include "platform/display/Graphics.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/sound/TulaSound.h"
#include "util/widgets/TulaPage.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace tabby {

namespace {

const char* const SCREEN = "GuiStore";
constexpr float TILE_WIDTH = 420;
constexpr float TILE_HEIGHT = 164;

// The table keeps amounts as reals; the coins and the wire take whole numbers.
int whole(double value) {
    // Halves go away from zero, so 2.5 becomes 3 where a plain cast would cut it to 2. The result
    // must still fit an int.
    return static_cast<int>(std::llround(value));
}

// A tile that lacks the named part is left as it is.
void show(platform::Sprite& tile, const char* part, bool visible) {
    if (auto found = ScreenKit::find(tile, part)) {
        found->setVisible(visible);
    }
}

} // namespace

GuiStore::GuiStore() {
    setName("uiStore");
    UiPackage::ensure("UiStore", "Shop.pkg");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiStore");
    addChild(asset_);
    ScreenKit::placeArt(*this);
    mcShopList_ = ScreenKit::part<platform::Sprite>(*asset_, "_mcShopList", SCREEN);
    mcPagePoint_ = ScreenKit::part<platform::Sprite>(*asset_, "_mcPagePoint", SCREEN);
    mcSelBg_ = util::SymbolLibrary::main().createOrEmpty("McSelBg");
    mcSelBg_->setName("selBg");
    // select() moves this one highlight from tile to tile, so it takes no touches of its own.
    mcSelBg_->setMouseEnabled(false);
    mcSelBg_->setMouseChildren(false);
    pageState_ = std::make_shared<PageState>();
    pageState_->setName("pageState");
}

GuiStore::~GuiStore() {
    if (tulaPage_) {
        tulaPage_->release();
    }
}

void GuiStore::open() {
    if (!Global::uiStore) {
        // The screen needs a shared owner before openGui() runs, because openGui() calls
        // shared_from_this().
        Global::uiStore = std::make_shared<GuiStore>();
    }
    Global::uiStore->openGui();
}

// Works on a screen with nothing built as well, since each piece is tested or simply empty. The
// chosen index and tradeNow keep their values.
void GuiStore::release() {
    for (const auto& tile : arryInfoList) {
        tile->removeEventListeners();
        util::TulaDisplay::removeFromParent(tile);
    }
    arryInfoList.clear();
    rows_.clear();
    util::TulaDisplay::removeFromParent(mcSelBg_);
    if (hitArea_) {
        util::TulaDisplay::removeFromParent(hitArea_);
        hitArea_.reset();
    }
    if (tulaPage_) {
        tulaPage_->release();
        tulaPage_.reset();
    }
}

void GuiStore::closeGui() {
    release();
    // Closing in the middle of the fade would leave the screen half transparent, so the tween is
    // ended and full alpha set by hand.
    platform::Tween::killTweensOf(this);
    setAlpha(1);
    PopUp::close(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), false);
}

void GuiStore::openGui() {
    TulaAdMob::bannerFor(TulaAdMob::Moment::CoinExchangeOpened);
    ScreenKit::showLanguageFrame(*ScreenKit::part<platform::MovieClip>(*asset_, "_mcTitle", SCREEN));
    release();
    selIndexNow_ = 0;
    const auto rows = BaseShopGoods::allGoods;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        addTile(rows[i], static_cast<int>(i));
    }
    // Two rows share a column and an odd one still gets its own: 5 rows give (5 + 1) / 2 = 3
    // columns, a strip 1320 wide.
    const int columns = static_cast<int>((rows.size() + 1) / 2);
    auto hit = std::make_shared<platform::Shape>();
    hit->setName("hitArea");
    // An invisible sheet at the bottom of the strip, so that the space between the tiles belongs
    // to it too.
    hit->graphics().beginFill(0xFFFFFF, 0);
    hit->graphics().drawRect(0, 0, static_cast<float>(columns) * COLUMN_WIDTH, 2 * ROW_HEIGHT);
    mcShopList_->addChildAt(hit, 0);
    hitArea_ = hit;
    platform::Tween::killTweensOf(mcShopList_.get());
    mcShopList_->setY(HOME_Y);
    platform::Tween::to(mcShopList_, 0.5).x(HOME_X);
    // select() does not check its index, so an empty table must not reach it. The first tile is
    // only highlighted: with tradeNow dropped again, answer() does nothing until a tile is
    // touched.
    if (!rows.empty()) {
        select(0);
        tradeNow.reset();
    }
    // Rounds up: 4 rows make one page, 5 make (5 + 3) / 4 = 2, and none make 0.
    const int pages = static_cast<int>((rows.size() + ROWS_PER_PAGE - 1) / ROWS_PER_PAGE);
    // One page step is two columns, 880 wide, which with two tiles to a column matches
    // ROWS_PER_PAGE. Changing one of these means changing the others.
    tulaPage_ = std::make_unique<util::TulaPage>(
        mcShopList_, std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), 2 * COLUMN_WIDTH,
        [this] {
            // tulaPage_ is still null while the pager is being constructed, so a call that early
            // is passed over.
            if (tulaPage_) {
                pageState_->updatePageIndex(std::max(0, tulaPage_->PageIndex()));
            }
        },
        0, platform::Point{HOME_X, HOME_Y}, 25);
    pageState_->init(pages);
    mcPagePoint_->addChild(pageState_);
    // Centres the dots on their holder: 3 pages span two spacings and move left by one. The max
    // keeps 0 pages from shifting them to the right.
    pageState_->setX(-static_cast<float>(std::max(0, pages - 1)) * PageState::DOT_SPACING / 2);
    tulaPage_->updatePage(pages);

    const auto self = std::static_pointer_cast<platform::DisplayObject>(shared_from_this());
    setAlpha(0);
    platform::Tween::killTweensOf(this);
    platform::Tween::to(self, 1.0).alpha(1).ease(platform::Ease::Elastic, platform::EaseDir::In);
    PopUp::open(self, false);
    // Without the menu buttons, for the same reason as the compose screen: a screen opened over
    // the exchange would outlive the way back to the lobby.
    if (Global::uiMenu) {
        Global::uiMenu->changeStatus(2, true);
    }
}

void GuiStore::addTile(const std::shared_ptr<BaseShopGoods>& row, int index) {
    auto tile = util::SymbolLibrary::main().createOrEmpty("McShopList");
    tile->setName("row" + std::to_string(index));
    // Fills downwards first, then across: index 3 lands in column 1, row 1, at x 440 and y 180.
    tile->setX(COLUMN_WIDTH * static_cast<float>(index / 2));
    tile->setY(ROW_HEIGHT * static_cast<float>(index % 2));
    // Start with every one of these icons hidden, then turn on those that fit the row's two coin
    // types.
    for (const char* icon : {"_mcKirakiraType", "_mcGcoinType", "_mcGcoin", "_mcKirakira"}) {
        show(*tile, icon, false);
    }
    ScreenKit::part<platform::TextField>(*tile, "_txtPrice", SCREEN)->setText(row->Content());
    if (row->BaseTradeType() == "Kcoin") {
        show(*tile, "_mcKirakiraType", true);
        ScreenKit::part<platform::TextField>(*tile, "_txtTitle", SCREEN)
            ->setText(std::to_string(whole(row->BaseTradeValue())));
    }
    if (row->TradeIntoType() == "Gcoin") {
        show(*tile, "_mcGcoin", true);
    }
    if (auto picture = GoodsPicture::DemoPic(*row)) {
        picture->setName("picture");
        ScreenKit::part<platform::Sprite>(*tile, "_mcPic", SCREEN)->addChild(picture);
    }
    tile->setMouseChildren(false);
    // The listener keeps the index, not the row, so it holds only as long as the lists it was
    // built with; release() removes it along with them.
    tile->addEventListener(platform::MouseEvent::CLICK, [this, index](platform::Event&) { chooseRow(index); });
    mcShopList_->addChild(tile);
    arryInfoList.push_back(tile);
    rows_.push_back(row);
}

int GuiStore::pageIndexNow() const {
    return tulaPage_ ? tulaPage_->PageIndex() : 0;
}

// The index must be within the lists, as callers ensure. Choosing the same tile twice ends right,
// because its normal background is shown first and hidden again below.
void GuiStore::select(int index) {
    if (selIndexNow_ >= 0 && selIndexNow_ < static_cast<int>(arryInfoList.size())) {
        show(*arryInfoList[selIndexNow_], "_mcBackNormal", true);
    }
    selIndexNow_ = index;
    const auto& tile = arryInfoList[index];
    mcSelBg_->setX(0);
    mcSelBg_->setY(0);
    tile->addChildAt(mcSelBg_, 0);
    show(*tile, "_mcBackNormal", false);
    tradeNow = rows_[index];
}

void GuiStore::chooseRow(int index) {
    // A touch that belongs to a drag of the strip must not count as a choice.
    if ((tulaPage_ && tulaPage_->ifMove()) || index < 0 || index >= static_cast<int>(rows_.size())) {
        return;
    }
    util::TulaSound::addSound("Click.mp3");
    select(index);
    if (!Global::uiMessage || !Player::myPlayer) {
        return;
    }
    const auto& row = *tradeNow;
    const int price = whole(row.BaseTradeValue());
    // Having exactly the price is enough; 49 against a price of 50 leads to the question about
    // more Kcoin instead.
    if (Player::myPlayer->kirakiraCoin < price) {
        // No payment is taken on this platform: the one way to more Kcoin is the server's grant.
        Global::uiMessage->openGui(AllTag::CatConfirmBuySubject, AllTag::CatNoCoinsContent,
                                   {AllTag::MsgNo, AllTag::MsgYes}, [this](int choice) {
                                       // The choice is the place in the button list, so 1 is Yes
                                       // here and the exchange itself in the question further
                                       // down.
                                       if (choice == 1) {
                                           askKcoin();
                                       }
                                   });
        return;
    }
    std::string content = AllTag::TxtBuyAskGemToCoin;
    if (const auto at = content.find("#num#"); at != std::string::npos) {
        content.replace(at, 5, std::to_string(whole(row.TradeIntoValue())));
    }
    Global::uiMessage->openGui(AllTag::BtnShop, content, {"Cancel", "K=" + std::to_string(price)},
                               [this](int choice) { answer(choice); });
    // Logged as soon as the question is put, before any coins move. answer() adds the outcome,
    // cancelled or done.
    Save2DB::addPayLogs("order", row.Id(), "Kcoin", std::to_string(price));
}

void GuiStore::answer(int choice) {
    if (!tradeNow) {
        return;
    }
    const auto& row = *tradeNow;
    const int price = whole(row.BaseTradeValue());
    if (choice == 0) {
        Save2DB::addPayLogs("tradeCancel", row.Id(), "Kcoin", std::to_string(price));
        return;
    }
    // Only a Kcoin to Gcoin row may move coins. Any other pair ends here with nothing changed and
    // no outcome logged.
    if (choice != 1 || row.BaseTradeType() != "Kcoin" || row.TradeIntoType() != "Gcoin") {
        return;
    }
    const int gained = whole(row.TradeIntoValue());
    if (Global::uiPlayerCoin) {
        // One branch or the other, never both, or the exchange would be counted twice. The gain
        // comes first and the price goes in negative: 500 for 10 is passed as 500, -10.
        Global::uiPlayerCoin->updatePlayerCoin(gained, -price);
    } else if (Player::myPlayer) {
        Player::myPlayer->changeCoins(gained, -price);
    }
    Save2DB::addPayLogs("tradeOk", row.Id(), "Kcoin", std::to_string(price));
    Save2DB::addMemberCoinDate(gained, -price);
}

void GuiStore::askKcoin() {
    Save2DB::askKcoinGrant([](int granted, const std::string& message) {
        // A grant needs no message, so only a refusal is shown. The callback captures nothing of
        // this screen and so does not depend on it still being there.
        if (granted > 0 || !Global::uiMessage) {
            return;
        }
        Global::uiMessage->openGui(AllTag::CatConfirmBuySubject, message, {"OK"});
    });
}

void GuiStore::writeState(nlohmann::json& out) const {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& row : rows_) {
        rows.push_back({{"id", row->Id()},
                        {"price", whole(row->BaseTradeValue())},
                        {"receive", whole(row->TradeIntoValue())},
                        {"content", row->Content()}});
    }
    // Replaces whatever the caller had in out. After release() the rows are empty and the page
    // numbers 0, while the chosen index stays.
    out = {{"shown", parent() != nullptr},
           {"rows", rows},
           {"chosen", selIndexNow_},
           {"pageIndex", pageIndexNow()},
           {"pages", tulaPage_ ? tulaPage_->PageMax() : 0}};
}

} // namespace tabby
