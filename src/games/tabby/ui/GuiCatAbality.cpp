/*
 * Shows the current cat's friendship and hunger as two round dials with numbers, next to a status
 * button and a leader sign. Callers pass in the cat and the room, kept in nowCat and
 * roomIndexInfo, and a clock refresh set up by openGui redraws the dials while the strip is on
 * screen. The button and the sign are laid on the navigation bar when it takes them and in the
 * strip otherwise, so they are placed and removed apart from the strip. Clicks open the cat's own
 * page or make the room the leader room.
 */
#include "games/tabby/ui/GuiCatAbality.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/SystemInfo.h"
#include "games/tabby/requests/Save2DB.h"
#include "games/tabby/ui/GuiCatContent.h"
#include "games/tabby/ui/GuiRoom.h"
#include "games/tabby/ui/NavTop.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/util/UiPackage.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/files/DebugLog.h"
#include "util/sound/TulaSound.h"
#include "util/widgets/TulaSector.h"

#include <nlohmann/json.hpp>

namespace tabby {

namespace {

const char* const SCREEN = "GuiCatAbality";
// Where the leader sign stands while no navigation bar holds it: right of the status button.
constexpr float LEADER_X = 484;
constexpr float LEADER_Y = 112;

// Builds one dial: the sector is drawn into _mcSectorMask and then set as the mask of _mcDial, so
// changing the sector's angle uncovers more or less of the finished art. It starts with a sweep of
// 0, which shows nothing until the first update.
std::shared_ptr<util::TulaSector> dial(platform::Sprite& asset, const std::string& outer, const std::string& back) {
    auto bg = ScreenKit::part<platform::Sprite>(asset, outer + "/" + back, SCREEN);
    auto holder = ScreenKit::part<platform::Sprite>(*bg, "_mcSectorMask", SCREEN);
    auto sector = std::make_shared<util::TulaSector>(0, 0, GuiCatAbality::SECTOR_RADIUS, GuiCatAbality::SECTOR_START, 0,
                                                     0, 0xffffff, 0xffffff);
    sector->setName("sector");
    holder->addChild(sector);
    // The sector reveals the full dial beneath it.
    ScreenKit::part<platform::DisplayObject>(*bg, "_mcDial", SCREEN)->setMask(sector);
    return sector;
}

// Scales friendship to degrees: 50 of a maximum of 200 gives 90. A maximum of 0 or less counts as
// 1 to avoid dividing by zero, and the clamp keeps the result within one full turn. The casts come
// before the division, which would otherwise drop the fraction.
float relationshipAngle(const Cat& cat) {
    const int max = BaseParameters::FriendshipMax > 0 ? BaseParameters::FriendshipMax : 1;
    return std::clamp(static_cast<float>(cat.friendship) / static_cast<float>(max) * 360.0f, 0.0f, 360.0f);
}

// Full is 100, so 75 gives 270 degrees; values outside 0 to 100 stop at an empty or a full dial.
float hungerAngle(int fullship) {
    return std::clamp(static_cast<float>(fullship) / 100.0f * 360.0f, 0.0f, 360.0f);
}

} // namespace

GuiCatAbality::GuiCatAbality() {
    setName("uiCatAbality");
    UiPackage::ensure("UiCatAbality", "Collection.pkg");
    // The leader sign is created from the library apart from the strip's own art, so its package
    // is requested as well.
    UiPackage::ensure("McLeader", "Navigation.pkg");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiCatAbality");
    asset_->setName("UiCatAbality");
    addChild(asset_);
    ScreenKit::placeArt(*this);
    relationshipSector = dial(*asset_, "_mcRelationship", "_mcRelationshipBg");
    hungerSector = dial(*asset_, "_mcHunger", "_mcHungerBg");
    txtRelationship_ = ScreenKit::part<platform::TextField>(*asset_, "_mcRelationship/_txtRelationship", SCREEN);
    txtHunger_ = ScreenKit::part<platform::TextField>(*asset_, "_mcHunger/_txtHunger", SCREEN);
    btnCatContent_ = ScreenKit::part<platform::MovieClip>(*asset_, "_btnCatContent", SCREEN);
    btnCatContent_->setMouseChildren(false);
    btnCatContent_->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { clickCatContent(); });
    btnLeader = util::SymbolLibrary::main().createOrEmpty("BtnLeader");
    btnLeader->setName("btnLeader");
    btnLeader->setMouseChildren(false);
    btnLeader->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { clickLeader(); });
    mcLeader = util::SymbolLibrary::main().createOrEmpty("McLeader");
    mcLeader->setName("mcLeader");
    // The mark only states that this is the leader room, so it takes no mouse input, while
    // btnLeader takes the clicks.
    mcLeader->setMouseEnabled(false);
    mcLeader->setMouseChildren(false);
    // The place given by the art is read here, before the button is laid anywhere else;
    // showStatusButton uses it as an offset within the strip.
    statusX_ = btnCatContent_->x();
    statusY_ = btnCatContent_->y();
    // The button stays off the strip until initCatContent or updateIcon has a cat to show it for.
    util::TulaDisplay::removeFromParent(btnCatContent_);
}

// The clock's refresh holds the strip weakly and is left in: at exit the clock may be gone first.
GuiCatAbality::~GuiCatAbality() = default;

// Has to run on an object owned by a shared_ptr, since both weak_from_this and shared_from_this
// are used; that is also why the refresh is registered here and not in the constructor.
void GuiCatAbality::openGui() {
    ScreenKit::showLanguageFrame(*ScreenKit::part<platform::MovieClip>(*btnCatContent_, "_mcTxtStatus", SCREEN));
    for (const auto& sign : {btnLeader, mcLeader}) {
        ScreenKit::showLanguageFrame(*ScreenKit::part<platform::MovieClip>(*sign, "_txtPrime", SCREEN));
    }
    // A negative id means not registered yet. The refresh outlasts closeGui, so opening again must
    // not add a second one.
    if (refreshId_ < 0) {
        refreshId_ = SystemInfo::addRefresh(SystemInfo::REFRESH_CAT_ABALITY, [w = weak_from_this()] {
            // The lock fails once the strip is destroyed, and the parent test makes the tick do
            // nothing while it is closed.
            auto self = w.lock();
            if (self && self->parent()) {
                static_cast<GuiCatAbality*>(self.get())->updateAbalityRate();
            }
        });
    }
    if (Global::spMain) {
        Global::spMain->addChild(shared_from_this());
    }
}

void GuiCatAbality::closeGui() {
    nowCat.reset();
    // These three may lie on the navigation bar instead of in the strip, so taking off the strip
    // alone could leave them on the screen.
    for (const auto& piece : {btnCatContent_, btnLeader, mcLeader}) {
        util::TulaDisplay::removeFromParent(piece);
    }
    util::TulaDisplay::removeFromParent(shared_from_this());
}

// Makes the cat the current one, even when it is null; in that case the dial and the number keep
// their last values. The number is the raw friendship, while the dial stops at a full turn.
void GuiCatAbality::updateRelationship(const std::shared_ptr<Cat>& cat, bool animate) {
    nowCat = cat;
    if (!cat) {
        return;
    }
    relationshipSector->updateSector(relationshipAngle(*cat),
                                     animate ? util::TulaSector::PLAY_MODE_INCREASE : util::TulaSector::PLAY_MODE_NONE);
    txtRelationship_->setText(std::to_string(cat->friendship));
}

void GuiCatAbality::updateHunger(const std::shared_ptr<Cat>& cat, bool animate) {
    nowCat = cat;
    if (!cat) {
        return;
    }
    // Asked once, so that the dial and the number show the same value.
    const int fullship = cat->NowFullship();
    hungerSector->updateSector(hungerAngle(fullship),
                               animate ? util::TulaSector::PLAY_MODE_INCREASE : util::TulaSector::PLAY_MODE_NONE);
    txtHunger_->setText(std::to_string(fullship));
}

void GuiCatAbality::updateAbalityRate() {
    if (!nowCat) {
        return;
    }
    // Both calls below assign nowCat from a reference parameter; the local copy keeps their
    // argument separate from the member being written.
    const auto cat = nowCat;
    updateRelationship(cat, true);
    updateHunger(cat, true);
}

// The button comes off first, so a null cat leaves the strip without one.
void GuiCatAbality::initCatContent(const std::shared_ptr<Cat>& cat) {
    util::TulaDisplay::removeFromParent(btnCatContent_);
    nowCat = cat;
    if (cat) {
        showStatusButton();
    }
}

// Lays the button and the sign again for the current cat. Whether the mark or the button appears
// depends on the room stored in the cat, compared with the player's leader room.
void GuiCatAbality::updateIcon() {
    if (!nowCat) {
        return;
    }
    showStatusButton();
    util::TulaDisplay::removeFromParent(btnLeader);
    util::TulaDisplay::removeFromParent(mcLeader);
    showLeaderSign(Player::myPlayer && nowCat->room == Player::myPlayer->leaderRoom);
}

// Both signs come off before anything is decided, so at most one of them shows afterwards. With a
// null room none shows and roomIndexInfo keeps its former value.
void GuiCatAbality::updateLeader(const std::shared_ptr<Room>& room) {
    util::TulaDisplay::removeFromParent(btnLeader);
    util::TulaDisplay::removeFromParent(mcLeader);
    if (!room) {
        return;
    }
    // Stored before the cat check: a room without a cat shows no sign but is still the one that
    // writeState reports and clickLeader acts on.
    roomIndexInfo = room;
    if (!Player::myPlayer || !Player::myPlayer->getCatByRoom(room->serial)) {
        return;
    }
    showLeaderSign(Player::myPlayer->leaderRoom == room->serial);
}

// The status button and the leader sign ride on the navigation bar, which drops them when a
// screen opens over the room; updateIcon lays them again on the way back. Without a bar they stay
// in the strip.
void GuiCatAbality::showStatusButton() {
    // lay gets the strip's position plus the offset, because the bar does not share the strip's
    // coordinates. If it returns false, the plain offset is used inside the strip.
    if (!NavTop::lay(btnCatContent_, x() + statusX_, y() + statusY_, NavTop::SECOND)) {
        btnCatContent_->setX(statusX_);
        btnCatContent_->setY(statusY_);
        asset_->addChild(btnCatContent_);
    }
}

// Places one of the two signs but does not remove the other, so callers have to take that off
// first.
void GuiCatAbality::showLeaderSign(bool leader) {
    const auto& sign = leader ? mcLeader : btnLeader;
    if (!NavTop::lay(sign, x() + LEADER_X, y() + LEADER_Y, NavTop::FIRST)) {
        sign->setX(LEADER_X);
        sign->setY(LEADER_Y);
        asset_->addChild(sign);
    }
}

void GuiCatAbality::clickLeader() {
    // makeLeaderRoom stands last in the condition, so it runs only with a room and a player
    // present. If it refuses, there is no sound, no new sign and no saving.
    if (!roomIndexInfo || !Player::myPlayer || !Player::myPlayer->makeLeaderRoom(roomIndexInfo->serial)) {
        return;
    }
    util::TulaSound::addSound("Click.mp3");
    // Button and mark share the same place, so the button goes before the mark is laid.
    util::TulaDisplay::removeFromParent(btnLeader);
    showLeaderSign(true);
    Save2DB::updateLeaderRoom();
}

void GuiCatAbality::clickCatContent() {
    if (!nowCat) {
        return;
    }
    util::TulaSound::addSound("Click.mp3");
    if (!Global::uiCatContent) {
        Global::uiCatContent = std::make_shared<GuiCatContent>();
    }
    // nowCat is set at this point, and the page object made above is kept in Global for later
    // clicks.
    Global::uiCatContent->openGuiCat(nowCat->room, nowCat);
    // The cat leaves the room for the page and walks to its spotlight there.
    if (Global::uiRoom && Global::uiRoom->parent() && Global::uiCatContent->parent()) {
        Global::uiRoom->walk2Spotlight(Global::uiCatContent);
    }
}

// Replaces whatever out held. Cat and room become JSON null when there is none; the explicit json
// on both sides gives the two branches of the conditional one type.
void GuiCatAbality::writeState(nlohmann::json& out) const {
    out = {{"shown", parent() != nullptr},
           {"cat", nowCat ? nlohmann::json(nowCat->serial) : nlohmann::json()},
           {"relationship", txtRelationship_->text()},
           {"relationshipDegree", relationshipSector->nowDegree()},
           {"hunger", txtHunger_->text()},
           {"hungerDegree", hungerSector->nowDegree()},
           {"hungerTarget", hungerSector->tempDegree()},
           {"statusButton", btnCatContent_->parent() != nullptr},
           {"leaderButton", btnLeader->parent() != nullptr},
           {"leaderMark", mcLeader->parent() != nullptr},
           {"room", roomIndexInfo ? nlohmann::json(roomIndexInfo->serial) : nlohmann::json()}};
}

} // namespace tabby
