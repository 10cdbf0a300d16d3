#include "server/rules/CatRules.h"

#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/Cat.h"
#include "server/core/Refusal.h"
#include "server/core/ServerClock.h"
#include "server/rules/GameTables.h"
#include "server/storage/Tx.h"

#include <algorithm>
#include <climits>

namespace server {

namespace {

// A cat past the block phase refuses every play at this satiety or below.
const int PLAY_SATIETY_FLOOR = 40;
// Moods travel as whole numbers of points at instants of whole seconds: one point either way.
const int ROUNDING = 1;
// The refusal test runs when a play starts, the harvest when it ends a few seconds later, and the
// previous harvest's report may have taken its time to arrive: the will is judged that much later.
const std::int64_t PLAY_SLACK_MS = 2000;

[[noreturn]] void refuse(const std::string& why) {
    throw Refusal(Refusal::REFUSED, why);
}

std::string satietyTally(std::int64_t serial) {
    return "satiety:" + std::to_string(serial);
}

std::string willTally(std::int64_t serial) {
    return "will:" + std::to_string(serial);
}

// Marks the bowl's food as eaten until the next food is put in: a food is eaten once.
std::string eatenTally(std::int64_t room) {
    return "eaten:" + std::to_string(room);
}

int clampInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// The moods a report claims, as a model cat, to be read at the server's instants.
tabby::Cat toldCat(const CatRules::Moods& moods) {
    tabby::Cat cat;
    cat.fullship = clampInt(moods.fullship);
    cat.friendship = clampInt(moods.friendship);
    cat.interactWill = clampInt(moods.will);
    if (std::optional<std::int64_t> eat = ServerClock::parseStamp(moods.eatLatest)) {
        cat.eatLatestTime = *eat;
    }
    if (std::optional<std::int64_t> play = ServerClock::parseStamp(moods.playLatest)) {
        cat.playLatestTime = *play;
    }
    return cat;
}

} // namespace

tabby::Cat CatRules::boundCat(Tx& tx, const std::string& pid, const CatRecord& stored) {
    tabby::Cat cat;
    cat.phase = clampInt(stored.phase);
    cat.friendship = clampInt(stored.friendship);
    // Before the server kept its own bounds, the stored report is the best it knows.
    if (std::optional<Tally> satiety = tx.tally(pid, satietyTally(stored.serial))) {
        cat.fullship = clampInt(static_cast<std::int64_t>(satiety->amount));
        cat.eatLatestTime = satiety->at;
    } else {
        cat.fullship = clampInt(stored.fullship);
        if (std::optional<std::int64_t> eat = ServerClock::parseStamp(stored.eatLatest)) {
            cat.eatLatestTime = *eat;
        }
    }
    if (std::optional<Tally> will = tx.tally(pid, willTally(stored.serial))) {
        cat.interactWill = clampInt(static_cast<std::int64_t>(will->amount));
        cat.playLatestTime = will->at;
    } else {
        cat.interactWill = clampInt(stored.interactWill);
        if (std::optional<std::int64_t> play = ServerClock::parseStamp(stored.playLatest)) {
            cat.playLatestTime = *play;
        }
    }
    return cat;
}

void CatRules::keepBound(Tx& tx, const std::string& pid, std::int64_t serial, std::int64_t fullship, std::int64_t will,
                         std::int64_t nowMs) {
    tx.setTally(pid, satietyTally(serial), Tally{static_cast<double>(fullship), nowMs});
    tx.setTally(pid, willTally(serial), Tally{static_cast<double>(will), nowMs});
}

void CatRules::checkHarvest(Tx& tx, const GameTables& tables, const std::string& pid, const CatRecord& stored,
                            const RoomRecord& room, const tabby::BaseItemGoods& item, const Moods& reported,
                            std::int64_t nowMs) {
    tabby::Cat bound = boundCat(tx, pid, stored);
    tabby::Cat told = toldCat(reported);

    // Satiety falls with time; only eating the bowl's food raises it, once per food put, and only
    // a kitten or adult eats.
    const tabby::BaseParameters::Values& tuning = tables.parameters();
    const int satietyNow = bound.getFullshipAt(nowMs, tuning);
    const tabby::BaseItemGoods* food = room.food.empty() ? nullptr : tables.goods("F", room.food);
    const bool canEat =
        food && stored.phase >= tabby::Cat::CAT_PHASE_CHILD_PURE && !tx.tally(pid, eatenTally(room.serial));
    int highest = satietyNow;
    if (canEat) {
        tabby::Cat fed = bound;
        fed.eatFood(food, nowMs, tuning);
        highest = fed.getFullshipAt(nowMs, tuning);
    }
    const int toldSatiety = told.getFullshipAt(nowMs, tuning);
    if (toldSatiety > highest + ROUNDING) {
        refuse("satiety above what the cat's meals give");
    }
    if (canEat && toldSatiety > satietyNow + ROUNDING) {
        tx.setTally(pid, eatenTally(room.serial), Tally{1, nowMs});
    }
    const int satiety = std::min(toldSatiety, highest);
    bound.fullship = satiety;
    bound.eatLatestTime = nowMs;

    // The room's refusal test: it refuses for certain a hungry cat past the block phase, and a cat
    // without any will to play (its chance to play is the will over the friendship).
    const int willBefore = bound.NowInteractWill(nowMs, tuning);
    if (item.type == "T" || item.type == "A") {
        if (stored.phase > tabby::Cat::CAT_PHASE_BLOCK && satiety + ROUNDING <= PLAY_SATIETY_FLOOR) {
            refuse("play with a cat too hungry to play");
        }
        if (bound.NowInteractWill(nowMs + PLAY_SLACK_MS, tuning) <= 0 || bound.friendship <= 0) {
            refuse("play with a cat that has no will to play");
        }
    }

    // The item's effect on the moods, as the model applies it.
    tabby::Cat after = bound;
    after.interactWill = willBefore;
    after.playLatestTime = nowMs;
    after.caculateItem(item, nowMs, tuning);
    const std::int64_t friendshipLow = std::min<std::int64_t>(stored.friendship, after.friendship) - 2;
    if (reported.friendship > after.friendship + ROUNDING || reported.friendship < friendshipLow) {
        refuse("friendship moved more than the item allows");
    }
    const int willHighest = after.NowInteractWill(nowMs, tuning);
    const int toldWill = told.NowInteractWill(nowMs, tuning);
    if (toldWill > willHighest + ROUNDING) {
        refuse("will to play above what the item leaves");
    }
    keepBound(tx, pid, stored.serial, satiety, std::min(toldWill, willHighest), nowMs);
}

void CatRules::checkFoodPut(Tx& tx, const GameTables& tables, const std::string& pid, const CatRecord& stored,
                            std::int64_t fullship, std::int64_t nowMs) {
    tx.dropTally(pid, eatenTally(stored.room));
    tabby::Cat bound = boundCat(tx, pid, stored);
    const int satietyNow = bound.getFullshipAt(nowMs, tables.parameters());
    if (fullship > satietyNow + ROUNDING) {
        refuse("satiety rebased above what it is");
    }
    tx.setTally(pid, satietyTally(stored.serial),
                Tally{static_cast<double>(std::min<std::int64_t>(fullship, satietyNow)), nowMs});
}

void CatRules::forget(Tx& tx, const std::string& pid, std::int64_t serial) {
    tx.dropTally(pid, satietyTally(serial));
    tx.dropTally(pid, willTally(serial));
}

} // namespace server
