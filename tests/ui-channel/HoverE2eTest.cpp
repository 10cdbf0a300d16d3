/*
 * Starts the game binary, moves the pointer through its control commands and reads the setting
 * button's state from the display tree it reports. The tree is a snapshot, so the label is looked
 * up in a new one for each check.
 */
#include "ControlSession.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using e2e::ControlSession;
using nlohmann::json;

const char* const GAME = PAWBURY_GAME_BINARY;

// The first node of the tree with this name, depth first, or null.
const json* find(const json& node, const std::string& name) {
    if (node.value("name", "") == name) {
        return &node;
    }
    if (node.contains("children")) {
        for (const auto& child : node["children"]) {
            if (const json* hit = find(child, name)) {
                return hit;
            }
        }
    }
    return nullptr;
}

TEST(HoverE2eTest, ThePointerRestingOnTheTitlesSettingButtonShowsItsOverState) {
    ControlSession game(GAME, {"--window", "960x640"});
    ASSERT_TRUE(game.settle(20'000)) << game.log();
    game.send({{"cmd", "advance"}, {"ms", 3000}});
    // Gives words of its own for a node without a label and for a missing button, so a failed
    // check tells which it was.
    auto label = [&] {
        const json tree = game.tree();
        const json* button = find(tree, "_btnSetting");
        return button ? button->value("label", std::string("(none)")) : std::string("(missing)");
    };
    // Kept in a variable because the pointer found below points into it.
    const json tree = game.tree();
    const json* button = find(tree, "_btnSetting");
    ASSERT_NE(button, nullptr);
    const json& b = button->at("bounds");
    const double x = b["x"].get<double>() + b["width"].get<double>() / 2;
    const double y = b["y"].get<double>() + b["height"].get<double>() / 2;
    EXPECT_EQ(label(), "up");
    game.send({{"cmd", "move"}, {"x", x}, {"y", y}});
    EXPECT_EQ(label(), "over");
    // Frames without a move: the state must not fall back by itself.
    game.send({{"cmd", "frames"}, {"n", 5}});
    EXPECT_EQ(label(), "over") << "the state holds while the pointer rests";
    game.send({{"cmd", "move"}, {"x", 480}, {"y", 100}});
    EXPECT_EQ(label(), "up");
}

} // namespace
