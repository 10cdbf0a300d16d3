#include "games/tabby/dao/GameTime.h"

#include "games/tabby/dao/SystemInfo.h"
#include "platform/time/Clock.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <unordered_map>
#include <utility>

namespace tabby {

namespace {
GameTime::Source& source() {
    static GameTime::Source s;
    return s;
}

bool toLocal(std::int64_t ms, std::tm& out) {
    std::int64_t secs = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    std::time_t t = static_cast<std::time_t>(secs);
    return localtime_r(&t, &out) != nullptr;
}
} // namespace

std::int64_t GameTime::nowMs() {
    if (source()) {
        return source()();
    }
    // Before the first login there is no game clock yet; the device clock stands in.
    return SystemInfo::started() ? SystemInfo::createNowTime() : platform::Clock::device().nowMs();
}

GameTime::Source GameTime::setSource(Source s) {
    return std::exchange(source(), std::move(s));
}

std::optional<std::int64_t> GameTime::parseStamp14(const std::string& text) {
    if (text.size() < 14) {
        return std::nullopt;
    }
    for (int i = 0; i < 14; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            return std::nullopt;
        }
    }
    // Ten digits overflow an int: the hour key needs the wider type.
    auto num = [&](int at, int len) {
        long long v = 0;
        for (int i = at; i < at + len; ++i) {
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    // mktime is slow (it consults the zone rules each time) and a login answer holds thousands
    // of stamps, mostly within a few hours of each other: convert each hour once and add the
    // minutes and seconds, which no zone rule changes.
    static std::unordered_map<long long, std::time_t> hours;
    long long hourKey = num(0, 10);
    auto it = hours.find(hourKey);
    if (it == hours.end()) {
        std::tm tm{};
        tm.tm_year = static_cast<int>(num(0, 4)) - 1900;
        tm.tm_mon = static_cast<int>(num(4, 2)) - 1;
        tm.tm_mday = static_cast<int>(num(6, 2));
        tm.tm_hour = static_cast<int>(num(8, 2));
        tm.tm_isdst = -1;
        std::time_t t = std::mktime(&tm);
        if (t == static_cast<std::time_t>(-1)) {
            return std::nullopt;
        }
        if (hours.size() > 4096) {
            hours.clear();
        }
        it = hours.emplace(hourKey, t).first;
    }
    std::int64_t secs = static_cast<std::int64_t>(it->second) + num(10, 2) * 60 + num(12, 2);
    return secs * 1000;
}

std::string GameTime::formatStamp14(std::int64_t ms) {
    std::tm tm{};
    if (!toLocal(ms, tm)) {
        return "";
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                  tm.tm_min, tm.tm_sec);
    return buf;
}

std::string GameTime::formatFields(const std::optional<std::int64_t>& ms) {
    std::tm tm{};
    if (!ms || !toLocal(*ms, tm)) {
        return "";
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::string GameTime::localDate() {
    std::tm tm{};
    if (!toLocal(platform::Clock::device().nowMs(), tm)) {
        return "";
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return buf;
}

} // namespace tabby
