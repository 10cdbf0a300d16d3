#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace util {
class TulaTimer;
}

namespace tabby {

// SystemInfo: the game clock, which starts from the server's time at login and runs with the
// device clock from then on, and the date and duration formats of the game. Instants are
// milliseconds since the epoch.
class SystemInfo {
public:
    // Refresh slots of the per-second tick, called in this order.
    static constexpr int REFRESH_ROOM = 0;
    static constexpr int REFRESH_NOW_TV = 1;
    static constexpr int REFRESH_LOBBY = 2;
    static constexpr int REFRESH_CAT_ABALITY = 3;

    // Starts the clock on the server's time, 14 digits "yyyyMMddHHmmss" of the device's time
    // zone. A time that cannot be read is logged and the clock starts from the device's time.
    static void loadData(const std::string& sysTime);
    // Whether loadData has run.
    static bool started();

    // The game time as of the last tick (moves in whole seconds).
    static std::int64_t NowTime();
    // The game time at this very moment, to the millisecond.
    static std::int64_t createNowTime();
    static std::int64_t sysTime();

    // Screens that refresh once a second register here; a screen checks itself that it is shown.
    // Callbacks of the same slot run in the order they were added. Returns an id for removal.
    static int addRefresh(int slot, std::function<void()> refresh);
    static void removeRefresh(int id);

    // "yyyy-MM-dd HH:mm:ss" in the device's time zone.
    static std::string formatDate2String(std::int64_t date);
    // A duration as "HH:mm:ss" (mode 0) or "HH:mm" (any other mode), seconds rounded up; hours
    // of 100 and more are written in full; a negative duration gives the empty text.
    static std::string formatValue2TimeString(double milliseconds, int mode = 0);
    // Today's date on the device's own clock, "yyyy/MM/dd".
    static std::string getLocalDate();

    // Stops the clock and forgets the refreshes (tests).
    static void reset();

private:
    static void tick();
};

} // namespace tabby
