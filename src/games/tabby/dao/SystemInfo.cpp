/*
 * Runs the game clock as a base time plus what the timer has counted since loadData, and passes
 * each timer tick on to the registered refreshes. loadData sets the base and starts the timer;
 * tick then stores the time that NowTime returns until the next tick, while createNowTime works it
 * out afresh. All of it shares one State, which lives as long as the program.
 */
#include "games/tabby/dao/SystemInfo.h"

#include "games/tabby/dao/GameTime.h"
#include "platform/time/Clock.h"
#include "util/files/DebugLog.h"
#include "util/time/TulaTimer.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace tabby {

namespace {

struct State {
    std::optional<std::int64_t> sysTime;
    std::optional<std::int64_t> nowTime;
    std::unique_ptr<util::TulaTimer> timerSystem;
    // (slot, id) keeps the refresh order of the slots and, within a slot, of registration.
    std::map<std::pair<int, int>, std::function<void()>> refreshes;
    // Not set back by reset, so an id handed out before a reset cannot remove a refresh added
    // after it.
    int nextId = 1;
};

State& state() {
    static State s;
    return s;
}

std::int64_t elapsed() {
    const auto& s = state();
    return s.timerSystem ? s.timerSystem->keepTime() : 0;
}

} // namespace

void SystemInfo::loadData(const std::string& sysTimeText) {
    auto& s = state();
    auto parsed = GameTime::parseStamp14(sysTimeText);
    if (!parsed) {
        util::DebugLog::write("SystemInfo: cannot read the server time \"" + sysTimeText + "\"");
        parsed = platform::Clock::device().nowMs();
    }
    s.sysTime = *parsed;
    s.nowTime = *parsed;
    // A new login replaces the timer, so counting starts again from the new base; the refreshes
    // stay registered. The base is set first because tick reads sysTime without a check.
    s.timerSystem = std::make_unique<util::TulaTimer>(1000);
    s.timerSystem->setOnTimer([](int) { tick(); });
    s.timerSystem->start();
}

bool SystemInfo::started() {
    return state().sysTime.has_value();
}

void SystemInfo::tick() {
    auto& s = state();
    s.nowTime = *s.sysTime + elapsed();
    // Copy first: a refresh may add or remove refreshes.
    const auto copy = s.refreshes;
    // A refresh removed during this tick still runs once more from the copy, and one added now
    // waits for the next tick.
    for (const auto& [key, refresh] : copy) {
        if (refresh) {
            refresh();
        }
    }
}

std::int64_t SystemInfo::NowTime() {
    auto& s = state();
    if (!s.nowTime) {
        return createNowTime();
    }
    return *s.nowTime;
}

std::int64_t SystemInfo::createNowTime() {
    const auto& s = state();
    // Before the first login there is no server time; the device's time stands in.
    if (!s.sysTime) {
        return platform::Clock::device().nowMs();
    }
    return *s.sysTime + elapsed();
}

std::int64_t SystemInfo::sysTime() {
    const auto& s = state();
    return s.sysTime ? *s.sysTime : 0;
}

int SystemInfo::addRefresh(int slot, std::function<void()> refresh) {
    auto& s = state();
    const int id = s.nextId++;
    s.refreshes.emplace(std::make_pair(slot, id), std::move(refresh));
    return id;
}

void SystemInfo::removeRefresh(int id) {
    auto& refreshes = state().refreshes;
    // The map is sorted by slot before id, so an id alone needs a walk through the entries; an
    // unknown id changes nothing.
    for (auto it = refreshes.begin(); it != refreshes.end(); ++it) {
        if (it->first.second == id) {
            refreshes.erase(it);
            return;
        }
    }
}

std::string SystemInfo::formatDate2String(std::int64_t date) {
    return GameTime::formatFields(date);
}

std::string SystemInfo::formatValue2TimeString(double milliseconds, int mode) {
    // NaN is not less than 0, so isfinite is what keeps it, and infinity, out of the cast below.
    if (milliseconds < 0 || !std::isfinite(milliseconds)) {
        return "";
    }
    // 61001 ms becomes 62 s: "00:01:02" in mode 0, "00:01" in any other.
    const auto s = static_cast<long long>(std::ceil(milliseconds / 1000.0));
    const long long hours = s / 3600;
    const long long r = s % 3600;
    char buf[48];
    if (mode == 0) {
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", hours, r / 60, r % 60);
    } else {
        std::snprintf(buf, sizeof buf, "%02lld:%02lld", hours, r / 60);
    }
    return buf;
}

std::string SystemInfo::getLocalDate() {
    return GameTime::localDate();
}

void SystemInfo::reset() {
    auto& s = state();
    // The timer goes first, so that no tick finds sysTime empty.
    s.timerSystem.reset();
    s.sysTime.reset();
    s.nowTime.reset();
    s.refreshes.clear();
}

} // namespace tabby
