/*
 * Draws the cat catalogue as a strip of cards, three to a column, and turns it page by page.
 * openGui calls buildCards when the cards are out of date; that draws each card through updateCat
 * and hands the strip to a TulaPage, which reports back to pageChanged for the arrows. A card's
 * index is also its kind's place in BaseCat::arryAlbumCats. Two templates serve all cards:
 * updateCat fills one in and keeps a bitmap of it, so every part that varies must be set on each
 * draw, and a changed record shows only after another updateCat.
 */
#include "games/tabby/ui/GuiAlbum.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/BaseCat.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/CatsAlbum.h"
#include "games/tabby/ui/GuiAlbumContent.h"
#include "games/tabby/ui/NavTop.h"
#include "games/tabby/ui/PopUp.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/ui/TeachHook.h"
#include "games/tabby/util/GoodsPicture.h"
#include "games/tabby/util/TulaEmbedFonts.h"
#include "games/tabby/util/UiPackage.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/files/DebugLog.h"
#include "util/sound/TulaSound.h"
#include "util/widgets/TulaPage.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace tabby {

namespace {

const char* const SCREEN = "GuiAlbum";
constexpr int MOVE_UNIT = 20;
constexpr float PICTURE_SCALE = 1.2f;
// The Japanese name font sits higher in its box.
constexpr float JA_LIFT = 10;

} // namespace

GuiAlbum::GuiAlbum() {
    setName("uiAlbum");
    UiPackage::ensure("UiAlbum", "Collection.pkg");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiAlbum");
    asset_->setName("UiAlbum");
    addChild(asset_);
    // Centres the layout: half the difference between the screen and the layout size goes to each
    // side.
    setX(static_cast<float>(Global::screenWidth - Global::maxWidth) / 2);
    setY(static_cast<float>(Global::screenHeight - Global::maxHeight) / 2);
    auto list = ScreenKit::part<platform::Sprite>(*asset_, "_mcList", SCREEN);
    mcCats_ = ScreenKit::part<platform::Sprite>(*list, "_mcCats", SCREEN);
    mcGround_ = ScreenKit::part<platform::DisplayObject>(*mcCats_, "_mcGround", SCREEN);
    // The cards of the other pages stay hidden outside the list's window.
    auto window = std::make_shared<platform::Shape>();
    window->setName("listWindow");
    window->graphics().beginFill(0xFFFFFF, 1);
    // The window is a child of asset_, not of the list, so the list's own position is added. It is
    // 873 + 2 * 8 = 889 wide.
    window->graphics().drawRect(list->x() - WINDOW_MARGIN, list->y() - WINDOW_MARGIN, PAGE_WIDTH + 2 * WINDOW_MARGIN,
                                WINDOW_HEIGHT);
    asset_->addChild(window);
    mcCats_->setMask(window);
    btnArrowLeft_ = ScreenKit::part<platform::MovieClip>(*asset_, "_btnArrowLeft", SCREEN);
    btnArrowRight_ = ScreenKit::part<platform::MovieClip>(*asset_, "_btnArrowRight", SCREEN);
    btnArrowLeft_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { turnPage(-1); });
    btnArrowRight_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { turnPage(1); });
    mcAlbumNum_ = ScreenKit::part<platform::Sprite>(*asset_, "_mcAlbumNum", SCREEN);
    txtCount_ = ScreenKit::part<platform::TextField>(*mcAlbumNum_, "_txtCount", SCREEN);
    txtStar_ = ScreenKit::part<platform::TextField>(*mcAlbumNum_, "_txtStar", SCREEN);
    TulaEmbedFonts::setFontEmbed(*txtCount_, "Ba93");
    TulaEmbedFonts::setFontEmbed(*txtStar_, "Ba93");
    // The tallies are shown on the navigation bar, at the place the art gives them.
    tallyX_ = mcAlbumNum_->x();
    tallyY_ = mcAlbumNum_->y();
    // Taken off only after its place was read; showTally puts it back on display at each opening.
    util::TulaDisplay::removeFromParent(mcAlbumNum_);
    normalTemplate_ = util::SymbolLibrary::main().createOrEmpty("UiAlbumNormal");
    unknownTemplate_ = util::SymbolLibrary::main().createOrEmpty("UiAlbumUnknown");
    // Read while the templates are untouched. updateCat moves and shrinks these fields, so values
    // read later would carry over from the last card drawn.
    normalNameY_ = ScreenKit::part<platform::TextField>(*normalTemplate_, "_txtName", SCREEN)->y();
    unknownNameY_ = ScreenKit::part<platform::TextField>(*unknownTemplate_, "_txtName", SCREEN)->y();
    normalNameSize_ = ScreenKit::part<platform::TextField>(*normalTemplate_, "_txtName", SCREEN)->size();
    unknownNameSize_ = ScreenKit::part<platform::TextField>(*unknownTemplate_, "_txtName", SCREEN)->size();
    // The pictures of found kinds and the constellations of the pages, once per run.
    GoodsPicture::picture("Cat2D", "");
    GoodsPicture::picture("CatStar", "");
}

GuiAlbum::~GuiAlbum() {
    // The page holds a callback that captures this screen, so it is released while the screen's
    // members still exist.
    if (page_) {
        page_->release();
    }
}

void GuiAlbum::writeTallies() {
    // Written as found/total, so 5 kinds out of 40 read "5/40".
    txtCount_->setText(std::to_string(CatsAlbum::vAllAlbum.size()) + "/" +
                       std::to_string(BaseCat::arryAlbumCats.size()));
    txtStar_->setText(std::to_string(CatsAlbum::getOwnStar()) + "/" + std::to_string(BaseCat::totalStar));
}

void GuiAlbum::showTally() {
    // On the bar the screen's own offset has to be added; back inside the screen the place is
    // already relative to it.
    if (!NavTop::lay(mcAlbumNum_, x() + tallyX_, y() + tallyY_)) {
        mcAlbumNum_->setX(tallyX_);
        mcAlbumNum_->setY(tallyY_);
        asset_->addChild(mcAlbumNum_);
    }
}

void GuiAlbum::buildCards() {
    orgLanguage = Global::lang;
    for (const auto& card : cards_) {
        // The old listeners carry the old indexes, so they are dropped in case something else
        // still holds a card.
        card->removeEventListeners();
        util::TulaDisplay::removeFromParent(card);
    }
    cards_.clear();
    const int kinds = static_cast<int>(BaseCat::arryAlbumCats.size());
    for (int i = 0; i < kinds; ++i) {
        auto card = std::make_shared<platform::Sprite>();
        card->setName("card" + std::to_string(i));
        // The card itself becomes the target of a click on its picture.
        card->setMouseChildren(false);
        card->addEventListener(platform::MouseEvent::CLICK, [this, i](platform::Event&) { clickCard(i); });
        mcCats_->addChild(card);
        // Has to come before updateCat, which finds the card through cards_ and returns when the
        // index is past its end.
        cards_.push_back(card);
        updateCat(i);
    }
    // Both divisions round up: 13 kinds make 5 columns and 2 pages, and the strip is max(2 * 873,
    // 5 * 230) = 1746 wide. With 48 kinds the columns win, 16 * 230 = 3680 against 4 * 873 = 3492.
    // An empty catalogue still gets one page width.
    const int columns = (kinds + 2) / 3;
    const int pages = (kinds + CARDS_PER_PAGE - 1) / CARDS_PER_PAGE;
    // Whole pages, so that the last one turns into view like the others.
    const float stripWidth =
        std::max(static_cast<float>(std::max(1, pages)) * PAGE_WIDTH, static_cast<float>(columns) * COLUMN_WIDTH);
    // Back to natural size before measuring, or a rebuild would work from the last stretch. A
    // ground without width is left alone, as it cannot be divided by.
    mcGround_->setScaleX(1);
    const float groundWidth = mcGround_->width();
    if (groundWidth > 0) {
        mcGround_->setScaleX(stripWidth / groundWidth);
    }
    // The old page lets go of the strip before it is moved back to the start and given to a new
    // one.
    if (page_) {
        page_->release();
    }
    mcCats_->setX(0);
    mcCats_->setY(0);
    page_ = std::make_unique<util::TulaPage>(
        mcCats_, Global::spMain ? Global::spMain : asset_, PAGE_WIDTH, [this] { pageChanged(); }, 0,
        platform::Point{0, 0}, MOVE_UNIT);
    page_->updatePage(pages);
    // Sets the arrows at once, without waiting for the first move of the strip.
    pageChanged();
    built_ = true;
}

void GuiAlbum::setNameFont(platform::TextField& field, float baseY) {
    TulaEmbedFonts::setFontEmbed(field, TulaEmbedFonts::catNameFontOf(Global::lang));
    // Counted from the template's place and not from the field's present one, so the lift does not
    // add up from card to card.
    field.setY(Global::lang == "ja" ? baseY - JA_LIFT : baseY);
}

void GuiAlbum::updateCat(int index) {
    // Checked against both lists, since the catalogue can differ in size from the cards built
    // earlier.
    if (index < 0 || index >= static_cast<int>(cards_.size()) ||
        index >= static_cast<int>(BaseCat::arryAlbumCats.size())) {
        return;
    }
    try {
        const auto& kind = BaseCat::arryAlbumCats[index];
        const std::string kindId = kind->type + kind->id;
        const auto record = CatsAlbum::getCatsAlbum(kindId);
        auto& card = cards_[index];
        card->removeChildren();
        // No record means the kind has not been found yet, which picks the silhouette.
        std::shared_ptr<platform::MovieClip> face = record ? normalTemplate_ : unknownTemplate_;
        auto name = ScreenKit::part<platform::TextField>(*face, "_txtName", SCREEN);
        setNameFont(*name, record ? normalNameY_ : unknownNameY_);
        name->setText(kind->name);
        // A long name shrinks to its plate, down to two thirds, and stays centred on it.
        const float size = record ? normalNameSize_ : unknownNameSize_;
        // For a size of 30 the lower limit is 20; a name fitted to 20 then moves down by (30 - 20)
        // / 2 = 5.
        const float fitted = name->fitSize(size, std::floor(size * 2 / 3));
        name->setY(name->y() + (size - fitted) / 2);
        std::shared_ptr<platform::DisplayObject> borrowed;
        std::shared_ptr<platform::Sprite> home;
        if (!record) {
            // All four are set each time because the template still shows the last kind's choice.
            // A difficulty outside 1 to 4 shows none.
            for (int s = 1; s <= 4; ++s) {
                ScreenKit::part<platform::DisplayObject>(*face, "_mcStar" + std::to_string(s), SCREEN)
                    ->setVisible(s == kind->difficulty);
            }
        } else {
            auto holder = ScreenKit::part<platform::Sprite>(*face, "_mcPic", SCREEN);
            // Emptied first, so a kind without a picture is not drawn with whatever the holder
            // had.
            holder->removeChildren();
            if (auto pic = GoodsPicture::picture("Cat2D", kindId)) {
                // The former parent must be noted before addChild below gives the picture a new
                // one.
                if (pic->parent()) {
                    home = std::static_pointer_cast<platform::Sprite>(pic->parent()->shared_from_this());
                }
                borrowed = pic;
                pic->setScaleX(PICTURE_SCALE);
                pic->setScaleY(PICTURE_SCALE);
                holder->addChild(pic);
            } else {
                util::DebugLog::write("GuiAlbum: Cat2D has no picture of " + kindId);
            }
            auto badge = ScreenKit::part<platform::MovieClip>(*face, "_mcNew", SCREEN);
            // Set for old records too, or the badge of the card drawn before would stay.
            badge->setVisible(record->isNew);
        }
        // A snapshot, so the template is free for the next card as soon as this is taken.
        if (auto bmp = util::TulaDisplay::createBitmap(*face, 0, 0, CARD_WIDTH, CARD_HEIGHT, 1, 1)) {
            bmp->setName("picture");
            card->addChild(bmp);
        }
        // The picture goes back so the package keeps it for the next card and the next run.
        if (borrowed) {
            borrowed->setScaleX(1);
            borrowed->setScaleY(1);
            util::TulaDisplay::removeFromParent(borrowed);
            if (home) {
                home->addChild(borrowed);
            }
        }
        // Cards run down the columns: index 7 is column 2, row 1, at x = 460 and y = 10 + 140 =
        // 150.
        card->setX(static_cast<float>(index / 3) * COLUMN_WIDTH);
        card->setY(10 + static_cast<float>(index % 3) * ROW_HEIGHT);
    } catch (const std::exception& e) {
        // A failure is logged and ends here, so the loop in buildCards goes on with the other
        // cards.
        util::DebugLog::write(std::string("GuiAlbum: updateCat: ") + e.what());
    }
}

void GuiAlbum::updateCatById(const std::string& catId) {
    for (std::size_t i = 0; i < BaseCat::arryAlbumCats.size(); ++i) {
        const auto& kind = BaseCat::arryAlbumCats[i];
        // The id is the type and the number joined, the same key the album records are looked up
        // by.
        if (kind->type + kind->id == catId) {
            updateCat(static_cast<int>(i));
            return;
        }
    }
}

void GuiAlbum::openGui() {
    try {
        if (auto title = std::dynamic_pointer_cast<platform::MovieClip>(ScreenKit::find(*asset_, "_mcTitle"))) {
            ScreenKit::showLanguageFrame(*title);
        }
        // Otherwise the cards and the strip's page are kept from the last opening. Comparing the
        // counts catches a catalogue that grew or shrank, not one whose entries changed in place.
        if (!built_ || orgLanguage != Global::lang || cards_.size() != BaseCat::arryAlbumCats.size()) {
            buildCards();
        }
        // Rewritten at each opening, as kinds may have been found since the cards were built.
        writeTallies();
        showTally();
        auto self = std::static_pointer_cast<platform::DisplayObject>(shared_from_this());
        // Ends a fade still running from an earlier opening, which would otherwise go on changing
        // the alpha set next.
        platform::Tween::killTweensOf(this);
        setAlpha(0);
        PopUp::open(self, false);
        platform::Tween::to(self, 1.0).alpha(1).ease(platform::Ease::Elastic, platform::EaseDir::In);
        TeachHook::teachOnce(BaseSetting::TeachAlbum, "TeachAlbum");
    } catch (const std::exception& e) {
        util::DebugLog::write(std::string("GuiAlbum: openGui: ") + e.what());
    }
}

void GuiAlbum::pageChanged() {
    // Nothing to judge until buildCards has made the page.
    if (!page_) {
        return;
    }
    pageIndex_ = std::max(0, page_->PageIndex());
    if (page_->PageMax() <= 1) {
        btnArrowLeft_->setVisible(false);
        btnArrowRight_->setVisible(false);
        return;
    }
    // Half a unit of slack: a glide ends on its border only to within float rounding.
    const float farEnd = -(mcCats_->width() - PAGE_WIDTH);
    const float x = mcCats_->x();
    btnArrowLeft_->setVisible(x < -0.5f);
    btnArrowRight_->setVisible(x > farEnd + 0.5f);
}

void GuiAlbum::turnPage(int pages) {
    // No page means the cards were never built, so the arrow does not even click.
    if (page_) {
        util::TulaSound::addSound("Click.mp3");
        page_->turnPage(pages);
    }
}

void GuiAlbum::clickCard(int index) {
    // While the strip is moving a click is ignored, so turning pages does not open a card.
    if ((page_ && page_->ifMove()) || index < 0 || index >= static_cast<int>(cards_.size())) {
        return;
    }
    util::TulaSound::addSound("Click.mp3");
    const auto card = cards_[index];
    const float x = card->x();
    const float y = card->y();
    platform::Tween::killTweensOf(card.get());
    // Grown by a fifth, the card is about 37 wider and 26 taller; the shift up and left makes it
    // swell roughly about its centre before it settles back.
    card->setX(x - 20);
    card->setY(y - 10);
    card->setScaleX(1.2f);
    card->setScaleY(1.2f);
    platform::Tween::to(card, 0.1).x(x).y(y).scale(1);

    const auto kind = BaseCat::arryAlbumCats[index];
    // Created on the first click and then shared through Global. Only x is set here, since y is
    // set for each opening below.
    if (!Global::uiAlbumContent) {
        Global::uiAlbumContent = std::make_shared<GuiAlbumContent>();
        Global::uiAlbumContent->setX(static_cast<float>(Global::screenWidth - Global::maxWidth) / 2);
    }
    auto& content = Global::uiAlbumContent;
    const float restY = static_cast<float>(Global::screenHeight - Global::maxHeight) / 2;
    // Stops a rise still under way, so the page starts from 400 below its resting place each time.
    platform::Tween::killTweensOf(content.get());
    content->setY(restY + 400);
    content->openGuiAlbum(kind);
    platform::Tween::to(std::static_pointer_cast<platform::DisplayObject>(content), 0.5).y(restY);
    if (auto record = CatsAlbum::getCatsAlbum(kind->type + kind->id)) {
        // The badge is part of the card's bitmap, so clearing the flag needs a redraw to show.
        // Kinds not found have no record and nothing to clear.
        record->isNew = false;
        updateCat(index);
    }
}

void GuiAlbum::writeState(nlohmann::json& out) const {
    nlohmann::json cards = nlohmann::json::array();
    // Stops at the shorter list, as the catalogue may have changed since the cards were built.
    for (std::size_t i = 0; i < cards_.size() && i < BaseCat::arryAlbumCats.size(); ++i) {
        const auto& kind = BaseCat::arryAlbumCats[i];
        const auto record = CatsAlbum::getCatsAlbum(kind->type + kind->id);
        cards.push_back({{"kind", kind->type + kind->id},
                         {"found", record != nullptr},
                         {"isNew", record && record->isNew},
                         {"stars", kind->difficulty}});
    }
    // Tallies and arrows are read from the display itself, so the answer tells what is on screen;
    // the found and new marks come from the records.
    out = {{"shown", parent() != nullptr},
           {"cards", cards},
           {"count", txtCount_->text()},
           {"star", txtStar_->text()},
           {"pages", page_ ? page_->PageMax() : 0},
           {"page", pageIndex_},
           {"arrowLeft", btnArrowLeft_->visible()},
           {"arrowRight", btnArrowRight_->visible()},
           {"language", orgLanguage}};
}

} // namespace tabby
