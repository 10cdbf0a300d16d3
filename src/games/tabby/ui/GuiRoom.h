#pragma once

#include "games/tabby/map/RoomItem.h"
#include "platform/display/Sprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class DisplayObject;
class MovieClip;
} // namespace platform

namespace tabby {

class BaseItemGoods;
class Cat;
class CatsAlbum;
class GuiEmotion;
class GuiTransform1;
class GuiTransform2;
class Player;
class RoleSprite;
class Room;

// GuiRoom: the one room screen. It shows a room of the own player or of a friend with the
// furniture that fits the cat's growth, puts the cat's figure in it and runs the cat's
// behaviour loop: a chain of steps, exactly one pending at a time, each picking what the cat
// does next. Other screens call its operations to act on the room.
class GuiRoom : public platform::Sprite {
public:
    // Furniture slots, in the order the screen records them.
    enum Slot { SLOT_TOY, SLOT_TV, SLOT_TOILET, SLOT_FOOD, SLOT_TELEPORT, SLOT_COUNT };

    // The walking area of random walks (inclusive, design-area pixels).
    static constexpr int WALK_MIN_X = 500, WALK_MAX_X = 679, WALK_MIN_Y = 400, WALK_MAX_Y = 499;
    // Where a block or a cat without a random start stands.
    static constexpr float START_X = 568, START_Y = 450;
    // How far above its spot furniture and a new block start to fall.
    static constexpr float FALL_HEIGHT = 500;

    GuiRoom();
    ~GuiRoom() override;
    const char* className() const override { return "GuiRoom"; }

    // Shows the player's room `roomSerial` (the own player's or a friend's), releasing the one
    // shown before.
    void init(const std::shared_ptr<Player>& player, int roomSerial);
    // Stops the loop and lets go of the figure and the pictures; the room stays remembered.
    void release();

    // One step of the behaviour loop: `forced` is the only option when given. Does nothing
    // without a figure, during a growth, while paused or while the figure stands elsewhere.
    void updateAI(const std::optional<std::string>& forced = std::nullopt);
    // Blocks input and stops the cat where it is; resumeAI lets input back in and runs one step.
    void stopActionPauseAI();
    void resumeAI(const std::optional<std::string>& forced = std::nullopt);
    // The once-a-second refresh of the own room: litter box and TV countdown.
    void updateTime();
    // Shows `emotion` on the cat's figure, facing the figure's way, for `loopCount` loops.
    void changeEmotion(const std::string& emotion, int loopCount = 1);
    // A figure of the current cat's kind at (x, y), loading its package (`loaded` runs when it
    // has arrived); always one of the objects drawn by height.
    std::shared_ptr<RoleSprite> addRole(float x, float y, std::function<void()> loaded, bool addToScreen = true);
    // Draws the furniture and the figure nearer the bottom over those further up.
    void sortChildIndex();

    // Places block `id` in the empty room: the TV and the block fall in and the new cat starts
    // when the TV has landed. Takes one from the storage when there is one.
    void addBlock(const std::string& type, const std::string& id);
    // Drops `object` from where it is by `distance` (a figure 0.8 s, anything else 1 s after
    // 0.5 s); `landed` runs on landing.
    void dropItemFromSky(const std::shared_ptr<platform::DisplayObject>& object, float distance,
                         std::function<void()> landed = nullptr);
    // Takes an object out of the drawing order and off the display.
    void removeItemFromRoom(const std::shared_ptr<platform::DisplayObject>& object);

    // Puts a food from the storage in the own room's bowl; a food still there goes back.
    void addFood(const std::string& type, const std::string& id);
    // Whether the cat refuses to play now (a hungry cat always does).
    bool isRejectPlayToy() const;
    // The cat refuses to play: it shakes its head (a hungry one shows its hunger first), and
    // refusing again and again costs friendship.
    void addToyReject();
    // The cat plays with goods the player chose (a toy, or "A" "0001", the stroke) and the loop
    // goes on when the play is over.
    void addToy(const std::string& type, const std::string& id);
    // Puts a video from the storage on the own room's TV; the countdown starts at once and the
    // cat goes to watch.
    void addVideo(const std::string& type, const std::string& id);

    // The touches on the room: the bowl, the toy stand, the TV, the litter box, the teleport.
    void clickFood();
    void clickToy();
    void clickTV();
    void clickToilet();
    void clickTeleport();
    // The cat touched: stroked when it lets itself be, a head shake otherwise.
    void clickRole();
    // The teleport's answer: the adult leaves the player for its price (the coin button).
    void sellCat();

    // Collects what goods did to the cat: applies them, checks for growth, plays the short scene
    // and reports the result; a food or a friendship crossing 80 plans the litters anew.
    void caculateItemGoods(const std::shared_ptr<BaseItemGoods>& goods);
    // Collects a finished video: its effect, then the TV is empty.
    void resultTV();
    // What the TV shows: the own kitten's video with its countdown, or a habit of a kind.
    void setTvContent();

    // The cat information screen opened over the own room: the figure goes into `screen` (the
    // room itself when null) and stands in its spotlight; back2Room brings it home.
    void walk2Spotlight(const std::shared_ptr<platform::Sprite>& screen = nullptr);
    void back2Room();

    // The storage and shop screen in its use mode on the list of goods of `goodsType` ("F", "T",
    // "V"): the bowl, the toy stand, the TV and the TV screen's stop open it through here.
    static void openStorageForUse(const std::string& goodsType);

    // The cat has grown (its phase is already the new one): the loop stops and the growth scene
    // of the new phase swaps the figure for one of the new kind. A new adult is recorded in the
    // album; its record is returned for the report of the growth (null for a kitten).
    std::shared_ptr<CatsAlbum> growUp();
    // The growth scene's swap point: the old figure goes and the furniture of the new phase
    // falls in. Outside a growth it only recolours the figure and resumes the loop.
    void turnBody1();
    // The growth scene's end: `figure` becomes the cat's figure and the loop runs again.
    void turnBody2(const std::shared_ptr<RoleSprite>& figure);

    // The page the room's loop reads: "Room" or "FriendRoom" while nothing covers the room,
    // else the name of what covers it.
    std::string nowPage() const;

    const std::shared_ptr<Cat>& getCatData() const { return cat; }
    const std::shared_ptr<Room>& NowRoom() const { return room; }
    const std::shared_ptr<Player>& shownPlayer() const { return player; }
    const std::shared_ptr<RoleSprite>& role() const { return mainRole; }
    bool ownRoom() const;
    const std::shared_ptr<platform::MovieClip>& asset() const { return asset_; }
    const std::vector<RoomItem>& roomItems() const { return vRoomItem; }
    const std::shared_ptr<GuiEmotion>& emotion() const { return uiEmotion; }
    const std::shared_ptr<GuiTransform1>& transform1() const { return uiTransform1; }
    const std::shared_ptr<GuiTransform2>& transform2() const { return uiTransform2; }
    bool pausedAI() const { return isPauseAI; }
    bool turning() const { return isTurning; }
    const std::string& lastChosen() const { return lastAction; }
    // The options the last loop step chose from.
    const std::vector<std::string>& lastOptions() const { return lastOptions_; }

    // Its part of the headless `state` answer: the shown room, the cat and the furniture.
    void writeState(nlohmann::json& out) const;

private:
    // The cat's status strip over this own room, showing the cat now in it.
    void openCatStrip();
    std::function<void()> nextStep();
    std::function<void()> sortStep();
    void runOption(const std::string& option);
    void walkTo(float x, float y, std::function<void()> arrival);
    void showFurniture(Slot slot);
    void showTag(const std::shared_ptr<platform::MovieClip>& tag, Slot slot, float x, float y, float toY);
    void removeTag(const std::shared_ptr<platform::MovieClip>& tag);
    void showEmptyPrompt();
    void removeEmptyPrompt();
    void clickEmptyBlock();
    void setLitterFrame();
    void emptyBowl();
    void putBowlPicture(const std::string& foodId);
    void attachRole(const std::shared_ptr<RoleSprite>& figure);
    void detachRole(const std::shared_ptr<RoleSprite>& figure);
    void dropPhaseFurniture(int phase);
    void eatFood();
    void ask4Food();
    void ask4PlayToy();
    void watchTV();
    void ask4Litter();
    void findGameCoin();
    void shakeHead();
    void shakeStep();
    void closeToy();
    void playYarnBall();
    void playTeaserStick();
    void strokeCycle();
    void wagStick(const std::shared_ptr<platform::MovieClip>& stick);
    void wobble();
    void harvestTvScene();
    void friendGift();
    void showShakeMarks();
    void hideShakeMarks();
    float figurePieceScale() const;
    int dueLitters() const;
    platform::MovieClip& slotClip(Slot slot) const { return *vRoomItem[slot].mcItem; }

    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::MovieClip> mcRoomBack_;
    std::shared_ptr<platform::MovieClip> mcStick_;
    std::shared_ptr<platform::MovieClip> mcHarvestTV_;
    std::shared_ptr<platform::MovieClip> btnEmptyBlockCell_;
    std::shared_ptr<platform::MovieClip> btnEmptyBlockTag_;
    std::shared_ptr<platform::MovieClip> btnEmptyToyTag_;
    std::shared_ptr<platform::MovieClip> btnEmptyVideoTag_;
    std::shared_ptr<platform::MovieClip> btnEmptyFoodTag_;
    std::shared_ptr<platform::MovieClip> btnClearLitterTag_;

    std::shared_ptr<Player> player;
    std::shared_ptr<Room> room;
    std::shared_ptr<Cat> cat;
    std::shared_ptr<RoleSprite> mainRole;
    std::vector<std::shared_ptr<platform::DisplayObject>> arryItems;
    std::vector<RoomItem> vRoomItem;
    std::shared_ptr<GuiEmotion> uiEmotion;
    std::shared_ptr<GuiTransform1> uiTransform1;
    std::shared_ptr<GuiTransform2> uiTransform2;
    bool isPauseAI = true;
    bool isTurning = false;
    std::string lastAction;
    bool isTvOver = false;
    std::shared_ptr<platform::DisplayObject> foodPic_;
    std::shared_ptr<platform::DisplayObject> videoPic_;
    std::shared_ptr<RoleSprite> newRole_;
    std::vector<std::string> lastOptions_;
    int rejectIndex = 0;
    std::string rejectEmotion_;
    std::shared_ptr<BaseItemGoods> toyPlaying;
    std::shared_ptr<platform::DisplayObject> toyPic_;
    std::shared_ptr<platform::MovieClip> strokeHand_;
    std::shared_ptr<platform::MovieClip> shakeMarks_;
    std::shared_ptr<platform::MovieClip> spotlight_;
    int turnAroundLoop = 0;
    std::int64_t turnAroundTime = 100;
    bool bowlJumping_ = false;
    int roomSerial_ = 0;
    bool refreshing_ = false;
};

} // namespace tabby
