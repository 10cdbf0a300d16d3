#include "ControlSession.h"
#include "TempDir.h"

#include "util/codec/TulaString.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

using e2e::ControlSession;
using nlohmann::json;

const fs::path GAME = PAWBURY_GAME_BINARY;

// Runs frames until the start-up chain has reached its last step; the state then.
json startUp(ControlSession& game) {
    json state;
    for (int i = 0; i < 60; ++i) {
        game.send({{"cmd", "frames"}, {"n", 2}});
        state = game.send({{"cmd", "state"}})["state"];
        if (state["loadingIndex"] == 5) {
            break;
        }
    }
    return state;
}

std::string settingsText(const ControlSession& game) {
    return util::TulaString::decode(TempDir::read(game.storageDir() / "save/BaseSetting.dat"),
                                    util::TulaString::dataKey());
}

} // namespace

TEST(StartupE2eTest, AFreshStartWritesTheSettingsAndLoadsTheTablesOfTheSystemLanguage) {
    ControlSession game(GAME, {"--lang", "ja"});
    const json state = startUp(game);
    ASSERT_EQ(state["loadingIndex"], 5) << state.dump() << game.log();
    EXPECT_EQ(state["lang"], "ja");
    EXPECT_EQ(state["loading"]["status"], "Connecting......");
    EXPECT_EQ(state["settings"]["isNew"], true);
    EXPECT_EQ(state["settings"]["firstname"], "Me");
    EXPECT_EQ(state["texts"]["MsgYes"], "はい");
    EXPECT_EQ(state["appVersion"], PAWBURY_VERSION);

    const std::string plain = settingsText(game);
    EXPECT_NE(plain.find("<Lang>ja</Lang>"), std::string::npos) << plain;
    EXPECT_NE(plain.find("<IsNew>1</IsNew>"), std::string::npos) << plain;
    EXPECT_EQ(state["popUps"], json::array());
    EXPECT_EQ(game.finish(), 0);
}

TEST(StartupE2eTest, ACorruptSettingsFileDoesNotStopStartUp) {
    ControlSession game(GAME, {"--lang", "zh-TW"});
    // Step 2 runs only after the frames below, so the file is in place before it is read.
    TempDir::write(game.storageDir() / "save/BaseSetting.dat", "%%% not a settings file %%%");
    const json state = startUp(game);
    ASSERT_EQ(state["loadingIndex"], 5) << state.dump() << game.log();
    EXPECT_EQ(state["lang"], "zh_TW");
    EXPECT_EQ(state["texts"]["MsgYes"], "好的");
    EXPECT_EQ(state["settings"]["guestId"], "");
    EXPECT_NE(game.log().find("cannot be unscrambled"), std::string::npos) << game.log();
}

TEST(StartupE2eTest, TheScreenIsTheDesignStretchedToTheWindowWithTheStartScreenShown) {
    ControlSession game(GAME, {"--window", "1024x768"});
    startUp(game);
    const json state = game.send({{"cmd", "state"}})["state"];
    EXPECT_EQ(state["screen"], json({960, 720}));
    const json tree = game.send({{"cmd", "tree"}});
    ASSERT_TRUE(tree["ok"]) << tree.dump();
    ASSERT_FALSE(tree["tree"]["children"].empty()) << tree.dump();
    EXPECT_EQ(tree["tree"]["children"][0]["name"], "startupScreen");
}
