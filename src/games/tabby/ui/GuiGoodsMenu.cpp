/*
 * Offers four goods cards and passes the chosen type, together with the mode kept in nowType, on
 * to the storage and shop screen. Cards, labels and type letters are joined by index alone.
 * openGui closes an open shop, fades the menu in, lifts the bars above it and sends the cards up
 * one after another; a click then ends in chooseType.
 */
#include "games/tabby/ui/GuiGoodsMenu.h"

#include "games/tabby/Global.h"
#include "games/tabby/ui/GuiMenu.h"
#include "games/tabby/ui/GuiPlayerCoin.h"
#include "games/tabby/ui/NavHooks.h"
#include "games/tabby/ui/PopUp.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/ui/ScreenRegistry.h"
#include "games/tabby/util/TulaAdMob.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Tween.h"
#include "util/display/SymbolLibrary.h"
#include "util/sound/TulaSound.h"

#include <nlohmann/json.hpp>

namespace tabby {

namespace {

const char* const SCREEN = "GuiGoodsMenu";
// These three tables share one index, in the order of the Card enum: card 1 is "_btnTypeFilm",
// "_mcTxtVedio" and "V". A new card needs an entry in each of them, at the same place.
constexpr const char* CARD_NAMES[] = {"_btnTypeCube", "_btnTypeFilm", "_btnTypeFood", "_btnTypeToy"};
constexpr const char* LABEL_NAMES[] = {"_mcTxtBlock", "_mcTxtVedio", "_mcTxtFood", "_mcTxtToy"};
constexpr const char* TYPES[] = {"B", "V", "F", "T"};

} // namespace

GuiGoodsMenu::GuiGoodsMenu() {
    setName("uiGoodsMenu");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiGoodsMenu");
    addChild(asset_);
    ScreenKit::placeArt(*this);
    for (int i = 0; i < CARD_COUNT; ++i) {
        cards_[i] = ScreenKit::part<platform::MovieClip>(*asset_, CARD_NAMES[i], SCREEN);
        cards_[i]->setMouseChildren(false);
        labels_[i] = ScreenKit::part<platform::MovieClip>(*asset_, LABEL_NAMES[i], SCREEN);
        labels_[i]->setMouseEnabled(false);
        labels_[i]->setMouseChildren(false);
        cards_[i]->addEventListener(platform::MouseEvent::CLICK, [this, i](platform::Event&) { chooseType(i); });
    }
    updateLangSet();
}

GuiGoodsMenu::~GuiGoodsMenu() = default;

// An index outside 0 to 3 gives "" instead of reading past the table.
const char* GuiGoodsMenu::typeOf(int card) {
    return card >= 0 && card < CARD_COUNT ? TYPES[card] : "";
}

void GuiGoodsMenu::updateLangSet() {
    for (const auto& label : labels_) {
        ScreenKit::showLanguageFrame(*label);
    }
}

void GuiGoodsMenu::openGui(int mode) {
    TulaAdMob::bannerFor(TulaAdMob::Moment::GoodsMenuOpened);
    // With -1 the mode of the previous opening stays in force.
    if (mode != -1) {
        nowType = mode;
    }
    updateLangSet();
    for (const auto& entry : Global::screens().entries()) {
        if (entry.name == "uiStorageAndShop") {
            if (auto shop = entry.object()) {
                PopUp::close(shop, false);
            }
        }
    }
    const auto self = shared_from_this();
    // Only a menu that is not on the screen starts transparent; one opened again while shown
    // carries on from its present alpha.
    if (!parent()) {
        setAlpha(0);
    }
    Global::popUiWithBlack(self);
    platform::Tween::killTweensOf(this);
    platform::Tween::to(self, 1.0).alpha(1).ease(platform::Ease::Elastic, platform::EaseDir::In);
    // Adding a child again moves it to the top, so this has to follow popUiWithBlack for the bars
    // to stay above the menu. The coin bar is raised only if it is already shown.
    if (Global::spMain) {
        // The navigation bar, then the coin bar on top.
        if (Global::uiMenu) {
            Global::spMain->addChild(Global::uiMenu);
        }
        if (Global::uiPlayerCoin && Global::uiPlayerCoin->parent()) {
            Global::spMain->addChild(Global::uiPlayerCoin);
        }
    }
    if (Global::uiMenu) {
        Global::uiMenu->changeStatus(2, true);
    }
    for (int i = 0; i < CARD_COUNT; ++i) {
        for (const auto& [part, restY] : {std::pair{cards_[i], CARD_Y}, std::pair{labels_[i], LABEL_Y}}) {
            // Stops a slide left from an earlier opening before the part is set back. Card 0 runs
            // from y 676 to 176 at once; card 3 waits 0.15 s and rests after 0.65 s, its label
            // moving in step with it.
            platform::Tween::killTweensOf(part.get());
            part->setY(restY + SLIDE);
            platform::Tween::to(part, SLIDE_SECONDS).y(restY).delay(SLIDE_STAGGER * i);
        }
    }
}

void GuiGoodsMenu::chooseType(int card) {
    util::TulaSound::addSound(PopUp::CLICK_SOUND);
    NavHooks::openStorageAndShop(nowType, typeOf(card));
}

// Replaces whatever `out` held before.
void GuiGoodsMenu::writeState(nlohmann::json& out) const {
    out = {{"shown", parent() != nullptr}, {"nowType", nowType}, {"alpha", alpha()}};
}

} // namespace tabby
