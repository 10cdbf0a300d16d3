/*
 * Tests a demo program from outside, through a ControlSession that sends JSON commands and returns
 * JSON answers. Each test starts a session of its own, acts on it with commands such as click,
 * advance or settle, and then compares the answers, the reported state or the pixels of a
 * screenshot. Within a test the order matters, because click counts and clock readings build on
 * the commands before them.
 */
#include "ControlSession.h"
#include "platform/display/BitmapData.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

using e2e::ControlSession;
using nlohmann::json;

const fs::path DEMO = PAWBURY_SHELL_DEMO;

// Looks through the direct children only and gives a JSON null when no name matches, which callers
// can assert on. The node must have a "children" entry, since indexing a const json does not add a
// missing key.
json find(const json& node, const std::string& name) {
    for (const json& child : node["children"]) {
        if (child["name"] == name) {
            return child;
        }
    }
    return nullptr;
}

TEST(ShellE2eTest, TreeAndClickGoThroughTheRealStage) {
    ControlSession game(DEMO);
    const json tree = game.send({{"cmd", "tree"}});
    // Stops the test here on failure, because the lookups below index into the tree of this
    // answer.
    ASSERT_TRUE(tree["ok"]) << tree.dump() << game.log();
    const json play = find(tree["tree"], "_btnPlay");
    ASSERT_FALSE(play.is_null()) << tree.dump();
    EXPECT_EQ(play["bounds"], json({{"x", 100}, {"y", 100}, {"width", 200}, {"height", 120}}));
    EXPECT_TRUE(play["input"]);
    EXPECT_EQ(find(tree["tree"], "_txtCount")["text"], "clicks: 0");

    json click = game.send({{"cmd", "click"}, {"path", "_btnPlay"}});
    EXPECT_TRUE(click["ok"]) << click.dump();
    EXPECT_EQ(click["hit"], "_btnPlay");
    // The press goes to whatever is on top. The answer is not ok because the object hit differs
    // from the path asked for, yet the cover does receive the click, as the counts below show.
    click = game.send({{"cmd", "click"}, {"path", "_btnCovered"}});
    EXPECT_FALSE(click["ok"]);
    EXPECT_EQ(click["hit"], "_mcCover");

    // Read before the last click of the test, so the counts cover just the two clicks sent above.
    const json state = game.state();
    EXPECT_EQ(state["clicks"], 1);
    EXPECT_EQ(state["coveredClicks"], 0);
    EXPECT_EQ(state["coverClicks"], 1);
    EXPECT_EQ(game.tree("_txtCount")["text"], "clicks: 1");
    EXPECT_THROW(game.click("_btnCovered"), std::runtime_error) << "the helper turns a covered click into a failure";
}

TEST(ShellE2eTest, ScreenshotIsAPngOfTheWindowShowingTheFrame) {
    ControlSession game(DEMO, {"--window", "1024x768"});
    const fs::path file = game.folder() / "shot.png";
    const json a = game.send({{"cmd", "screenshot"}, {"file", file.string()}});
    ASSERT_TRUE(a["ok"]) << a.dump() << game.log();
    EXPECT_EQ(a["width"], 1024);
    EXPECT_EQ(a["height"], 768);
    const auto png = platform::BitmapData::load(file.string());
    ASSERT_TRUE(png);
    ASSERT_EQ(png->width(), 1024);
    ASSERT_EQ(png->height(), 768);
    // 4:3 gives a 960 by 720 logical screen, scaled by 1024/960 with no bars: the play button's middle
    // (200, 160) lands at (213, 171), and the cream background fills the corner.
    EXPECT_EQ(png->getPixel32(213, 171) & 0xffffff, 0xe85d75u);
    // The mask drops the alpha byte and leaves red, green and blue. Column 1020 is four pixels
    // from the right edge, where a side bar would show if there were one.
    EXPECT_EQ(png->getPixel32(1020, 5) & 0xffffff, 0xfff3dcu);
    const json state = game.send({{"cmd", "state"}})["state"];
    EXPECT_EQ(state["logical"], json({960, 720}));
    EXPECT_EQ(state["fullScreen"], json({1024, 768}));
}

TEST(ShellE2eTest, ALogicalScreenOfAnotherShapeIsLetterboxedUniformly) {
    ControlSession game(DEMO, {}, {{"SHELL_DEMO_LOGICAL", "960x640"}});
    const fs::path file = game.folder() / "boxed.png";
    const json a = game.send({{"cmd", "screenshot"}, {"file", file.string()}});
    ASSERT_TRUE(a["ok"]) << a.dump() << game.log();
    const auto png = platform::BitmapData::load(file.string());
    ASSERT_TRUE(png);
    // No window size is passed, so this is the default width. The scale is the smaller of 1136/960
    // and 640/640, which is 1, and the 176 columns left over are split in two.
    ASSERT_EQ(png->width(), 1136);
    // 960 by 640 in 1136 by 640: unscaled, with bars of 88 pixels on either side.
    EXPECT_EQ(png->getPixel32(40, 320) & 0xffffff, 0u);
    // The picture ends at column 88 + 960 = 1048, so 1100 is inside the right bar.
    EXPECT_EQ(png->getPixel32(1100, 320) & 0xffffff, 0u);
    // Two pixels inside the picture's left edge, which pins the width of the bar closely.
    EXPECT_EQ(png->getPixel32(90, 320) & 0xffffff, 0xfff3dcu);
    // The button's middle is at logical x 200, so in window pixels the left bar is added. The
    // press below gives 200 without it.
    EXPECT_EQ(png->getPixel32(88 + 200, 160) & 0xffffff, 0xe85d75u);
    // Clicks still land in logical units.
    EXPECT_EQ(game.send({{"cmd", "press"}, {"x", 200}, {"y", 160}})["hit"], "_btnPlay");
}

TEST(ShellE2eTest, TimeMovesOnlyByAdvanceAndJump) {
    ControlSession game(DEMO);
    const std::int64_t t0 = game.send({{"cmd", "state"}})["state"]["now"];
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(game.send({{"cmd", "state"}})["state"]["now"], t0) << "the manual clock does not follow real time";

    // The badge is shown by a five-second timer.
    json a = game.send({{"cmd", "advance"}, {"ms", 4900}});
    EXPECT_EQ(a["time"], t0 + 4900);
    // 4,900 ms is just short of the timer. The next 100 ms reach exactly 5,000, which must already
    // fire it.
    EXPECT_FALSE(game.send({{"cmd", "tree"}, {"path", "_mcBadge"}})["tree"]["visible"]);
    a = game.send({{"cmd", "advance"}, {"ms", 100}});
    EXPECT_TRUE(game.send({{"cmd", "tree"}, {"path", "_mcBadge"}})["tree"]["visible"]);

    // Taken from the answer to the second advance, as the base for the jump.
    const std::int64_t ticks = a["tick"];
    a = game.send({{"cmd", "jump"}, {"ms", 3'600'000}});
    // 5,000 ms advanced so far plus the hour of 3,600,000. The whole jump counts as one tick,
    // however long it is.
    EXPECT_EQ(a["time"], t0 + 3'605'000);
    EXPECT_EQ(a["tick"], ticks + 1);
    a = game.send({{"cmd", "frames"}, {"n", 120}});
    // 120 frames add 2,000 ms, so a frame is a sixtieth of a second of device time.
    EXPECT_EQ(a["time"], t0 + 3'607'000);
}

TEST(ShellE2eTest, SettleWaitsForTweensAndForTheNetworkInRealTime) {
    httplib::Server server;
    // The delay is real time, which the game's manual clock knows nothing of, so settle has to
    // wait for the answer itself.
    server.Get("/data/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        res.set_content("meow", "text/plain");
    });
    // Binding before the thread starts makes the port known here, in time for the game's address.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&server] { server.listen_after_bind(); });
    while (!server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    {
        // The session lives in this inner block so that the game is gone before the server stops.
        ControlSession game(DEMO, {"--server", "http://127.0.0.1:" + std::to_string(port) + "/data/"});
        ASSERT_TRUE(game.send({{"cmd", "click"}, {"path", "_btnPlay"}})["ok"]) << game.log();
        json a = game.send({{"cmd", "settle"}, {"max_ms", 5000}});
        EXPECT_TRUE(a["settled"]);
        EXPECT_EQ(game.send({{"cmd", "state"}})["state"]["playX"], 110) << "the slide tween ran to its end";

        ASSERT_TRUE(game.send({{"cmd", "click"}, {"path", "_btnFetch"}})["ok"]);
        const std::int64_t before = game.send({{"cmd", "state"}})["state"]["now"];
        const auto realStart = std::chrono::steady_clock::now();
        a = game.send({{"cmd", "settle"}, {"max_ms", 20'000}});
        const auto realMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - realStart).count();
        EXPECT_TRUE(a["settled"]) << a.dump();
        const json state = game.send({{"cmd", "state"}})["state"];
        EXPECT_EQ(state["fetch"], "done:meow");
        // Device time moved about as far as real time did while the server worked, not to the limit.
        const std::int64_t deviceMs = state["now"].get<std::int64_t>() - before;
        // The lower bound shows that settle waited for the slow answer. The upper one shows that
        // it did not run device time on to its 20,000 ms limit.
        EXPECT_GE(realMs, 400);
        EXPECT_LT(deviceMs, 5000);
    }
    // Stopping makes listen_after_bind return, without which the join would wait forever.
    server.stop();
    serving.join();
}

TEST(ShellE2eTest, MalformedInputIsAnsweredAndStrayOutputNeverReachesTheAnswers) {
    ControlSession game(DEMO);
    // The demo prints on stdout when it starts; the first answer must still be the first line.
    for (const std::string line :
         {"not json", "{\"cmd\":", "[]", "{\"cmd\":\"dance\"}", "{\"cmd\":\"frames\",\"n\":\"x\"}"}) {
        // The lines go out raw, without being built as JSON first. They cover text that is no
        // JSON, a cut-off object, an array, an unknown command and an argument of the wrong type.
        // Parsing would throw if stray output came in place of an answer.
        const json a = json::parse(game.sendLine(line));
        EXPECT_FALSE(a["ok"]) << line;
        EXPECT_TRUE(a.contains("error")) << line;
    }
    // The session still takes commands after the bad lines.
    EXPECT_TRUE(game.send({{"cmd", "frames"}, {"n", 2}})["ok"]);
    EXPECT_TRUE(game.send({{"cmd", "quit"}})["ok"]);
    EXPECT_EQ(game.finish(), 0);
    // What the demo prints on stdout ends up in the log, apart from the answers.
    EXPECT_NE(game.log().find("demo: printf on stdout"), std::string::npos);
}

TEST(ShellE2eTest, DeviceFactsFollowTheOptionsAndTheLocale) {
    ControlSession game(DEMO, {"--app-dir", "/nonexistent/app"},
                        {{"LC_ALL", ""}, {"LC_MESSAGES", "zh_TW.UTF-8"}, {"LANG", "en_US.UTF-8"}});
    json state = game.send({{"cmd", "state"}})["state"];
    // LC_MESSAGES wins over LANG, and zh_TW.UTF-8 loses its encoding and takes a hyphen.
    EXPECT_EQ(state["systemLanguage"], "zh-TW");
    EXPECT_EQ(state["appDir"], "/nonexistent/app");
    EXPECT_EQ(state["storageDir"], game.storageDir().string());
    EXPECT_TRUE(fs::is_directory(game.storageDir())) << "the private folder is made at start";
    EXPECT_EQ(state["fullScreen"], json({1136, 640}));
    EXPECT_EQ(state["logical"], json({1136, 640}));

    ASSERT_TRUE(game.send({{"cmd", "deactivate"}})["ok"]);
    game.send({{"cmd", "deactivate"}});
    game.send({{"cmd", "activate"}});
    state = game.send({{"cmd", "state"}})["state"];
    // Three commands were sent but two events are recorded.
    EXPECT_EQ(state["activations"], json({"deactivate", "activate"})) << "a repeated deactivation is no event";

    // A second run over the first one's storage, as a test of what persists between runs would do.
    ControlSession again(DEMO, {"--lang", "ja", "--storage-dir", game.storageDir().string()});
    EXPECT_EQ(again.state()["systemLanguage"], "ja");
    EXPECT_EQ(again.state()["storageDir"], game.storageDir().string());
}

TEST(ShellE2eTest, HelpListsTheOptionsAndBadOptionsFail) {
    // The quotes keep a path with spaces in one piece for the shell.
    const std::string help = "\"" + DEMO.string() + "\" --help";
    FILE* p = popen(help.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string text;
    char buf[4096];
    // Reads to the end of the output before pclose, so the program can finish writing and its own
    // exit status is what pclose returns.
    while (std::fgets(buf, sizeof buf, p) != nullptr) {
        text += buf;
    }
    EXPECT_EQ(pclose(p), 0);
    for (const char* name :
         {"--server", "--app-dir", "--storage-dir", "--lang", "--window", "--fullscreen", "--headless", "--control"}) {
        EXPECT_NE(text.find(name), std::string::npos) << name;
    }
    const std::string bad = "\"" + DEMO.string() + "\" --window 12 2>/dev/null";
    // std::system gives a wait status, from which the exit code has to be extracted. A size
    // without a height is refused with code 2.
    EXPECT_EQ(WEXITSTATUS(std::system(bad.c_str())), 2);
}

} // namespace
