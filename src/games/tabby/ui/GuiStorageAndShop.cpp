/*
 * Shows one type of goods as a strip of tiles, either the player's own goods to sell or the shop's
 * goods to use and buy. openGui clears the old list, buildList gathers the goods, makes the tiles
 * and the paging, and showDetail fills in the chosen one. A sell, use or buy press asks through
 * the message box, and only the second button carries the trade to Save2DB. arraySprCube,
 * arryInfo, arryTradeMoney and priceIcons_ run in parallel under one tile index, so they have to
 * grow and be cleared together. tradeGoodsNow and tradeType carry the choice from the press to the
 * answer.
 */
#include "games/tabby/ui/GuiStorageAndShop.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseItem.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/dao/SystemInfo.h"
#include "games/tabby/requests/Save2DB.h"
#include "games/tabby/ui/GuiCatAbality.h"
#include "games/tabby/ui/GuiColors.h"
#include "games/tabby/ui/GuiMenu.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/GuiRoom.h"
#include "games/tabby/ui/GuiStore.h"
#include "games/tabby/ui/PopUp.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/util/GoodsPicture.h"
#include "games/tabby/util/PageState.h"
#include "games/tabby/util/UiPackage.h"
#include "games/tabby/util/VideoIcons.h"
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

const char* const SCREEN = "GuiStorageAndShop";
// Places inside one tile, measured from its top left corner: the picture is centred on (60, 52)
// and the count or price starts at 100, leaving 30 below it.
constexpr float TILE_HEIGHT = 130;
constexpr float TILE_PICTURE_X = 60;
constexpr float TILE_PICTURE_Y = 52;
constexpr float TILE_NUMBER_Y = 100;

// A type that is none of the three tested gets the toy icon.
std::string typeIcon(const std::string& type) {
    if (type == BaseItem::ITEM_TYPE_BLOCK) {
        return "McIconCube";
    }
    if (type == BaseItem::ITEM_TYPE_VIDEO) {
        return "McIconVideo";
    }
    if (type == BaseItem::ITEM_TYPE_FOOD) {
        return "McIconFood";
    }
    return "McIconToy";
}

// Replaces the first occurrence only. "Sell #name#?" with the value Ball gives "Sell Ball?", and a
// text without the key comes back unchanged.
std::string named(std::string text, const std::string& key, const std::string& value) {
    if (const auto at = text.find(key); at != std::string::npos) {
        text.replace(at, key.size(), value);
    }
    return text;
}

// Presses then land on the object itself and not on its label or picture. An object that is not a
// Sprite is left as it is.
void asButton(platform::DisplayObject& object) {
    if (auto* sprite = dynamic_cast<platform::Sprite*>(&object)) {
        sprite->setMouseChildren(false);
    }
}

// By its drawn bounds: goods pictures are drawn about their centre, block pictures from their corner.
void centreIn(platform::DisplayObject& picture, float x, float y) {
    // Bounds are measured in the parent's space, so the picture has to be added first. Bounds from
    // 10 with width 40 have their middle at 30, so a wanted x of 60 moves the picture 30 to the
    // right.
    const auto bounds = picture.getBounds(picture.parent());
    picture.setX(picture.x() + x - (bounds.x + bounds.width / 2));
    picture.setY(picture.y() + y - (bounds.y + bounds.height / 2));
}

} // namespace

GuiStorageAndShop::GuiStorageAndShop() {
    setName("uiStorageAndShop");
    // The package has to be in place before createOrEmpty asks for the symbol below.
    UiPackage::ensure("UiStorageAndShop", "Shop.pkg");
    // The type, colour and attribute icons live with the goods pictures.
    UiPackage::ensure("McIconCube", "Icons.pkg");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiStorageAndShop");
    addChild(asset_);
    ScreenKit::placeArt(*this);
    auto& a = *asset_;
    mcContent_ = ScreenKit::part<platform::Sprite>(a, "_mcContent", SCREEN);
    mcSel_ = ScreenKit::part<platform::MovieClip>(a, "_mcSel", SCREEN);
    btnArrowLeft_ = ScreenKit::part<platform::MovieClip>(a, "_btnArrowLeft", SCREEN);
    btnArrowRight_ = ScreenKit::part<platform::MovieClip>(a, "_btnArrowRight", SCREEN);
    mcBg_ = ScreenKit::part<platform::MovieClip>(a, "_mcBg", SCREEN);
    mcStorageType_ = ScreenKit::part<platform::MovieClip>(a, "_mcStorageType", SCREEN);
    mcSellPrice_ = ScreenKit::part<platform::Sprite>(a, "_mcStorageType/_mcSellPrice", SCREEN);
    mcShopType_ = ScreenKit::part<platform::MovieClip>(a, "_mcShopType", SCREEN);
    for (const char* title : {"_mcTxtCube", "_mcTxtVidio", "_mcTxtFood", "_mcTxtToy"}) {
        titles_.push_back(ScreenKit::part<platform::MovieClip>(a, title, SCREEN));
    }
    mcDescript_ = ScreenKit::part<platform::MovieClip>(a, "_mcDescript", SCREEN);
    txtName_ = ScreenKit::part<platform::TextField>(a, "_mcDescript/_txtName", SCREEN);
    txtDescript_ = ScreenKit::part<platform::TextField>(a, "_mcDescript/_txtDescript", SCREEN);
    mcDemo_ = ScreenKit::part<platform::MovieClip>(a, "_mcDemo", SCREEN);
    mcDemoBmp_ = ScreenKit::part<platform::Sprite>(a, "_mcDemo/_mcDemoBmp", SCREEN);
    mcStageShadow_ = ScreenKit::part<platform::DisplayObject>(a, "_mcStageShadow", SCREEN);
    mcVideoTime_ = ScreenKit::part<platform::MovieClip>(a, "_mcVideoTime", SCREEN);
    txtTime_ = ScreenKit::part<platform::TextField>(a, "_mcVideoTime/_txtTime", SCREEN);
    mcAttrIconContent_ = ScreenKit::part<platform::Sprite>(a, "_mcAttrIconContent", SCREEN);
    mcAttrColor_ = ScreenKit::part<platform::Sprite>(a, "_mcAttrColor", SCREEN);
    mcIconTitle_ = ScreenKit::part<platform::Sprite>(a, "_mcIconTitle", SCREEN);
    mcIconList_ = ScreenKit::part<platform::Sprite>(a, "_mcIconList", SCREEN);
    mcPagePoint_ = ScreenKit::part<platform::Sprite>(a, "_mcPagePoint", SCREEN);
    btnSell_ = ScreenKit::part<platform::MovieClip>(a, "_btnSell", SCREEN);
    btnUse_ = ScreenKit::part<platform::MovieClip>(a, "_btnUse", SCREEN);
    btnBuy_ = ScreenKit::part<platform::MovieClip>(a, "_btnBuy", SCREEN);
    for (const auto& button : {btnSell_, btnUse_, btnBuy_}) {
        asButton(*button);
    }
    asButton(*btnArrowLeft_);
    asButton(*btnArrowRight_);
    // The marker lies among the tiles, so it must not take the touches meant for them or for the
    // drag area.
    mcSel_->setMouseEnabled(false);
    mcSel_->setMouseChildren(false);
    btnArrowLeft_->setVisible(false);
    btnArrowRight_->setVisible(false);
    btnSell_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { clickSell(); });
    btnUse_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { clickUse(); });
    btnBuy_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { clickBuy(); });
    // The arrows only tell which way the strip goes on; a touch on one turns it there.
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
    // Tiles beyond the strip's window stay hidden until the strip brings them in.
    auto window = std::make_shared<platform::Shape>();
    window->setName("stripWindow");
    window->graphics().beginFill(0xFFFFFF, 1);
    // In the art's own coordinates the window spans x 173 to 1007 and y 438 to 592, which is 154
    // high against a tile's 130.
    window->graphics().drawRect(173, 438, 834, 154);
    asset_->addChild(window);
    mcContent_->setMask(window);
    pageState_ = std::make_shared<PageState>();
    pageState_->setName("pageState");
    // These parts depend on the mode and the chosen tile. They are taken out of the art, but the
    // members keep them alive until buildList and showDetail put the needed ones back.
    for (const auto& part : {std::static_pointer_cast<platform::DisplayObject>(mcStorageType_),
                             std::static_pointer_cast<platform::DisplayObject>(mcShopType_),
                             std::static_pointer_cast<platform::DisplayObject>(btnSell_),
                             std::static_pointer_cast<platform::DisplayObject>(btnUse_),
                             std::static_pointer_cast<platform::DisplayObject>(btnBuy_)}) {
        util::TulaDisplay::removeFromParent(part);
    }
    mcVideoTime_->setVisible(false);
}

// The strip's callback captures this, so the paging is released before the members it uses are
// destroyed.
GuiStorageAndShop::~GuiStorageAndShop() {
    if (tulaPage_) {
        tulaPage_->release();
    }
}

// The screen is made at the first opening and then kept in Global, so later calls only refill it.
void GuiStorageAndShop::open(int mode, const std::string& type) {
    if (!Global::uiStorageAndShop) {
        Global::uiStorageAndShop = std::make_shared<GuiStorageAndShop>();
    }
    Global::uiStorageAndShop->openGui(mode, type);
}

// Takes the screen back to no list and no choice, and can be called when there is nothing to
// clear. infoIndex, goodsType_ and nowState_ are left alone, because updateListInfo rebuilds the
// list from them.
void GuiStorageAndShop::releaseList() {
    if (demoObj) {
        util::TulaDisplay::removeFromParent(demoObj);
        demoObj.reset();
    }
    for (const auto& number : arryTradeMoney) {
        util::TulaDisplay::removeFromParent(number);
    }
    arryTradeMoney.clear();
    priceIcons_.clear();
    for (const auto& tile : arraySprCube) {
        // Each listener carries the tile's index in the old list, which would point at other goods
        // in the next one.
        tile->removeEventListeners();
        util::TulaDisplay::removeFromParent(tile);
    }
    arraySprCube.clear();
    arryInfo.clear();
    if (hitArea_) {
        util::TulaDisplay::removeFromParent(hitArea_);
        hitArea_.reset();
    }
    if (tulaPage_) {
        tulaPage_->release();
        tulaPage_.reset();
    }
    // Without a chosen item the three button handlers return early, so no trade can start between
    // two lists.
    tradeGoodsNow.reset();
    txtName_->setText("");
    txtDescript_->setText("");
    for (const auto& part : {std::static_pointer_cast<platform::DisplayObject>(mcStorageType_),
                             std::static_pointer_cast<platform::DisplayObject>(mcShopType_),
                             std::static_pointer_cast<platform::DisplayObject>(btnSell_),
                             std::static_pointer_cast<platform::DisplayObject>(btnUse_),
                             std::static_pointer_cast<platform::DisplayObject>(btnBuy_)}) {
        util::TulaDisplay::removeFromParent(part);
    }
}

void GuiStorageAndShop::openGui(int mode, const std::string& type) {
    releaseList();
    nowState_ = mode;
    // "-1" stands for no new type: the list opens with the one shown last.
    if (type != "-1") {
        goodsType_ = type;
    }
    buildList();
    // No tiles means nothing to show. For an empty storage buildList has already put up the notice
    // instead.
    if (!arraySprCube.empty()) {
        showScreen();
    }
}

// Rebuilds the list in place after a sale. The chosen index and the strip's x are saved first,
// because buildList goes back to tile 0 and HOME_X.
void GuiStorageAndShop::updateListInfo() {
    const int keep = infoIndex;
    const float keepX = mcContent_->x();
    releaseList();
    buildList();
    if (arraySprCube.empty()) {
        return;
    }
    // A sale keeps the player where the list was: the same place of the strip, and the tile
    // that took the sold one's place (or the last one when the sold one was last).
    const float minX = HOME_X + STRIP_WINDOW - static_cast<float>(arraySprCube.size()) * TILE_SPACING;
    // minX is where the last tile meets the window's right edge. A strip shorter than the window
    // gives a minX above HOME_X, and the inner min brings it down, as std::clamp needs its lower
    // bound not to exceed the upper one.
    mcContent_->setX(std::clamp(keepX, std::min(minX, HOME_X), HOME_X));
    if (tulaPage_) {
        tulaPage_->updatePage(maxPage);
    }
    // If the last of 5 tiles is sold out, keep is 4 and min(4, 3) chooses tile 3. If copies
    // remain, the list has the same length and the same tile stays chosen.
    showDetail(std::min(keep, static_cast<int>(arraySprCube.size()) - 1));
}

// Expects cleared lists, so releaseList comes first. It also needs a shared owner, since the
// paging is given shared_from_this.
void GuiStorageAndShop::buildList() {
    if (nowState_ == MODE_STORAGE) {
        for (const auto& entry : Storage::getInfoByType(goodsType_)) {
            // A storage entry can remain with a count of zero; it gets no tile.
            if (entry->OwnCount() <= 0) {
                continue;
            }
            const auto goods = BaseItemGoods::getItemById(entry->Type(), entry->Id());
            // An entry that is not in the catalogue has no goods to show, and one that may not be
            // sold has no place in a list whose only button is sell.
            if (goods && goods->isSell) {
                arryInfo.push_back(goods);
            }
        }
        asset_->addChildAt(mcStorageType_, 0);
    } else {
        for (const auto& goods : BaseItemGoods::goodsOfType(goodsType_)) {
            if (goods->isBuy) {
                arryInfo.push_back(goods);
            }
        }
        asset_->addChildAt(mcShopType_, 0);
    }
    // Leaves before any tile or paging is made. Both callers recognise this by the empty
    // arraySprCube.
    if (nowState_ == MODE_STORAGE && arryInfo.empty()) {
        showEmptyNotice();
        return;
    }
    // Put in at 0 after the mode's frame went to 0, so the background ends up beneath that frame.
    asset_->addChildAt(mcBg_, 0);
    mcIconTitle_->removeChildren();
    mcIconList_->removeChildren();
    mcIconTitle_->addChild(util::SymbolLibrary::main().createOrEmpty(typeIcon(goodsType_)));
    mcIconList_->addChild(util::SymbolLibrary::main().createOrEmpty(typeIcon(goodsType_)));
    // In the same order as the titles found in the constructor, since titles_ and TYPES share the
    // index below.
    static const char* const TYPES[] = {BaseItem::ITEM_TYPE_BLOCK, BaseItem::ITEM_TYPE_VIDEO, BaseItem::ITEM_TYPE_FOOD,
                                        BaseItem::ITEM_TYPE_TOY};
    for (std::size_t i = 0; i < titles_.size(); ++i) {
        titles_[i]->setVisible(goodsType_ == TYPES[i]);
        ScreenKit::showLanguageFrame(*titles_[i]);
    }
    for (const auto& button : {btnSell_, btnUse_, btnBuy_}) {
        // A button without such a label, or with one that is not a MovieClip, gives null and is
        // passed over.
        if (auto label = std::dynamic_pointer_cast<platform::MovieClip>(ScreenKit::find(*button, "_mcLabel"))) {
            ScreenKit::showLanguageFrame(*label);
        }
    }

    // addTile appends to arryInfo itself, to keep it in step with the other lists. Looping over
    // arryInfo while it grows would invalidate the iterators, so the goods are moved out first.
    const std::vector<std::shared_ptr<BaseItemGoods>> listed = std::move(arryInfo);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    arryInfo.clear();
    for (const auto& goods : listed) {
        addTile(goods);
    }
    const int tiles = static_cast<int>(arraySprCube.size());
    // Beneath the tiles, so a drag can start between them.
    auto hit = std::make_shared<platform::Shape>();
    hit->setName("hitArea");
    hit->graphics().beginFill(0xFFFFFF, 0);
    // Alpha 0 keeps the area unseen. It is as wide as all the tiles together, so no gap in the
    // strip is left out.
    hit->graphics().drawRect(0, 0, static_cast<float>(tiles) * TILE_SPACING, TILE_HEIGHT);
    mcContent_->addChildAt(hit, 0);
    hitArea_ = hit;

    // Rounds up, so a partly filled page counts: 13 tiles at 6 a page would give (13 + 5) / 6 = 3.
    maxPage = (tiles + pageMax - 1) / pageMax;
    // A page turn still running from the old list would carry the strip away from its start again.
    platform::Tween::killTweensOf(mcContent_.get());
    mcContent_->setX(HOME_X);
    mcContent_->setY(HOME_Y);
    // The callback checks tulaPage_ because the member is still null while the new object is being
    // constructed. A negative page index counts as page 0.
    tulaPage_ = std::make_unique<util::TulaPage>(
        mcContent_, std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), PAGE_SIZE,
        [this] {
            if (tulaPage_) {
                pageState_->updatePageIndex(std::max(0, tulaPage_->PageIndex()));
            }
            updateArrows();
        },
        0, platform::Point{HOME_X, HOME_Y}, 20);
    pageState_->init(maxPage);
    mcPagePoint_->addChild(pageState_);
    // Shifts the row left by half the distance from first dot to last: three pages move it by one
    // spacing, a single page not at all.
    pageState_->setX(-static_cast<float>(std::max(0, maxPage - 1)) * PageState::DOT_SPACING / 2);
    tulaPage_->updatePage(maxPage);
    updateArrows();
    // Some tile is always chosen in a filled list, so the name, the demo and the button are never
    // left blank.
    showDetail(0);
}

// The index is the list's length before the tile is added, so it matches the place the tile takes
// in all four lists.
void GuiStorageAndShop::addTile(const std::shared_ptr<BaseItemGoods>& goods) {
    const int index = static_cast<int>(arraySprCube.size());
    auto tile = std::make_shared<platform::Sprite>();
    tile->setName("tile" + std::to_string(index));
    tile->setX(static_cast<float>(index) * TILE_SPACING);
    std::shared_ptr<platform::DisplayObject> picture;
    if (goods->type == BaseItem::ITEM_TYPE_BLOCK) {
        // Block pictures come from the colours screen. While that does not exist, the tile carries
        // only its number.
        if (Global::uiColors) {
            picture = Global::uiColors->getBlockPic(goods->type, goods->id, 0.8f);
        }
    } else {
        picture = GoodsPicture::getBmpDemoByScale(*goods, 1);
    }
    if (picture) {
        picture->setName("picture");
        tile->addChild(picture);
        // Done after addChild, because centreIn measures in the tile's space.
        centreIn(*picture, TILE_PICTURE_X, TILE_PICTURE_Y);
    }
    tile->setMouseChildren(false);
    tile->addEventListener(platform::MouseEvent::CLICK, [this, index](platform::Event&) { chooseTile(index); });
    mcContent_->addChild(tile);
    arraySprCube.push_back(tile);
    arryInfo.push_back(goods);
    // Empty places keep these lists as long as the tiles, so refreshTileNumber can write by index.
    arryTradeMoney.push_back(nullptr);
    priceIcons_.push_back(nullptr);
    refreshTileNumber(index);
}

// Draws the owned count or the price at the tile's foot, replacing what stood there. showDetail
// calls it again, so a tile can change from price to count without a new list.
void GuiStorageAndShop::refreshTileNumber(int index) {
    const auto& tile = arraySprCube[index];
    const auto& goods = *arryInfo[index];
    if (arryTradeMoney[index]) {
        util::TulaDisplay::removeFromParent(arryTradeMoney[index]);
    }
    if (priceIcons_[index]) {
        util::TulaDisplay::removeFromParent(priceIcons_[index]);
        // Cleared here because only the price branch sets an icon again; the number is replaced in
        // both branches.
        priceIcons_[index].reset();
    }
    auto number = std::make_shared<util::GraphicNumber>();
    // Owned goods show their count in the shop as well, matching the use button showDetail gives
    // them there.
    const int owned = Storage::countOf(goods.type, goods.id);
    if (owned > 0) {
        number->setName("count");
        number->init("NumStrgCoin", 23, "right");
        number->setScaleX(0.7f);
        number->setScaleY(0.7f);
        number->updateNumber(owned);
        // The count is set up as "right" at 112 and the price as "left" at 38, which leaves room
        // for the currency icon at 14.
        number->setX(112);
    } else {
        number->setName("price");
        number->init("NumberCoin", 23, "left");
        number->setScaleX(0.7f);
        number->setScaleY(0.7f);
        number->updateNumber(goods.buyCoin);
        number->setX(38);
        auto icon = util::SymbolLibrary::main().createOrEmpty(goods.isKcoinPrice() ? "McKCoin" : "McCoinNum");
        icon->setName("currency");
        icon->setScaleX(0.7f);
        icon->setScaleY(0.7f);
        icon->setX(14);
        icon->setY(TILE_NUMBER_Y);
        tile->addChild(icon);
        priceIcons_[index] = icon;
    }
    number->setY(TILE_NUMBER_Y);
    tile->addChild(number);
    arryTradeMoney[index] = number;
}

// Looks at the strip's real position and not at the page number, so an arrow hides only when no
// tiles are left on its side.
void GuiStorageAndShop::updateArrows() {
    if (maxPage <= 1) {
        btnArrowLeft_->setVisible(false);
        btnArrowRight_->setVisible(false);
        return;
    }
    const float x = mcContent_->x();
    const float stripWidth = static_cast<float>(arraySprCube.size()) * TILE_SPACING;
    const bool atStart = x >= HOME_X;
    // The strip moves left as it advances, so x falls. With HOME_X at 0, a window of 800 and a
    // strip of 1200, the end is reached at -400.
    const bool atEnd = x <= HOME_X + STRIP_WINDOW - stripWidth;
    btnArrowLeft_->setVisible(!atStart);
    btnArrowRight_->setVisible(!atEnd);
}

// Called for an opening but not for updateListInfo, so a sale refreshes the list without a second
// fade.
void GuiStorageAndShop::showScreen() {
    const auto self = std::static_pointer_cast<platform::DisplayObject>(shared_from_this());
    PopUp::open(self, false);
    if (const auto& menu = Global::uiMenu) {
        // The new page name records where the screen was opened from. closeGui tests for
        // "Room_Use" to know that the room comes back; other page names are left as they are.
        if (menu->nowPage == "GoodsMenu_Lobby") {
            menu->nowPage = "StrAndShop_Lobby";
        } else if (menu->nowPage == "Room") {
            menu->nowPage = "Room_Use";
        }
    }
    if (const auto& menu = Global::uiMenu) {
        menu->changeStatus(2, true);
    }
    setAlpha(0);
    platform::Tween::killTweensOf(this);
    platform::Tween::to(self, 1.0).alpha(1).ease(platform::Ease::Elastic, platform::EaseDir::In);
}

// Also used after a confirmed use or purchase, and when the last storage item has been sold.
void GuiStorageAndShop::closeGui() {
    // Used or bought from a room: the room is the page again.
    if (Global::uiMenu && Global::uiMenu->nowPage == "Room_Use") {
        Global::uiMenu->nowPage = "Room";
        if (Global::uiCatAbality) {
            Global::uiCatAbality->updateIcon();
        }
    }
    // A fade still running would go on changing the alpha of a closed screen, so it is stopped and
    // the alpha set to its full value.
    platform::Tween::killTweensOf(this);
    setAlpha(1);
    PopUp::close(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), false);
}

void GuiStorageAndShop::chooseTile(int index) {
    // While the strip is moving, a click belongs to the drag and is not taken as a choice.
    if (tulaPage_ && tulaPage_->ifMove()) {
        return;
    }
    util::TulaSound::addSound("Click.mp3");
    showDetail(index);
}

// Clears everything the previous choice left behind, then builds the new one from infoIndex and
// tradeGoodsNow. An index outside the list returns before that, so the present choice stays.
void GuiStorageAndShop::showDetail(int index) {
    if (index < 0 || index >= static_cast<int>(arryInfo.size())) {
        return;
    }
    mcVideoTime_->setVisible(false);
    if (sellPrice_) {
        util::TulaDisplay::removeFromParent(sellPrice_);
        sellPrice_.reset();
    }
    // All three come off first, so that exactly one is on the art after the mode is looked at
    // below.
    for (const auto& button : {btnSell_, btnUse_, btnBuy_}) {
        util::TulaDisplay::removeFromParent(button);
    }
    if (demoObj) {
        util::TulaDisplay::removeFromParent(demoObj);
        demoObj.reset();
    }
    mcAttrColor_->removeChildren();
    mcAttrIconContent_->removeChildren();

    infoIndex = index;
    const auto& tile = arraySprCube[index];
    // The marker is placed by its middle: tile 2 puts it at twice the tile spacing plus 60, and at
    // 130 / 2 = 65 down.
    mcSel_->setX(tile->x() + TILE_PICTURE_X);
    mcSel_->setY(TILE_HEIGHT / 2);
    // Place 1 is just above the drag area and below the tiles, so the marker never covers a
    // picture.
    mcContent_->addChildAt(mcSel_, hitArea_ ? 1 : 0);
    tradeGoodsNow = arryInfo[index];
    // The count may have changed since the tile was made, so the number is drawn anew from
    // Storage.
    refreshTileNumber(index);
    const auto& goods = *tradeGoodsNow;

    if (nowState_ == MODE_STORAGE) {
        asset_->addChild(btnSell_);
        auto price = std::make_shared<util::GraphicNumber>();
        price->setName("sellPrice");
        price->init("NumberCoin", 23, "left");
        price->updateNumber(goods.sellCoin);
        mcSellPrice_->addChild(price);
        sellPrice_ = price;
    } else {
        // Goods the player owns are used without paying; buying is offered only at a count of
        // zero.
        asset_->addChild(Storage::countOf(goods.type, goods.id) > 0 ? btnUse_ : btnBuy_);
    }
    if (goods.type == BaseItem::ITEM_TYPE_VIDEO) {
        showVideoDetail(goods);
    }
    txtName_->setText(goods.name);
    txtDescript_->setText(goods.descript);
    showDemo(goods);
}

// The time is shown only in the use mode, while the colour and attribute icons appear in both.
// showDetail has emptied their holders beforehand.
void GuiStorageAndShop::showVideoDetail(const BaseItemGoods& goods) {
    if (nowState_ == MODE_USE) {
        mcVideoTime_->setVisible(true);
        // The value is multiplied by 1000 for the formatter, so a playTime of 90 is passed as
        // 90000. Converting to double first keeps the product out of integer range limits.
        txtTime_->setText(SystemInfo::formatValue2TimeString(static_cast<double>(goods.playTime) * 1000.0));
    }
    VideoIcons::show(goods, *mcAttrColor_, *mcAttrIconContent_);
}

// Pictures are placed in one of two ways: centred on the holder's origin, or centred across with
// the lower edge on a line given by bottom. The second is used for goods in the shop that are not
// blocks.
void GuiStorageAndShop::showDemo(const BaseItemGoods& goods) {
    std::shared_ptr<platform::DisplayObject> picture;
    float bottom = 0;
    bool centred = true;
    if (goods.type == BaseItem::ITEM_TYPE_BLOCK) {
        if (Global::uiColors) {
            picture = Global::uiColors->getBlockPic(goods.type, goods.id, 1.4f);
        }
    } else if (nowState_ == MODE_STORAGE) {
        picture = GoodsPicture::getBmpDemoByScale(goods, 1.5f);
    } else {
        picture = GoodsPicture::ObjDemo(goods);
        centred = false;
        if (goods.type == BaseItem::ITEM_TYPE_VIDEO) {
            if (picture) {
                // Scaled before the bounds are measured below, so the placing counts the enlarged
                // size.
                picture->setScaleX(1.2f);
                picture->setScaleY(1.2f);
            }
            bottom = 240;
        } else if (goods.type == BaseItem::ITEM_TYPE_FOOD) {
            bottom = 100;
        } else {
            bottom = 130;
        }
    }
    // Only the TV of a video stands on the stage; every other picture carries its own shadow and
    // would float above an empty one.
    mcStageShadow_->setVisible(!centred && goods.type == BaseItem::ITEM_TYPE_VIDEO);
    if (!picture) {
        return;
    }
    picture->setName("demo");
    // Added before measuring, since the bounds are asked for in this holder's space.
    mcDemoBmp_->addChild(picture);
    // Placed by its drawn bounds, so a frame whose origin is not its corner still lands right.
    const auto bounds = picture->getBounds(mcDemoBmp_.get());
    picture->setX(picture->x() - (bounds.x + bounds.width / 2));
    if (centred) {
        picture->setY(picture->y() - (bounds.y + bounds.height / 2));
    } else {
        // With bounds from -50 and height 80 the lower edge is at 30; for food, with bottom at
        // 100, the picture moves down by 70.
        picture->setY(picture->y() + bottom - (bounds.y + bounds.height));
    }
    demoObj = picture;
    // In the storage the demo goes on top of the art. In the shop it goes directly above the
    // background, so the other parts stay in front of it.
    if (nowState_ == MODE_STORAGE) {
        asset_->addChild(mcDemo_);
    } else {
        const int bg = asset_->getChildIndex(mcBg_.get());
        asset_->addChildAt(mcDemo_, bg + 1);
    }
}

// Compares the food with what the present room holds. Without a room there is no bowl, so the
// answer is no.
bool GuiStorageAndShop::isFoodInBowl(const BaseItemGoods& goods) const {
    if (goods.type != BaseItem::ITEM_TYPE_FOOD || !Global::uiRoom || !Global::uiRoom->NowRoom()) {
        return false;
    }
    return Global::uiRoom->NowRoom()->food == goods.id;
}

// The answer arrives later through the callback, so the kind of trade is stored in tradeType for
// answerSell to read.
void GuiStorageAndShop::clickSell() {
    if (!tradeGoodsNow || !Global::uiMessage) {
        return;
    }
    tradeType = "sell";
    Global::uiMessage->openGui(AllTag::TitleDepotCnt, named(AllTag::MsgSellItem, "#name#", tradeGoodsNow->name),
                               {"Cancel", "OK"}, [this](int choice) { answerSell(choice); });
}

// Choices are places in the button list: 0 is Cancel and 1 is OK, and anything but 1 leaves the
// goods alone.
void GuiStorageAndShop::answerSell(int choice) {
    if (choice != 1 || !tradeGoodsNow) {
        return;
    }
    const auto goods = tradeGoodsNow;
    // One copy goes per confirmation. The list is rebuilt afterwards, so that it works from the
    // counts in Storage after the trade.
    Save2DB::tradeGoods(goods->type, goods->id, tradeType, 1);
    updateListInfo();
}

void GuiStorageAndShop::clickUse() {
    util::TulaSound::addSound("Click.mp3");
    // Food that already lies in the bowl is not put there again, so the press ends after its
    // sound.
    if (!tradeGoodsNow || isFoodInBowl(*tradeGoodsNow) || !Global::uiMessage) {
        return;
    }
    tradeType = "use";
    Global::uiMessage->openGui(AllTag::TitleDepotCnt, named(AllTag::MsgUseItem, "#name#", tradeGoodsNow->name),
                               {"Cancel", "OK"}, [this](int choice) { confirmUse(choice); });
}

// Buying means using at once: a confirmed purchase goes through the same confirmUse as a use, with
// tradeType telling them apart.
void GuiStorageAndShop::clickBuy() {
    util::TulaSound::addSound("Click.mp3");
    if (!tradeGoodsNow || isFoodInBowl(*tradeGoodsNow) || !Global::uiMessage || !Player::myPlayer) {
        return;
    }
    const auto& goods = *tradeGoodsNow;
    const bool kcoin = goods.isKcoinPrice();
    // The price stands in one currency and the other gets 0, so one test covers both. A price of
    // 30 K gives 30 and 0: with 29 K the test fails, however many game coins there are.
    const int kcoinPrice = kcoin ? goods.buyCoin : 0;
    const int gcoinPrice = kcoin ? 0 : goods.buyCoin;
    const std::string priceButton = (kcoin ? "K=" : "C=") + std::to_string(goods.buyCoin);
    const auto& me = *Player::myPlayer;
    tradeType = "useBuy";
    if (me.gameCoin >= gcoinPrice && me.kirakiraCoin >= kcoinPrice) {
        Global::uiMessage->openGui(AllTag::TitleShop, named(AllTag::MsgTradeItem, "#name#", goods.name),
                                   {"Cancel", priceButton}, [this](int choice) { confirmUse(choice); });
        return;
    }
    // This question is about visiting the store and not about the goods, so its answer never
    // reaches confirmUse.
    Global::uiMessage->openGui(AllTag::TitleShop, AllTag::MsgNotenough, {AllTag::MsgNo, AllTag::MsgYes},
                               [](int choice) {
                                   if (choice == 1) {
                                       GuiMenu::openStoreOverPage();
                                   }
                               });
}

// Puts the item in the room first and reports the trade after, using the kind set by the press.
// Without a room nothing is traded and the screen only closes.
void GuiStorageAndShop::confirmUse(int choice) {
    if (choice != 1 || !tradeGoodsNow) {
        return;
    }
    util::TulaSound::addSound("Result.mp3");
    // Copies of the goods and the kind are kept, so the rest of this method does not depend on
    // members that the calls below might change.
    const auto goods = tradeGoodsNow;
    const std::string kind = tradeType;
    auto room = Global::uiRoom;
    if (room) {
        if (goods->type == BaseItem::ITEM_TYPE_VIDEO) {
            room->addVideo(goods->type, goods->id);
            Save2DB::tradeGoods(goods->type, goods->id, kind, 1);
        } else if (goods->type == BaseItem::ITEM_TYPE_FOOD) {
            room->addFood(goods->type, goods->id);
            Save2DB::tradeGoods(goods->type, goods->id, kind, 1);
        } else if (goods->type == BaseItem::ITEM_TYPE_TOY) {
            // A cat that will not play is neither charged for the toy nor reported as using it.
            if (room->isRejectPlayToy()) {
                room->addToyReject();
            } else {
                room->addToy(goods->type, goods->id);
                Save2DB::tradeGoods(goods->type, goods->id, kind, 1);
            }
        }
    }
    // Reached after a refused toy as well, so the player sees the cat's answer in the room.
    closeGui();
}

void GuiStorageAndShop::showEmptyNotice() {
    // The screen is still up when the last item was just sold, but not when an empty storage is
    // being opened. Only the first case has something to close.
    if (parent()) {
        closeGui();
    }
    if (Global::uiMessage) {
        // The message has no buttons of its own; once it is answered or dismissed, the callback
        // raises the bars again.
        Global::uiMessage->openGui(AllTag::TitleDepotCnt, AllTag::MsgNoStrg, {}, [](int) { PopUp::raiseBars(); });
    }
}

void GuiStorageAndShop::writeState(nlohmann::json& out) const {
    nlohmann::json tiles = nlohmann::json::array();
    for (std::size_t i = 0; i < arryInfo.size(); ++i) {
        const auto& goods = *arryInfo[i];
        // Counts are read from Storage at this moment and follow the same rule as the tiles: a
        // count when owned, otherwise a price with its currency.
        const int owned = Storage::countOf(goods.type, goods.id);
        nlohmann::json tile = {{"code", goods.code()}};
        if (owned > 0) {
            tile["count"] = owned;
        } else {
            tile["price"] = goods.buyCoin;
            tile["currency"] = goods.isKcoinPrice() ? "K" : "C";
        }
        tiles.push_back(tile);
    }
    // Replaces whatever out held before. The sale price is 0 outside the storage mode or without a
    // chosen item, and a button counts as shown when it hangs in the art.
    out = {{"shown", parent() != nullptr},
           {"mode", nowState_},
           {"type", goodsType_},
           {"tiles", tiles},
           {"chosen", infoIndex},
           {"pages", maxPage},
           {"pageIndex", tulaPage_ ? tulaPage_->PageIndex() : 0},
           {"name", txtName_->text()},
           {"sellPrice", nowState_ == MODE_STORAGE && tradeGoodsNow ? tradeGoodsNow->sellCoin : 0},
           {"sell", btnSell_->parent() != nullptr},
           {"use", btnUse_->parent() != nullptr},
           {"buy", btnBuy_->parent() != nullptr},
           {"arrowLeft", btnArrowLeft_->visible()},
           {"arrowRight", btnArrowRight_->visible()}};
}

} // namespace tabby
