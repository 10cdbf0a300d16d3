#include "games/tabby/dao/SystemInfo.h"

#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using tabby::SystemInfo;

namespace {

class SystemInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock_ = std::make_shared<platform::ManualClock>(1'700'000'000'000);
        previous_ = platform::Clock::setDevice(clock_);
        platform::Scheduler::main().clear();
        SystemInfo::reset();
    }
    void TearDown() override {
        SystemInfo::reset();
        platform::Scheduler::main().clear();
        platform::Clock::setDevice(previous_);
    }
    // Moves the device clock in frame-sized steps, running the scheduler as the frame loop does.
    void advance(std::int64_t ms) {
        for (std::int64_t t = 0; t < ms; t += 16) {
            clock_->advance(16);
            platform::Scheduler::main().tick();
        }
    }
    std::shared_ptr<platform::ManualClock> clock_;
    std::shared_ptr<platform::Clock> previous_;
};

} // namespace

TEST(SystemInfoFormatTest, DurationsRoundUpToWholeSeconds) {
    const struct {
        double ms;
        int mode;
        const char* text;
    } cases[] = {
        {0, 0, "00:00:00"},
        {1, 0, "00:00:01"},
        {999, 0, "00:00:01"},
        {3'599'000, 0, "00:59:59"},
        {3'600'001, 0, "01:00:01"},
        {360'000'000, 0, "100:00:00"},
        {61'000, 1, "00:01"},
        {61'000, 2, "00:01"},
        {3'659'000, 1, "01:00"},
        {-1, 0, ""},
        {-1, 1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SystemInfo::formatValue2TimeString(c.ms, c.mode), c.text) << c.ms << " mode " << c.mode;
    }
}

TEST_F(SystemInfoTest, ClockStartsFromTheServerTimeAndMovesWithTheDevice) {
    SystemInfo::loadData("20270105093005");
    EXPECT_TRUE(SystemInfo::started());
    EXPECT_EQ(SystemInfo::formatDate2String(SystemInfo::NowTime()), "2027-01-05 09:30:05");
    // Each repeat of the timer comes one second after the previous one ran, a frame late at most.
    advance(10'100);
    EXPECT_EQ(SystemInfo::formatDate2String(SystemInfo::NowTime()), "2027-01-05 09:30:15");
    // NowTime moves once a second; createNowTime is exact to the millisecond.
    clock_->advance(400);
    EXPECT_EQ(SystemInfo::createNowTime() - SystemInfo::sysTime(), clock_->nowMs() - (1'700'000'000'000));
    EXPECT_EQ(SystemInfo::formatDate2String(SystemInfo::NowTime()), "2027-01-05 09:30:15");

    // A new login starts the clock anew.
    SystemInfo::loadData("20261231235959");
    advance(1'000);
    EXPECT_EQ(SystemInfo::formatDate2String(SystemInfo::NowTime()), "2027-01-01 00:00:00");
}

TEST_F(SystemInfoTest, EachTickRefreshesTheScreensInTheirFixedOrder) {
    std::vector<std::string> calls;
    // Registered in another order than they run in.
    SystemInfo::addRefresh(SystemInfo::REFRESH_CAT_ABALITY, [&] { calls.push_back("ability"); });
    const int lobby = SystemInfo::addRefresh(SystemInfo::REFRESH_LOBBY, [&] { calls.push_back("lobby"); });
    SystemInfo::addRefresh(SystemInfo::REFRESH_ROOM, [&] { calls.push_back("room"); });
    SystemInfo::addRefresh(SystemInfo::REFRESH_NOW_TV, [&] { calls.push_back("tv"); });
    SystemInfo::loadData("20270105093005");
    advance(1'000);
    EXPECT_EQ(calls, (std::vector<std::string>{"room", "tv", "lobby", "ability"}));
    calls.clear();
    SystemInfo::removeRefresh(lobby);
    advance(1'000);
    EXPECT_EQ(calls, (std::vector<std::string>{"room", "tv", "ability"}));
}

TEST_F(SystemInfoTest, BeforeTheFirstLoginTheDeviceTimeStandsIn) {
    EXPECT_FALSE(SystemInfo::started());
    EXPECT_EQ(SystemInfo::NowTime(), clock_->nowMs());
    // An unreadable server time is logged and the device's time is used.
    SystemInfo::loadData("2027-01-05");
    EXPECT_EQ(SystemInfo::sysTime(), clock_->nowMs());
}

TEST_F(SystemInfoTest, LocalDateIsTheDevicesDate) {
    std::tm tm{};
    tm.tm_year = 2027 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 9;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    clock_->set(static_cast<std::int64_t>(std::mktime(&tm)) * 1000);
    SystemInfo::loadData("20000101000000"); // the game time does not matter here
    EXPECT_EQ(SystemInfo::getLocalDate(), "2027/03/09");
}
