#include "ControlSession.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using e2e::ControlSession;

// The reads of start-up (four tables, the settings file, five language tables) each finish in a
// completion that starts the next; run as follow-ups they cost the first tick together instead of
// a frame each, and the steps still start one after the other, in their order.
TEST(StartupFramesTest, TheReadsOfStartUpShareOneTickAndEveryStepStillRunsInOrder) {
    ControlSession game(PAWBURY_GAME, {"--lang", "en"});
    int ticks = 0;
    int index = game.state()["loadingIndex"];
    while (index < 4 && ticks < 60) {
        ASSERT_TRUE(game.send({{"cmd", "frames"}, {"n", 1}})["ok"]) << game.log();
        ++ticks;
        index = game.state()["loadingIndex"];
    }
    EXPECT_EQ(index, 4) << game.log();
    EXPECT_LE(ticks, 2) << "ticks until the screens are made";

    ASSERT_TRUE(game.settle(20'000)) << game.log();
    const auto state = game.state();
    EXPECT_EQ(state["loadingIndex"], 5);
    EXPECT_TRUE(state["session"]["loggedIn"]) << game.log();
    const std::string log = game.log();
    std::size_t at = 0;
    for (int step = 1; step <= 5; ++step) {
        const auto found = log.find("start-up step " + std::to_string(step) + ":", at);
        ASSERT_NE(found, std::string::npos) << "step " << step << " after the ones before it:\n" << log;
        at = found;
    }
    const auto& ms = state["startupMs"];
    EXPECT_LE(ms["step1"].get<double>(), ms["step2"].get<double>());
    EXPECT_LE(ms["step2"].get<double>(), ms["step3"].get<double>());
    EXPECT_LE(ms["step3"].get<double>(), ms["tablesReady"].get<double>());
    EXPECT_TRUE(game.send({{"cmd", "quit"}})["ok"]);
    EXPECT_EQ(game.finish(), 0) << game.log();
}

} // namespace
