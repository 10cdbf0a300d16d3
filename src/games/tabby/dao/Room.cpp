/*
 * Works out a room's state from time stamps instead of running timers. updateEatFoodTime settles
 * the bowl up to a given instant, while updateLitters drops outdated plans and lets planFrom fill
 * the list with litters stamped one step apart, their kind depending on the cat's satiety at each
 * stamp. The count and harvest queries then compare the stamps with now, so a planned litter
 * appears without any further event. Overloads without a time argument pass the current clock.
 * planFrom dereferences arryLitters, so it may run only after updateLitters has made sure the list
 * exists.
 */
#include "games/tabby/dao/Room.h"

#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/BaseToilet.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/GameRandom.h"
#include "games/tabby/dao/GameTime.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/RoomLitter.h"
#include "games/tabby/dao/XmlFields.h"
#include "util/files/DebugLog.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace tabby {

namespace {
// The litter planned right after a change lies one minute ahead, so the player sees the cat
// go to the box a little later rather than at once.
constexpr std::int64_t NEXT_LITTER_DELAY_MS = 60000;

// Treats a missing list and an empty one alike, so a non-null result is fit for pick. The pointer
// leads into the caller's table row and is valid only as long as that row lives.
const std::vector<std::string>* nonEmpty(const std::optional<std::vector<std::string>>& list) {
    return list && !list->empty() ? &*list : nullptr;
}

// The list must not be empty: there would be no valid index to draw.
std::string pick(const std::vector<std::string>& list) {
    return list[static_cast<std::size_t>(GameRandom::below(static_cast<int>(list.size())))];
}
} // namespace

std::string Room::ownFbid() {
    return Player::myPlayer ? Player::myPlayer->fbid : "";
}

// Rooms are appended to those the player already holds, so loading twice gives each serial twice.
void Room::loadData(Player& player, const pugi::xml_node& section) {
    for (const pugi::xml_node& node : section.children("room")) {
        auto room = std::make_shared<Room>();
        try {
            room->serial = XmlFields::childInt(node, "serial");
            room->video = XmlFields::text(node, "video");
            room->videoEndTime = GameTime::parseStamp14(XmlFields::text(node, "videoEndTime"));
            room->food = XmlFields::text(node, "food");
            room->foodPutTime = GameTime::parseStamp14(XmlFields::text(node, "foodPutTime"));
            room->levelTV = XmlFields::childInt(node, "levelTV");
            room->levelToilet = XmlFields::childInt(node, "levelToilet");
            room->levelToy = XmlFields::childInt(node, "levelToy");
        } catch (const std::exception& e) {
            util::DebugLog::write(std::string("Room.loadData...") + e.what());
        }
        // Stands after the catch so that a room with a bad value still joins the list. If levelTV
        // fails to parse, for example, video and food are kept while all three levels stay 0.
        player.arryRooms.push_back(std::move(room));
    }
}

// Nothing is drawn at random: each placeholder gets the same video, food and levels. The video has
// no end time, so isHarvestedTV stays false for it.
std::shared_ptr<Room> Room::createRandomRoom(int serial) {
    auto room = std::make_shared<Room>();
    room->serial = serial;
    room->video = "0001";
    room->food = "0001";
    room->levelTV = room->levelToilet = room->levelToy = 1;
    return room;
}

void Room::initNewCat() {
    video.clear();
    videoEndTime.reset();
    food.clear();
}

// The serial and the three levels survive, since they belong to the room and not to the cat that
// lived in it.
void Room::reset() {
    initNewCat();
    foodPutTime.reset();
    isFoodEaten = false;
    arryLitters.reset();
}

void Room::updateEatFoodTime(Cat* cat, std::int64_t nowMs) {
    if (isFoodEaten || !cat || food.empty()) {
        return;
    }
    auto goods = BaseItemGoods::getItemById(BaseItem::ITEM_TYPE_FOOD, food);
    if (!goods) {
        return;
    }
    // A cat without a meal time starts counting now, so its elapsed time is 0 and only the
    // low-satiety branch below can let it eat in this call.
    if (!cat->eatLatestTime) {
        cat->eatLatestTime = nowMs;
    }
    std::int64_t elapsed = nowMs - *cat->eatLatestTime;
    if (cat->fullship <= BaseParameters::FullshipEatting) {
        cat->fullship = std::min(100, cat->fullship + goods->fullship);
        // A cat that was already hungry is taken to have eaten one second after the food was put
        // down, even if this call comes hours later, so the hours since then count as time after
        // the meal.
        cat->eatLatestTime = foodPutTime ? *foodPutTime + 1000 : nowMs;
        isFoodEaten = true;
        return;
    }
    // The time the satiety needs to sink to the eating threshold. With a satiety of 70 and a
    // threshold of 50, it is 20 times FullshipDecTime; the widening to 64 bits comes before the
    // multiplication, so the product is not computed in int.
    std::int64_t span =
        static_cast<std::int64_t>(cat->fullship - BaseParameters::FullshipEatting) * BaseParameters::FullshipDecTime;
    if (elapsed > span) {
        cat->fullship = std::min(100, cat->fullship + goods->fullship);
        *cat->eatLatestTime += span;
        isFoodEaten = true;
    }
}

void Room::updateEatFoodTime(Cat* cat) {
    updateEatFoodTime(cat, GameTime::nowMs());
}

namespace {
// The litter a cat leaves by how it feels: very full and friendly gives the best kinds.
const std::vector<std::string>* listByFullness(const BaseToilet& t, int friendship, int satiety) {
    const std::vector<std::string>* chosen = nullptr;
    // Both values must be high for the better lists: friendship 85 with satiety 70 draws from the
    // full list, but friendship 79 with satiety 100 gets only the normal one.
    if (friendship >= 80 && satiety >= 80) {
        chosen = nonEmpty(t.arrayToiletVeryFull);
    } else if (friendship >= 80 && satiety >= 60) {
        chosen = nonEmpty(t.arrayToiletFull);
    } else {
        chosen = nonEmpty(t.arrayToiletNormal);
    }
    // A row missing the list it should draw from falls back to the plainer ones, so a gap in
    // the table never stops the box from filling.
    if (!chosen) {
        chosen = nonEmpty(t.arrayToiletNormal);
    }
    if (!chosen) {
        chosen = nonEmpty(t.arryGarbage);
    }
    return chosen;
}
} // namespace

// Adds litters after instant s, one per step, until the list holds ToiletMax entries or the cat
// has become too hungry. Entries not yet due count towards the limit: with a limit of 5 and two
// entries present, at most three are added, at s plus one, two and three steps. A start of 0 means
// there is no instant to plan from.
void Room::planFrom(Cat& cat, const BaseToilet* toilet, std::int64_t s) {
    if (!toilet || s == 0 || cat.phase < Cat::CAT_PHASE_CHILD_PURE) {
        return;
    }
    auto step = static_cast<std::int64_t>(std::llround(BaseParameters::ToiletIncreaseTime));
    while (static_cast<int>(arryLitters->size()) < BaseParameters::ToiletMax) {
        s += step;
        // Satiety is taken at the litter's own instant, not at the present, so later litters of
        // one plan can be of a plainer kind than earlier ones.
        int f = cat.getFullshipAt(s);
        if (f <= 5) {
            return;
        }
        // The fuller the cat, the rarer the garbage: at a satiety of 60, draws 0 to 60 use the
        // fullness lists and 61 to 99 the garbage list.
        int r = GameRandom::below(100);
        const std::vector<std::string>* list =
            r <= f ? listByFullness(*toilet, cat.friendship, f) : nonEmpty(toilet->arryGarbage);
        // A toilet row without garbage falls back to the fullness lists, so an unlucky draw
        // doesn't end the plan early.
        if (!list) {
            list = listByFullness(*toilet, cat.friendship, f);
        }
        if (!list) {
            return; // nothing to draw from: each pass must add a litter, so stop here
        }
        createLitter(pick(*list), s);
    }
}

void Room::updateLitters(Cat* cat, int mode, std::int64_t t) {
    if (!cat) {
        return;
    }
    if (!arryLitters) {
        arryLitters.emplace();
    }
    // This shared pointer keeps the row alive while the code below uses pointers into its lists.
    auto toilet = BaseToilet::getToiletById(cat->catid);
    // Drops litters stamped later than the limit. Those without a stamp stay, as they were never
    // planned for a time.
    auto removeAfter = [&](std::int64_t limit) {
        auto& list = *arryLitters;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const auto& l) { return l->createTime && *l->createTime > limit; }),
                   list.end());
    };
    switch (mode) {
    // The meal changed the satiety, so all plans after t are void. The first new litter is drawn
    // by fullness with no garbage roll, and planFrom continues from its instant, placing the next
    // one a full step later.
    case LITTER_AFTER_FOOD: {
        removeAfter(t);
        std::int64_t at = t + NEXT_LITTER_DELAY_MS;
        if (static_cast<int>(arryLitters->size()) < BaseParameters::ToiletMax && toilet) {
            if (auto list = listByFullness(*toilet, cat->friendship, cat->getFullshipAt(at))) {
                createLitter(pick(*list), at);
            }
        }
        planFrom(*cat, toilet.get(), at);
        break;
    }
    // Litters due within the coming minute are kept; only those beyond it are planned anew with
    // the changed friendship.
    case LITTER_AFTER_FRIENDSHIP:
        removeAfter(t + NEXT_LITTER_DELAY_MS);
        planFrom(*cat, toilet.get(), t + NEXT_LITTER_DELAY_MS);
        break;
    // Nothing is dropped here. Planned litters keep their places, and only the places that
    // clearing freed are filled.
    case LITTER_AFTER_CLEARING:
        planFrom(*cat, toilet.get(), t);
        break;
    // Planning starts at the last meal, so stamps may already lie in the past; those litters are
    // due at once, as if laid during the absence.
    case LITTER_AT_LOGIN:
        if (cat->eatLatestTime) {
            planFrom(*cat, toilet.get(), *cat->eatLatestTime);
        }
        break;
    default:
        break;
    }
}

void Room::updateLitters(Cat* cat, int mode) {
    updateLitters(cat, mode, GameTime::nowMs());
}

// The litter carries the own player's id, so it depends on its stamp alone to become due.
std::shared_ptr<RoomLitter> Room::createLitter(const std::string& litterKey, std::int64_t atMs) {
    auto litter = std::make_shared<RoomLitter>();
    auto [type, id] = RoomLitter::splitKey(litterKey);
    litter->litterType = type;
    litter->litterId = id;
    litter->fbid = ownFbid();
    litter->createTime = atMs;
    if (!arryLitters) {
        arryLitters.emplace();
    }
    arryLitters->push_back(litter);
    return litter;
}

// Gives the first match in list order. An own litter needs a stamp that has passed; null can
// therefore mean that litters exist but are all still planned.
std::shared_ptr<RoomLitter> Room::getExistLitter(std::int64_t nowMs) const {
    if (!arryLitters) {
        return nullptr;
    }
    std::string own = ownFbid();
    for (const auto& l : *arryLitters) {
        if (l->fbid != own || (l->createTime && *l->createTime <= nowMs)) {
            return l;
        }
    }
    return nullptr;
}

std::shared_ptr<RoomLitter> Room::getExistLitter() const {
    return getExistLitter(GameTime::nowMs());
}

void Room::removeLitter(const std::shared_ptr<RoomLitter>& litter) {
    if (!arryLitters) {
        return;
    }
    // Compares pointers, not keys, so of two litters with equal contents just the given one goes.
    // One that isn't in the list is ignored.
    auto it = std::find(arryLitters->begin(), arryLitters->end(), litter);
    if (it != arryLitters->end()) {
        arryLitters->erase(it);
    }
}

// Counts due litters only, which can be fewer than the list holds: five entries of which two have
// come due give 2.
int Room::getLittersNum(std::int64_t nowMs) const {
    if (!arryLitters) {
        return 0;
    }
    std::string own = ownFbid();
    return static_cast<int>(
        std::count_if(arryLitters->begin(), arryLitters->end(), [&](const auto& l) { return l->isDue(nowMs, own); }));
}

int Room::getLittersNum() const {
    return getLittersNum(GameTime::nowMs());
}

bool Room::isHarvestedTV(std::int64_t nowMs) const {
    // A video without an end time never counts as finished; one ending exactly now does.
    return !video.empty() && videoEndTime && *videoEndTime <= nowMs;
}

bool Room::isHarvestedTV() const {
    return isHarvestedTV(GameTime::nowMs());
}

bool Room::isHarvestedFood() const {
    auto cat = Player::myPlayer ? Player::myPlayer->getCatByRoom(serial) : nullptr;
    return cat && cat->phase >= Cat::CAT_PHASE_CHILD_PURE && isFoodEaten;
}

// Uses the same limit as planFrom, so a box filled by planning reports full only once the last
// planned litter is due.
bool Room::isHarvestedToilet(std::int64_t nowMs) const {
    return getLittersNum(nowMs) >= BaseParameters::ToiletMax;
}

bool Room::isHarvestedToilet() const {
    return isHarvestedToilet(GameTime::nowMs());
}

bool Room::isNeedVideo() const {
    auto cat = Player::myPlayer ? Player::myPlayer->getCatByRoom(serial) : nullptr;
    return cat && cat->phase < Cat::CAT_PHASE_ADULD_NORMAL && video.empty();
}

// Planned litters are written too, with their future stamps. An existing but empty list gives []
// and so stays distinct from null.
std::string Room::littersJson() const {
    if (!arryLitters) {
        return "null";
    }
    nlohmann::json out = nlohmann::json::array();
    for (const auto& l : *arryLitters) {
        nlohmann::json item = {{"litterType", l->litterType}, {"litterId", l->litterId}, {"fbid", l->fbid}};
        item["createTime"] = l->createTime ? nlohmann::json(GameTime::formatStamp14(*l->createTime)) : nlohmann::json();
        out.push_back(std::move(item));
    }
    return out.dump();
}

} // namespace tabby
