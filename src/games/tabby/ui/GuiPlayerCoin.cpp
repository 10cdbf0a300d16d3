/*
 * Shows the two coin balances as counting numbers and takes in balance changes. init copies the
 * own player's balances into the counters at once, while updatePlayerCoin changes the Player
 * object first and then lets the counters run to the new values. The counters are therefore a view
 * that can lag behind Player::myPlayer, which holds the true balance.
 */
#include "games/tabby/ui/GuiPlayerCoin.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/ui/GuiLoginUser.h"
#include "games/tabby/ui/GuiMenu.h"
#include "games/tabby/ui/ScreenKit.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/files/DebugLog.h"
#include "util/sound/TulaSound.h"
#include "util/widgets/GraphicNumber.h"

#include <nlohmann/json.hpp>

namespace tabby {

namespace {

// Where the counters sit on the bar, beside the coin icons of the asset. A left-aligned number
// draws its first digit one digit width right of its origin.
constexpr float GCOIN_NUMBER_X = 614;
constexpr float KCOIN_NUMBER_X = 844;
constexpr float NUMBER_Y = 13;
constexpr int DIGIT_SPACING = 20;

// Turning the children off makes the clip itself the target of a click, whichever inner part is
// hit.
std::shared_ptr<platform::MovieClip> button(platform::MovieClip& asset, const char* name) {
    auto found = ScreenKit::part<platform::MovieClip>(asset, name, "GuiPlayerCoin");
    found->setMouseChildren(false);
    return found;
}

std::shared_ptr<util::GraphicNumber> counter(const char* name, const char* digits, float x) {
    auto number = std::make_shared<util::GraphicNumber>();
    number->setName(name);
    number->init(digits, DIGIT_SPACING, "left");
    number->setX(x);
    number->setY(NUMBER_Y);
    // The numbers ignore the mouse, so they do not catch presses meant for what lies under them.
    number->setMouseEnabled(false);
    number->setMouseChildren(false);
    return number;
}

} // namespace

GuiPlayerCoin::GuiPlayerCoin() {
    setName("uiPlayerCoin");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiPlayerCoin");
    addChild(asset_);
    btnAddCoin_ = button(*asset_, "_btnAddCoin");
    btnAddKira_ = button(*asset_, "_btnAddKira");
    numCoin_ = counter("_numCoin", "NumberCoin", GCOIN_NUMBER_X);
    numKira_ = counter("_numKira", "NumberKCoin", KCOIN_NUMBER_X);
    addChild(numCoin_);
    addChild(numKira_);
    btnAddCoin_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onAddButton(); });
    btnAddKira_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { onAddButton(); });
}

GuiPlayerCoin::~GuiPlayerCoin() = default;

void GuiPlayerCoin::init() {
    if (const auto& player = Player::myPlayer) {
        numCoin_->updateNumber(player->gameCoin);
        numKira_->updateNumber(player->kirakiraCoin);
    }
}

void GuiPlayerCoin::updatePlayerCoin(int gameCoinDelta, int kirakiraCoinDelta) {
    const auto& player = Player::myPlayer;
    if (!player) {
        util::DebugLog::write("GuiPlayerCoin: a coin change without an own player is dropped");
        return;
    }
    // The balance has to change before the counters are told, because they take their target from
    // the player object. A delta of 0 leaves that counter alone: (-0, -3) moves just the Kcoin
    // number, down to the lowered balance.
    player->changeCoins(gameCoinDelta, kirakiraCoinDelta);
    if (gameCoinDelta != 0) {
        numCoin_->updateNumber(player->gameCoin, util::GraphicNumber::PLAY_MODE_INCREASE, GCOIN_STEP);
    }
    if (kirakiraCoinDelta != 0) {
        numKira_->updateNumber(player->kirakiraCoin, util::GraphicNumber::PLAY_MODE_INCREASE, KCOIN_STEP);
    }
}

// Both add buttons lead here. The login panel is taken off the display before the store opens.
void GuiPlayerCoin::onAddButton() {
    util::TulaSound::addSound("Click.mp3");
    util::TulaDisplay::removeFromParent(Global::uiLoginUser);
    GuiMenu::openStoreOverPage();
}

void GuiPlayerCoin::writeState(nlohmann::json& out) const {
    // During a count, "gameCoin" can differ from balance.gameCoin; the "balance" entry is missing
    // when there is no own player.
    out = {{"shown", parent() != nullptr}, {"gameCoin", numCoin_->nowNum()}, {"kirakiraCoin", numKira_->nowNum()}};
    if (const auto& player = Player::myPlayer) {
        out["balance"] = {{"gameCoin", player->gameCoin}, {"kirakiraCoin", player->kirakiraCoin}};
    }
}

} // namespace tabby
