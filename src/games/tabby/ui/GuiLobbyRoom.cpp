/*
 * Draws one lobby tile as a locked room, an offer, an empty room or a room with its cat. init
 * picks the background frame and, where there is a cat, starts loading its figure; when the
 * picture arrives, the callback seats the cat, raises the two texts, runs setStatus and then the
 * caller's callback. The six icons are taken out of the artwork at construction and put back on
 * demand, so whether an icon has a parent tells whether it shows. One text field serves both a
 * room's video time and the offer's price. init has to come first, because setStatus and
 * updateTime work from the room it stores.
 */
#include "games/tabby/ui/GuiLobbyRoom.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/GameTime.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/SystemInfo.h"
#include "games/tabby/map/RoleSprite.h"
#include "games/tabby/ui/GuiColors.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/util/TulaEmbedFonts.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"

#include <nlohmann/json.hpp>

namespace tabby {

namespace {

const char* const SCREEN = "GuiLobbyRoom";
// Every block colour is drawn by one package and tinted, as in the room.
const char* const BLOCK_PACKAGE = "B0001";

// Only the height and the size depend on the cat's phase; the horizontal place is CAT_X for all of
// them.
struct Pose {
    float y;
    float scale;
};

// A phase without a case of its own takes the default pose, so a new phase is drawn at y 130 and
// scale 0.45 until it gets one.
Pose poseOf(int phase) {
    switch (phase) {
    case Cat::CAT_PHASE_BLOCK:
        return {100, 0.6f};
    case Cat::CAT_PHASE_CHILD_PURE:
        return {110, 0.6f};
    case Cat::CAT_PHASE_CHILD_TAIL:
        return {125, 0.7f};
    default:
        return {130, 0.45f};
    }
}

} // namespace

GuiLobbyRoom::GuiLobbyRoom() {
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiLobbyRoom");
    addChild(asset_);
    mcRoomBack_ = ScreenKit::part<platform::MovieClip>(*asset_, "_mcRoomBack", SCREEN);
    mcRoomBack_->stop();
    txtName_ = ScreenKit::part<platform::TextField>(*asset_, "_txtName", SCREEN);
    txtTime_ = ScreenKit::part<platform::TextField>(*asset_, "_txtTime", SCREEN);
    TulaEmbedFonts::setFontEmbed(*txtTime_, "Ba93");
    mcFoodState_ = ScreenKit::part<platform::MovieClip>(*asset_, "_mcFoodState", SCREEN);
    mcLitterState_ = ScreenKit::part<platform::MovieClip>(*asset_, "_mcLitterState", SCREEN);
    mcMovieState_ = ScreenKit::part<platform::MovieClip>(*asset_, "_mcMovieState", SCREEN);
    mcMovieEmpty_ = ScreenKit::part<platform::MovieClip>(*asset_, "_mcMovieEmpty", SCREEN);
    mcCoin_ = ScreenKit::part<platform::MovieClip>(*asset_, "_mcCoin", SCREEN);
    mcKCoin_ = ScreenKit::part<platform::MovieClip>(*asset_, "_mcKCoin", SCREEN);
    // The members keep the icons alive while they are off the display list. Mouse input is turned
    // off so that a touch on an icon counts for the tile beneath it.
    for (const auto& icon : {mcFoodState_, mcLitterState_, mcMovieState_, mcMovieEmpty_, mcCoin_, mcKCoin_}) {
        icon->setMouseEnabled(false);
        icon->setMouseChildren(false);
        util::TulaDisplay::removeFromParent(icon);
    }
    txtName_->setMouseEnabled(false);
    txtTime_->setMouseEnabled(false);
    txtName_->setText("");
    txtTime_->setText("");
}

// Covers a tile dropped without release(); after release() the pointer is null and nothing is
// released twice.
GuiLobbyRoom::~GuiLobbyRoom() {
    if (role_) {
        role_->release();
    }
}

// Without a room the tile is finished at once: the kind picks the sale or the lock frame and both
// texts come off, until showPrice puts the time field back for the price.
void GuiLobbyRoom::init(const std::shared_ptr<Room>& room, const std::string& kind, std::function<void()> loaded) {
    room_ = room;
    if (!room) {
        kind_ = kind;
        mcRoomBack_->gotoAndStop(kind == KIND_ADD ? FRAME_SALE : FRAME_LOCK);
        util::TulaDisplay::removeFromParent(txtName_);
        util::TulaDisplay::removeFromParent(txtTime_);
        return;
    }
    kind_ = KIND_ROOM;
    cat_ = Player::myPlayer ? Player::myPlayer->getCatByRoom(room->serial) : nullptr;
    // A missing player ends here too, as an empty room. No figure is made and `loaded` is dropped
    // uncalled, so a caller must not wait for it.
    if (!cat_) {
        mcRoomBack_->gotoAndStop(FRAME_EMPTY);
        return;
    }
    mcRoomBack_->gotoAndStop(FRAME_CAT);
    // The background is switched to the cat's frame before the holder is looked up in it.
    auto holder = ScreenKit::part<platform::Sprite>(*mcRoomBack_, "_mcBack", SCREEN);
    role_ = std::make_shared<RoleSprite>();
    role_->setName("role");
    role_->setMouseEnabled(false);
    role_->setMouseChildren(false);
    const Pose pose = poseOf(cat_->phase);
    role_->setX(CAT_X);
    role_->setY(pose.y);
    role_->setScaleX(pose.scale);
    role_->setScaleY(pose.scale);
    holder->addChild(role_);
    const std::string package = cat_->phase == Cat::CAT_PHASE_BLOCK ? BLOCK_PACKAGE : cat_->catid;
    // The picture may arrive after the tile is gone or released. The weak pointer covers the first
    // case and the null figure the second, and in both `loaded` does not run.
    role_->loadPicture(package, [w = std::weak_ptr<DisplayObject>(weak_from_this()), loaded = std::move(loaded)] {
        auto self = std::static_pointer_cast<GuiLobbyRoom>(w.lock());
        if (!self || !self->role_) {
            return;
        }
        self->role_->changeAction(RoleSprite::CAT_ACT_SIT);
        // Adding the texts again moves them to the front of the tile; setStatus then lays the
        // icons over them.
        self->asset_->addChild(self->txtName_);
        self->asset_->addChild(self->txtTime_);
        self->setStatus();
        if (loaded) {
            loaded();
        }
    });
    if (Global::uiColors) {
        Global::uiColors->updateCatColor(cat_.get(), role_.get());
    }
}

// A false `on` leaves the icon as it is; it does not take it down.
void GuiLobbyRoom::showIcon(const std::shared_ptr<platform::MovieClip>& icon, bool on) {
    if (on) {
        asset_->addChild(icon);
    }
}

// Time-dependent needs are judged against one reading of the clock. Before the picture is loaded
// only the icons change, and the load callback calls this again to set the action.
void GuiLobbyRoom::setStatus() {
    if (!room_) {
        return;
    }
    const std::int64_t now = GameTime::nowMs();
    const bool food = room_->isHarvestedFood();
    const bool litter = room_->getLittersNum(now) > 0;
    const bool movieOver = room_->isHarvestedTV(now);
    const bool movieEmpty = room_->isNeedVideo();
    showIcon(mcFoodState_, food);
    showIcon(mcLitterState_, litter);
    showIcon(mcMovieState_, movieOver);
    showIcon(mcMovieEmpty_, movieEmpty);
    if (role_ && role_->isLoaded()) {
        const bool needs = food || litter || movieOver || movieEmpty;
        role_->changeAction(needs ? RoleSprite::CAT_ACT_WALK : RoleSprite::CAT_ACT_SIT);
    }
}

// Tiles without a room return before the time field is touched, which keeps the offer's price in
// place.
void GuiLobbyRoom::updateTime() {
    txtName_->setText("");
    if (!room_) {
        return;
    }
    std::string text;
    // A time is shown only when the room has an end time, names a video and that video is a known
    // "V" item. With the end at 100000 ms and now at 40000, 60000 is formatted; at 100000 or later
    // the text is empty.
    if (room_->videoEndTime && !room_->video.empty() && BaseItemGoods::getItemById("V", room_->video)) {
        const double left = static_cast<double>(*room_->videoEndTime - GameTime::nowMs());
        if (left > 0) {
            text = SystemInfo::formatValue2TimeString(left);
        }
    }
    txtTime_->setText(text);
}

// A currency other than "K" or "G" shows the price with no icon.
void GuiLobbyRoom::showPrice(int price, const std::string& coinType) {
    txtTime_->setText(std::to_string(price));
    asset_->addChild(txtTime_);
    if (coinType == "K") {
        asset_->addChild(mcKCoin_);
    } else if (coinType == "G") {
        asset_->addChild(mcCoin_);
    }
}

void GuiLobbyRoom::release() {
    removeEventListeners();
    if (role_) {
        role_->release();
        // The figure leaves its holder before the pointer is dropped, since the display list would
        // otherwise still hold it. The null pointer also stops a late load callback.
        util::TulaDisplay::removeFromParent(role_);
        role_.reset();
    }
}

void GuiLobbyRoom::writeState(nlohmann::json& out) const {
    nlohmann::json icons = nlohmann::json::array();
    // Pointers to the members avoid copying the shared pointers into the table.
    const std::pair<const char*, const std::shared_ptr<platform::MovieClip>*> named[] = {
        {"food", &mcFoodState_},        {"litter", &mcLitterState_}, {"movieOver", &mcMovieState_},
        {"movieEmpty", &mcMovieEmpty_}, {"gcoin", &mcCoin_},         {"kcoin", &mcKCoin_}};
    for (const auto& [name, icon] : named) {
        if ((*icon)->parent()) {
            icons.push_back(name);
        }
    }
    // Values that do not apply are written as null: an offer gives kind "roomAdd" and frame 4,
    // with serial, cat and action null.
    out = {{"kind", kind_},
           {"frame", mcRoomBack_->currentFrame()},
           {"icons", icons},
           {"time", txtTime_->parent() ? nlohmann::json(txtTime_->text()) : nlohmann::json()},
           {"serial", room_ ? nlohmann::json(room_->serial) : nlohmann::json()},
           {"cat", cat_ ? nlohmann::json(cat_->catid) : nlohmann::json()},
           {"action", role_ ? nlohmann::json(role_->ActNow()) : nlohmann::json()},
           {"alpha", alpha()},
           {"x", x()},
           {"y", y()}};
}

} // namespace tabby
