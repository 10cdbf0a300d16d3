/*
 * Shows one cat's page and carries an edited name back to the cat. The constructor looks up the
 * text fields and the seven panels once in the page art and notes their resting sizes and places,
 * which later calls measure from. openGuiCat stores the cat and the room serial, fills the fields,
 * puts the page on the main container and lets the panels rise. While the name is edited, a layer
 * over the page catches the press that ends the editing. closeGuiCat compares the text with the
 * stored cat and, when the cat accepts it, has Save2DB send it under the stored room serial.
 */
#include "games/tabby/ui/GuiCatContent.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseCat.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/requests/Save2DB.h"
#include "games/tabby/ui/GuiMenu.h"
#include "games/tabby/ui/PopUp.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/ui/TeachHook.h"
#include "games/tabby/util/TulaEmbedFonts.h"
#include "games/tabby/util/UiPackage.h"
#include "games/tabby/util/VideoAttribute.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/files/DebugLog.h"

#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>

namespace tabby {

namespace {

const char* const SCREEN = "GuiCatContent";
constexpr float RISE = 500;
constexpr double RISE_SECONDS = 0.3;
constexpr float JA_LIFT = 10;

// Names the art of one attribute panel. The inner clip lies within the outer one, so the number is
// found under outer/inner/_txtNum, while the outer clip is the one that moves. The delay is in
// seconds.
struct PanelSpec {
    const char* outer;
    const char* inner;
    double delay;
};

// One panel per attribute, in the order of VideoAttribute::all(). Left column animal, culture,
// element, faith; right column humanities, nature, plant; each column rises one panel after the
// other.
const PanelSpec PANEL_SPECS[] = {
    {"_mcHumanities", "_mcAttrHumanities", 0.2}, {"_mcCulture", "_mcAttCulture", 0.4},
    {"_mcAnimail", "_mcAttrAnimail", 0.2},       {"_mcPlant", "_mcAttrPlant", 0.6},
    {"_mcElement", "_mcAttrElement", 0.6},       {"_mcNature", "_mcAttrNature", 0.4},
    {"_mcFaith", "_mcAttrFaith", 0.8},
};

} // namespace

GuiCatContent::GuiCatContent() {
    setName("uiCatContent");
    // The packages are ensured before createOrEmpty asks the library for the page symbol.
    UiPackage::ensure("McSpotlight", "Care.pkg");
    UiPackage::ensure("McVidStatues_Faith", "Icons.pkg");
    UiPackage::ensure("UICatContent", "Collection.pkg");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UICatContent");
    asset_->setName("UICatContent");
    addChild(asset_);
    ScreenKit::placeArt(*this);
    txtCatName_ = ScreenKit::part<platform::TextField>(*asset_, "_txtCatName", SCREEN);
    txtCatName_->setInput(true);
    // Taken before fitName has shrunk anything, so that each fit starts from the full size and a
    // short name grows back after a long one.
    nameSize_ = txtCatName_->size();
    // A limit set in the art wins; the cat's own limit steps in when the field has none.
    if (txtCatName_->maxChars() <= 0) {
        txtCatName_->setMaxChars(Cat::NAME_MAX_CHARS);
    }
    txtCatType_ = ScreenKit::part<platform::TextField>(*asset_, "_txtCatType", SCREEN);
    catTypeY_ = txtCatType_->y();
    for (std::size_t i = 0; i < std::size(PANEL_SPECS); ++i) {
        const PanelSpec& spec = PANEL_SPECS[i];
        Panel panel;
        // Specs and attributes are paired by index, so a change to the order of one list must be
        // made in the other too, or counts appear on the wrong panel.
        panel.word = *VideoAttribute::all().at(i).word;
        panel.outer = ScreenKit::part<platform::MovieClip>(*asset_, spec.outer, SCREEN);
        const std::string inner = std::string(spec.outer) + "/" + spec.inner;
        panel.name = ScreenKit::part<platform::TextField>(*asset_, inner + "/_txtName", SCREEN);
        panel.num = ScreenKit::part<platform::TextField>(*asset_, inner + "/_txtNum", SCREEN);
        TulaEmbedFonts::setFontEmbed(*panel.num, "Ba93");
        // Read while the panel is still at rest; openGuiCat moves it later and needs this place to
        // return to.
        panel.restY = panel.outer->y();
        panel.delay = spec.delay;
        panels_.push_back(panel);
    }
    mcComponetHitBg = util::SymbolLibrary::main().createOrEmpty("McCatContentHit");
    mcComponetHitBg->setName("mcComponetHitBg");
    mcComponetHitBg->addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { endNameEdit(); });
    txtCatName_->addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { startNameEdit(); });
    // Typing turns the text to the name colour, but not between checkNameEdit and the next
    // opening, when listening_ is false. The size is fitted in both cases.
    txtCatName_->addEventListener(platform::Event::CHANGE, [this](platform::Event&) {
        if (listening_) {
            txtCatName_->setColor(NAME_COLOR);
        }
        fitName();
    });
}

GuiCatContent::~GuiCatContent() = default;

// A long name or the placeholder shrinks to the name plate, down to two thirds of its size.
void GuiCatContent::fitName() {
    // The lower limit is rounded down: a full size of 40 gives 26.
    txtCatName_->fitSize(nameSize_, std::floor(nameSize_ * 2 / 3));
}

// The page name is set even without a cat, but the page itself then stays as it was. With a cat,
// the fields are filled before the page goes on the display. The object must be owned by a
// shared_ptr, because it adds itself to the container.
void GuiCatContent::openGuiCat(int serial, const std::shared_ptr<Cat>& cat) {
    GuiMenu::setPage("AlbumCat");
    if (!cat) {
        return;
    }
    try {
        TulaEmbedFonts::setFontEmbed(*txtCatType_, TulaEmbedFonts::catNameFontOf(Global::lang));
        // Counted from the stored resting y, so repeated openings in Japanese don't lift the line
        // further each time.
        txtCatType_->setY(Global::lang == "ja" ? catTypeY_ - JA_LIFT : catTypeY_);
        // Everything is reset first, because the steps below write only what this cat has;
        // otherwise the kind or counts of the cat shown before would remain.
        txtCatType_->setText("");
        for (std::size_t i = 0; i < panels_.size(); ++i) {
            panels_[i].num->setText("0");
            panels_[i].name->setText(*VideoAttribute::all().at(i).label);
        }
        listening_ = true;
        nowCat = cat;
        roomSerial = serial;
        // The colour is set after the text, and it is also what writeState goes by to tell a
        // placeholder from a name.
        if (cat->catName.empty()) {
            txtCatName_->setText(AllTag::TxtDefaultSetName);
            txtCatName_->setColor(PLACEHOLDER_COLOR);
        } else {
            txtCatName_->setText(cat->catName);
            txtCatName_->setColor(NAME_COLOR);
        }
        fitName();
        // The first character is the type and the rest the id: C9999 is looked up as C and 9999. A
        // shorter catid or an unknown kind leaves the line empty.
        if (cat->catid.size() > 1) {
            if (auto kind = BaseCat::getBaseCat(cat->catid.substr(0, 1), cat->catid.substr(1))) {
                txtCatType_->setText(kind->name);
            }
        }
        for (auto& panel : panels_) {
            if (cat->arrayVideos.has(panel.word)) {
                panel.num->setText(std::to_string(cat->arrayVideos.get(panel.word)));
            }
        }
        if (Global::spMain) {
            Global::spMain->addChild(shared_from_this());
        }
        if (Global::uiMenu) {
            Global::uiMenu->changeStatus(2, true);
        }
        PopUp::raiseBars();
        for (auto& panel : panels_) {
            // A rise still running from an earlier opening would go on writing y, so it is stopped
            // before the panel is put at its start.
            platform::Tween::killTweensOf(panel.outer.get());
            panel.outer->setY(panel.restY + RISE);
            platform::Tween::to(panel.outer, RISE_SECONDS).delay(panel.delay).y(panel.restY);
        }
        TeachHook::teachOnce(BaseSetting::TeachStatus, "TeachStatus");
    } catch (const std::exception& e) {
        util::DebugLog::write(std::string("GuiCatContent: openGuiCat: ") + e.what());
    }
}

void GuiCatContent::startNameEdit() {
    // The placeholder is not a name: the player starts from an empty field.
    if (nowCat && nowCat->catName.empty() && txtCatName_->text() == AllTag::TxtDefaultSetName) {
        txtCatName_->setText("");
        txtCatName_->setColor(NAME_COLOR);
    }
    if (Global::spMain) {
        Global::spMain->addChild(mcComponetHitBg);
    }
}

// The focus is cleared only if the name field holds it, so another field keeps its own. Off the
// display there is no stage, and just the layer and the field's own flag are dealt with.
void GuiCatContent::endNameEdit() {
    util::TulaDisplay::removeFromParent(mcComponetHitBg);
    if (auto* stage = txtCatName_->stage(); stage && stage->focus() == txtCatName_.get()) {
        stage->setFocus(nullptr);
    }
    txtCatName_->setFocused(false);
}

void GuiCatContent::checkNameEdit() {
    listening_ = false;
    if (!nowCat) {
        return;
    }
    // The cat decides whether the text counts as a new name, and the request goes out only when it
    // says so.
    if (nowCat->takeEditedName(txtCatName_->text(), AllTag::TxtDefaultSetName)) {
        Save2DB::updateCatName(roomSerial, *nowCat);
    }
}

// The editing ends first, while the page is still on the stage whose focus has to be cleared. The
// cat stays remembered, and checkNameEdit needs it for the comparison.
void GuiCatContent::closeGuiCat() {
    endNameEdit();
    util::TulaDisplay::removeFromParent(shared_from_this());
    checkNameEdit();
}

// The counts are read from the text fields, so they are strings and show what the page displays,
// not what the cat holds now.
void GuiCatContent::writeState(nlohmann::json& out) const {
    nlohmann::json counts = nlohmann::json::object();
    for (const auto& panel : panels_) {
        counts[panel.word] = panel.num->text();
    }
    out = {{"shown", parent() != nullptr},
           {"cat", nowCat ? nlohmann::json(nowCat->serial) : nlohmann::json()},
           {"room", roomSerial},
           {"name", txtCatName_->text()},
           {"placeholder", txtCatName_->color() == PLACEHOLDER_COLOR},
           {"editing", txtCatName_->focused()},
           {"maxChars", txtCatName_->maxChars()},
           {"kind", txtCatType_->text()},
           {"videos", counts}};
}

} // namespace tabby
