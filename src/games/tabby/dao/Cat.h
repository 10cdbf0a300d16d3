#pragma once

#include "games/tabby/dao/AttributeColors.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/VideoMap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace pugi {
class xml_node;
}

namespace tabby {

class BaseItemGoods;
class ColorPalette;
class Player;

// One cat of a player: its growth phase, colours and videos, and the three moods that move
// with time. Time-dependent values are a stored value and a reference instant, worked out when
// read; every rule that reads time takes the instant, and the overloads without one use the
// game clock. The rules that read tuning values take them too (a server judges by the tables it
// serves), and the overloads without them use the process-wide ones.
class Cat : public std::enable_shared_from_this<Cat> {
public:
    static constexpr int CAT_PHASE_BLOCK = 0;
    static constexpr int CAT_PHASE_CHILD_PURE = 11;
    static constexpr int CAT_PHASE_CHILD_TAIL = 12;
    static constexpr int CAT_PHASE_ADULD_NORMAL = 101;
    static constexpr int CAT_PHASE_ADULD_CHANGE = 102;

    static constexpr const char* CAT_COLOR_NONE = "none";
    static constexpr const char* CAT_COLOR_RED = "red";
    static constexpr const char* CAT_COLOR_PINK = "pink";
    static constexpr const char* CAT_COLOR_ORANGE = "orange";
    static constexpr const char* CAT_COLOR_YELLOW = "yellow";
    static constexpr const char* CAT_COLOR_GREEN = "green";
    static constexpr const char* CAT_COLOR_BLACK = "black";
    static constexpr const char* CAT_COLOR_BLUE = "blue";
    static constexpr const char* CAT_COLOR_PURPLE = "purple";

    // The highest a video attribute climbs by adding to it.
    static constexpr int VIDEO_MAX = 199;

    int serial = 0;
    std::string catid;
    std::string catName;
    int phase = CAT_PHASE_BLOCK;
    std::string mainColor = CAT_COLOR_NONE;
    std::string eyesColor = CAT_COLOR_NONE;
    std::string tailColor = CAT_COLOR_NONE;
    int room = 0;
    std::optional<std::int64_t> eatLatestTime;
    int fullship = 0;
    int friendship = 0;
    int interactWill = 0;
    std::optional<std::int64_t> playLatestTime;
    int refuseChain = 0;
    std::string skill1, skill2;
    int skill1Value = 0, skill2Value = 0;
    int rejectTimes = 0;
    int askFoodTimes = 0;
    std::optional<AttributeColors> colors;
    VideoMap arrayVideos;

    // Characters (code points) a name typed on the cat's page may hold.
    static constexpr int NAME_MAX_CHARS = 12;
    // The text left in the name field when the page is left: it becomes the name unless it is
    // the present name or the placeholder shown for a cat without one; true when it did. An
    // empty text clears the name.
    bool takeEditedName(const std::string& typed, const std::string& placeholder);

    // A cat element of the login answer or of the friend list; numbers that are missing or not
    // numbers read as 0.
    void readElement(const pugi::xml_node& cat);
    // Appends one cat per `cat` element of the Cats section to the player's list.
    static void loadData(Player& player, const pugi::xml_node& section);
    // Applies the CatsVideos section to the player's cats; unknown serials are skipped.
    static void loadVideos(Player& player, const pugi::xml_node& section);

    // The colour ring: the preferred and the other neighbour of a colour (by ring index).
    static int preferredNeighbour(int colorIndex);
    static int otherNeighbour(int colorIndex);

    // The first colour of colours for a cat whose main colour is mainColor: the strongest of the
    // main colour and its two neighbours (in that order on a tie), or of all eight in ring order
    // when the main colour is none.
    static std::string firstColorOf(const AttributeColors& colors, const std::string& mainColor);
    // The phase a cat in phase, of that main colour and these colours, grows into at one step;
    // phase itself when it does not grow.
    static int grownPhase(int phase, const std::string& mainColor, const AttributeColors& colors);
    // Video values after an item: a new key takes the item's value, a known one adds it and stays
    // within 0..VIDEO_MAX.
    static void addVideos(VideoMap& videos, const VideoMap& item);

    double getColorValue(const std::string& colorName) const;
    int getMaxColorValue() const;
    std::string getFirstColor() const;
    std::string getSecondColor(const std::string& colorName) const;
    // Choose and store the eye colour name (then the tail colour name, which leaves the eye
    // colour out); the RGB comes from the palette given, or the current one, 0 without any.
    std::uint32_t getEyesColor(const ColorPalette* palette = nullptr);
    std::uint32_t getTailColor(const ColorPalette* palette = nullptr);
    double WalkSpeed() const;
    bool isAdult() const { return phase >= CAT_PHASE_ADULD_NORMAL; }

    int getFullshipAt(std::int64_t atMs) const;
    int getFullshipAt(std::int64_t atMs, const BaseParameters::Values& tuning) const;
    int NowFullship(std::int64_t nowMs) const { return getFullshipAt(nowMs); }
    int NowFullship() const;
    int NowInteractWill(std::int64_t nowMs) const;
    int NowInteractWill(std::int64_t nowMs, const BaseParameters::Values& tuning) const;
    int NowInteractWill() const;

    // A new cat hatched from a block placed in a room; joins the player's list (so the cat must
    // already be held by a shared_ptr).
    void initMyCat(int roomSerial, const BaseItemGoods& block, Player& player, std::int64_t nowMs);
    void initMyCat(int roomSerial, const BaseItemGoods& block);
    // A block drawn from goods for pictures only; joins no list.
    void initTempBlock(const BaseItemGoods* goods);
    // Applies a harvested item: colours and videos while not adult, moods always.
    void caculateItem(const BaseItemGoods& goods, std::int64_t nowMs);
    void caculateItem(const BaseItemGoods& goods, std::int64_t nowMs, const BaseParameters::Values& tuning);
    void caculateItem(const BaseItemGoods& goods);
    // At most one step of growth; whether the phase changed.
    bool checkGrowUp();
    void addFriendship(int amount);
    void addFriendship(int amount, const BaseParameters::Values& tuning);
    void addInteractWill(int amount, std::int64_t nowMs);
    void addInteractWill(int amount, std::int64_t nowMs, const BaseParameters::Values& tuning);
    void addInteractWill(int amount);
    void eatFood(const BaseItemGoods* food, std::int64_t nowMs);
    void eatFood(const BaseItemGoods* food, std::int64_t nowMs, const BaseParameters::Values& tuning);
    void eatFood(const BaseItemGoods* food);
    // The `videos` field of the cat requests: [{"key":"動物", "value":12},...], "[]" without values.
    std::string videosField() const;
    // Coins the teleport pays for an adult of this kind: the kind's price, 1 for a kind the
    // catalogue lacks.
    int sellCoin() const;

    // Drops the eat time, the colours and the video map.
    void release();
};

} // namespace tabby
