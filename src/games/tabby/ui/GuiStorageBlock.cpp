/*
 * Lists blocks as a sideways strip of tiles, the owned ones first and then those for sale with
 * their price, and puts the chosen one into the room, buying it first when none is owned. Opening
 * clears the old list, builds the new tiles and their paging, chooses the first tile and only then
 * shows the screen. The tile vector and the goods vector run in parallel, so one index serves both
 * and is what the tile listeners and the buttons work from. A purchase passes through a message
 * box, and its answer closes the screen, places the block and sends the trade.
 */
#include "games/tabby/ui/GuiStorageBlock.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseItem.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/requests/Save2DB.h"
#include "games/tabby/ui/GuiColors.h"
#include "games/tabby/ui/GuiMenu.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/GuiRoom.h"
#include "games/tabby/ui/GuiStore.h"
#include "games/tabby/ui/PopUp.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/util/PageState.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Event.h"
#include "platform/display/Graphics.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/files/DebugLog.h"
#include "util/sound/TulaSound.h"
#include "util/widgets/GraphicNumber.h"
#include "util/widgets/TulaPage.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace tabby {

namespace {

const char* const SCREEN = "GuiStorageBlock";
constexpr float TILE_SPACING = GuiStorageBlock::TILE_SPACING;
constexpr float PRICE_Y = 94;
constexpr float PRICE_SCALE = 0.72f;
constexpr float PRICE_ICON_X = 27;
// The price row is centred on this x within its tile, while PRICE_ICON_X is measured inside the
// row, before PRICE_SCALE shrinks it.
constexpr float TILE_CENTRE_X = 38;
constexpr float TILE_HEIGHT = 130;
// The selection marker reaches this far left of its tile; the strip's hit area starts there, so
// the strip is as wide wherever the marker lies and the drag bounds stay put.
constexpr float SELECT_LEFT = 12;

// With mouse children off, a touch on an inner piece counts as one on the whole button. Objects
// that are not sprites are left as they are.
void asButton(platform::DisplayObject& object) {
    if (auto* sprite = dynamic_cast<platform::Sprite*>(&object)) {
        sprite->setMouseChildren(false);
    }
}

} // namespace

GuiStorageBlock::GuiStorageBlock() {
    setName("uiStorageBlock");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiStorageBlock");
    addChild(asset_);
    ScreenKit::placeArt(*this);
    // The title may be absent and is tested. The parts fetched below are used without a null test,
    // so each must come back as an object.
    if (auto title = std::dynamic_pointer_cast<platform::MovieClip>(ScreenKit::find(*asset_, "_mcTitle"))) {
        ScreenKit::showLanguageFrame(*title);
    }
    mcContent_ = ScreenKit::part<platform::Sprite>(*asset_, "_mcContent", SCREEN);
    mcSelect_ = ScreenKit::part<platform::MovieClip>(*asset_, "_mcSelect", SCREEN);
    mcPicDemo_ = ScreenKit::part<platform::Sprite>(*asset_, "_mcPicDemo", SCREEN);
    mcName_ = ScreenKit::part<platform::MovieClip>(*asset_, "_mcName", SCREEN);
    btnOK_ = ScreenKit::part<platform::MovieClip>(*asset_, "_btnOK", SCREEN);
    btnBuy_ = ScreenKit::part<platform::MovieClip>(*asset_, "_btnBuy", SCREEN);
    btnArrowLeft_ = ScreenKit::part<platform::MovieClip>(*asset_, "_btnArrowLeft", SCREEN);
    btnArrowRight_ = ScreenKit::part<platform::MovieClip>(*asset_, "_btnArrowRight", SCREEN);
    for (const auto& button : {btnOK_, btnBuy_}) {
        ScreenKit::showLanguageFrame(*button);
        asButton(*button);
    }
    asButton(*btnArrowLeft_);
    asButton(*btnArrowRight_);
    // The marker lies inside the strip, where it would otherwise take presses meant for what is
    // under it.
    mcSelect_->setMouseEnabled(false);
    btnOK_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { clickOK(); });
    btnBuy_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { clickBuy(); });
    // The arrows tell which way the strip goes on; a touch on one turns it there.
    btnArrowLeft_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) {
        if (tulaPage_) {
            tulaPage_->turnPage(-1);
        }
    });
    btnArrowRight_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) {
        if (tulaPage_) {
            tulaPage_->turnPage(1);
        }
    });
    btnArrowLeft_->setVisible(false);
    btnArrowRight_->setVisible(false);
    // Tiles outside the strip's window stay hidden until a drag brings them in.
    auto window = std::make_shared<platform::Shape>();
    window->setName("stripWindow");
    // The window belongs to asset_, not to the strip, so it stands still while the strip slides
    // behind it. It begins 2 left of the marker's reach and ends 8 short of HOME_X + PAGE_WIDTH
    // (-12 - 2 + 12 - 6). In height it runs from 18 above HOME_Y to 142 below, enough for a tile
    // 130 high.
    window->graphics().beginFill(0xFFFFFF, 1);
    // Its right edge stops short of the next page, whose first price reaches a little left of it.
    window->graphics().drawRect(HOME_X - SELECT_LEFT - 2, HOME_Y - 18, PAGE_WIDTH + SELECT_LEFT - 6, 160);
    asset_->addChild(window);
    mcContent_->setMask(window);
    mcPagePoint_ = ScreenKit::part<platform::Sprite>(*asset_, "_mcPagePoint", SCREEN);
    pageState_ = std::make_shared<PageState>();
    pageState_->setName("pageState");
}

// The page's callback captures this and uses the dots and arrows, so the page is released before
// the members go.
GuiStorageBlock::~GuiStorageBlock() {
    if (tulaPage_) {
        tulaPage_->release();
    }
}

// Empties the strip so that buildList can start again. The page goes first, as it works on the
// strip being emptied. Marker and buttons are only taken off the display; their members keep them
// for the next showDetail.
void GuiStorageBlock::releaseList() {
    if (tulaPage_) {
        tulaPage_->release();
        tulaPage_.reset();
    }
    if (hitArea_) {
        util::TulaDisplay::removeFromParent(hitArea_);
        hitArea_.reset();
    }
    util::TulaDisplay::removeFromParent(btnOK_);
    util::TulaDisplay::removeFromParent(btnBuy_);
    util::TulaDisplay::removeFromParent(mcSelect_);
    if (demoBmp) {
        util::TulaDisplay::removeFromParent(demoBmp);
        demoBmp.reset();
    }
    for (const auto& tile : arraySprCube) {
        tile->removeEventListeners();
        util::TulaDisplay::removeFromParent(tile);
    }
    arraySprCube.clear();
    arryInfo.clear();
}

// Needs the object to be held by a shared_ptr, because buildList and the pop-up call use
// shared_from_this. With no tile at all it returns before showing anything.
void GuiStorageBlock::openGui() {
    releaseList();
    buildList();
    if (arraySprCube.empty()) {
        return;
    }
    showDetail(0);
    PopUp::open(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), false);
    if (Global::uiMenu) {
        Global::uiMenu->changeStatus(2, true);
    }
}

// Makes the tiles from two sources, then sets up the touch area, strip position, paging and dots
// to match their number.
void GuiStorageBlock::buildList() {
    if (Storage::arrayStorages) {
        for (const auto& entry : *Storage::arrayStorages) {
            if (entry->Type() != BaseItem::ITEM_TYPE_BLOCK) {
                continue;
            }
            const auto goods = BaseItemGoods::getItemById(entry->Type(), entry->Id());
            if (!goods) {
                continue;
            }
            // One tile for each unit: a block owned three times fills three neighbouring tiles. A
            // count of zero adds none, so that block can still appear below with its price.
            for (int unit = 0; unit < entry->OwnCount(); ++unit) {
                addTile(goods, true);
            }
        }
    }
    for (const auto& goods : BaseItemGoods::goodsOfType(BaseItem::ITEM_TYPE_BLOCK)) {
        // Skips goods already listed as owned. The search compares pointers, so it relies on
        // getItemById and goodsOfType handing out the same object for the same goods.
        if (!goods->isBuy || std::find(arryInfo.begin(), arryInfo.end(), goods) != arryInfo.end()) {
            continue;
        }
        addTile(goods, false);
    }
    const int tiles = static_cast<int>(arraySprCube.size());
    if (tiles == 0) {
        return;
    }
    // Beneath the tiles, so a drag can start between them.
    auto hit = std::make_shared<platform::Shape>();
    hit->setName("hitArea");
    hit->graphics().beginFill(0xFFFFFF, 0);
    hit->graphics().drawRect(-SELECT_LEFT, 0, static_cast<float>(tiles) * TILE_SPACING + SELECT_LEFT, TILE_HEIGHT);
    mcContent_->addChildAt(hit, 0);
    hitArea_ = hit;

    // Rounds up so that a part-filled last page counts: if pageMax were 6, 13 tiles would give (13
    // + 5) / 6 = 3 pages.
    maxPage = (tiles + pageMax - 1) / pageMax;
    // A page turn still running from an earlier opening would go on moving the strip away from its
    // home position.
    platform::Tween::killTweensOf(mcContent_.get());
    mcContent_->setX(HOME_X);
    mcContent_->setY(HOME_Y);
    tulaPage_ = std::make_unique<util::TulaPage>(
        mcContent_, std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), PAGE_WIDTH,
        [this] {
            // tulaPage_ stays null until make_unique has returned, so a call during construction
            // must not read it. The dots take no index below zero.
            if (tulaPage_) {
                pageState_->updatePageIndex(std::max(0, tulaPage_->PageIndex()));
            }
            updateArrows();
        },
        0, platform::Point{HOME_X, HOME_Y}, 20);
    pageState_->init(maxPage);
    mcPagePoint_->addChild(pageState_);
    // Shifts the row left by half its length to centre it on its holder: three dots span two
    // spacings and start one spacing left of it.
    pageState_->setX(-static_cast<float>(std::max(0, maxPage - 1)) * PageState::DOT_SPACING / 2);
    tulaPage_->updatePage(maxPage);
    updateArrows();
}

// Appends a tile at the end of the strip. Its index is taken before the push and must equal its
// place in both arraySprCube and arryInfo, so the two are always extended together.
void GuiStorageBlock::addTile(const std::shared_ptr<BaseItemGoods>& goods, bool owned) {
    const int index = static_cast<int>(arraySprCube.size());
    auto tile = std::make_shared<platform::Sprite>();
    tile->setName("tile" + std::to_string(index));
    tile->setX(index * TILE_SPACING);
    if (Global::uiColors) {
        if (auto picture = Global::uiColors->getBlockPic(goods->type, goods->id, owned ? 0.8f : 0.75f)) {
            tile->addChild(picture);
        }
    }
    if (!owned) {
        // The price and its coin, drawn smaller and centred under the block so that a four-digit
        // price still fits within its tile.
        auto price = std::make_shared<platform::Sprite>();
        price->setName("price");
        auto number = std::make_shared<util::GraphicNumber>();
        number->init("NumberCoin", 23, "right");
        number->updateNumber(goods->buyCoin);
        price->addChild(number);
        auto icon = util::SymbolLibrary::main().createOrEmpty(goods->isKcoinPrice() ? "McKCoin" : "McCoinNum");
        icon->setX(PRICE_ICON_X);
        price->addChild(icon);
        const int digits = static_cast<int>(std::to_string(goods->buyCoin).size());
        // The number grows leftwards from its last digit, 23 a digit. For 1250, left is -69; with
        // a coin 30 wide, right is 57 and the middle -6, so the row is placed at 38 + 6 * 0.72 =
        // 42.32.
        const float left = -static_cast<float>(digits - 1) * 23;
        const float right = PRICE_ICON_X + icon->width();
        price->setScaleX(PRICE_SCALE);
        price->setScaleY(PRICE_SCALE);
        price->setX(TILE_CENTRE_X - (left + right) / 2 * PRICE_SCALE);
        price->setY(PRICE_Y);
        tile->addChild(price);
    }
    tile->setMouseChildren(false);
    // Reacts to the press, not to a full click, so a drag that starts on a tile chooses that tile
    // too.
    tile->addEventListener(platform::MouseEvent::MOUSE_DOWN, [this, index](platform::Event&) {
        util::TulaSound::addSound("Click.mp3");
        showDetail(index);
    });
    mcContent_->addChild(tile);
    arraySprCube.push_back(tile);
    arryInfo.push_back(goods);
}

// Goes by the strip's position rather than the page index, so the arrows also suit a part-filled
// last page. With a page six tiles wide and eight tiles, the right arrow goes once the strip has
// moved two tiles left.
void GuiStorageBlock::updateArrows() {
    if (maxPage <= 1) {
        btnArrowLeft_->setVisible(false);
        btnArrowRight_->setVisible(false);
        return;
    }
    const float stripWidth = static_cast<float>(arraySprCube.size()) * TILE_SPACING;
    const float x = mcContent_->x();
    const bool atStart = x >= HOME_X;
    const bool atEnd = x <= HOME_X + PAGE_WIDTH - stripWidth;
    btnArrowLeft_->setVisible(!atStart);
    btnArrowRight_->setVisible(!atEnd);
}

// Moves the marker, picture, name and button to tile `index`; an index outside the list changes
// nothing.
void GuiStorageBlock::showDetail(int index) {
    if (index < 0 || index >= static_cast<int>(arryInfo.size())) {
        return;
    }
    infoIndex = index;
    util::TulaDisplay::removeFromParent(btnOK_);
    util::TulaDisplay::removeFromParent(btnBuy_);
    mcSelect_->setX(arraySprCube[index]->x());
    mcSelect_->setY(0);
    // At the bottom of the strip the marker is drawn behind the tiles. The hit area moves up one
    // place but stays beneath them as well.
    mcContent_->addChildAt(mcSelect_, 0);
    const auto& goods = arryInfo[index];
    if (demoBmp) {
        util::TulaDisplay::removeFromParent(demoBmp);
        demoBmp.reset();
    }
    if (Global::uiColors) {
        demoBmp = Global::uiColors->getBlockPic(goods->type, goods->id, 1.5f);
        if (demoBmp) {
            // Centres the picture on the holder's origin: one 120 wide is placed at -60.
            demoBmp->setX(-demoBmp->width() / 2);
            mcPicDemo_->addChild(demoBmp);
        }
    }
    // Asks the storage for the present count instead of remembering how the tile was listed. Just
    // one of the two buttons is on the display at a time.
    asset_->addChild(Storage::countOf(goods->type, goods->id) > 0 ? btnOK_ : btnBuy_);
    ScreenKit::part<platform::TextField>(*mcName_, "_txtName", SCREEN)->setText(goods->name);
    asset_->addChild(mcName_);
}

void GuiStorageBlock::closeToRoom() {
    PopUp::close(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), false);
}

void GuiStorageBlock::clickOK() {
    // Also covers an empty list, where index 0 is already out of range.
    if (infoIndex >= static_cast<int>(arryInfo.size())) {
        return;
    }
    util::TulaSound::addSound("Click.mp3");
    // Holds its own pointer to the goods, so placing the block does not depend on the list once
    // the screen is closed.
    const auto goods = arryInfo[infoIndex];
    closeToRoom();
    if (Global::uiRoom) {
        Global::uiRoom->addBlock(goods->type, goods->id);
    }
}

void GuiStorageBlock::clickBuy() {
    if (infoIndex >= static_cast<int>(arryInfo.size()) || !Player::myPlayer) {
        return;
    }
    util::TulaSound::addSound("Click.mp3");
    // Remembered apart from infoIndex, so the answer applies to the goods that were asked about
    // even if another tile is chosen meanwhile.
    tradeCubeNow = arryInfo[infoIndex];
    const int price = tradeCubeNow->buyCoin;
    const bool kcoin = tradeCubeNow->isKcoinPrice();
    const std::string priceButton = (kcoin ? "K=" : "C=") + std::to_string(price);
    const auto& me = *Player::myPlayer;
    // Compares with the purse the price is in; a balance equal to the price is enough.
    const bool tooPoor = kcoin ? me.kirakiraCoin < price : me.gameCoin < price;
    if (!Global::uiMessage) {
        return;
    }
    if (!tooPoor) {
        std::string content = AllTag::MsgTradeItem;
        // Fills in the first #name# only, six characters long; a text without it is shown
        // unchanged.
        if (const auto at = content.find("#name#"); at != std::string::npos) {
            content.replace(at, 6, tradeCubeNow->name);
        }
        Global::uiMessage->openGui(AllTag::TitleShop, content, {"Cancel", priceButton},
                                   [this](int choice) { answerPrice(choice); });
    } else {
        Global::uiMessage->openGui(AllTag::CatConfirmBuySubject, AllTag::CatNoCoinsContent, {"No", "Yes"},
                                   [](int choice) {
                                       if (choice == 1) {
                                           GuiMenu::openStoreOverPage();
                                       }
                                   });
    }
}

// Answer 1 is the price button, second in the list given to the message box; any other answer
// leaves the screen open and buys nothing.
void GuiStorageBlock::answerPrice(int choice) {
    if (choice != 1 || !tradeCubeNow) {
        return;
    }
    util::TulaSound::addSound("Result.mp3");
    const auto goods = tradeCubeNow;
    closeToRoom();
    if (Global::uiRoom) {
        Global::uiRoom->addBlock(goods->type, goods->id);
    }
    Save2DB::tradeGoods(goods->type, goods->id, "useBuy", 1);
}

void GuiStorageBlock::writeState(nlohmann::json& out) const {
    nlohmann::json tiles = nlohmann::json::array();
    for (const auto& goods : arryInfo) {
        tiles.push_back(goods->code());
    }
    // Replaces whatever `out` held. OK and buy count as shown when they have a parent, since
    // showDetail adds and removes them, whereas the arrows stay in place and switch visibility.
    // The page index is given as it is, without the lower limit used for the dots.
    out = {{"shown", parent() != nullptr},
           {"tiles", tiles},
           {"chosen", infoIndex},
           {"pages", maxPage},
           {"pageIndex", tulaPage_ ? tulaPage_->PageIndex() : 0},
           {"ok", btnOK_->parent() != nullptr},
           {"buy", btnBuy_->parent() != nullptr},
           {"arrowLeft", btnArrowLeft_->visible()},
           {"arrowRight", btnArrowRight_->visible()}};
}

} // namespace tabby
