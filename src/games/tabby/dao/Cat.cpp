/*
 * Builds a player's cats from XML or from a placed block and applies the rules that feed, colour
 * and grow them. Harvested items flow through caculateItem into colours, videos and moods; a
 * separate call to checkGrowUp reads those colours, asks grownPhase for the next phase and settles
 * main colour, kind and name. fullship and interactWill are not ticked: each is a stored number
 * plus a reference instant, and a change must work out the present value before it moves the
 * instant. Overloads without an instant or tuning values pass in the clock and the current
 * parameters.
 */
#include "games/tabby/dao/Cat.h"

#include "games/tabby/dao/BaseCat.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/ColorPalette.h"
#include "games/tabby/dao/GameTime.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/XmlFields.h"

#include <algorithm>
#include <cmath>

namespace tabby {

namespace {
constexpr int RED = 0;

std::int64_t msParam(int value) {
    // A zero duration in a broken table would divide by zero; one millisecond keeps the rule
    // defined (the mood simply moves at once).
    return value > 0 ? value : 1;
}
} // namespace

void Cat::readElement(const pugi::xml_node& node) {
    auto num = [&](const char* name) { return XmlFields::toIntOr0(XmlFields::text(node, name)); };
    serial = num("serial");
    catid = XmlFields::text(node, "catid");
    catName = XmlFields::text(node, "catName");
    phase = num("phase");
    mainColor = XmlFields::text(node, "mainColor");
    room = num("room");
    eatLatestTime = GameTime::parseStamp14(XmlFields::text(node, "eatLatestTime"));
    fullship = num("fullship");
    friendship = num("friendship");
    interactWill = num("interactWill");
    playLatestTime = GameTime::parseStamp14(XmlFields::text(node, "playLatestTime"));
    refuseChain = num("refuseChain");
    skill1 = XmlFields::text(node, "skill1");
    skill1Value = num("skill1Value");
    skill2 = XmlFields::text(node, "skill2");
    skill2Value = num("skill2Value");
    // Stored even when the element has no colours, so a cat read from XML holds eight zeros rather
    // than an absent record.
    AttributeColors c;
    if (pugi::xml_node cn = node.child("colors")) {
        for (int i = 0; i < AttributeColors::COUNT; ++i) {
            c.at(i) = XmlFields::toRealOr0(XmlFields::text(cn, AttributeColors::names()[i].c_str()));
        }
    }
    colors = c;
}

// The list is not cleared first, so loading the same section twice holds its cats twice.
void Cat::loadData(Player& player, const pugi::xml_node& section) {
    for (const pugi::xml_node& node : section.children("cat")) {
        auto cat = std::make_shared<Cat>();
        cat->readElement(node);
        player.arryCats.push_back(std::move(cat));
    }
}

// Finds the cats by serial in the player's list, so loadData has to run first. Values go in as
// sent, without the VIDEO_MAX limit that addVideos applies to sums.
void Cat::loadVideos(Player& player, const pugi::xml_node& section) {
    for (const pugi::xml_node& node : section.children("cat")) {
        auto cat = player.getCat(XmlFields::toIntOr0(XmlFields::attr(node, "serial")));
        if (!cat) {
            continue;
        }
        for (const pugi::xml_node& video : node.children("video")) {
            cat->arrayVideos.set(XmlFields::attr(video, "id"), XmlFields::toIntOr0(video.text().as_string("")));
        }
    }
}

int Cat::preferredNeighbour(int i) {
    // Red leans to pink; every other colour leans back along the ring.
    return i == RED ? 1 : (i + AttributeColors::COUNT - 1) % AttributeColors::COUNT;
}

// With eight colours, index 7 has 6 as its preferred neighbour and wraps to 0 for the other; red,
// index 0, has 1 and 7.
int Cat::otherNeighbour(int i) {
    return i == RED ? AttributeColors::COUNT - 1 : (i + 1) % AttributeColors::COUNT;
}

double Cat::getColorValue(const std::string& colorName) const {
    return colors ? colors->get(colorName) : 0;
}

int Cat::getMaxColorValue() const {
    if (!colors) {
        return 0;
    }
    double m = colors->at(0);
    for (int i = 1; i < AttributeColors::COUNT; ++i) {
        m = std::max(m, colors->at(i));
    }
    // Cut, not rounded: 149.9 reads as 149, in line with the thresholds in grownPhase.
    return static_cast<int>(std::trunc(m));
}

std::string Cat::getFirstColor() const {
    if (!colors) {
        return CAT_COLOR_NONE;
    }
    return firstColorOf(*colors, mainColor);
}

// Finds the top value first and then the first candidate that reaches it, which settles ties by
// order. With a main colour set, only its three candidates count: red 40, pink 60 and a colour
// outside the three at 90 still give pink.
std::string Cat::firstColorOf(const AttributeColors& colors, const std::string& mainColor) {
    int main = AttributeColors::indexOf(mainColor);
    if (main >= 0) {
        const int candidates[3] = {main, preferredNeighbour(main), otherNeighbour(main)};
        double top = colors.at(candidates[0]);
        for (int c : candidates) {
            top = std::max(top, colors.at(c));
        }
        // A NaN in the main colour makes top NaN and fails each comparison here, so the search
        // goes on to the whole ring below.
        for (int c : candidates) {
            if (colors.at(c) >= top) {
                return AttributeColors::names()[c];
            }
        }
    }
    double top = colors.at(0);
    for (int i = 1; i < AttributeColors::COUNT; ++i) {
        top = std::max(top, colors.at(i));
    }
    for (int i = 0; i < AttributeColors::COUNT; ++i) {
        if (colors.at(i) >= top) {
            return AttributeColors::names()[i];
        }
    }
    // Only a NaN among the values gets here.
    return CAT_COLOR_NONE;
}

void Cat::addVideos(VideoMap& videos, const VideoMap& item) {
    for (const auto& [key, value] : item.entries()) {
        // A new key is stored unclamped, and the limit applies from its next addition on: 190 plus
        // 20 gives 199, and 5 minus 9 gives 0.
        if (!videos.has(key)) {
            videos.set(key, value);
        } else {
            videos.set(key, std::clamp(videos.get(key) + value, 0, VIDEO_MAX));
        }
    }
}

std::string Cat::getSecondColor(const std::string& colorName) const {
    int i = AttributeColors::indexOf(colorName);
    if (i < 0) {
        return CAT_COLOR_NONE;
    }
    int pref = preferredNeighbour(i), other = otherNeighbour(i);
    double vp = getColorValue(AttributeColors::names()[pref]);
    double vo = getColorValue(AttributeColors::names()[other]);
    // The other neighbour must be strictly stronger; on a tie the preferred one wins.
    return AttributeColors::names()[vo > vp ? other : pref];
}

namespace {
// The strongest colour outside the excluded ones; "none" when every candidate is -1 or less.
std::string strongestExcept(const Cat& cat, const std::string& a, const std::string& b, double& value) {
    std::string best = Cat::CAT_COLOR_NONE;
    value = -1;
    for (const std::string& name : AttributeColors::names()) {
        if (name == a || name == b) {
            continue;
        }
        double v = cat.getColorValue(name);
        // Strictly greater, so on a tie the colour earlier in the ring stays. Starting at -1 lets
        // a colour with value 0 still be chosen.
        if (v > value) {
            value = v;
            best = name;
        }
    }
    return best;
}
} // namespace

std::uint32_t Cat::getEyesColor(const ColorPalette* palette) {
    double v = 0;
    // The empty second name excludes nothing. Only the name of the strongest colour matters here:
    // the eyes are drawn at a fixed intensity of 200, so v goes unused.
    eyesColor = strongestExcept(*this, getFirstColor(), "", v);
    const ColorPalette* p = palette ? palette : ColorPalette::current();
    return p ? p->getPureColor(eyesColor, 200) : 0;
}

std::uint32_t Cat::getTailColor(const ColorPalette* palette) {
    double v = 0;
    // Reads the eyesColor stored by getEyesColor, so that call has to come first and again after
    // the colours change. With red 180 as first colour, pink 120 and blue 90, the eyes are pink
    // and the tail is blue at intensity 90.
    tailColor = strongestExcept(*this, getFirstColor(), eyesColor, v);
    // "none" carries no value of its own: it is the palette's grey at intensity 0, not the
    // -1 that marks "no candidate", which lies outside the palette and reads as black.
    const int intensity = tailColor == CAT_COLOR_NONE ? 0 : static_cast<int>(std::trunc(v));
    const ColorPalette* p = palette ? palette : ColorPalette::current();
    return p ? p->getPureColor(tailColor, intensity) : 0;
}

double Cat::WalkSpeed() const {
    switch (phase) {
    case CAT_PHASE_CHILD_PURE:
        return 1;
    case CAT_PHASE_CHILD_TAIL:
        return 1.3;
    case CAT_PHASE_ADULD_NORMAL:
    case CAT_PHASE_ADULD_CHANGE:
        return 2;
    default:
        return 0;
    }
}

int Cat::getFullshipAt(std::int64_t atMs) const {
    return getFullshipAt(atMs, BaseParameters::current());
}

// Loses one point per whole FullshipDecTime since the last meal: 80 stored and two and a half
// intervals gone reads 78. Without an eat time the answer is 0, whatever fullship holds. An
// instant before the meal makes the fall negative and raises the value, and the upper cap keeps
// the cast in range.
int Cat::getFullshipAt(std::int64_t atMs, const BaseParameters::Values& tuning) const {
    if (!eatLatestTime) {
        return 0;
    }
    std::int64_t fallen = (atMs - *eatLatestTime) / msParam(tuning.FullshipDecTime);
    std::int64_t v = fullship - fallen;
    return v < 0 ? 0 : static_cast<int>(std::min<std::int64_t>(v, INT32_MAX));
}

int Cat::NowFullship() const {
    return getFullshipAt(GameTime::nowMs());
}

int Cat::NowInteractWill(std::int64_t nowMs) const {
    return NowInteractWill(nowMs, BaseParameters::current());
}

// Gains one point per whole InteractIncTime, with friendship as the ceiling: 10 stored, five
// intervals gone and friendship 12 gives 12, not 15. Without a play time the stored number is
// returned as it is, with no ceiling.
int Cat::NowInteractWill(std::int64_t nowMs, const BaseParameters::Values& tuning) const {
    if (!playLatestTime) {
        return interactWill;
    }
    std::int64_t v = interactWill + (nowMs - *playLatestTime) / msParam(tuning.InteractIncTime);
    v = std::min<std::int64_t>(v, friendship);
    return v < 0 ? 0 : static_cast<int>(v);
}

int Cat::NowInteractWill() const {
    return NowInteractWill(GameTime::nowMs());
}

void Cat::initMyCat(int roomSerial, const BaseItemGoods& block, Player& player, std::int64_t nowMs) {
    catid = block.type + block.id;
    room = roomSerial;
    catName = "";
    // With no main colour yet, firstColorOf weighs the whole ring, so a block may take any colour
    // until checkGrowUp fixes one.
    mainColor = CAT_COLOR_NONE;
    phase = CAT_PHASE_BLOCK;
    serial = player.getNewCatSerial();
    friendship = block.friendship;
    // Starts at the ceiling that friendship sets, so it cannot rise until friendship does.
    interactWill = block.friendship;
    fullship = block.fullship;
    playLatestTime = nowMs;
    eatLatestTime.reset();
    colors = block.colors;
    arrayVideos = block.arrayVideos ? *block.arrayVideos : VideoMap{};
    // shared_from_this throws when no shared_ptr owns the cat, and by then the fields above are
    // already overwritten.
    player.arryCats.push_back(shared_from_this());
}

void Cat::initMyCat(int roomSerial, const BaseItemGoods& block) {
    // Without a current player nothing happens: the cat keeps its fields and joins no list.
    if (Player::myPlayer) {
        initMyCat(roomSerial, block, *Player::myPlayer, GameTime::nowMs());
    }
}

void Cat::initTempBlock(const BaseItemGoods* goods) {
    catid = "B0001";
    mainColor = CAT_COLOR_NONE;
    colors = goods ? goods->colors : AttributeColors{};
}

void Cat::caculateItem(const BaseItemGoods& goods, std::int64_t nowMs) {
    caculateItem(goods, nowMs, BaseParameters::current());
}

void Cat::caculateItem(const BaseItemGoods& goods, std::int64_t nowMs, const BaseParameters::Values& tuning) {
    // Blocks and both child phases (0, 11 and 12) take colours and videos; from 101 on these stay
    // fixed and only the moods move.
    if (phase < CAT_PHASE_ADULD_NORMAL) {
        if (!colors) {
            colors.emplace();
        }
        colors->add(goods.colors);
        if (goods.arrayVideos) {
            addVideos(arrayVideos, *goods.arrayVideos);
        }
    }
    // Friendship goes first because it caps interactWill. At 20 for both, an item with friendship
    // 5 lifts both to 25; in the other order interactWill would be held at 20. A loss of
    // friendship takes nothing from interactWill directly, but the lower ceiling applies when it
    // is next read.
    if (goods.friendship != 0) {
        addFriendship(goods.friendship, tuning);
        if (goods.friendship > 0) {
            addInteractWill(goods.friendship, nowMs, tuning);
        }
    }
    if (goods.interactWill != 0) {
        addInteractWill(goods.interactWill, nowMs, tuning);
    }
}

void Cat::caculateItem(const BaseItemGoods& goods) {
    caculateItem(goods, GameTime::nowMs());
}

// Decides without changing a cat, so it can be asked about any values. A block needs 50 in its
// first colour, while the child phases need 150 and then 200 in whichever colour is strongest.
// Values are cut first, so 49.9 does not pass. Adults and unknown phases stay as they are.
int Cat::grownPhase(int phase, const std::string& mainColor, const AttributeColors& colors) {
    double top = colors.at(0);
    for (int i = 1; i < AttributeColors::COUNT; ++i) {
        top = std::max(top, colors.at(i));
    }
    switch (phase) {
    case CAT_PHASE_BLOCK: {
        const std::string first = firstColorOf(colors, mainColor);
        return first != CAT_COLOR_NONE && std::trunc(colors.get(first)) >= 50 ? CAT_PHASE_CHILD_PURE : phase;
    }
    case CAT_PHASE_CHILD_PURE:
        return std::trunc(top) >= 150 ? CAT_PHASE_CHILD_TAIL : phase;
    case CAT_PHASE_CHILD_TAIL:
        return std::trunc(top) >= 200 ? CAT_PHASE_ADULD_NORMAL : phase;
    default:
        return phase;
    }
}

// grownPhase decides and the switch applies what comes with the step. A block with red at 200
// needs three calls to become adult: 0 to 11, 11 to 12, then 12 to 101.
bool Cat::checkGrowUp() {
    // A cat without a colour record has nothing to grow on; all zeros grow no further either.
    if (grownPhase(phase, mainColor, colors ? *colors : AttributeColors{}) == phase) {
        return false;
    }
    switch (phase) {
    case CAT_PHASE_BLOCK:
        // From here on this colour narrows getFirstColor to itself and its two neighbours, which
        // in turn steers the adult kind. It cannot be "none", since grownPhase refuses that step.
        mainColor = getFirstColor();
        phase = CAT_PHASE_CHILD_PURE;
        catid = "C0001";
        return true;
    case CAT_PHASE_CHILD_PURE:
        phase = CAT_PHASE_CHILD_TAIL;
        return true;
    case CAT_PHASE_CHILD_TAIL: {
        phase = CAT_PHASE_ADULD_NORMAL;
        auto kind = BaseCat::firstMatch(getFirstColor(), colors ? *colors : AttributeColors{}, arrayVideos);
        if (kind) {
            catid = kind->type + kind->id;
            // A name the player has given stays; only an empty one takes the name of the kind.
            if (catName.empty()) {
                catName = kind->name;
            }
        } else {
            auto none = BaseCat::getBaseCat("C", BaseCat::CAT_NO_RESULT_ID);
            catid = std::string("C") + BaseCat::CAT_NO_RESULT_ID;
            catName = none ? none->name : "";
        }
        return true;
    }
    default:
        return false;
    }
}

void Cat::addFriendship(int amount) {
    addFriendship(amount, BaseParameters::current());
}

void Cat::addFriendship(int amount, const BaseParameters::Values& tuning) {
    friendship += amount;
    if (friendship > tuning.FriendshipMax) {
        friendship = tuning.FriendshipMax;
    }
    // Checked last, so the minimum wins should a table put it above the maximum.
    if (friendship < tuning.FriendshipMin) {
        friendship = tuning.FriendshipMin;
    }
}

void Cat::addInteractWill(int amount, std::int64_t nowMs) {
    addInteractWill(amount, nowMs, BaseParameters::current());
}

void Cat::addInteractWill(int amount, std::int64_t nowMs, const BaseParameters::Values& tuning) {
    // Folds the points gained over time into the stored number before the instant moves; moved
    // first, that gain would be lost. With 10 stored, three intervals gone and amount 5, it stores
    // 18 if friendship allows. The part of an interval still running is dropped.
    interactWill = NowInteractWill(nowMs, tuning) + amount;
    interactWill = std::min(interactWill, friendship);
    // Comes after the friendship ceiling, so a negative friendship still leaves 0.
    interactWill = std::max(interactWill, 0);
    playLatestTime = nowMs;
}

void Cat::addInteractWill(int amount) {
    addInteractWill(amount, GameTime::nowMs());
}

void Cat::eatFood(const BaseItemGoods* food, std::int64_t nowMs) {
    eatFood(food, nowMs, BaseParameters::current());
}

void Cat::eatFood(const BaseItemGoods* food, std::int64_t nowMs, const BaseParameters::Values& tuning) {
    if (!food) {
        return;
    }
    // Adds to what is left now, not to the stored number: 80 stored with 10 lost plus food worth
    // 40 makes 110, held at 100. The new eat time must follow, as the line above reads the old
    // one.
    fullship = std::min(100, getFullshipAt(nowMs, tuning) + food->fullship);
    eatLatestTime = nowMs;
}

void Cat::eatFood(const BaseItemGoods* food) {
    eatFood(food, GameTime::nowMs());
}

std::string Cat::videosField() const {
    // Written by hand, not by a JSON writer: the server reads this exact spacing.
    std::string out = "[";
    bool first = true;
    for (const auto& [key, value] : arrayVideos.entries()) {
        if (!first) {
            out += ",";
        }
        first = false;
        out += "{\"key\":\"" + key + "\", \"value\":" + std::to_string(value) + "}";
    }
    return out + "]";
}

int Cat::sellCoin() const {
    // The temporary shared_ptr lives until the whole expression ends, so the raw pointer stays
    // valid during the call.
    return BaseCat::sellValue(BaseCat::getBaseCatByCode(catid).get());
}

// The cat remains usable and stays in the player's list: fullship, colours and videos then read as
// zero or empty, and checkGrowUp returns false.
void Cat::release() {
    eatLatestTime.reset();
    colors.reset();
    arrayVideos.clear();
}

bool Cat::takeEditedName(const std::string& typed, const std::string& placeholder) {
    if (typed == catName || typed == placeholder) {
        return false;
    }
    // An empty name stored here lets checkGrowUp fill in the name of a matching kind later.
    catName = typed;
    return true;
}

} // namespace tabby
