/*
 * Fills one reusable detail page for a cat kind and opens it as a pop-up. The constructor fetches
 * the art and its named parts once; openGuiAlbum then empties the page with clear(), fills it from
 * the kind and its CatsAlbum record, and opens it last. Whether a record exists chooses between a
 * silhouette with hidden amounts and a live figure with date, count and values. The constellation
 * clip is borrowed from another parent and the video rows are pooled, so clear() has to run before
 * new content is laid. writeState mostly reads its answer back from the display parts.
 */
#include "games/tabby/ui/GuiAlbumContent.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/AttributeColors.h"
#include "games/tabby/dao/BaseCat.h"
#include "games/tabby/dao/CatsAlbum.h"
#include "games/tabby/dao/GameRandom.h"
#include "games/tabby/dao/VideoMap.h"
#include "games/tabby/map/RoleSprite.h"
#include "games/tabby/ui/GuiMenu.h"
#include "games/tabby/ui/PopUp.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/util/GoodsPicture.h"
#include "games/tabby/util/TulaEmbedFonts.h"
#include "games/tabby/util/UiPackage.h"
#include "games/tabby/util/VideoAttribute.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/files/DebugLog.h"

#include <nlohmann/json.hpp>

namespace tabby {

namespace {

const char* const SCREEN = "GuiAlbumContent";
constexpr float FIGURE_SCALE = 0.6f;
constexpr float UNKNOWN_SCALE = 1.5f;

// The row icon of each attribute, in the order of VideoAttribute::all().
const char* const ROW_ICONS[] = {"_mcHumanities", "_mcCulture", "_mcAnimal", "_mcPlant",
                                 "_mcElement",    "_mcNatrue",  "_mcFaith"};

// Turns the attribute's address into its index, so the reference must point into the storage of
// VideoAttribute::all() itself; a copy would give a meaningless offset. The index is not checked,
// so that list may not hold more entries than ROW_ICONS.
const char* rowIcon(const VideoAttribute& attribute) {
    return ROW_ICONS[&attribute - VideoAttribute::all().data()];
}

} // namespace

GuiAlbumContent::GuiAlbumContent() {
    setName("uiAlbumContent");
    // Both packages are requested before the symbol is created, because the page's art and icons
    // come out of them.
    UiPackage::ensure("McVidStatues_Faith", "Icons.pkg");
    UiPackage::ensure("UiAlbumContent", "Collection.pkg");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiAlbumContent");
    asset_->setName("UiAlbumContent");
    addChild(asset_);
    mcCatStar_ = ScreenKit::part<platform::Sprite>(*asset_, "_mcCatStar", SCREEN);
    mcCat_ = ScreenKit::part<platform::Sprite>(*asset_, "_mcCat", SCREEN);
    mcVideos_ = ScreenKit::part<platform::Sprite>(*asset_, "_mcVideos", SCREEN);
    txtNameSystem_ = ScreenKit::part<platform::TextField>(*asset_, "_txtNameSystem", SCREEN);
    txtDescript_ = ScreenKit::part<platform::TextField>(*asset_, "_txtDescript", SCREEN);
    txtFindDate_ = ScreenKit::part<platform::TextField>(*asset_, "_txtFindDate", SCREEN);
    mcCatCount_ = ScreenKit::part<platform::Sprite>(*asset_, "_mcCatCount", SCREEN);
    txtCatCount_ = ScreenKit::part<platform::TextField>(*mcCatCount_, "_txtCatCount", SCREEN);
    TulaEmbedFonts::setFontEmbed(*txtFindDate_, "Ba93");
    TulaEmbedFonts::setFontEmbed(*txtCatCount_, "Ba93");
    // stars_[0] holds _mcStar_1, so the clip for a difficulty d lies at index d - 1.
    for (int s = 1; s <= 4; ++s) {
        stars_.push_back(ScreenKit::part<platform::MovieClip>(*asset_, "_mcStar_" + std::to_string(s), SCREEN));
    }
    // Made once and kept off the page; openGuiAlbum lays it into mcCat_ for a kind without an
    // album record.
    unknown_ = util::SymbolLibrary::main().createOrEmpty("McCatUnKnow");
    unknown_->setName("unknown");
    unknown_->setScaleX(UNKNOWN_SCALE);
    unknown_->setScaleY(UNKNOWN_SCALE);
}

GuiAlbumContent::~GuiAlbumContent() {
    if (figure_) {
        figure_->release();
    }
}

// Takes off whatever the last opening laid. It also works on a page that was not filled yet, since
// the star and the figure are tested first and rows_ is then empty. kind_ and the texts stay until
// they are overwritten.
void GuiAlbumContent::clear() {
    if (borrowedStar_) {
        util::TulaDisplay::removeFromParent(borrowedStar_);
        // The clip goes back to the parent it was taken from. That parent is held weakly, so this
        // page does not keep it alive; if it has gone, the clip is simply let go.
        if (auto home = starHome_.lock()) {
            home->addChild(borrowedStar_);
        }
        borrowedStar_.reset();
    }
    // All the star clips come off, because an opening lays at most one, chosen by difficulty.
    for (const auto& star : stars_) {
        util::TulaDisplay::removeFromParent(star);
    }
    util::TulaDisplay::removeFromParent(unknown_);
    if (figure_) {
        util::TulaDisplay::removeFromParent(figure_);
        // release() comes before this reference is dropped; the destructor does the same for a
        // figure still held at the end.
        figure_->release();
        figure_.reset();
    }
    // The rows are detached but stay in rows_ for reuse; rowsUsed_ alone tells how many of them
    // are in use.
    for (const auto& row : rows_) {
        util::TulaDisplay::removeFromParent(row);
    }
    rowsUsed_ = 0;
}

// Runs at each filling rather than in the constructor, so a changed Global::lang takes effect the
// next time a kind is opened.
void GuiAlbumContent::setNameFont() {
    TulaEmbedFonts::setFontEmbed(*txtNameSystem_, TulaEmbedFonts::catNameFontOf(Global::lang));
}

void GuiAlbumContent::openGuiAlbum(const std::shared_ptr<BaseCat>& kind) {
    GuiMenu::setPage("AlbumContent");
    // The album's tallies on the bar would lie over the page; the album lays them again when it
    // opens on the way back.
    if (Global::uiMenu) {
        Global::uiMenu->setMcTop(nullptr);
    }
    // Without a kind the contents stay as they were and nothing is opened, but the page name and
    // the top bar have already been changed above.
    if (!kind) {
        return;
    }
    try {
        // Has to come before the star is looked up. When the same kind is opened twice, its clip
        // still lies in mcCatStar_, and that would otherwise be recorded as its home.
        clear();
        kind_ = kind;
        if (auto title = std::dynamic_pointer_cast<platform::MovieClip>(ScreenKit::find(*asset_, "_mcTitle"))) {
            ScreenKit::showLanguageFrame(*title);
        }
        if (auto found = ScreenKit::find(*asset_, "_mcTxtFound")) {
            if (auto clip = std::dynamic_pointer_cast<platform::MovieClip>(found)) {
                ScreenKit::showLanguageFrame(*clip);
            }
        }
        // Type and id joined make the key for the constellation, the album record and the figure:
        // type "C" with id "9999" gives "C9999".
        const std::string kindId = kind->type + kind->id;
        if (auto star = GoodsPicture::picture("CatStar", kindId)) {
            // The home is noted before addChild below gives the clip a new parent.
            if (star->parent()) {
                starHome_ = std::static_pointer_cast<platform::Sprite>(star->parent()->shared_from_this());
            }
            borrowedStar_ = star;
            star->setX(0);
            star->setY(0);
            mcCatStar_->addChild(star);
            star->play();
        } else {
            util::DebugLog::write("GuiAlbumContent: CatStar has no clip of " + kindId);
        }
        // Difficulty 3 lays stars_[2], which is _mcStar_3. A value outside 1 to 4 lays no star,
        // and the test also keeps the index inside the vector.
        if (kind->difficulty >= 1 && kind->difficulty <= 4) {
            asset_->addChild(stars_[kind->difficulty - 1]);
        }
        setNameFont();
        txtNameSystem_->setText(kind->name);
        const auto record = CatsAlbum::getCatsAlbum(kindId);
        // An empty map that lives as long as this call, so that videos can be a reference even
        // when the kind has no list.
        const VideoMap none;
        const VideoMap& videos = kind->arrayVideos ? *kind->arrayVideos : none;
        if (!record) {
            txtDescript_->setText(kind->descript);
            txtFindDate_->setText("...");
            mcCat_->addChild(unknown_);
            mcCatCount_->setVisible(false);
            updateVideos(videos, false);
        } else {
            txtDescript_->setText(kind->descript2);
            txtFindDate_->setText(record->findDate);
            mcCatCount_->setVisible(true);
            txtCatCount_->setText(std::to_string(record->catCount));
            updateVideos(videos, true);
            figure_ = std::make_shared<RoleSprite>();
            figure_->setName("figure");
            figure_->setScaleX(FIGURE_SCALE);
            figure_->setScaleY(FIGURE_SCALE);
            mcCat_->addChild(figure_);
            // The callback holds the figure weakly because the picture may arrive after clear()
            // has dropped it. A strong capture could keep a discarded figure alive until then.
            std::weak_ptr<RoleSprite> weak = figure_;
            figure_->loadPicture(kindId, [weak, kindId] {
                auto figure = weak.lock();
                if (!figure) {
                    return;
                }
                // This kind alone gets a colour drawn at random from the attribute colours once
                // its picture has loaded.
                if (kindId == "C9999") {
                    const auto& colors = AttributeColors::names();
                    figure->changeColorC9999(colors[GameRandom::below(static_cast<int>(colors.size()))]);
                }
                static const char* const ACTIONS[] = {RoleSprite::CAT_ACT_NORMAL, RoleSprite::CAT_ACT_WALK,
                                                      RoleSprite::CAT_ACT_SLEEP, RoleSprite::CAT_ACT_SIT,
                                                      RoleSprite::CAT_ACT_JUMP};
                // The 5 is the length of ACTIONS and has to change with it.
                figure->changeAction(ACTIONS[GameRandom::below(5)]);
                figure->changeDir(GameRandom::below(10) % 2 == 0 ? RoleSprite::CAT_DIR_LEFT
                                                                 : RoleSprite::CAT_DIR_RIGHT);
            });
        }
        // Comes last, so an exception raised while filling skips the opening and ends in the log
        // line below.
        PopUp::open(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), false);
    } catch (const std::exception& e) {
        util::DebugLog::write(std::string("GuiAlbumContent: openGuiAlbum: ") + e.what());
    }
}

// Lays one row for each entry whose word VideoAttribute::find knows; other words are skipped
// without using up a slot, so the grid has no gaps. It detaches the old rows itself, which lets it
// be called without clear().
void GuiAlbumContent::updateVideos(const VideoMap& videos, bool found) {
    for (const auto& row : rows_) {
        util::TulaDisplay::removeFromParent(row);
    }
    rowsUsed_ = 0;
    for (const auto& [word, amount] : videos.entries()) {
        const VideoAttribute* attribute = VideoAttribute::find(word);
        if (!attribute) {
            continue;
        }
        // The pool grows only when the list needs more rows than were ever made: five entries
        // after a page of three create two new rows and reuse the rest.
        if (rowsUsed_ >= static_cast<int>(rows_.size())) {
            auto row = util::SymbolLibrary::main().createOrEmpty("McAlbumAttribute");
            row->setName("row" + std::to_string(rows_.size()));
            rows_.push_back(row);
        }
        auto& row = rows_[rowsUsed_];
        // This compares pointers, not text. It works because rowIcon returns an element of this
        // same array, so exactly one icon of the row ends up visible.
        for (const char* icon : ROW_ICONS) {
            ScreenKit::part<platform::DisplayObject>(*row, icon, SCREEN)->setVisible(icon == rowIcon(*attribute));
        }
        ScreenKit::part<platform::TextField>(*row, "_txtName", SCREEN)->setText(*attribute->label);
        auto value = ScreenKit::part<platform::TextField>(*row, "_txtValue", SCREEN);
        TulaEmbedFonts::setFontEmbed(*value, "Ba93");
        value->setText(found ? std::to_string(amount) : "??");
        // The grid fills downwards in columns of two. Slot 0 lies at (0, 0), slot 1 at (0, 58),
        // slot 2 at (220, 0), and slot 3 at (220, 58), since 3 / 2 is 1 and 3 % 2 is 1.
        row->setX(static_cast<float>(rowsUsed_ / 2) * ROW_COLUMN);
        row->setY(static_cast<float>(rowsUsed_ % 2) * ROW_LINE);
        mcVideos_->addChild(row);
        ++rowsUsed_;
    }
}

// Replaces whatever out held. Only the first rowsUsed_ rows are reported, as the later ones in the
// pool are leftovers from longer lists.
void GuiAlbumContent::writeState(nlohmann::json& out) const {
    nlohmann::json rows = nlohmann::json::array();
    for (int k = 0; k < rowsUsed_; ++k) {
        const auto& row = rows_[k];
        std::string icon;
        for (const char* rowIconName : ROW_ICONS) {
            if (auto part = ScreenKit::find(*row, rowIconName); part && part->visible()) {
                icon = rowIconName;
            }
        }
        auto name = std::dynamic_pointer_cast<platform::TextField>(ScreenKit::find(*row, "_txtName"));
        auto value = std::dynamic_pointer_cast<platform::TextField>(ScreenKit::find(*row, "_txtValue"));
        rows.push_back({{"icon", icon}, {"label", name ? name->text() : ""}, {"value", value ? value->text() : ""}});
    }
    int stars = 0;
    for (std::size_t s = 0; s < stars_.size(); ++s) {
        // The attached clip with the highest number decides: stars_[2] on the page gives 3, and
        // none attached gives 0.
        if (stars_[s]->parent()) {
            stars = static_cast<int>(s) + 1;
        }
    }
    // kind_ and the texts are not reset by clear(), so they can still describe the last kind while
    // "shown" is false.
    out = {{"shown", parent() != nullptr},
           {"kind", kind_ ? kind_->type + kind_->id : ""},
           {"name", txtNameSystem_->text()},
           {"descript", txtDescript_->text()},
           {"findDate", txtFindDate_->text()},
           {"catCount", mcCatCount_->visible() ? txtCatCount_->text() : ""},
           {"stars", stars},
           {"constellation", borrowedStar_ != nullptr},
           {"figure", figure_ != nullptr},
           {"silhouette", unknown_->parent() != nullptr},
           {"videos", rows}};
}

} // namespace tabby
