#include "games/tabby/ui/GuiPlayerCoin.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/ui/GuiLoginUser.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/DebugLog.h"
#include "util/sound/TulaSound.h"
#include "util/widgets/GraphicNumber.h"

namespace tabby {

namespace {

// Where the counters sit on the bar, beside the coin icons of the asset. A left-aligned number
// draws its first digit one digit width right of its origin.
constexpr float GCOIN_NUMBER_X = 614;
constexpr float KCOIN_NUMBER_X = 844;
constexpr float NUMBER_Y = 13;
constexpr int DIGIT_SPACING = 20;

std::shared_ptr<platform::MovieClip> button(const std::shared_ptr<platform::MovieClip>& asset, const char* name) {
    auto found = asset->getChild<platform::MovieClip>(name);
    if (!found) {
        util::DebugLog::write(std::string("GuiPlayerCoin: UiPlayerCoin has no ") + name);
        found = std::make_shared<platform::MovieClip>();
        found->setName(name);
        asset->addChild(found);
    }
    found->setMouseChildren(false);
    return found;
}

std::shared_ptr<util::GraphicNumber> counter(const char* name, const char* digits, float x) {
    auto number = std::make_shared<util::GraphicNumber>();
    number->setName(name);
    number->init(digits, DIGIT_SPACING, "left");
    number->setX(x);
    number->setY(NUMBER_Y);
    number->setMouseEnabled(false);
    number->setMouseChildren(false);
    return number;
}

} // namespace

GuiPlayerCoin::GuiPlayerCoin() {
    setName("uiPlayerCoin");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiPlayerCoin");
    addChild(asset_);
    btnAddCoin_ = button(asset_, "_btnAddCoin");
    btnAddKira_ = button(asset_, "_btnAddKira");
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
    if (gameCoinDelta != 0) {
        player->gameCoin += gameCoinDelta;
        numCoin_->updateNumber(player->gameCoin, util::GraphicNumber::PLAY_MODE_INCREASE, GCOIN_STEP);
    }
    if (kirakiraCoinDelta != 0) {
        player->kirakiraCoin += kirakiraCoinDelta;
        numKira_->updateNumber(player->kirakiraCoin, util::GraphicNumber::PLAY_MODE_INCREASE, KCOIN_STEP);
    }
}

void GuiPlayerCoin::onAddButton() {
    util::TulaSound::addSound("Click.mp3");
    if (const auto& panel = Global::uiLoginUser; panel && panel->parent()) {
        panel->parent()->removeChild(panel.get());
    }
    // The coin exchange and the page it returns to come with the navigation bar.
    util::DebugLog::write("GuiPlayerCoin: there is no coin exchange to open yet");
}

} // namespace tabby
