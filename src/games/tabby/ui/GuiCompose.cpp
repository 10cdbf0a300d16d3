/*
 * Shows the recipes as a strip of tiles in two rows that is paged sideways, and trades ingredients
 * for a product. openGui throws away the former tiles and pager and builds new ones from
 * BaseCompose and Storage, so each opening shows present stock. A click on a tile that is ready
 * stores its recipe in tradeInfoNow and asks the player; answerCompose takes the recipe from
 * there, composes once, passes the changes to Save2DB and redraws the counts of the whole strip.
 * Tiles are known by their index in arryMcList, which the click listeners capture, so the list
 * must not be reordered while they live.
 */
#include "games/tabby/ui/GuiCompose.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseCompose.h"
#include "games/tabby/dao/BaseItem.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/requests/Save2DB.h"
#include "games/tabby/ui/GuiMenu.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/PopUp.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/ui/TeachHook.h"
#include "games/tabby/util/GoodsPicture.h"
#include "games/tabby/util/PageState.h"
#include "games/tabby/util/TulaAdMob.h"
#include "games/tabby/util/TulaEmbedFonts.h"
#include "games/tabby/util/UiPackage.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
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
#include "util/widgets/TulaPage.h"

#include <nlohmann/json.hpp>

namespace tabby {

namespace {

const char* const SCREEN = "GuiCompose";
// The strip's place on its first page. It is set at each opening and given to the pager as its
// origin, so both must use the same point.
constexpr float HOME_X = 130;
constexpr float HOME_Y = 175;
constexpr int MOVE_UNIT = 20;
constexpr float SLOT_SCALE = 0.7f;
// The window the strip moves in.
constexpr float LIST_WINDOW_X = 116;
// The window begins 14 units left of and above the strip's home (116 against 130, 161 against
// 175), which leaves a margin around the first tiles. It ends at x 1004 and y 595.
constexpr float LIST_WINDOW_Y = 161;
constexpr float LIST_WINDOW_WIDTH = 888;
constexpr float LIST_WINDOW_HEIGHT = 434;

// Where the slots go for one, two and three ingredients: under the product's arrow, side by
// side, or the triangle the tile is drawn with.
struct SlotPlace {
    float x, y;
};
// The row is the number of ingredients less one, the column the slot. The zero places are not
// read, because drawPictures removes those slots. Two ingredients sit evenly around the single
// one's x: 250 and 354 around 302.
const SlotPlace SLOT_PLACES[3][3] = {
    {{302, 96}, {0, 0}, {0, 0}},
    {{250, 96}, {354, 96}, {0, 0}},
    {{302, 60}, {250, 134}, {354, 134}},
};

// Replaces the first occurrence and leaves later ones; a text without the mark comes back
// unchanged.
std::string replaceFirst(std::string text, const std::string& what, const std::string& with) {
    if (const auto at = text.find(what); at != std::string::npos) {
        text.replace(at, what.size(), with);
    }
    return text;
}

} // namespace

GuiCompose::GuiCompose() {
    setName("uiCompose");
    UiPackage::ensure("UiCompose", "Collection.pkg");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiCompose");
    asset_->setName("UiCompose");
    addChild(asset_);
    ScreenKit::placeArt(*this);
    mcList_ = ScreenKit::part<platform::Sprite>(*asset_, "_mcList", SCREEN);
    auto dotsPlace = ScreenKit::part<platform::Sprite>(*asset_, "_mcPagePoint", SCREEN);
    pageState_ = std::make_shared<PageState>();
    pageState_->setName("pageState");
    dotsPlace->addChild(pageState_);
    // Only the page in the window shows; the others wait beside it.
    auto window = std::make_shared<platform::Shape>();
    // The mask hangs in the page art and not in the strip, so it stays put while the strip slides
    // beneath it.
    window->setName("listMask");
    window->graphics().beginFill(0xffffff, 1);
    window->graphics().drawRect(LIST_WINDOW_X, LIST_WINDOW_Y, LIST_WINDOW_WIDTH, LIST_WINDOW_HEIGHT);
    window->graphics().endFill();
    asset_->addChild(window);
    mcList_->setMask(window);
    hitArea_ = std::make_shared<platform::Sprite>();
    hitArea_->setName("hitArea");
}

// The pager holds a callback to this object, so it is released before the members are destroyed.
GuiCompose::~GuiCompose() {
    if (page_) {
        page_->release();
    }
}

// Takes down what one opening has built, and does nothing harmful when there is nothing yet. The
// pager goes first, before the tiles of the strip it moves. Forgetting tradeInfoNow also makes an
// answer to a question still open come to nothing in answerCompose.
void GuiCompose::release() {
    if (page_) {
        page_->release();
        page_.reset();
    }
    for (const auto& tile : arryMcList) {
        tile.mc->removeEventListeners();
        util::TulaDisplay::removeFromParent(tile.mc);
    }
    arryMcList.clear();
    util::TulaDisplay::removeFromParent(hitArea_);
    tradeInfoNow.reset();
}

void GuiCompose::openGui() {
    GuiMenu::setPage("UiCompose");
    try {
        // Without this a second opening would add its tiles to those of the first.
        release();
        if (auto title = std::dynamic_pointer_cast<platform::MovieClip>(ScreenKit::find(*asset_, "_mcTitle"))) {
            ScreenKit::showLanguageFrame(*title);
        }
        GoodsPicture::loadComposePic();
        buildTiles();
        const int tiles = static_cast<int>(arryMcList.size());
        // Rounds up: one tile beyond a full page adds a page, and no tiles give 0 pages.
        const int pages = (tiles + TILES_PER_PAGE - 1) / TILES_PER_PAGE;
        // Beneath the tiles, so that a drag can start between them.
        const float columns = static_cast<float>((tiles + 1) / 2);
        hitArea_->graphics().clear();
        hitArea_->graphics().beginFill(0xffffff, 0);
        // Five tiles make three columns. The area is at least two columns wide, so a page with a
        // single tile can still be dragged anywhere.
        hitArea_->graphics().drawRect(0, 0, std::max(columns * COLUMN_WIDTH, COLUMN_WIDTH * 2), ROW_HEIGHT * 2);
        hitArea_->graphics().endFill();
        mcList_->addChildAt(hitArea_, 0);
        // A slide left over from the last visit would pull the strip away from home again, so it
        // is stopped first.
        platform::Tween::killTweensOf(mcList_.get());
        mcList_->setX(HOME_X);
        mcList_->setY(HOME_Y);
        pageIndexNow = 0;
        page_ = std::make_unique<util::TulaPage>(
            mcList_, asset_, COLUMN_WIDTH * 2, [this] { pageChanged(); }, 0, platform::Point{HOME_X, HOME_Y},
            MOVE_UNIT);
        page_->updatePage(pages);
        pageState_->init(pages);
        // Shifts the row of dots left by half its span to centre it: three pages have two gaps, so
        // it moves by one DOT_SPACING. With one page or none it stays at 0.
        pageState_->setX(-static_cast<float>(std::max(0, pages - 1)) * PageState::DOT_SPACING / 2);

        auto self = std::static_pointer_cast<platform::DisplayObject>(shared_from_this());
        // An earlier fade is stopped before alpha is set to 0, or it would go on writing alpha.
        // The page is transparent before PopUp::open shows it, so it doesn't flash up at full
        // strength.
        platform::Tween::killTweensOf(this);
        setAlpha(0);
        PopUp::open(self, false);
        platform::Tween::to(self, 1.0).alpha(1).ease(platform::Ease::Elastic, platform::EaseDir::In);
        // Without the menu buttons under it: another screen opened over this one would leave it
        // stranded on the stack once the back button had taken the page back to the lobby.
        if (Global::uiMenu) {
            Global::uiMenu->changeStatus(2, true);
        }
        // Read before teachOnce is handed the same flag, because the choice of banner depends on
        // its value before the lesson.
        const bool firstTime = !BaseSetting::TeachCollection;
        TeachHook::teachOnce(BaseSetting::TeachCollection, "TeachCollection");
        TulaAdMob::bannerFor(firstTime ? TulaAdMob::Moment::ComposeOpenedWithTutorial
                                       : TulaAdMob::Moment::ComposeOpened);
    } catch (const std::exception& e) {
        // A failure is logged and goes no further; the steps done before it stay in effect.
        util::DebugLog::write(std::string("GuiCompose: openGui: ") + e.what());
    }
}

// Makes one tile for each recipe whose product is in the catalogue. The caller must have emptied
// arryMcList, since tiles are appended to it.
void GuiCompose::buildTiles() {
    for (const auto& recipe : BaseCompose::allCompose) {
        auto goods = BaseItemGoods::getItemById(recipe->type, recipe->id);
        if (!goods) {
            util::DebugLog::write("GuiCompose: no goods " + recipe->type + recipe->id + " for a recipe");
            continue;
        }
        // Counted from the tiles made so far and not from the recipes, so a skipped recipe leaves
        // no gap in the strip.
        const int index = static_cast<int>(arryMcList.size());
        Tile tile;
        tile.recipe = recipe;
        tile.goods = goods;
        tile.mc = util::SymbolLibrary::main().createOrEmpty("McComposeList");
        tile.mc->setName("tile" + std::to_string(index));
        // Tiles fill a column from top to bottom before the next begins: index 5 goes to column 2,
        // row 1.
        tile.mc->setX(static_cast<float>(index / 2) * COLUMN_WIDTH);
        tile.mc->setY(static_cast<float>(index % 2) * ROW_HEIGHT);
        // The tile takes the mouse as a whole, so its inner art doesn't become the target of a
        // click.
        tile.mc->setMouseChildren(false);
        for (int k = 0; k < 3; ++k) {
            // The slots are kept by pointer because drawPictures may take some off the tile, and a
            // search by name in the tile would then no longer find them.
            tile.slots.push_back(
                ScreenKit::part<platform::Sprite>(*tile.mc, "_mcCompose_" + std::to_string(k), SCREEN));
        }
        drawPictures(tile);
        drawCounts(tile);
        // Captures the index and not the tile, because the local tile is moved into the vector,
        // which may also move its elements as it grows.
        tile.mc->addEventListener(platform::MouseEvent::CLICK, [this, index](platform::Event&) { touchTile(index); });
        mcList_->addChild(tile.mc);
        arryMcList.push_back(std::move(tile));
    }
}

void GuiCompose::drawPictures(Tile& tile) {
    auto holder = ScreenKit::part<platform::Sprite>(*tile.mc, "_mcTradeItem", SCREEN);
    holder->removeChildren();
    if (auto pic = GoodsPicture::getBmpDemo(*tile.goods, 80)) {
        // Centres the picture on the holder's origin: one 80 wide is placed at x -40.
        pic->setX(-static_cast<float>(pic->bitmapData()->width()) / 2);
        pic->setY(-static_cast<float>(pic->bitmapData()->height()) / 2);
        holder->addChild(pic);
    }
    const auto& parts = tile.recipe->vComponents;
    // A tile has three slots, so further ingredients get no picture. With no ingredients all the
    // slots are removed before the place table is read, so the index used - 1 isn't formed from 0.
    const int used = static_cast<int>(std::min<std::size_t>(parts.size(), 3));
    for (int k = 0; k < 3; ++k) {
        auto& slot = tile.slots[k];
        if (k >= used) {
            util::TulaDisplay::removeFromParent(slot);
            continue;
        }
        slot->setX(SLOT_PLACES[used - 1][k].x);
        slot->setY(SLOT_PLACES[used - 1][k].y);
        const auto& part = parts[k];
        auto item = BaseItem::getItemById(part.type, part.id);
        std::shared_ptr<platform::Bitmap> pic = item ? GoodsPicture::getItemComposeBitmap(*item, SLOT_SCALE) : nullptr;
        // An unknown item or a missing picture costs just the picture; the slot stays, and
        // drawCounts still writes its number.
        if (!pic) {
            util::DebugLog::write("GuiCompose: no picture of " + part.type + part.id);
            continue;
        }
        pic->setName("picture");
        pic->setX(-static_cast<float>(pic->bitmapData()->width()) / 2);
        pic->setY(-static_cast<float>(pic->bitmapData()->height()) / 2);
        // In the socket, under the count's tag.
        const auto socket = slot->getChildByName("_mcSocket");
        slot->addChildAt(pic, socket ? slot->getChildIndex(socket.get()) + 1 : 0);
    }
}

// Brings everything that depends on the storage up to date. It runs when a tile is built and again
// after a trade, so it first hides the three changing parts and then shows what applies.
void GuiCompose::drawCounts(Tile& tile) {
    auto jigsaw = ScreenKit::part<platform::MovieClip>(*tile.mc, "_mcJigsaw", SCREEN);
    auto owned = ScreenKit::part<platform::Sprite>(*tile.mc, "_McStr", SCREEN);
    auto ok = ScreenKit::part<platform::MovieClip>(*tile.mc, "_btnOk", SCREEN);
    jigsaw->setVisible(false);
    owned->setVisible(false);
    ok->setVisible(false);
    const int have = Storage::countOf(tile.recipe->type, tile.recipe->id);
    if (have > 0) {
        owned->setVisible(true);
        auto number = ScreenKit::part<platform::TextField>(*owned, "_txtStrNum", SCREEN);
        TulaEmbedFonts::setFontEmbed(*number, "Ba93");
        number->setText(std::to_string(have));
    }
    ScreenKit::part<platform::TextField>(*tile.mc, "_txtTitle", SCREEN)->setText(tile.goods->name);
    const auto& parts = tile.recipe->vComponents;
    // Every ingredient must be in stock in its needed amount: with 2 and 1 needed, owning 3 and 0
    // is not enough. A recipe without ingredients starts false and stays so.
    bool ready = !parts.empty();
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const int count = Storage::countOf(parts[k].type, parts[k].id);
        ready = ready && count >= parts[k].count;
        // Ingredients beyond the third have no slot for a number, but they have already counted
        // towards ready above.
        if (k < 3) {
            auto rate = ScreenKit::part<platform::TextField>(*tile.slots[k], "_txtRate", SCREEN);
            TulaEmbedFonts::setFontEmbed(*rate, "Ba93");
            rate->setText(std::to_string(count));
        }
    }
    tile.ready = ready;
    ok->setVisible(ready);
    jigsaw->setVisible(ready);
    if (ready) {
        jigsaw->play();
    } else {
        // The animation is stopped, so it doesn't run on while hidden.
        jigsaw->stop();
    }
}

void GuiCompose::pageChanged() {
    // The pager's callback may come while page_ isn't set, as during the pager's own construction;
    // the page index then keeps its value.
    if (!page_) {
        return;
    }
    pageIndexNow = std::max(0, page_->PageIndex());
    pageState_->updatePageIndex(pageIndexNow);
}

void GuiCompose::touchTile(int index) {
    // A click while the pager reports a move belongs to the drag and must not open the question.
    if (page_ && page_->ifMove()) {
        return;
    }
    if (index < 0 || index >= static_cast<int>(arryMcList.size())) {
        return;
    }
    util::TulaSound::addSound("Click.mp3");
    const Tile& tile = arryMcList[index];
    // The click sound has already played, so a tile that isn't ready answers with the sound alone.
    if (!tile.ready || !Global::uiMessage) {
        return;
    }
    // Stored before the question opens, because the answer brings just the number of the button. A
    // later question overwrites the recipe.
    tradeInfoNow = tile.recipe;
    Global::uiMessage->openGui(AllTag::TxtChange, replaceFirst(AllTag::MsgChangeItem, "#name#", tile.goods->name),
                               {"Cancel", "OK"}, [this](int choice) { answerCompose(choice); });
}

void GuiCompose::answerCompose(int choice) {
    // Choice 1 is OK, the second of the two labels counted from 0.
    if (choice != 1 || !tradeInfoNow) {
        return;
    }
    // The local copy keeps the recipe in hand while the member is cleared, so a second answer
    // finds nothing and can't compose again.
    const auto recipe = tradeInfoNow;
    tradeInfoNow.reset();
    // The storage may have changed while the question was open.
    const auto changes = recipe->composeOnce();
    // No changes means that nothing was composed, so there is no sound, no request and no
    // redrawing.
    if (changes.empty()) {
        return;
    }
    util::TulaSound::addSound("Result.mp3");
    Save2DB::composeTrade(changes);
    // All tiles are redrawn, not just the one clicked, because recipes can share an ingredient and
    // a trade may leave another tile no longer ready.
    for (auto& tile : arryMcList) {
        drawCounts(tile);
    }
}

// The owned numbers are taken from the text fields and so tell what the screen shows, while
// makeable is worked out by the recipe at the time of the call.
void GuiCompose::writeState(nlohmann::json& out) const {
    nlohmann::json tiles = nlohmann::json::array();
    for (const auto& tile : arryMcList) {
        nlohmann::json parts = nlohmann::json::array();
        // Stops at three because a tile has no more slots to look in.
        for (std::size_t k = 0; k < tile.recipe->vComponents.size() && k < 3; ++k) {
            const auto& part = tile.recipe->vComponents[k];
            auto rate = std::dynamic_pointer_cast<platform::TextField>(ScreenKit::find(*tile.slots[k], "_txtRate"));
            parts.push_back({{"code", part.type + part.id},
                             {"need", part.count},
                             {"owned", rate ? rate->text() : ""},
                             {"shown", tile.slots[k]->parent() != nullptr}});
        }
        auto owned = ScreenKit::find(*tile.mc, "_McStr");
        auto number = owned ? std::dynamic_pointer_cast<platform::TextField>(
                                  ScreenKit::find(*std::static_pointer_cast<platform::Sprite>(owned), "_txtStrNum"))
                            : nullptr;
        // The owned number is empty while its tag is hidden, because drawCounts doesn't clear the
        // old text when the stock falls to 0.
        tiles.push_back({{"product", tile.goods->code()},
                         {"name", tile.goods->name},
                         {"owned", owned && owned->visible() && number ? number->text() : ""},
                         {"ready", tile.ready},
                         {"makeable", tile.recipe->getComposeNum()},
                         {"components", parts}});
    }
    out = {{"shown", parent() != nullptr},
           {"tiles", tiles},
           {"pages", page_ ? page_->PageMax() : 0},
           {"page", pageIndexNow},
           {"composeMax", BaseCompose::composeMax()}};
}

} // namespace tabby
