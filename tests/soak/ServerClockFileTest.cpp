#include "server/core/ServerClock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using server::ServerClock;

// The file is read at every use, and what cannot be read never sends time back to zero: a soak
// writing the file while a request reads it must see the old instant or the new one.
TEST(ServerClockFileTest, NowFollowsTheFileAndKeepsTheLastInstantWhenItCannotBeRead) {
    TempDir dir;
    const auto file = dir.path() / "clock";
    const ServerClock clock = ServerClock::fromFile(file.string());
    const std::int64_t system = ServerClock().nowMs();
    EXPECT_NEAR(static_cast<double>(clock.nowMs()), static_cast<double>(system), 60'000.0)
        << "before the file exists the clock is the system's";

    TempDir::write(file, "1800000000000\n");
    EXPECT_EQ(clock.nowMs(), 1'800'000'000'000);
    EXPECT_EQ(ServerClock::day(clock.nowMs()), ServerClock::day(1'800'000'000'000));

    TempDir::write(file, "1800086400000");
    EXPECT_EQ(clock.nowMs(), 1'800'086'400'000) << "a day later, without a newline";

    for (const char* broken : {"", "soon", "-5", "0"}) {
        TempDir::write(file, broken);
        EXPECT_EQ(clock.nowMs(), 1'800'086'400'000) << "file holding \"" << broken << "\"";
    }
    std::filesystem::remove(file);
    EXPECT_EQ(clock.nowMs(), 1'800'086'400'000) << "file removed";
}

} // namespace
