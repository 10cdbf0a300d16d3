/*
 * Runs the real game binary through a control session and checks what its start-up leaves behind.
 * Frames advance on command, so a test can place a settings file after the process has started and
 * before the step that reads it. startUp then drives the loading chain to step 5 and returns the
 * state as JSON, which is compared with the options, the saved settings and the log.
 */
#include "ControlSession.h"
#include "support/TempDir.h"
#include "util/codec/TulaString.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

using e2e::ControlSession;
using nlohmann::json;

const fs::path GAME = PAWBURY_GAME_BINARY;

// Runs frames until the start-up chain has reached its last step; the state then.
json startUp(ControlSession& game) {
    // Allows at most 60 rounds of 2 frames, 120 in all. If step 5 is not reached, the last state
    // is returned anyway, so callers check loadingIndex themselves and can print what they got.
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

// Settings are stored scrambled, so the file is decoded with the game's own data key before it is
// searched.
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
    // Step 5 hands the overlay to the login at once; its line depends on how far the login got.
    const std::string status = state["loading"]["status"];
    EXPECT_TRUE(status == "Connecting Server." || status == "Initalizing Memeber Data..." ||
                status == "Welcome to Pawbury.")
        << status;
    EXPECT_EQ(state["settings"]["isNew"], true);
    EXPECT_EQ(state["settings"]["firstname"], "Me");
    EXPECT_EQ(state["texts"]["MsgYes"], "はい");
    EXPECT_EQ(state["appVersion"], PAWBURY_VERSION);

    const std::string plain = settingsText(game);
    EXPECT_NE(plain.find("<Lang>ja</Lang>"), std::string::npos) << plain;
    EXPECT_NE(plain.find("<IsNew>1</IsNew>"), std::string::npos) << plain;
    EXPECT_EQ(state["popUps"], json::array());
    // The session must end with exit code 0, so a crash while shutting down fails the test too.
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
    // Nothing of the unreadable file is taken over: the guest id stays empty, and the language
    // comes from the command line.
    EXPECT_EQ(state["settings"]["guestId"], "");
    EXPECT_NE(game.log().find("cannot be unscrambled"), std::string::npos) << game.log();
}

TEST(StartupE2eTest, TheScreenIsTheDesignStretchedToTheWindowAndAlwaysLandscape) {
    const struct {
        const char* window;
        json screen;
    } cases[] = {
        {"1024x768", {960, 720}},
        {"1136x640", {1136, 640}},
        {"960x640", {960, 640}},
        {"640x1136", {1136, 640}},
    };
    for (const auto& c : cases) {
        ControlSession game(GAME, {"--window", c.window});
        const json state = startUp(game);
        EXPECT_EQ(state["screen"], c.screen) << c.window;
        const json tree = game.send({{"cmd", "tree"}});
        // Must be an ASSERT: reading element 0 of an empty const JSON array is undefined.
        ASSERT_FALSE(tree["tree"]["children"].empty()) << tree.dump();
        EXPECT_EQ(tree["tree"]["children"][0]["name"], "uiMainMenu");
    }
}

TEST(StartupE2eTest, TitleMusicPausesInTheBackgroundAndSavedMuteStatesApplyAndTheVersionIsRecorded) {
    {
        ControlSession game(GAME);
        json state = startUp(game);
        EXPECT_EQ(state["music"]["track"], "BGM_Subject.mp3");
        EXPECT_EQ(state["music"]["playing"], true) << game.log();
        game.send({{"cmd", "deactivate"}});
        EXPECT_EQ(game.send({{"cmd", "state"}})["state"]["music"]["paused"], true);
        game.send({{"cmd", "activate"}});
        EXPECT_EQ(game.send({{"cmd", "state"}})["state"]["music"]["paused"], false);
    }
    {
        ControlSession game(GAME);
        // Written before the first frames are requested. It leaves out Version and TeachStatus on
        // purpose; the checks below look for both.
        TempDir::write(game.storageDir() / "save/BaseSetting.dat",
                       util::TulaString::encode("<TulaMobile><IsSysMust>1</IsSysMust><IsMusicMust>0</IsMusicMust>"
                                                "<Lang>en</Lang></TulaMobile>",
                                                util::TulaString::dataKey()));
        const json state = startUp(game);
        // The two flags are saved with different values, so mixing up sound and music would fail
        // one of these checks.
        EXPECT_EQ(state["soundMuted"], true);
        EXPECT_EQ(state["music"]["muted"], false);
        // The file recorded no version, so it is written again whole, with the live values.
        const std::string plain = settingsText(game);
        // TeachStatus was not in the file placed above, so finding it proves that the whole
        // document was written again and not just patched with a version.
        for (const char* element : {"<Version>" PAWBURY_VERSION "</Version>", "<IsSysMust>1</IsSysMust>",
                                    "<Lang>en</Lang>", "<TeachStatus>0</TeachStatus>"}) {
            EXPECT_NE(plain.find(element), std::string::npos) << element << "\n" << plain;
        }
    }
}
