/*
 * Shows one room with its cat and furniture and runs the cat's behaviour there. init clears the
 * former room through release, places what the cat's phase calls for and loads the figure, whose
 * loaded callback starts the loop: updateAI picks an option, runOption plays it, and a timer or an
 * arrival leads back through nextStep. Scenes such as strokes, toys and growth pause the loop with
 * stopActionPauseAI, which also shuts off mouse input, and hand back with resumeAI. Delayed steps
 * hold the screen weakly and read its members afresh, since the room may have changed meanwhile.
 */
#include "games/tabby/ui/GuiRoom.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseCat.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/BaseRoom.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/BaseToilet.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/CatsAlbum.h"
#include "games/tabby/dao/GameRandom.h"
#include "games/tabby/dao/ModelState.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/RoomBehaviour.h"
#include "games/tabby/dao/RoomLitter.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/dao/SystemInfo.h"
#include "games/tabby/map/RoleSprite.h"
#include "games/tabby/map/RoomCoin.h"
#include "games/tabby/map/RoomGift.h"
#include "games/tabby/requests/Save2DB.h"
#include "games/tabby/ui/GuiAway.h"
#include "games/tabby/ui/GuiCatAbality.h"
#include "games/tabby/ui/GuiColors.h"
#include "games/tabby/ui/GuiEmotion.h"
#include "games/tabby/ui/GuiGetItem.h"
#include "games/tabby/ui/GuiLoginUser.h"
#include "games/tabby/ui/GuiMenu.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/GuiNowTv.h"
#include "games/tabby/ui/GuiStorageAndShop.h"
#include "games/tabby/ui/GuiStorageBlock.h"
#include "games/tabby/ui/GuiToilet.h"
#include "games/tabby/ui/GuiTransform1.h"
#include "games/tabby/ui/GuiTransform2.h"
#include "games/tabby/ui/PopUp.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/ui/TeachHook.h"
#include "games/tabby/util/GoodsPicture.h"
#include "games/tabby/util/TulaAdMob.h"
#include "games/tabby/util/TulaEmbedFonts.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/files/DebugLog.h"
#include "util/sound/TulaSound.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace tabby {

using platform::MovieClip;
using platform::Tween;

namespace {

const char* const SCREEN = "GuiRoom";
// The order has to match the SLOT_ values: the constructor fills vRoomItem by this index, and the
// rest of the class looks furniture up by slot.
const char* const SLOT_NAMES[GuiRoom::SLOT_COUNT] = {"_mcToy", "_mcTV", "_mcToilet", "_mcFood", "_mcTeleport"};
// The litter box's frames.
constexpr int LITTER_SOME = 1, LITTER_CLEAN = 2, LITTER_FULL = 3;
constexpr int TV_ON = 1, TV_OFF = 2;
// The food ids a friend's bowl shows one of.
constexpr int FRIEND_FOODS = 8;
constexpr double TAG_SECONDS = 1.5;
const char* const BLOCK_PACKAGE = "B0001";

std::shared_ptr<MovieClip> clip(platform::Sprite& asset, const char* name) {
    return ScreenKit::part<MovieClip>(asset, name, SCREEN);
}

int randomBetween(int lo, int hi) {
    return GameRandom::between(lo, hi);
}

// A wait of `base` ms plus a random part below `spread` ms.
std::int64_t waitMs(int base, int spread) {
    // waitMs(3000, 3000) gives 3000 to 5999 ms.
    return base + GameRandom::below(spread);
}

// Swings between the tag's present y and `toY` without end, so whoever takes the tag away has to
// kill its tween too, as removeTag and removeEmptyPrompt do.
void bob(const std::shared_ptr<MovieClip>& tag, float toY) {
    Tween::to(tag, TAG_SECONDS).y(toY).ease(platform::Ease::Sine, platform::EaseDir::InOut).repeat(-1).yoyo(true);
}

} // namespace

// Finds the asset's parts once and keeps them for the life of the screen; rooms are then built by
// adding and removing these same clips. Work that needs a shared owner, such as the clock refresh,
// waits for init.
GuiRoom::GuiRoom() {
    setName("uiRoom");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiRoom");
    addChild(asset_);
    mcRoomBack_ = clip(*asset_, "_mcRoomBack");
    mcRoomBack_->setMouseEnabled(false);
    mcRoomBack_->setMouseChildren(false);
    for (int s = 0; s < SLOT_COUNT; ++s) {
        auto item = clip(*asset_, SLOT_NAMES[s]);
        // The place the asset gives a clip is stored as its resting place, rounded to whole
        // pixels. Falling furniture and the jumping bowl return to it.
        vRoomItem.emplace_back(item, static_cast<int>(std::lround(item->x())),
                               static_cast<int>(std::lround(item->y())));
        // The bowl alone keeps its children open to the mouse; the other furniture takes a press
        // as one piece.
        item->setMouseChildren(s == SLOT_FOOD);
    }
    mcStick_ = clip(*asset_, "_mcStick");
    mcHarvestTV_ = clip(*asset_, "_mcHarvestTV");
    btnEmptyBlockCell_ = clip(*asset_, "_btnEmptyBlockCell");
    btnEmptyBlockTag_ = clip(*asset_, "_btnEmptyBlockTag");
    btnEmptyToyTag_ = clip(*asset_, "_btnEmptyToyTag");
    btnEmptyVideoTag_ = clip(*asset_, "_btnEmptyVideoTag");
    btnEmptyFoodTag_ = clip(*asset_, "_btnEmptyFoodTag");
    btnClearLitterTag_ = clip(*asset_, "_btnClearLitterTag");
    // The bubbles hang on the furniture, so they are closed to the mouse to keep them from taking
    // presses meant for it.
    for (const auto& tag : {btnEmptyToyTag_, btnEmptyVideoTag_, btnEmptyFoodTag_, btnClearLitterTag_}) {
        tag->setMouseEnabled(false);
        tag->setMouseChildren(false);
    }
    // The asset arrives with these parts in place. They come off the display here and go back on
    // when a room calls for them.
    for (const auto& part : {mcStick_, mcHarvestTV_, btnEmptyBlockCell_, btnEmptyBlockTag_, btnEmptyToyTag_,
                             btnEmptyVideoTag_, btnEmptyFoodTag_, btnClearLitterTag_}) {
        util::TulaDisplay::removeFromParent(part);
    }
    for (const auto& slot : vRoomItem) {
        util::TulaDisplay::removeFromParent(slot.mcItem);
    }
    for (const auto& prompt : {btnEmptyBlockCell_, btnEmptyBlockTag_}) {
        prompt->setMouseChildren(false);
        prompt->addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { clickEmptyBlock(); });
    }
    slotClip(SLOT_FOOD).addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { clickFood(); });
    slotClip(SLOT_TOY).addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { clickToy(); });
    slotClip(SLOT_TV).addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { clickTV(); });
    slotClip(SLOT_TOILET).addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) {
        clickToilet();
    });
    slotClip(SLOT_TELEPORT).addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) {
        clickTeleport();
    });
    strokeHand_ = util::SymbolLibrary::main().createOrEmpty("McStrokeHand");
    shakeMarks_ = util::SymbolLibrary::main().createOrEmpty("McShakeHead");
    spotlight_ = util::SymbolLibrary::main().createOrEmpty("McSpotlight");
    // These pieces are laid over or near the cat, and with the mouse on they would take the
    // presses meant for it.
    for (const auto& piece : {strokeHand_, shakeMarks_, spotlight_}) {
        piece->setMouseEnabled(false);
        piece->setMouseChildren(false);
    }

    uiEmotion = std::make_shared<GuiEmotion>();
    RoomCoin::createRoomCoins();
    uiTransform1 = std::make_shared<GuiTransform1>();
    uiTransform2 = std::make_shared<GuiTransform2>();
    if (!Global::uiGetItem) {
        Global::uiGetItem = std::make_shared<GuiGetItem>();
    }
}

// The refresh holds the screen weakly, so it need not be removed; the clock's own state may be
// gone already when the last screen goes at exit.
GuiRoom::~GuiRoom() = default;

// Compares the player objects themselves, not their ids, and is false when no player is shown.
bool GuiRoom::ownRoom() const {
    return player && player == Player::myPlayer;
}

// Gives a callable for timers, walks and animations that goes on with the next choice. It does
// nothing if the screen has gone by then, and updateAI itself checks whether the loop is paused.
std::function<void()> GuiRoom::nextStep() {
    return [w = weak_from_this()] {
        if (auto self = w.lock()) {
            static_cast<GuiRoom*>(self.get())->updateAI();
        }
    };
}

std::function<void()> GuiRoom::sortStep() {
    return [w = weak_from_this()] {
        if (auto self = w.lock()) {
            static_cast<GuiRoom*>(self.get())->sortChildIndex();
        }
    };
}

// Builds the room of `shownPlayer` from nothing, also when the same room is shown again, as after
// a sale. The order matters: the old room is released before the members change, the figure exists
// before it is attached, and the screen is on the display before the last updateTime. An exception
// is logged and ends the build where it stands.
void GuiRoom::init(const std::shared_ptr<Player>& shownPlayer, int roomSerial) {
    try {
        // Registered here, not at construction, where the screen is not yet shared.
        if (!refreshing_) {
            refreshing_ = true;
            SystemInfo::addRefresh(SystemInfo::REFRESH_ROOM, [w = weak_from_this()] {
                if (auto self = w.lock()) {
                    static_cast<GuiRoom*>(self.get())->updateTime();
                }
            });
        }
        util::TulaDisplay::removeFromParent(Global::uiLoginUser);
        // Has to run before `player` and `room` are replaced, because it settles what is left of
        // the room being left, including the coins picked up there.
        release();
        // nav: the bar shows its room state (without the menu buttons) over every room.
        if (Global::uiMenu) {
            Global::uiMenu->changeStatus(2, true);
        }
        if (Global::spMain) {
            // A scene may have shut off the mouse and been cut short, or may end in init as
            // sellCat does; without this line the new room would take no presses.
            Global::spMain->setMouseChildren(true);
        }
        player = shownPlayer;
        roomSerial_ = roomSerial;
        Global::playerNow = player;
        if (!player) {
            util::DebugLog::write("GuiRoom: init without a player");
            return;
        }

        // The clips are shared by the rooms in turn, so they go back to their resting places and
        // off the display before the new cat's phase decides which return.
        for (const auto& slot : vRoomItem) {
            slot.reset();
            slot.mcItem->stop();
            util::TulaDisplay::removeFromParent(slot.mcItem);
        }
        // The next choice should not depend on what the former cat did last.
        lastAction.clear();
        lastOptions_.clear();
        for (const auto& part : {mcStick_, btnEmptyToyTag_, btnEmptyVideoTag_, btnEmptyFoodTag_, btnClearLitterTag_}) {
            removeTag(part);
        }
        removeEmptyPrompt();

        room = player->getRoom(roomSerial);
        if (const auto& back = mcRoomBack_) {
            // The background is the room kind unlocked by this serial. A kind without a frame
            // label of its own is passed over, and if none fits the backdrop stays on its present
            // frame.
            for (const auto& kind : BaseRoom::allRooms) {
                if (kind->unlockSerial == roomSerial && back->frameOfLabel(kind->id) > 0) {
                    back->gotoAndStop(kind->id);
                    break;
                }
            }
        }

        cat = player->getCatByRoom(roomSerial);
        if (cat) {
            float x = START_X;
            float y = START_Y;
            bool random = false;
            std::vector<Slot> furniture;
            // The phase decides the furniture: a block has a TV, kittens also have a toy, a litter
            // box and a bowl, and adults have the teleport pad on top of that. A block stands at
            // the fixed start point, while the others get a random place in the walking area.
            switch (cat->phase) {
            case Cat::CAT_PHASE_BLOCK:
                furniture = {SLOT_TV};
                break;
            case Cat::CAT_PHASE_CHILD_PURE:
            case Cat::CAT_PHASE_CHILD_TAIL:
                random = true;
                furniture = {SLOT_TOY, SLOT_TV, SLOT_TOILET, SLOT_FOOD};
                break;
            case Cat::CAT_PHASE_ADULD_NORMAL:
            case Cat::CAT_PHASE_ADULD_CHANGE:
                random = true;
                furniture = {SLOT_TOY, SLOT_TV, SLOT_TOILET, SLOT_FOOD, SLOT_TELEPORT};
                break;
            default:
                break;
            }
            int ix = static_cast<int>(x);
            if (random) {
                ix = randomBetween(WALK_MIN_X, WALK_MAX_X);
                x = static_cast<float>(ix);
                y = static_cast<float>(randomBetween(WALK_MIN_Y, WALK_MAX_Y));
            }
            for (Slot s : furniture) {
                showFurniture(s);
            }
            auto w = weak_from_this();
            // release left the loop paused, so the cat stands still until its picture is loaded
            // and this callback resumes it.
            mainRole = addRole(x, y, [w] {
                if (auto self = w.lock()) {
                    static_cast<GuiRoom*>(self.get())->resumeAI();
                }
            });
            // The parity of the random x doubles as a coin toss for the facing: 401 turns the cat
            // right, 402 leaves its first direction.
            if (random && ix % 2 == 1) {
                mainRole->changeDir(RoleSprite::CAT_DIR_RIGHT);
            }
            attachRole(mainRole);
            // A clean box is the starting point; setLitterFrame below corrects it when there is a
            // room record to count from.
            slotClip(SLOT_TOILET).gotoAndStop(LITTER_CLEAN);
            // Friends' gifts wait in the own leader room.
            if (ownRoom() && roomSerial == player->leaderRoom) {
                RoomGift::createVisitGifts(*asset_, cat);
            }
        } else {
            showEmptyPrompt();
        }

        if (room) {
            setLitterFrame();
            // Cleared before setTvContent, because updateTime does no more work on the TV once
            // this flag is set and would carry the former room's state over.
            isTvOver = false;
            setTvContent();
            emptyBowl();
            if (!ownRoom()) {
                const int food = randomBetween(1, FRIEND_FOODS);
                // Pads the number to a four-digit id: 3 becomes "0003". With FRIEND_FOODS at 8 the
                // shorter prefix is not reached.
                putBowlPicture((food < 10 ? "000" : "00") + std::to_string(food));
            } else {
                room->updateEatFoodTime(cat.get());
                if (!room->food.empty()) {
                    // An eaten bowl shows its OK mark and no food; an uneaten one shows the
                    // picture. emptyBowl above has cleared both.
                    if (room->isFoodEaten) {
                        ScreenKit::part<MovieClip>(slotClip(SLOT_FOOD), "_btnOK", SCREEN)->setVisible(true);
                    } else {
                        putBowlPicture(room->food);
                    }
                }
            }
        }

        sortChildIndex();
        setScaleX(1);
        setScaleY(1);
        ScreenKit::placeArt(*this);
        // A fade still running from an earlier init would fight with the new one over the opacity.
        Tween::killTweensOf(this);
        setAlpha(0);
        if (Global::spMain) {
            Global::spMain->addChild(shared_from_this());
        }
        Tween::to(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), 1.0)
            .alpha(1)
            .ease(platform::Ease::Elastic, platform::EaseDir::In);
        // Adding the room puts it on top of the main sprite's children, so the bars are lifted
        // above it again.
        PopUp::raiseBars();
        // updateTime returns at once while the screen has no parent, so the call made inside
        // setTvContent on a first opening does nothing; this one sets the TV clock.
        updateTime();
        if (!Global::uiCatAbality) {
            Global::uiCatAbality = std::make_shared<GuiCatAbality>();
        }
        if (ownRoom() && cat) {
            openCatStrip();
        } else {
            Global::uiCatAbality->closeGui();
        }
        // After a long absence the first own room opens under the news of it; the cat idles
        // while the page covers the room. A first-time tutorial goes above the page.
        if (ownRoom()) {
            GuiAway::openAfterLogin();
            TeachHook::teachOnce(BaseSetting::TeachNew, "TeachNew");
        } else {
            TeachHook::teachOnce(BaseSetting::TeachVisit, "TeachVisit");
        }
    } catch (const std::exception& e) {
        util::DebugLog::write(std::string("GuiRoom: init: ") + e.what());
    }
}

// Takes the room apart without building another: tweens, coins, gifts, figures and pictures go,
// and the loop stays paused until a later resumeAI. The furniture clips remain on the display;
// init removes those.
void GuiRoom::release() {
    isPauseAI = true;
    // Coins and gift stars: the coins picked up are reported as the player leaves.
    RoomCoin::sendCoinResult();
    RoomCoin::closeRoomCoins();
    RoomGift::clearVisitGifts();
    for (const auto& slot : vRoomItem) {
        Tween::killTweensOf(slot.mcItem.get());
    }
    // Killing the bowl's tween may leave its end callback unrun, and that callback is what clears
    // this flag. Left set, it would hold the bowl above everything in the next room.
    bowlJumping_ = false;
    if (mainRole) {
        detachRole(mainRole);
        mainRole->removeEventListeners(platform::MouseEvent::MOUSE_DOWN);
        Tween::killTweensOf(mainRole.get());
        util::TulaDisplay::removeFromParent(mainRole);
        mainRole->release();
    }
    // A second figure exists while the cat is growing; leaving the room at that moment has to
    // release it as well.
    if (newRole_) {
        newRole_->release();
        newRole_.reset();
    }
    toyPlaying.reset();
    emptyBowl();
    if (videoPic_) {
        util::TulaDisplay::removeFromParent(videoPic_);
        videoPic_.reset();
    }
    mainRole.reset();
    cat.reset();
    arryItems.clear();
    // A growth scene cut short would otherwise block updateAI for the next cat.
    isTurning = false;
    util::TulaDisplay::removeFromParent(mcHarvestTV_);
}

// Makes a figure for the current cat, so `cat` has to be set first; without one the package name
// is empty. `loaded` goes on to loadPicture. growUp passes `addToScreen` as false to prepare the
// new figure while the old one is still shown.
std::shared_ptr<RoleSprite> GuiRoom::addRole(float x, float y, std::function<void()> loaded, bool addToScreen) {
    auto figure = std::make_shared<RoleSprite>();
    figure->setName("mainRole");
    figure->setX(x);
    figure->setY(y);
    // Every block colour is drawn by one package, tinted; kittens and adults have their kind's.
    std::string package = cat ? cat->catid : "";
    if (cat && cat->phase == Cat::CAT_PHASE_BLOCK) {
        package = BLOCK_PACKAGE;
    }
    figure->loadPicture(package, std::move(loaded));
    if (addToScreen) {
        asset_->addChild(figure);
    }
    // The figure joins the depth list even when it is off the display; sortChildIndex skips items
    // whose parent is not the asset.
    arryItems.push_back(figure);
    return figure;
}

// `mainRole` has to be this figure already, because changeEmotion and clickRole work on mainRole
// and not on the argument. Old press listeners are dropped first, so attaching twice does not make
// one press count double.
void GuiRoom::attachRole(const std::shared_ptr<RoleSprite>& figure) {
    changeEmotion(GuiEmotion::EMOTION_NONE, 0);
    figure->removeEventListeners(platform::MouseEvent::MOUSE_DOWN);
    figure->addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { clickRole(); });
    if (Global::uiColors && cat) {
        Global::uiColors->updateCatColor(cat.get(), figure.get());
    }
}

void GuiRoom::detachRole(const std::shared_ptr<RoleSprite>& figure) {
    figure->removeEventListeners(platform::MouseEvent::MOUSE_DOWN);
    std::erase(arryItems, std::static_pointer_cast<platform::DisplayObject>(figure));
}

void GuiRoom::showFurniture(Slot slot) {
    const auto& item = vRoomItem[slot].mcItem;
    asset_->addChild(item);
    // The list holds an item once, however often it is shown; a second entry would make the sort
    // raise it twice.
    if (std::find(arryItems.begin(), arryItems.end(), item) == arryItems.end()) {
        arryItems.push_back(item);
    }
}

void GuiRoom::showEmptyPrompt() {
    asset_->addChild(btnEmptyBlockCell_);
    asset_->addChild(btnEmptyBlockTag_);
    ScreenKit::showLanguageFrame(*btnEmptyBlockTag_);
    Tween::killTweensOf(btnEmptyBlockTag_.get());
    // The tag starts at 140 and swings up to 130. The old tween is killed first, so that it does
    // not pull the tag from its start.
    btnEmptyBlockTag_->setY(140);
    bob(btnEmptyBlockTag_, 130);
}

void GuiRoom::removeEmptyPrompt() {
    Tween::killTweensOf(btnEmptyBlockTag_.get());
    util::TulaDisplay::removeFromParent(btnEmptyBlockCell_);
    util::TulaDisplay::removeFromParent(btnEmptyBlockTag_);
}

void GuiRoom::clickEmptyBlock() {
    util::TulaSound::addSound("Click.mp3");
    if (!Global::uiStorageBlock) {
        Global::uiStorageBlock = std::make_shared<GuiStorageBlock>();
    }
    Global::uiStorageBlock->openGui();
    // nav: while the block storage is up, the bar's back button closes it.
    if (Global::uiMenu && Global::uiStorageBlock->parent()) {
        Global::uiMenu->nowPage = "StorageBlock";
    }
}

// The position is relative to the furniture, since the tag becomes its child: the video tag at
// (12, -150) floats above the TV and swings to -160. A tag already showing simply starts over.
void GuiRoom::showTag(const std::shared_ptr<MovieClip>& tag, Slot slot, float x, float y, float toY) {
    Tween::killTweensOf(tag.get());
    tag->setX(x);
    tag->setY(y);
    ScreenKit::showLanguageFrame(*tag);
    slotClip(slot).addChild(tag);
    bob(tag, toY);
}

void GuiRoom::removeTag(const std::shared_ptr<MovieClip>& tag) {
    Tween::killTweensOf(tag.get());
    util::TulaDisplay::removeFromParent(tag);
}

// Redraws the room from back to front: a smaller y is further away. Adding a child again moves it
// to the top, so adding the items in order of y gives the right overlap; with the bowl at y 400
// and the cat at 450 the cat covers the bowl. The stable sort keeps items of equal y from swapping
// places between calls. The gift stars and a jumping bowl are then lifted above the rest.
void GuiRoom::sortChildIndex() {
    std::stable_sort(arryItems.begin(), arryItems.end(), [](const auto& a, const auto& b) { return a->y() < b->y(); });
    for (const auto& item : arryItems) {
        if (item->parent() == asset_.get()) {
            asset_->addChild(item);
        }
    }
    RoomGift::raiseStars(*asset_);
    const auto& bowl = vRoomItem[SLOT_FOOD].mcItem;
    if (bowlJumping_ && bowl->parent() == asset_.get()) {
        asset_->addChild(bowl);
    }
}

// The top pop-up decides the name, even while the room is visible beneath it. Without a pop-up it
// is the room itself, or an empty string when the room is off the display.
std::string GuiRoom::nowPage() const {
    const auto& popUps = Global::popUps();
    if (!popUps.empty()) {
        return popUps.back()->name();
    }
    if (!parent()) {
        return "";
    }
    return ownRoom() ? "Room" : "FriendRoom";
}

int GuiRoom::dueLitters() const {
    return room ? room->getLittersNum() : 0;
}

// One turn of the behaviour loop. It ends without planning another turn when the loop is paused,
// the cat is growing or the figure has been moved to another screen, so whoever causes that state
// has to start the loop again, normally through resumeAI.
void GuiRoom::updateAI(const std::optional<std::string>& forced) {
    if (!mainRole || isTurning || mainRole->parent() != asset_.get() || isPauseAI) {
        return;
    }
    // A step may arrive early, for instance from resumeAI while a wait is pending. Dropping that
    // timer keeps two loops from driving the same cat.
    mainRole->releaseTimer();
    if (!cat) {
        return;
    }
    // A forced option is put forward as the sole candidate, as addVideo does to send the cat to
    // the TV. Otherwise the candidates follow from a snapshot of the cat and the room.
    if (forced) {
        lastOptions_ = {*forced};
    } else {
        RoomBehaviour::Situation s;
        s.phase = cat->phase;
        s.ownRoom = ownRoom();
        const std::string page = nowPage();
        // With a pop-up open, nowPage gives the pop-up's name, so the options are worked out as
        // for a covered room.
        s.roomShown = page == "Room" || page == "FriendRoom";
        s.nowFullship = cat->NowFullship();
        s.nowInteractWill = cat->NowInteractWill();
        s.friendship = cat->friendship;
        s.firstAdultMark = Storage::countOf("Z", "0001") > 0;
        s.bowlHasFood = room && !room->food.empty();
        s.bowlEaten = room && room->isFoodEaten;
        s.dueLitters = dueLitters();
        s.coinsInRoom = RoomCoin::coinsInRoom();
        lastOptions_ = RoomBehaviour::options(s, GameRandom::get());
    }
    const std::string option = RoomBehaviour::choose(lastOptions_, lastAction, GameRandom::get());
    lastAction = option;
    runOption(option);
}

// Walks at the cat's own speed, or at 1 without a cat. `arrival` carries the scene on, and
// sortStep is passed along so that the depth order can follow the moving figure.
void GuiRoom::walkTo(float x, float y, std::function<void()> arrival) {
    mainRole->walk2Pos(x, y, cat ? cat->WalkSpeed() : 1, std::move(arrival), sortStep());
}

// Starts the chosen action. The loop has no clock of its own: a branch has to end in a wait, an
// animation callback or a walk that leads to the next step, or the cat would stand still for good.
void GuiRoom::runOption(const std::string& option) {
    const float w = mainRole->width();
    const auto& bowl = slotClip(SLOT_FOOD);
    const auto& tv = slotClip(SLOT_TV);
    const auto& toy = slotClip(SLOT_TOY);
    const auto& toilet = slotClip(SLOT_TOILET);
    auto self = weak_from_this();
    // Binds a member function to the weak screen pointer, so a walk can end in eatFood, watchTV
    // and the like without keeping the screen alive.
    auto then = [self](void (GuiRoom::*step)()) {
        return [self, step] {
            if (auto s = self.lock()) {
                (static_cast<GuiRoom*>(s.get())->*step)();
            }
        };
    };
    if (option == RoomBehaviour::OPT_NORMAL) {
        mainRole->changeAction(RoleSprite::CAT_ACT_NORMAL);
        mainRole->wait(waitMs(3000, 3000), nextStep());
    } else if (option == RoomBehaviour::OPT_WALK) {
        const float x = static_cast<float>(randomBetween(WALK_MIN_X, WALK_MAX_X));
        const float y = static_cast<float>(randomBetween(WALK_MIN_Y, WALK_MAX_Y));
        walkTo(x, y, nextStep());
    } else if (option == RoomBehaviour::OPT_EAT) {
        // The cat stops half its width left of the bowl: with the bowl at x 600 and a cat 100 wide
        // it walks to 550. eatFood then turns it to the right, towards the food.
        walkTo(bowl.x() - w / 2, bowl.y() - 20, then(&GuiRoom::eatFood));
    } else if (option == RoomBehaviour::OPT_WATCH_TV) {
        // The cat goes to the TV even when nothing is on; the tag tells the player what is lacking
        // and watchTV removes it on arrival.
        if (!room || room->video.empty()) {
            showTag(btnEmptyVideoTag_, SLOT_TV, 12, -150, -160);
        }
        walkTo(tv.x() - 1.5f * w, tv.y() + 130, then(&GuiRoom::watchTV));
    } else if (option == RoomBehaviour::OPT_SLEEP) {
        mainRole->stopWalk();
        mainRole->changeAction(RoleSprite::CAT_ACT_SLEEP);
        changeEmotion("Sleep", 3);
        util::TulaSound::addSound("Sleep.mp3", 2);
        mainRole->wait(8000, nextStep());
    } else if (option == RoomBehaviour::OPT_JUMP) {
        mainRole->changeAction(RoleSprite::CAT_ACT_JUMP, true, 2, nextStep());
    } else if (option == RoomBehaviour::OPT_ASK_FOOD) {
        showTag(btnEmptyFoodTag_, SLOT_FOOD, 5, -100, -110);
        walkTo(bowl.x() - w / 2, bowl.y() - 20, then(&GuiRoom::ask4Food));
    } else if (option == RoomBehaviour::OPT_ASK_PLAY) {
        showTag(btnEmptyToyTag_, SLOT_TOY, 4, -140, -150);
        walkTo(toy.x() + w + 10, toy.y() + 20, then(&GuiRoom::ask4PlayToy));
    } else if (option == RoomBehaviour::OPT_FIND_COIN) {
        walkTo(static_cast<float>(randomBetween(500, 599)), static_cast<float>(randomBetween(480, 579)),
               then(&GuiRoom::findGameCoin));
    } else if (option == RoomBehaviour::OPT_ASK_LITTER) {
        // 5 marks the first call of ask4Litter and counts its turns, so it has to be set before
        // the walk ends there. shakeHead uses the same counter.
        rejectIndex = 5;
        showTag(btnClearLitterTag_, SLOT_TOILET, 6, -160, -150);
        walkTo(toilet.x() + w + 50, toilet.y() + 20, then(&GuiRoom::ask4Litter));
    } else {
        // The remaining options are names of figure actions and are played as they are, for 2000
        // to 4999 ms.
        mainRole->changeAction(option);
        mainRole->wait(waitMs(2000, 3000), nextStep());
    }
}

// Runs when the cat reaches the bowl. The food id stays in the room and just isFoodEaten changes:
// clickFood needs the id later to work out what the meal brings. The picture gives way to the OK
// mark that invites that press.
void GuiRoom::eatFood() {
    if (!mainRole || !cat || !room) {
        return;
    }
    mainRole->changeDir(RoleSprite::CAT_DIR_RIGHT);
    mainRole->changeAction(RoleSprite::CAT_ACT_EAT);
    changeEmotion(cat->friendship >= 80 ? "Happy1" : "Happy2");
    room->isFoodEaten = true;
    cat->eatFood(BaseItemGoods::getItemById("F", room->food).get());
    if (foodPic_) {
        util::TulaDisplay::removeFromParent(foodPic_);
        foodPic_.reset();
    }
    ScreenKit::part<MovieClip>(slotClip(SLOT_FOOD), "_btnOK", SCREEN)->setVisible(true);
    util::TulaSound::addSound("Meow3.mp3");
    mainRole->wait(waitMs(3000, 3000), nextStep());
}

void GuiRoom::ask4Food() {
    removeTag(btnEmptyFoodTag_);
    if (isTurning || isPauseAI || !mainRole || !cat) {
        return;
    }
    // Asking in vain wears on the friendship: if FriendshipAskFood were 3, the third request would
    // cost one point and the count would start again from 0.
    if (++cat->askFoodTimes >= BaseParameters::FriendshipAskFood) {
        cat->askFoodTimes = 0;
        cat->addFriendship(-1);
        Save2DB::addCatFriends(*cat);
    }
    util::TulaSound::addSound("AskFood.mp3");
    const auto bowl = vRoomItem[SLOT_FOOD].mcItem;
    // The jump is measured from the stored resting place and not from the present y, so a jump
    // that was interrupted does not shift the bowl for good.
    const float y = static_cast<float>(vRoomItem[SLOT_FOOD].posY);
    Tween::killTweensOf(bowl.get());
    Tween::to(bowl, 0.2).y(y - 40).rotation(20).ease(platform::Ease::Expo, platform::EaseDir::InOut);
    auto self = weak_from_this();
    // While this is set, sortChildIndex keeps the bowl on top; the call at the end of this method
    // applies it at once.
    bowlJumping_ = true;
    // The delay of 0.2 s lets the fall begin as the rise ends. The flag is cleared ahead of the
    // other checks, so it goes down even when the loop has been paused in the meantime.
    Tween::to(bowl, 0.5).delay(0.2).y(y).rotation(0).ease(platform::Ease::Bounce).onComplete([self] {
        auto s = self.lock();
        auto* screen = static_cast<GuiRoom*>(s.get());
        if (screen) {
            screen->bowlJumping_ = false;
        }
        if (!screen || screen->isTurning || screen->isPauseAI || !screen->mainRole) {
            return;
        }
        screen->mainRole->changeAction(RoleSprite::CAT_ACT_SIT);
        screen->mainRole->wait(1000, screen->nextStep());
    });
    util::TulaSound::addSound("hungry.mp3");
    changeEmotion("Hungry");
    sortChildIndex();
}

void GuiRoom::ask4PlayToy() {
    removeTag(btnEmptyToyTag_);
    if (!mainRole || !cat) {
        return;
    }
    mainRole->changeDir(RoleSprite::CAT_DIR_LEFT);
    util::TulaSound::addSound("Meow4.mp3");
    // Four tweens of 0.3 s are chained by their delays: to 45 degrees, back to 0, to 30 and back
    // to 0, which takes 1.2 s. A toy clip without this part is left still.
    if (auto stick = std::dynamic_pointer_cast<MovieClip>(ScreenKit::find(slotClip(SLOT_TOY), "_mcStick"))) {
        Tween::killTweensOf(stick.get());
        stick->setRotation(0);
        Tween::to(stick, 0.3).rotation(45).ease(platform::Ease::Expo, platform::EaseDir::InOut);
        Tween::to(stick, 0.3).delay(0.3).rotation(0).ease(platform::Ease::Bounce, platform::EaseDir::InOut);
        Tween::to(stick, 0.3).delay(0.6).rotation(30).ease(platform::Ease::Bounce, platform::EaseDir::InOut);
        Tween::to(stick, 0.3).delay(0.9).rotation(0).ease(platform::Ease::Bounce, platform::EaseDir::InOut);
    }
    const int friendship = std::max(1, cat->friendship);
    // The wish shows when the cat is fairly full and its will is at least 70 % of its friendship:
    // with a friendship of 50 a will of 35 is just enough. Raising the friendship to at least 1
    // avoids a division by zero.
    if (cat->NowFullship() > 60 && cat->NowInteractWill() * 100.0 / friendship >= 70) {
        changeEmotion("AskPlay1");
    }
    auto self = weak_from_this();
    mainRole->changeAction(RoleSprite::CAT_ACT_JUMP, true, 3, [self] {
        auto s = self.lock();
        auto* screen = static_cast<GuiRoom*>(s.get());
        if (!screen || screen->isTurning || screen->isPauseAI || !screen->mainRole) {
            return;
        }
        screen->mainRole->changeAction(RoleSprite::CAT_ACT_NORMAL);
        screen->updateAI();
    });
}

// The cat settles in front of the set for a while; what the video does to it is collected at
// the TV.
void GuiRoom::watchTV() {
    removeTag(btnEmptyVideoTag_);
    if (!mainRole) {
        return;
    }
    mainRole->changeDir(RoleSprite::CAT_DIR_RIGHT);
    mainRole->changeAction(RoleSprite::CAT_ACT_WATCH);
    // A finished video that has not been collected counts as no video here, so the cat complains
    // in both cases.
    if (isTvOver || !room || room->video.empty()) {
        util::TulaSound::addSound("NoVideo.mp3");
    }
    mainRole->wait(waitMs(3000, 3000), nextStep());
}

// At the litter box the cat shakes its head at the mess until the player comes to clear it.
void GuiRoom::ask4Litter() {
    if (!mainRole) {
        return;
    }
    // True in the first call alone; the later calls, 300 ms apart, just turn the cat. The counter
    // runs 5, 4, 3, 2, 1 on entry and reaches 0 in the fifth call.
    if (rejectIndex == 5) {
        removeTag(btnClearLitterTag_);
        util::TulaSound::addSound("Meow1.mp3");
        showShakeMarks();
    }
    --rejectIndex;
    mainRole->changeDir();
    // Five turns 300 ms apart and a last pause: the cat ends facing the other way.
    if (rejectIndex <= 0) {
        hideShakeMarks();
        mainRole->wait(600, nextStep());
        return;
    }
    auto self = weak_from_this();
    mainRole->wait(300, [self] {
        if (auto s = self.lock()) {
            static_cast<GuiRoom*>(s.get())->ask4Litter();
        }
    });
}

void GuiRoom::findGameCoin() {
    if (!mainRole) {
        return;
    }
    mainRole->changeAction(RoleSprite::CAT_ACT_BACK);
    changeEmotion("FindCoin");
    // The coin is dropped from the place and facing of the cat, with the phase passed along (0
    // without a cat).
    RoomCoin::dropCoin(*asset_, mainRole->x(), mainRole->y(), mainRole->Dir(), cat ? cat->phase : 0);
    mainRole->wait(1000, nextStep());
}

// Presses during a scene are ignored, as a second scene would fight with the first over the figure
// and its timer. In a friend's room a stroke counts once a day; in the own room the cat may
// refuse, otherwise the press becomes a touch item handled by addToy.
void GuiRoom::clickRole() {
    if (!mainRole || !cat || isPauseAI || isTurning) {
        return;
    }
    if (!ownRoom()) {
        if (!player || player->isDailyVisited) {
            rejectEmotion_ = GuiEmotion::EMOTION_NONE;
            shakeHead();
            return;
        }
        // Marked before the scene starts, so a further press is answered with a head shake.
        player->isDailyVisited = true;
        if (auto touch = BaseItemGoods::getItemById(BaseItemGoods::ITEM_TYPE_TOUCH, "0001")) {
            stopActionPauseAI();
            changeEmotion(cat->friendship >= 80 ? "Happy1" : "Happy2", 0);
            util::TulaSound::addSound("Meow2.mp3");
            toyPlaying = touch;
            // Three strokes. closeToy later sees that this is not the own room and hands out the
            // visit gift in place of the item's effect.
            turnAroundLoop = 3;
            strokeCycle();
        }
        return;
    }
    if (isRejectPlayToy()) {
        addToyReject();
        // The head shake starts over at once, so a hungry cat's hunger gives way to the refusal.
        shakeHead();
        return;
    }
    addToy(BaseItemGoods::ITEM_TYPE_TOUCH, "0001");
}

// Opens a scene: mouse input to the main sprite's children goes off, the loop pauses, the figure
// stops and its emotion is cleared. Any path that follows has to reach resumeAI or init, or the
// game would stay closed to presses.
void GuiRoom::stopActionPauseAI() {
    if (Global::spMain) {
        Global::spMain->setMouseChildren(false);
    }
    isPauseAI = true;
    if (mainRole) {
        mainRole->stopMoving();
    }
    changeEmotion(GuiEmotion::EMOTION_NONE, 0);
}

// Closes a scene and is the counterpart of stopActionPauseAI. The pause has to be lifted before
// updateAI, which returns at once while it is set.
void GuiRoom::resumeAI(const std::optional<std::string>& forced) {
    if (Global::spMain) {
        Global::spMain->setMouseChildren(true);
    }
    changeEmotion(GuiEmotion::EMOTION_NONE, 0);
    isPauseAI = false;
    updateAI(forced);
}

void GuiRoom::changeEmotion(const std::string& emotion, int loopCount) {
    if (!mainRole) {
        return;
    }
    // There is one emotion bubble for the whole screen. Adding it to mainRole moves it over from
    // an earlier figure, so a figure that is about to go should lose it first, as turnBody1 sees
    // to.
    mainRole->addChild(uiEmotion);
    uiEmotion->setScaleByPhase(cat ? cat->phase : 0);
    uiEmotion->changeEmotion(mainRole->Dir(), emotion, loopCount);
}

// If ToiletMax were 5, then 0 litters show a clean box, 1 to 4 some litter and 5 or more a full
// one. The test for more than 0 keeps an empty box from showing full should the limit be 0.
void GuiRoom::setLitterFrame() {
    const int due = dueLitters();
    auto& toilet = slotClip(SLOT_TOILET);
    if (due > 0 && due >= BaseParameters::ToiletMax) {
        toilet.gotoAndStop(LITTER_FULL);
    } else if (due > 0) {
        toilet.gotoAndStop(LITTER_SOME);
    } else {
        toilet.gotoAndStop(LITTER_CLEAN);
    }
}

// A kitten visited in a friend's room and every adult watch a habit of a kind; the own kitten
// watches the video put on its TV.
void GuiRoom::setTvContent() {
    // videoPic_ is the picture put into the set last time; it goes first, so repeated calls do not
    // pile pictures up.
    if (videoPic_) {
        util::TulaDisplay::removeFromParent(videoPic_);
        videoPic_.reset();
    }
    auto& tv = slotClip(SLOT_TV);
    if (!cat) {
        tv.gotoAndStop(TV_OFF);
        return;
    }
    tv.gotoAndStop(TV_ON);
    ScreenKit::part<MovieClip>(tv, "_mcTVTime", SCREEN)->setVisible(false);
    ScreenKit::part<MovieClip>(tv, "_mcTVOK", SCREEN)->setVisible(false);
    std::string key;
    // Picks one habit of the kind at random. The result is a goods key, or an empty string when
    // the kind or its list is missing.
    auto habitOf = [](const std::shared_ptr<BaseCat>& kind) -> std::string {
        if (!kind || !kind->arryHabits || kind->arryHabits->empty()) {
            return "";
        }
        const auto& habits = *kind->arryHabits;
        return habits[static_cast<std::size_t>(GameRandom::below(static_cast<int>(habits.size())))];
    };
    if (!ownRoom() && !cat->isAdult()) {
        key = habitOf(BaseCat::getBaseCat(BaseItemGoods::ITEM_TYPE_CAT, "9999"));
    } else if (cat->isAdult()) {
        key = habitOf(BaseCat::getBaseCatByCode(cat->catid));
    } else if (room && !room->video.empty()) {
        key = BaseItemGoods::ITEM_TYPE_VIDEO + room->video;
        // Both marks were hidden above. updateTime shows the clock again while the video runs, but
        // returns early once isTvOver is set, so the OK mark of a finished video has to be
        // restored here.
        updateTime();
        if (isTvOver) {
            ScreenKit::part<MovieClip>(tv, "_mcTVOK", SCREEN)->setVisible(true);
        }
    }
    if (key.size() < 2) {
        return;
    }
    // The key is one type character followed by the id: "X0003" is looked up as type "X" and id
    // "0003". Keys under two characters were turned away above.
    if (const auto goods = BaseItemGoods::getItemById(key.substr(0, 1), key.substr(1))) {
        if (auto picture = GoodsPicture::getBmpDemoByScale(*goods, 1)) {
            auto holder = ScreenKit::part<platform::Sprite>(tv, "_mcTvScreen/_mcTvContent/_mcTvVideo", SCREEN);
            picture->setX(-40);
            picture->setY(-42);
            holder->addChild(picture);
            videoPic_ = picture;
        }
    }
}

// Also hides the OK mark, so a caller that wants the mark has to show it after this call.
void GuiRoom::emptyBowl() {
    if (foodPic_) {
        util::TulaDisplay::removeFromParent(foodPic_);
        foodPic_.reset();
    }
    ScreenKit::part<MovieClip>(slotClip(SLOT_FOOD), "_btnOK", SCREEN)->setVisible(false);
}

// The bowl is emptied before the lookup, so an unknown id or a missing picture leaves it empty and
// not with the former food.
void GuiRoom::putBowlPicture(const std::string& foodId) {
    emptyBowl();
    const auto goods = BaseItemGoods::getItemById("F", foodId);
    if (!goods) {
        return;
    }
    auto picture = GoodsPicture::getBmpDemoByScale(*goods, 0.5f);
    if (!picture) {
        return;
    }
    picture->setName("foodPic");
    ScreenKit::part<platform::Sprite>(slotClip(SLOT_FOOD), "_mcFoodInside", SCREEN)->addChild(picture);
    foodPic_ = picture;
}

// Puts food from the storage into the own cat's bowl. Choosing what is already there changes
// nothing; different food goes back to the storage by one, and its key is sent along with the new
// item so that both moves are reported together.
void GuiRoom::addFood(const std::string& type, const std::string& id) {
    if (!room || !cat || !ownRoom() || id == room->food) {
        return;
    }
    const auto goods = BaseItemGoods::getItemById(type, id);
    if (!goods) {
        util::DebugLog::write("GuiRoom: no food " + type + id);
        return;
    }
    std::string backType, backId;
    if (!room->food.empty()) {
        Storage::updateStorageCount(BaseItemGoods::ITEM_TYPE_FOOD, room->food, 1);
        backType = BaseItemGoods::ITEM_TYPE_FOOD;
        backId = room->food;
    }
    Storage::updateStorageCount(type, id, -1);
    putBowlPicture(id);
    room->food = id;
    // The present fullness is stored while eatLatestTime still holds the former time; reading it
    // after the time has moved could give another value.
    cat->fullship = cat->NowFullship();
    const auto now = SystemInfo::NowTime();
    room->foodPutTime = now;
    cat->eatLatestTime = now;
    Save2DB::addRoomItem(*goods, *room, *cat, backType, backId);
}

// A hungry cat (fullness 40 or less) refuses outright, except for a block. Otherwise the will as a
// share of the friendship is the chance of a yes: with a friendship of 50 and a will of 40 that is
// 80, so a roll of 80 to 99 refuses. Without friendship the chance is 100, which no roll reaches.
bool GuiRoom::isRejectPlayToy() const {
    if (!cat) {
        return true;
    }
    if (cat->phase > Cat::CAT_PHASE_BLOCK && cat->NowFullship() <= 40) {
        return true;
    }
    const double yes = cat->friendship > 0 ? cat->NowInteractWill() * 100.0 / cat->friendship : 100.0;
    return GameRandom::below(100) >= yes;
}

void GuiRoom::addToyReject() {
    stopActionPauseAI();
    if (!cat) {
        return;
    }
    ++cat->rejectTimes;
    // Kept in a member because a hungry cat shows its hunger first, and shakeHead reads the
    // refusal from here a second later.
    rejectEmotion_ = RoomBehaviour::refusalEmotion(cat->friendship, cat->rejectTimes);
    if (cat->phase > Cat::CAT_PHASE_BLOCK && cat->NowFullship() <= 40) {
        util::TulaSound::addSound("hungry.mp3");
        changeEmotion("Hungry", 0);
        if (mainRole) {
            auto self = weak_from_this();
            mainRole->wait(1000, [self] {
                if (auto s = self.lock()) {
                    static_cast<GuiRoom*>(s.get())->shakeHead();
                }
            });
        }
    } else {
        shakeHead();
    }
    // The cost hangs on which refusal was chosen, and that depends on the friendship and on how
    // often the cat has refused since it last agreed to play.
    if (RoomBehaviour::refusalCostsFriendship(rejectEmotion_)) {
        cat->addFriendship(-1);
        Save2DB::addCatFriends(*cat);
    }
}

// Starts the refusal: one turn here and five more in shakeStep, then resumeAI. It pauses the loop
// itself, because clickRole also comes here directly in a friend's room.
void GuiRoom::shakeHead() {
    if (!mainRole) {
        return;
    }
    isPauseAI = true;
    changeEmotion(rejectEmotion_.empty() ? "Reject1" : rejectEmotion_, 0);
    util::TulaSound::addSound("Meow1.mp3");
    rejectIndex = 5;
    mainRole->changeDir();
    showShakeMarks();
    shakeStep();
}

void GuiRoom::showShakeMarks() {
    if (!mainRole) {
        return;
    }
    const float scale = figurePieceScale();
    shakeMarks_->setScaleX(scale);
    shakeMarks_->setScaleY(scale);
    mainRole->addChild(shakeMarks_);
    // The animation starts from its first frame on each showing, as the same clip is used again
    // and again.
    shakeMarks_->gotoAndPlay(1);
}

// The hand and the swish marks are drawn for a kitten's or an adult's height; a block is lower.
float GuiRoom::figurePieceScale() const {
    return cat && cat->phase == Cat::CAT_PHASE_BLOCK ? 0.6f : 1.0f;
}

void GuiRoom::hideShakeMarks() {
    util::TulaDisplay::removeFromParent(shakeMarks_);
}

// Six turns in all, 300 ms apart, so the cat ends facing as it started; then a short pause.
void GuiRoom::shakeStep() {
    auto self = weak_from_this();
    // A new wait is set from within the old one's callback, with rejectIndex falling from 5 to 0.
    // The last wait of 600 ms gives the loop back through resumeAI.
    mainRole->wait(300, [self] {
        auto s = self.lock();
        auto* screen = static_cast<GuiRoom*>(s.get());
        if (!screen || !screen->mainRole) {
            return;
        }
        --screen->rejectIndex;
        screen->mainRole->changeDir();
        if (screen->rejectIndex > 0) {
            screen->shakeStep();
            return;
        }
        screen->hideShakeMarks();
        screen->mainRole->wait(600, [self] {
            if (auto again = self.lock()) {
                static_cast<GuiRoom*>(again.get())->resumeAI();
            }
        });
    });
}

// Plays with an item the cat has accepted, be it a toy or a touch. The effect on the cat is not
// applied here: toyPlaying keeps the goods until closeToy passes them on after the scene. The
// early exits call resumeAI, because the pause has already begun.
void GuiRoom::addToy(const std::string& type, const std::string& id) {
    stopActionPauseAI();
    if (!cat || !mainRole) {
        resumeAI();
        return;
    }
    // An accepted game ends the row of refusals that addToyReject counts.
    cat->rejectTimes = 0;
    const auto goods = BaseItemGoods::getItemById(type, id);
    if (!goods) {
        util::DebugLog::write("GuiRoom: no goods " + type + id + " to play with");
        resumeAI();
        return;
    }
    changeEmotion(cat->friendship >= 80 ? "Happy1" : "Happy2", 0);
    util::TulaSound::addSound("Meow2.mp3");
    toyPlaying = goods;
    if (type == BaseItemGoods::ITEM_TYPE_TOY && id == "0001") {
        playYarnBall();
    } else if (type == BaseItemGoods::ITEM_TYPE_TOY && id == "0002") {
        playTeaserStick();
    } else if (type == BaseItemGoods::ITEM_TYPE_TOUCH && id == "0001") {
        turnAroundLoop = 3;
        strokeCycle();
    } else {
        // A toy without a scene of its own: a happy jump, then it is collected like the others.
        auto self = weak_from_this();
        mainRole->changeAction(RoleSprite::CAT_ACT_JUMP, true, 2, [self] {
            if (auto s = self.lock()) {
                static_cast<GuiRoom*>(s.get())->closeToy();
            }
        });
    }
}

void GuiRoom::playYarnBall() {
    auto ball = util::SymbolLibrary::main().createOrEmpty("McToyYarnBall");
    ball->setName("toyPic");
    ball->setMouseEnabled(false);
    // Also serves as a mark of this game: on arrival the callback goes on just if toyPic_ is still
    // this ball.
    toyPic_ = ball;
    auto self = weak_from_this();
    walkTo(650, 350, [self, ball] {
        auto s = self.lock();
        auto* screen = static_cast<GuiRoom*>(s.get());
        if (!screen || !screen->mainRole || screen->toyPic_ != ball) {
            return;
        }
        screen->mainRole->changeDir(RoleSprite::CAT_DIR_LEFT);
        ball->setX(400);
        ball->setY(20);
        screen->asset_->addChild(ball);
        // The ball falls 300 pixels, from 20 to 320, in half a second. The wait of 800 ms lets it
        // settle before the cat swoops, and closeToy follows the swoop.
        Tween::to(ball, 0.5).y(320).ease(platform::Ease::Bounce);
        util::TulaSound::addSound("PlayT0001.mp3");
        screen->mainRole->wait(800, [self] {
            auto again = self.lock();
            auto* screen2 = static_cast<GuiRoom*>(again.get());
            if (!screen2 || !screen2->mainRole) {
                return;
            }
            screen2->mainRole->changeAction(RoleSprite::CAT_ACT_SWOOP, true, 1, [self] {
                if (auto last = self.lock()) {
                    static_cast<GuiRoom*>(last.get())->closeToy();
                }
            });
        });
    });
}

// Swings to 45 degrees, back, to 30 and back within 1.2 s. Older tweens are killed first, since
// two sets would pull at the same rotation.
void GuiRoom::wagStick(const std::shared_ptr<MovieClip>& stick) {
    Tween::killTweensOf(stick.get());
    stick->setRotation(0);
    Tween::to(stick, 0.3).rotation(45).ease(platform::Ease::Expo, platform::EaseDir::InOut);
    Tween::to(stick, 0.3).delay(0.3).rotation(0).ease(platform::Ease::Bounce, platform::EaseDir::InOut);
    Tween::to(stick, 0.3).delay(0.6).rotation(30).ease(platform::Ease::Bounce, platform::EaseDir::InOut);
    Tween::to(stick, 0.3).delay(0.9).rotation(0).ease(platform::Ease::Bounce, platform::EaseDir::InOut);
}

void GuiRoom::playTeaserStick() {
    auto self = weak_from_this();
    walkTo(500, 400, [self] {
        auto s = self.lock();
        auto* screen = static_cast<GuiRoom*>(s.get());
        if (!screen || !screen->mainRole) {
            return;
        }
        screen->mainRole->changeDir(RoleSprite::CAT_DIR_RIGHT);
        util::TulaSound::addSound("PlayT0002.mp3");
        // The stick stands 200 pixels to the right of where the cat stops, which is why the cat
        // has been turned right.
        screen->mcStick_->setX(700);
        screen->mcStick_->setY(400);
        screen->asset_->addChild(screen->mcStick_);
        screen->wagStick(screen->mcStick_);
        screen->mainRole->changeAction(RoleSprite::CAT_ACT_JUMP, true, 2, [self] {
            auto again = self.lock();
            auto* screen2 = static_cast<GuiRoom*>(again.get());
            if (!screen2 || !screen2->mainRole) {
                return;
            }
            screen2->mainRole->changeAction(RoleSprite::CAT_ACT_NORMAL);
            screen2->mainRole->wait(800, [self] {
                if (auto last = self.lock()) {
                    static_cast<GuiRoom*>(last.get())->closeToy();
                }
            });
        });
    });
}

// One stroke: four steps of turnAroundTime each (stand, turn, show the back, turn back).
void GuiRoom::strokeCycle() {
    if (!mainRole) {
        return;
    }
    // The hand is put on in the first stroke and stays through the following ones, so its
    // animation does not jump back; closeToy takes it off.
    if (strokeHand_->parent() != mainRole.get()) {
        const float scale = figurePieceScale();
        strokeHand_->setScaleX(scale);
        strokeHand_->setScaleY(scale);
        mainRole->addChild(strokeHand_);
        strokeHand_->gotoAndPlay(1);
    }
    auto self = weak_from_this();
    // Makes a callable that performs `act` and then waits turnAroundTime before `after`. It does
    // nothing when the figure has gone, which ends the chain.
    auto step = [self](std::function<void(GuiRoom&)> act, std::function<void()> after) {
        return [self, act = std::move(act), after = std::move(after)] {
            auto s = self.lock();
            auto* screen = static_cast<GuiRoom*>(s.get());
            if (!screen || !screen->mainRole) {
                return;
            }
            act(*screen);
            screen->mainRole->wait(screen->turnAroundTime, after);
        };
    };
    auto end = [self] {
        auto s = self.lock();
        auto* screen = static_cast<GuiRoom*>(s.get());
        if (!screen) {
            return;
        }
        // Started at 3, the counter gives three strokes of four steps, twelve waits in all, before
        // closeToy.
        if (--screen->turnAroundLoop <= 0) {
            screen->closeToy();
        } else {
            screen->strokeCycle();
        }
    };
    // The chain is put together from its last step to its first, because a step has to hold the
    // one that follows it. The final pair of brackets runs the first step at once.
    auto turnBack = step([](GuiRoom& r) { r.mainRole->changeDir(); }, end);
    auto back = step([](GuiRoom& r) { r.mainRole->changeAction(RoleSprite::CAT_ACT_BACK); }, turnBack);
    auto turn = step([](GuiRoom& r) { r.mainRole->changeDir(); }, back);
    step([](GuiRoom& r) { r.mainRole->changeAction(RoleSprite::CAT_ACT_NORMAL); }, turn)();
}

// The common end of the toy and stroke scenes: it clears the props, waits a second and then
// settles the goods. It may be called whichever prop was used, as the others are simply not there.
void GuiRoom::closeToy() {
    if (!mainRole) {
        return;
    }
    mainRole->changeAction(RoleSprite::CAT_ACT_NORMAL);
    util::TulaDisplay::removeFromParent(strokeHand_);
    if (auto picture = toyPic_) {
        // The member is emptied at once, while the tween keeps its own hold on the picture. A new
        // game can thus set toyPic_ while the old ball waits a second and fades for another.
        toyPic_.reset();
        Tween::to(picture, 1.0).delay(1.0).alpha(0).ease(platform::Ease::Bounce).onComplete([picture] {
            util::TulaDisplay::removeFromParent(picture);
        });
    }
    Tween::killTweensOf(mcStick_.get());
    util::TulaDisplay::removeFromParent(mcStick_);
    auto self = weak_from_this();
    mainRole->wait(1000, [self] {
        auto s = self.lock();
        auto* screen = static_cast<GuiRoom*>(s.get());
        if (!screen) {
            return;
        }
        // Taken out of the member, so the same game cannot be settled twice.
        auto goods = std::move(screen->toyPlaying);
        screen->toyPlaying.reset();
        if (!screen->ownRoom()) {
            screen->friendGift();
        } else if (goods) {
            screen->caculateItemGoods(goods);
        } else {
            screen->resumeAI();
        }
    });
}

// A friend's cat stroked for the first time today: each side leaves the other a gift.
void GuiRoom::friendGift() {
    if (cat && player) {
        // The gift key is split into type and id. Coins have no goods record, so for them the item
        // passed on is null.
        const auto [type, id] = RoomLitter::splitKey(BaseToilet::getVisitGift(cat->catid));
        const auto item = type == GuiGetItem::TYPE_COIN ? nullptr : BaseItem::getItemById(type, id);
        // The server pays no reward to a visitor who has raised no cat (none hatched, none in the
        // album: a block alone does not count); crediting one here would show goods the next login
        // takes back.
        bool raised = !CatsAlbum::vAllAlbum.empty();
        if (Player::myPlayer) {
            for (const auto& own : Player::myPlayer->arryCats) {
                raised = raised || (own && own->phase >= Cat::CAT_PHASE_CHILD_PURE);
            }
        }
        if (raised && Global::uiGetItem) {
            Global::uiGetItem->openGui(type, id, item.get(), player->smallPic);
        }
        // What the visitor leaves depends on the own leader cat, with "C0001" standing in when
        // there is none. The visit is reported whether or not the visitor was credited.
        std::string left = "C0001";
        if (Player::myPlayer) {
            if (const auto leader = Player::myPlayer->getLeaderCat()) {
                left = leader->catid;
            }
        }
        Save2DB::visitFriend(player->fbid, BaseToilet::getVisitGift(left), type + id);
    }
    resumeAI();
}

// Puts a video on the own kitten's or block's TV; adults are turned away because their set shows
// habits. Both ways out after the pause has begun resume the loop with the cat sent to the TV.
void GuiRoom::addVideo(const std::string& type, const std::string& id) {
    if (!room || !cat || !ownRoom() || cat->isAdult()) {
        return;
    }
    stopActionPauseAI();
    const auto goods = BaseItemGoods::getItemById(type, id);
    if (!goods) {
        util::DebugLog::write("GuiRoom: no video " + type + id);
        resumeAI(std::string(RoomBehaviour::OPT_WATCH_TV));
        return;
    }
    removeTag(btnEmptyVideoTag_);
    Storage::updateStorageCount(type, id, -1);
    room->video = id;
    // playTime is in seconds: 7200 becomes 7,200,000 ms from now. Widening before the
    // multiplication keeps a long video from overflowing a 32-bit int, which ends at about
    // 2,147,483 seconds.
    room->videoEndTime = SystemInfo::NowTime() + std::int64_t(goods->playTime) * 1000;
    // Has to be false before the next two calls, or updateTime would take the new video for
    // finished and leave its clock off.
    isTvOver = false;
    setTvContent();
    updateTime();
    Save2DB::addRoomItem(*goods, *room, *cat);
    TeachHook::teachOnce(BaseSetting::TeachTouch, "TeachTouch");
    resumeAI(std::string(RoomBehaviour::OPT_WATCH_TV));
}

// Runs from the clock and after changes. The litter box is seen to before the TV checks, so it is
// also kept up to date in an adult's room, where the rest is skipped.
void GuiRoom::updateTime() {
    if (!parent() || !ownRoom()) {
        return;
    }
    setLitterFrame();
    if (isTvOver || !cat || cat->isAdult()) {
        return;
    }
    auto& tv = slotClip(SLOT_TV);
    if (!room || !room->videoEndTime) {
        return;
    }
    tv.gotoAndStop(TV_ON);
    const auto left = *room->videoEndTime - SystemInfo::NowTime();
    auto time = ScreenKit::part<MovieClip>(tv, "_mcTVTime", SCREEN);
    auto ok = ScreenKit::part<MovieClip>(tv, "_mcTVOK", SCREEN);
    if (left > 0) {
        time->setVisible(true);
        ok->setVisible(false);
        auto text = ScreenKit::part<platform::TextField>(*time, "_txtTime", SCREEN);
        TulaEmbedFonts::setFontEmbed(*text, "Ba93");
        text->setText(SystemInfo::formatValue2TimeString(static_cast<double>(left)));
    } else {
        // From here on updateTime leaves the TV alone, so the OK mark stays until the flag is
        // cleared by a new video, by collecting the result or by entering a room.
        isTvOver = true;
        time->setVisible(false);
        ok->setVisible(true);
    }
}

void GuiRoom::openStorageForUse(const std::string& goodsType) {
    // The coins picked up so far are reported first: the storage may take a while, and the
    // player may leave the game from it.
    RoomCoin::sendCoinResult();
    GuiStorageAndShop::open(GuiStorageAndShop::MODE_USE, goodsType);
}

void GuiRoom::clickFood() {
    removeTag(btnEmptyFoodTag_);
    if (!ownRoom() || !cat || !room) {
        return;
    }
    // A finished meal is collected by this press; in the other cases, with an empty bowl or food
    // not yet eaten, it opens the storage.
    if (!room->food.empty() && room->isFoodEaten) {
        util::TulaSound::addSound("Result.mp3");
        // The goods are looked up before the id is cleared, as nothing else remembers what was
        // eaten. caculateItemGoods resumes the loop through the scene it picks.
        const auto goods = BaseItemGoods::getItemById(BaseItemGoods::ITEM_TYPE_FOOD, room->food);
        room->food.clear();
        room->isFoodEaten = false;
        emptyBowl();
        if (goods) {
            stopActionPauseAI();
            caculateItemGoods(goods);
        }
        return;
    }
    util::TulaSound::addSound("Click.mp3");
    openStorageForUse(BaseItemGoods::ITEM_TYPE_FOOD);
}

void GuiRoom::clickToy() {
    removeTag(btnEmptyToyTag_);
    if (!ownRoom() || !cat) {
        return;
    }
    util::TulaSound::addSound("Click.mp3");
    openStorageForUse(BaseItemGoods::ITEM_TYPE_TOY);
}

void GuiRoom::clickTV() {
    removeTag(btnEmptyVideoTag_);
    if (!ownRoom() || !cat || !room) {
        return;
    }
    if (cat->isAdult()) {
        // An adult's TV shows habits and takes no videos; touching it shows a full-screen
        // advertisement.
        TulaAdMob::showInterstitial();
        return;
    }
    // A video has three states here: still running opens the TV screen, finished is collected, and
    // none leads to the storage.
    if (!room->video.empty() && room->videoEndTime && *room->videoEndTime > SystemInfo::NowTime()) {
        util::TulaSound::addSound("Click.mp3");
        if (!Global::uiNowTv) {
            Global::uiNowTv = std::make_shared<GuiNowTv>();
        }
        // The screen is filled before it goes on the display, so its own updateTime cannot close
        // it in the middle of being opened.
        Global::uiNowTv->init(room);
        PopUp::open(Global::uiNowTv, false);
    } else if (!room->video.empty()) {
        resultTV();
    } else {
        util::TulaSound::addSound("Click.mp3");
        openStorageForUse(BaseItemGoods::ITEM_TYPE_VIDEO);
    }
}

void GuiRoom::clickToilet() {
    removeTag(btnClearLitterTag_);
    if (!ownRoom() || !cat || !room) {
        return;
    }
    util::TulaSound::addSound("Click.mp3");
    if (!Global::uiToilet) {
        Global::uiToilet = std::make_shared<GuiToilet>();
    }
    Global::uiToilet->openGui(cat, room);
}

// Offers to sell an adult cat. The price is shown on the button at position 1, and choosing it
// leads to sellCat; Cancel at 0 changes nothing.
void GuiRoom::clickTeleport() {
    if (!ownRoom() || !cat || !room || !cat->isAdult() || !Global::uiMessage) {
        return;
    }
    util::TulaSound::addSound("Click.mp3");
    auto self = weak_from_this();
    Global::uiMessage->openGui(AllTag::TeleportSubject, AllTag::TeleportContent,
                               {"Cancel", "C=" + std::to_string(cat->sellCoin())}, [self](int choice) {
                                   if (auto s = self.lock(); s && choice == 1) {
                                       static_cast<GuiRoom*>(s.get())->sellCat();
                                   }
                               });
}

// Sends the cat to the pad and sells it on arrival. Input stays shut from here until init builds
// the room again, so the player cannot start another scene in between.
void GuiRoom::sellCat() {
    if (!ownRoom() || !cat || !room || !mainRole || !player) {
        return;
    }
    stopActionPauseAI();
    const auto& pad = slotClip(SLOT_TELEPORT);
    const float padY = pad.y();
    auto self = weak_from_this();
    walkTo(pad.x(), padY + 105, [self, padY] {
        auto s = self.lock();
        auto* screen = static_cast<GuiRoom*>(s.get());
        if (!screen || !screen->mainRole || !screen->cat || !screen->room) {
            return;
        }
        auto figure = screen->mainRole;
        figure->changeAction(RoleSprite::CAT_ACT_HOME);
        screen->asset_->addChild(figure);
        util::TulaSound::addSound("Teleport.mp3");
        // The price and the serials are read while the cat still belongs to the player. It is
        // removed from the player after the sale has been reported, and `cat` keeps the object
        // alive until init.
        const int price = screen->cat->sellCoin();
        screen->player->resetLeaderRoom(screen->room->serial, screen->cat->serial);
        Save2DB::sellCat(*screen->room, *screen->cat, price);
        if (Save2DB::updatePlayerCoin) {
            Save2DB::updatePlayerCoin(price, 0);
        } else {
            screen->player->changeCoins(price, 0);
        }
        screen->player->removeCat(screen->cat);
        const int serial = screen->roomSerial_;
        // The figure rises to 200 pixels above the pad and fades for two seconds. Then the room
        // record is reset and init shows the same room again, now with the prompt for a new block.
        Tween::to(figure, 2.0).alpha(0).y(padY - 200).onComplete([self, serial] {
            auto again = self.lock();
            auto* screen2 = static_cast<GuiRoom*>(again.get());
            if (!screen2 || !screen2->player) {
                return;
            }
            if (screen2->room) {
                screen2->room->reset();
            }
            screen2->init(screen2->player, serial);
        });
    });
}

// Applies used goods to the cat and picks the scene that follows: growth comes before the rest,
// adults and games go straight back to the loop, a video gets its harvest scene and a meal the
// wobble. The result is reported once, together with whether the cat grew and its new album entry,
// if there is one.
void GuiRoom::caculateItemGoods(const std::shared_ptr<BaseItemGoods>& goods) {
    if (!goods || !cat) {
        return;
    }
    const int friendshipBefore = cat->friendship;
    cat->caculateItem(*goods);
    bool grew = false;
    std::shared_ptr<CatsAlbum> album;
    if (!cat->isAdult()) {
        grew = cat->checkGrowUp();
    }
    if (grew) {
        album = growUp();
    } else if (cat->isAdult() || goods->type == BaseItemGoods::ITEM_TYPE_TOY ||
               goods->type == BaseItemGoods::ITEM_TYPE_TOUCH) {
        resumeAI();
    } else if (goods->type == BaseItemGoods::ITEM_TYPE_VIDEO) {
        harvestTvScene();
    } else {
        wobble();
    }
    // growUp has set the flag already when the cat grew; in the other cases it is lowered here.
    isTurning = grew;
    Save2DB::caculateRoomItem(*goods, *cat, grew, album.get());
    if (!room) {
        return;
    }
    // Litter comes from one cause per call. A filling meal goes first; otherwise a friendship that
    // crosses 80 either way adds some, so 78 to 81 does and 81 to 85 does not.
    if (goods->type == BaseItemGoods::ITEM_TYPE_FOOD && goods->fullship > 0) {
        room->updateLitters(cat.get(), Room::LITTER_AFTER_FOOD);
        Save2DB::updateToilet(*room, cat.get());
    } else if (goods->friendship != 0 && (friendshipBefore >= 80) != (cat->friendship >= 80)) {
        room->updateLitters(cat.get(), Room::LITTER_AFTER_FRIENDSHIP);
        Save2DB::updateToilet(*room, cat.get());
    }
    setLitterFrame();
}

// The cat swells and shrinks a few times over what it has just eaten.
void GuiRoom::wobble() {
    stopActionPauseAI();
    if (!mainRole) {
        return;
    }
    const auto figure = mainRole;
    // Place, facing and action are noted before the scaling, so the last tween can put the cat
    // back as it was.
    const float x = figure->x(), y = figure->y();
    const std::string dir = figure->Dir(), action = figure->ActNow();
    const double scale = figure->scaleY();
    Tween::killTweensOf(figure.get());
    // Five tweens of 0.3 s start at 0, 0.3, 0.6, 0.9 and 1.2 s. A scale of 1 goes to 1.1, 0.9,
    // 1.1, 0.9 and back to 1, in 1.5 s altogether.
    const double steps[] = {scale + 0.1, scale - 0.1, scale + 0.1, scale - 0.1, scale};
    auto self = weak_from_this();
    for (int i = 0; i < 5; ++i) {
        auto tween = Tween::to(figure, 0.3).delay(0.3 * i).scale(steps[i]);
        if (i == 4) {
            tween.onComplete([self, figure, x, y, dir, action] {
                auto s = self.lock();
                auto* screen = static_cast<GuiRoom*>(s.get());
                // If the room has changed during the wobble, the old figure is left alone and the
                // new cat's loop is not touched.
                if (!screen || screen->mainRole != figure) {
                    return;
                }
                figure->setX(x);
                figure->setY(y);
                figure->changeDir(dir);
                figure->changeAction(action);
                util::TulaDisplay::removeFromParent(screen->mcHarvestTV_);
                if (Global::uiColors && screen->cat) {
                    Global::uiColors->updateCatColor(screen->cat.get(), figure.get());
                }
                screen->resumeAI();
            });
        }
    }
}

void GuiRoom::harvestTvScene() {
    stopActionPauseAI();
    if (!mainRole || !cat) {
        // The pause has already begun, so leaving without resumeAI would keep the input shut.
        resumeAI();
        return;
    }
    // The larger the kitten, the larger the clip that plays over it for two seconds.
    const float scale = cat->phase == Cat::CAT_PHASE_CHILD_TAIL   ? 1.5f
                        : cat->phase == Cat::CAT_PHASE_CHILD_PURE ? 1.2f
                                                                  : 1.0f;
    mcHarvestTV_->setScaleX(scale);
    mcHarvestTV_->setScaleY(scale);
    mcHarvestTV_->setX(0);
    mcHarvestTV_->setY(0);
    mcHarvestTV_->setMouseEnabled(false);
    mainRole->addChild(mcHarvestTV_);
    mcHarvestTV_->gotoAndPlay(1);
    auto self = weak_from_this();
    mainRole->wait(2000, [self] {
        auto s = self.lock();
        auto* screen = static_cast<GuiRoom*>(s.get());
        if (!screen) {
            return;
        }
        util::TulaDisplay::removeFromParent(screen->mcHarvestTV_);
        if (Global::uiColors && screen->cat && screen->mainRole) {
            // The colours are brought up to date as the clip ends, so a change made by the video
            // appears at that moment.
            Global::uiColors->updateCatColor(screen->cat.get(), screen->mainRole.get());
        }
        screen->resumeAI();
    });
}

// Collects the video on the TV, whether it ran out or was paid for on the TV screen. The goods are
// looked up before the room forgets the video, and clearing it keeps a second press from
// collecting it again.
void GuiRoom::resultTV() {
    util::TulaSound::addSound("Result.mp3");
    if (!room || !cat) {
        return;
    }
    const auto goods = BaseItemGoods::getItemById(BaseItemGoods::ITEM_TYPE_VIDEO, room->video);
    if (!goods) {
        return;
    }
    room->video.clear();
    room->videoEndTime.reset();
    isTvOver = false;
    stopActionPauseAI();
    caculateItemGoods(goods);
    setTvContent();
    // Has to follow setTvContent, which turns the set on whenever there is a cat.
    slotClip(SLOT_TV).gotoAndStop(TV_OFF);
}

// Brings the cat to the front for a display. Without `screen` the spotlight is put into the room;
// with one, the figure moves into that sprite and so leaves the asset, which also keeps updateAI
// from driving it. The mouse comes back when the jump ends, while the loop stays paused.
void GuiRoom::walk2Spotlight(const std::shared_ptr<platform::Sprite>& screen) {
    if (!mainRole || !ownRoom()) {
        return;
    }
    auto into = screen ? screen : std::static_pointer_cast<platform::Sprite>(asset_);
    mainRole->setMouseChildren(false);
    stopActionPauseAI();
    if (!screen) {
        spotlight_->setX(560);
        spotlight_->setY(520);
        asset_->addChild(spotlight_);
    }
    into->addChild(mainRole);
    auto self = weak_from_this();
    walkTo(560, 520, [self] {
        auto s = self.lock();
        auto* room2 = static_cast<GuiRoom*>(s.get());
        if (!room2 || !room2->mainRole) {
            return;
        }
        auto figure = room2->mainRole;
        figure->changeAction(RoleSprite::CAT_ACT_JUMP, true, 2, [self, figure] {
            if (Global::spMain) {
                Global::spMain->setMouseChildren(true);
            }
            figure->changeAction(RoleSprite::CAT_ACT_NORMAL, true, -1);
        });
    });
}

void GuiRoom::back2Room() {
    util::TulaDisplay::removeFromParent(spotlight_);
    if (!mainRole) {
        return;
    }
    mainRole->setMouseChildren(true);
    // Takes the figure back from the other screen. It lands on top of the furniture, so the depth
    // order is worked out again.
    asset_->addChild(mainRole);
    sortChildIndex();
}

// Falls by `distance` from the present y, so the object has to be raised by the same amount
// beforehand. A figure falls at once for 0.8 s, furniture waits 0.5 s and falls for 1 s; the cat
// therefore lands at 0.8 s and the furniture at 1.5 s.
void GuiRoom::dropItemFromSky(const std::shared_ptr<platform::DisplayObject>& object, float distance,
                              std::function<void()> landed) {
    if (!object) {
        return;
    }
    Tween::killTweensOf(object.get());
    const float target = object->y() + distance;
    const bool figure = std::dynamic_pointer_cast<RoleSprite>(object) != nullptr;
    auto tween = Tween::to(object, figure ? 0.8 : 1.0).y(target).ease(platform::Ease::Bounce);
    if (!figure) {
        tween.delay(0.5);
    }
    if (landed) {
        tween.onComplete(std::move(landed));
    }
}

void GuiRoom::removeItemFromRoom(const std::shared_ptr<platform::DisplayObject>& object) {
    if (!object || !object->parent()) {
        return;
    }
    // Also leaves the depth list, which would otherwise go on holding and sorting the object.
    std::erase(arryItems, object);
    util::TulaDisplay::removeFromParent(object);
}

// Starts a new cat from a block in the room shown. The TV and the block fall in from above; the TV
// lands last, and its landing ends the pause and starts the loop.
void GuiRoom::addBlock(const std::string& type, const std::string& id) {
    if (!player || !room) {
        util::DebugLog::write("GuiRoom: a block without a shown room");
        return;
    }
    stopActionPauseAI();
    util::TulaSound::addSound("TurnBody.mp3");
    for (const auto& slot : vRoomItem) {
        slot.lift(FALL_HEIGHT);
    }
    removeEmptyPrompt();
    Storage::updateStorageCount(type, id, -1);
    room->initNewCat();

    showFurniture(SLOT_TV);
    // In a room entered empty, `cat` is still null here, so the set falls switched off.
    setTvContent();
    auto self = weak_from_this();
    dropItemFromSky(vRoomItem[SLOT_TV].mcItem, FALL_HEIGHT, [self] {
        if (auto s = self.lock()) {
            static_cast<GuiRoom*>(s.get())->resumeAI();
        }
    });

    if (const auto goods = BaseItemGoods::getItemById(type, id)) {
        auto newCat = std::make_shared<Cat>();
        newCat->initMyCat(room->serial, *goods);
        cat = newCat;
        // mainRole has to be assigned before attachRole, which works on it. The figure starts
        // FALL_HEIGHT above its place to match the fall below.
        mainRole = addRole(START_X, START_Y - FALL_HEIGHT, nullptr);
        attachRole(mainRole);
        dropItemFromSky(mainRole, FALL_HEIGHT, nextStep());
        Save2DB::addRoomBlock(*goods, *cat);
        // The room was entered empty, so the strip is not up yet; the new cat gets it at once
        // rather than at the next visit to the room.
        openCatStrip();
    }
    sortChildIndex();
}

void GuiRoom::openCatStrip() {
    if (!Global::uiCatAbality) {
        Global::uiCatAbality = std::make_shared<GuiCatAbality>();
    }
    // The strip is opened before it is filled with the cat's data. Both callers make sure that
    // `cat` is set.
    Global::uiCatAbality->openGui();
    Global::uiCatAbality->updateHunger(cat);
    Global::uiCatAbality->updateRelationship(cat);
    Global::uiCatAbality->initCatContent(cat);
    Global::uiCatAbality->updateLeader(room);
}

// Prepares the change of figure and leaves the rest to a transform screen; turnBody1 and turnBody2
// are the two steps that finish it in the room. The new figure is made from the cat's present
// state, at the old one's place but off the display. An album entry is returned for a cat that has
// become an adult, otherwise null.
std::shared_ptr<CatsAlbum> GuiRoom::growUp() {
    if (!cat || !mainRole) {
        return nullptr;
    }
    // Keeps updateAI from moving the old figure; turnBody2 lowers the flag again.
    isTurning = true;
    stopActionPauseAI();
    mainRole->changeAction(RoleSprite::CAT_ACT_NORMAL);
    newRole_ = addRole(mainRole->x(), mainRole->y(), nullptr, false);
    if (Global::uiColors) {
        Global::uiColors->updateCatColor(cat.get(), newRole_.get());
    }
    newRole_->changeDir(mainRole->Dir());
    if (!cat->isAdult()) {
        uiTransform1->openGui(mainRole, newRole_);
        return nullptr;
    }
    auto entry = CatsAlbum::addCatAlbum(cat->catid);
    // The count is taken from the album after the entry has been added, so the two agree.
    if (Player::myPlayer) {
        Player::myPlayer->catsCount = static_cast<int>(CatsAlbum::vAllAlbum.size());
    }
    uiTransform2->openGui(mainRole, newRole_);
    return entry;
}

// First half of the change: the old figure is let go and the new phase's furniture falls in. When
// no growth is under way, it just freshens the colours and resumes the loop.
void GuiRoom::turnBody1() {
    if (!isTurning) {
        if (mainRole && Global::uiColors) {
            Global::uiColors->updateCatColor(cat.get(), mainRole.get());
        }
        resumeAI();
        return;
    }
    util::TulaDisplay::removeFromParent(mcHarvestTV_);
    util::TulaSound::addSound("TurnBody.mp3");
    if (mainRole) {
        detachRole(mainRole);
        // The bubble is a child of the old figure and is used again for the new one, so it is
        // taken off before the old figure is released.
        util::TulaDisplay::removeFromParent(uiEmotion);
        mainRole->release();
    }
    if (cat) {
        uiEmotion->setScaleByPhase(cat->phase);
        dropPhaseFurniture(cat->phase);
    }
}

// Lets in what the new phase adds to the room. The first kitten phase brings toy, litter box and
// bowl; an adult gets the teleport pad and loses the video on the TV, since its set shows habits;
// another phase brings nothing new.
void GuiRoom::dropPhaseFurniture(int phase) {
    for (const auto& slot : vRoomItem) {
        slot.reset();
    }
    std::vector<Slot> arriving;
    if (phase == Cat::CAT_PHASE_CHILD_PURE) {
        arriving = {SLOT_TOY, SLOT_TOILET, SLOT_FOOD};
    } else if (cat && cat->isAdult()) {
        arriving = {SLOT_TELEPORT};
        if (room) {
            room->video.clear();
            room->videoEndTime.reset();
        }
        setTvContent();
    }
    for (Slot s : arriving) {
        vRoomItem[s].lift(FALL_HEIGHT);
        showFurniture(s);
        std::function<void()> landed;
        if (s == SLOT_FOOD) {
            // The sort goes by y, which changes during the fall, so the order is worked out again
            // when the bowl has landed.
            landed = sortStep();
        }
        dropItemFromSky(vRoomItem[s].mcItem, FALL_HEIGHT, landed);
    }
}

// Second half of the change: `figure` takes over as mainRole. The turning flag goes down before
// resumeAI, as updateAI would otherwise return and the new cat would stand still.
void GuiRoom::turnBody2(const std::shared_ptr<RoleSprite>& figure) {
    if (!figure) {
        return;
    }
    if (mainRole && mainRole != figure) {
        mainRole->release();
    }
    mainRole = figure;
    newRole_.reset();
    asset_->addChild(figure);
    if (std::find(arryItems.begin(), arryItems.end(), figure) == arryItems.end()) {
        arryItems.push_back(figure);
    }
    attachRole(figure);
    isTurning = false;
    sortChildIndex();
    setTvContent();
    resumeAI();
    if (!cat || cat->phase != Cat::CAT_PHASE_CHILD_PURE || !ownRoom()) {
        return;
    }
    // The achievement serves as the mark that this has happened; its count is raised here, so
    // later kittens skip the step.
    if (room && Storage::countOf(BaseItemGoods::ITEM_TYPE_ACHIEVEMENT, "0002") <= 0) {
        // The first kitten of a player finds something in its litter box at once.
        room->createLitter("D9101", SystemInfo::NowTime());
        Storage::updateStorageCount(BaseItemGoods::ITEM_TYPE_ACHIEVEMENT, "0002", 1);
        setLitterFrame();
    }
    TeachHook::teachOnce(BaseSetting::TeachEat, "TeachEat");
}

// Reports the room as the player would see it. Without a player just "shown" is given, and the
// player's id goes out as a fingerprint.
void GuiRoom::writeState(nlohmann::json& out) const {
    out = {{"shown", parent() != nullptr}};
    if (!player) {
        return;
    }
    out["player"] = ModelState::fingerprint(player->fbid);
    out["own"] = ownRoom();
    out["roomSerial"] = roomSerial_;
    out["roomKind"] = mcRoomBack_->currentLabel();
    out["page"] = nowPage();
    out["isPauseAI"] = isPauseAI;
    out["isTurning"] = isTurning;
    out["lastAction"] = lastAction;
    RoomCoin::writeState(out);
    RoomGift::writeState(out);
    out["options"] = lastOptions_;
    nlohmann::json catState = nullptr;
    if (cat) {
        catState = {{"serial", cat->serial}, {"catid", cat->catid}, {"phase", cat->phase}};
        if (mainRole) {
            catState["action"] = mainRole->ActNow();
            catState["dir"] = mainRole->Dir();
            catState["x"] = mainRole->x();
            catState["y"] = mainRole->y();
            catState["onScreen"] = mainRole->parent() == asset_.get();
            catState["figure"] = mainRole->catId();
            catState["placeholder"] = mainRole->showsPlaceholder();
        }
        catState["emotion"] = uiEmotion->emotion();
    }
    out["cat"] = catState;
    nlohmann::json furniture = nlohmann::json::array();
    for (int s = 0; s < SLOT_COUNT; ++s) {
        const auto& item = vRoomItem[s].mcItem;
        if (item->parent() == asset_.get()) {
            furniture.push_back(
                {{"name", SLOT_NAMES[s]},
                 {"x", item->x()},
                 {"y", item->y()},
                 {"atRest", item->x() == float(vRoomItem[s].posX) && item->y() == float(vRoomItem[s].posY)}});
        }
    }
    out["furniture"] = furniture;
    nlohmann::json tags = nlohmann::json::array();
    for (const auto& tag : {btnEmptyToyTag_, btnEmptyVideoTag_, btnEmptyFoodTag_, btnClearLitterTag_}) {
        if (tag->parent()) {
            tags.push_back(tag->name());
        }
    }
    out["tags"] = tags;
    out["emptyPrompt"] = btnEmptyBlockCell_->parent() != nullptr;
    const auto& bowl = slotClip(SLOT_FOOD);
    out["bowl"] = {{"food", room ? room->food : ""},
                   {"eaten", room && room->isFoodEaten},
                   {"picture", foodPic_ != nullptr},
                   {"ok", ScreenKit::find(bowl, "_btnOK") && ScreenKit::find(bowl, "_btnOK")->visible()}};
    const auto& tv = slotClip(SLOT_TV);
    nlohmann::json tvState = {{"frame", tv.currentFrame()}, {"over", isTvOver}};
    // The countdown is given while the clock is visible and is null otherwise, so a finished or
    // missing video does not report an old text.
    if (auto time = ScreenKit::find(tv, "_mcTVTime/_txtTime"); time && ScreenKit::find(tv, "_mcTVTime")->visible()) {
        tvState["countdown"] = std::static_pointer_cast<platform::TextField>(time)->text();
    } else {
        tvState["countdown"] = nullptr;
    }
    out["tv"] = tvState;
    out["litterFrame"] = slotClip(SLOT_TOILET).currentFrame();
}

} // namespace tabby
