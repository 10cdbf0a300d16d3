#include "ControlSession.h"

#include <gtest/gtest.h>

namespace {

using e2e::ControlSession;
using nlohmann::json;

// The real game under the shell: whatever its screens do, the control must answer for it.
TEST(GameStartE2eTest, TheGameStartsHeadlessAndAnswersTreeAndState) {
    ControlSession game(PAWBURY_GAME);
    const json tree = game.send({{"cmd", "tree"}});
    ASSERT_TRUE(tree["ok"]) << tree.dump() << game.log();
    EXPECT_TRUE(tree["tree"]["children"].is_array());
    EXPECT_TRUE(tree["tree"]["visible"]);

    const json state = game.send({{"cmd", "state"}});
    ASSERT_TRUE(state["ok"]) << state.dump() << game.log();
    EXPECT_TRUE(state["state"].is_object());

    EXPECT_TRUE(game.send({{"cmd", "frames"}, {"n", 10}})["ok"]) << game.log();
    EXPECT_TRUE(game.send({{"cmd", "quit"}})["ok"]);
    EXPECT_EQ(game.finish(), 0) << game.log();
}

} // namespace
