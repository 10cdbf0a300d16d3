#include "ControlSession.h"
#include "FastGrowthApp.h"
#include "ServerProcess.h"
#include "support/TempDir.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iomanip>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

using e2e::ControlSession;
using e2e::ServerProcess;
using nlohmann::json;
namespace fs = std::filesystem;

constexpr int HOUR_MS = 3'600'000;
constexpr int DAY_MS = 24 * HOUR_MS;

// A new player's first days, played on the standalone server with the game's clock shared: the
// storage folder and the server outlive the runs of the game, as a player's do.
class FirstDaysE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ServerProcess::sharedClockAvailable()) {
            GTEST_SKIP() << "the server's clock follows the game's through libfaketime (the faketime package)";
        }
        app_ = e2e::makeFastGrowthAppFolder(root_.path());
        storage_ = root_.path() / "player";
        fs::create_directories(storage_);
        fs::permissions(storage_, fs::perms::owner_all);
        ControlSession::skipTutorials(storage_);
        serverMs_ =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        server_ = std::make_unique<ServerProcess>(PAWBURY_SERVER, std::vector<std::string>{"--app-dir", app_.string()},
                                                  true, serverMs_);
    }

    // A run of the game over the player's storage; the previous one must have ended. Each run's
    // device clock starts at the real time again, while the player's days go on: the server's clock
    // goes on from where it stands and follows the run's device clock from there.
    void start() {
        game_ = std::make_unique<ControlSession>(
            PAWBURY_GAME, std::vector<std::string>{"--app-dir", app_.string(), "--storage-dir", storage_.string(),
                                                   "--server", server_->url(), "--lang", "en"});
        deviceMs_ = game_->send({{"cmd", "frames"}, {"n", 0}})["time"];
        offsetMs_ = serverMs_ - deviceMs_;
        settle(15'000);
    }
    // Quits as a player closes the game; what the player did must have reached the server by then.
    void quit() {
        ASSERT_EQ(game_->state()["session"]["failures"], 0) << game_->log() << server_->log();
        EXPECT_TRUE(game_->send({{"cmd", "quit"}})["ok"]);
        EXPECT_EQ(game_->finish(), 0) << game_->log();
        game_.reset();
    }
    // The server's clock is moved to where the game's will be before the game's clock moves, so the
    // server never sees the game ahead of it (a finished video it still thinks is playing).
    json timed(const json& command, std::int64_t ms) {
        moveServerClock(deviceMs_ + ms);
        const json answer = game_->send(command);
        EXPECT_TRUE(answer["ok"]) << answer.dump();
        deviceMs_ = answer["time"];
        moveServerClock(deviceMs_);
        return answer;
    }
    void moveServerClock(std::int64_t deviceMs) {
        serverMs_ = std::max(serverMs_, deviceMs + offsetMs_);
        if (server_) {
            server_->setClock(serverMs_);
        }
    }
    // In steps of a quarter second, so that the server is never more than one of them ahead.
    json advance(int ms) {
        for (int left = ms; left > 0; left -= 250) {
            timed({{"cmd", "advance"}, {"ms", std::min(left, 250)}}, std::min(left, 250));
        }
        return game_->state();
    }
    void jump(std::int64_t ms) {
        timed({{"cmd", "jump"}, {"ms", ms}}, ms);
        settle(5'000);
    }
    // In short settles, so that the server is never more than one of them ahead.
    bool settle(int maxMs) {
        for (int t = 0; t < maxMs; t += 250) {
            if (timed({{"cmd", "settle"}, {"max_ms", 250}}, 250)["settled"] == true) {
                return true;
            }
        }
        return false;
    }
    json state() { return game_->state(); }
    json click(const std::string& path) {
        json answer = game_->send({{"cmd", "click"}, {"path", path}});
        EXPECT_TRUE(answer["ok"]) << answer.dump();
        return answer;
    }
    // Advances in small steps until the condition holds; false when it did not within maxMs.
    bool advanceUntil(const std::function<bool(const json&)>& condition, int maxMs, int stepMs = 250) {
        for (int t = 0; t <= maxMs; t += stepMs) {
            if (condition(state())) {
                return true;
            }
            advance(stepMs);
        }
        return condition(state());
    }

    // Title, the guest's question (Cancel), lobby, first room.
    void enterFirstRoom() {
        game_->click("uiMainMenu/#0/_btnStart");
        settle(5'000);
        if (state()["message"]["shown"] == true) {
            click("uiMessage/_btnMessage0");
        }
        EXPECT_EQ(state()["page"], "Lobby");
        click("uiLobby/UiLobby/_mcContent/tile0");
        settle(5'000);
        const json s = state();
        EXPECT_EQ(s["page"], "Room") << s.dump();
        EXPECT_EQ(s["room"]["own"], true);
    }
    // A press on a piece of furniture (or a part of one) once it has come to rest and nothing lies
    // over it: the cat in front of it would be stroked instead, and a begging kitten makes its bowl
    // jump.
    json clickFurniture(const std::string& part) {
        const std::string path = "uiRoom/UiRoom/" + part;
        const std::string piece = part.substr(0, part.find('/'));
        EXPECT_TRUE(advanceUntil(
            [&](const json& st) {
                for (const json& p : st["room"]["furniture"]) {
                    if (p["name"] == piece) {
                        return p["atRest"] == true;
                    }
                }
                return false;
            },
            10'000))
            << piece;
        for (int attempt = 0; attempt < 80; ++attempt) {
            // A pointer moved over the part's middle tells what a press there would reach.
            const json shown = game_->tree(path);
            const json& b = shown["bounds"];
            const double x = b["x"].get<double>() + b["width"].get<double>() / 2;
            const double y = b["y"].get<double>() + b["height"].get<double>() / 2;
            const json probe = game_->send({{"cmd", "move"}, {"x", x}, {"y", y}});
            if (probe["hit"].is_string() && probe["hit"].get<std::string>().rfind(path, 0) == 0) {
                return click(path);
            }
            advance(250);
        }
        ADD_FAILURE() << "no press reached " << part;
        return {};
    }
    // Uses the chosen goods of the storage and shop screen that a piece of furniture opened: the
    // screen, its question, and the room again.
    void useFromFurniture(const std::string& furniture, const std::string& code, const std::string& question) {
        clickFurniture(furniture);
        json s = advance(1'100);
        ASSERT_EQ(s["page"], "Room_Use") << s.dump();
        ASSERT_EQ(s["storageAndShop"]["tiles"][0]["code"], code) << s["storageAndShop"].dump();
        click(std::string("uiStorageAndShop/UiStorageAndShop/") +
              (s["storageAndShop"]["buy"] == true ? "_btnBuy" : "_btnUse"));
        s = advance(600);
        ASSERT_EQ(s["message"]["text"], question) << s["message"].dump();
        click("uiMessage/_btnMessage1");
        settle(5'000);
        EXPECT_EQ(state()["page"], "Room");
    }
    // A touch on the cat once its loop runs: true when the press reached the figure.
    bool stroke() {
        for (int attempt = 0; attempt < 40; ++attempt) {
            const json room = state()["room"];
            if (room["isPauseAI"] == false && room["isTurning"] == false) {
                const json hit = game_->send({{"cmd", "click"}, {"path", "uiRoom/UiRoom/mainRole"}});
                if (hit["ok"] == true) {
                    return true;
                }
            }
            advance(500);
        }
        return false;
    }
    // The starting block from the block storage into the empty first room.
    void placeBlock() {
        click("uiRoom/UiRoom/_btnEmptyBlockTag");
        advance(100);
        click("uiStorageBlock/UiStorageBlock/_btnOK");
        advance(1'600);
    }
    // The scene a harvest opened, up to where the player would quit in its middle: true when it opened.
    bool growthSceneOpens() {
        return advanceUntil([](const json& st) { return st["room"]["isTurning"] == true; }, 3'000);
    }
    bool growthSceneEnds() {
        return advanceUntil([](const json& st) { return st["room"]["isTurning"] == false; }, 10'000);
    }
    // The first litter picked up on the toilet screen, which is left open.
    void pickFirstLitter() {
        clickFurniture("_mcToilet");
        const json s = advance(1'200);
        ASSERT_EQ(s["page"], "UiToilet");
        ASSERT_EQ(s["toilet"]["litterNum"], 1);
        click("uiToilet/UiToilet/litter0");
        advance(3'000);
    }
    // The eaten food's effect collected from the bowl.
    void collectFood() {
        ASSERT_TRUE(advanceUntil([](const json& st) { return st["room"]["bowl"]["ok"] == true; }, 120'000, 1'000));
        clickFurniture("_mcFood/_btnOK");
    }
    // The adult scene opens, names the kind and then takes a touch.
    void waitForAdultScene() {
        ASSERT_TRUE(advanceUntil(
            [](const json& st) { return !st["popUps"].empty() && st["popUps"].back() == "uiTransform2"; }, 3'000));
        ASSERT_TRUE(advanceUntil(
            [this](const json&) {
                return game_->tree("uiTransform2").dump().find(R"("text":"Red Shorthair")") != std::string::npos;
            },
            10'000))
            << game_->tree("uiTransform2").dump();
        // The touch is taken once the scene stands on its last frame.
        advance(3'000);
    }
    void touchAdultScene() {
        game_->send({{"cmd", "press"}, {"x", 568}, {"y", 320}});
        game_->send({{"cmd", "release"}, {"x", 568}, {"y", 320}});
        advance(600);
    }
    static const json& cat(const json& s) { return s["model"]["cats"][0]; }
    static int owned(const json& s, const std::string& code) {
        for (const json& entry : s["model"]["storage"]) {
            if (entry["type"].get<std::string>() + entry["id"].get<std::string>() == code) {
                return entry["ownCount"];
            }
        }
        return 0;
    }
    static std::vector<std::string> furniture(const json& s) {
        std::vector<std::string> out;
        for (const json& piece : s["room"]["furniture"]) {
            out.push_back(piece["name"]);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // The instant of a "yyyyMMddHHmmss" stamp in seconds, or -1 for none.
    static std::int64_t seconds(const json& stamp) {
        if (!stamp.is_string()) {
            return -1;
        }
        std::tm t{};
        std::istringstream in(stamp.get<std::string>());
        in >> std::get_time(&t, "%Y%m%d%H%M%S");
        return in.fail() ? -2 : static_cast<std::int64_t>(timegm(&t));
    }
    // The times the player's acts were stamped with. The server stamps some with its own clock,
    // which follows the game's only to within a second.
    static std::vector<std::int64_t> stamps(const json& s) {
        std::vector<std::int64_t> out;
        for (const json& c : s["model"]["cats"]) {
            out.push_back(seconds(c["eatLatestTime"]));
        }
        for (const json& r : s["model"]["rooms"]) {
            out.push_back(seconds(r["foodPutTime"]));
            out.push_back(seconds(r["videoEndTime"]));
        }
        return out;
    }
    // What the server keeps of the player, as a login hands it back: all of the model but the
    // moods read at the moment (the clock moved in between), the new marks of the album (they last
    // until the next login), the litters planned ahead (a login plans for the time away) and the
    // stamps, compared on their own.
    static json kept(const json& s) {
        json cats = s["model"]["cats"];
        for (json& c : cats) {
            for (const char* moving : {"nowFullship", "nowInteractWill", "playLatestTime", "eatLatestTime"}) {
                c.erase(moving);
            }
        }
        json rooms = s["model"]["rooms"];
        for (json& r : rooms) {
            for (const char* moving : {"littersPlanned", "foodPutTime", "videoEndTime"}) {
                r.erase(moving);
            }
        }
        json album = s["model"]["album"];
        for (json& a : album) {
            a.erase("isNew");
        }
        json storage = s["model"]["storage"];
        std::sort(storage.begin(), storage.end());
        return {
            {"player", s["model"]["player"]}, {"cats", cats}, {"rooms", rooms}, {"storage", storage}, {"album", album}};
    }
    // Quits, starts again over the same storage and compares what the login returned with the
    // state the player left.
    void restartAndCompare(const std::string& stage) {
        SCOPED_TRACE("after " + stage);
        const json before = state();
        quit();
        start();
        enterFirstRoom();
        const json after = state();
        EXPECT_EQ(kept(after), kept(before)) << game_->log();
        const std::vector<std::int64_t> was = stamps(before);
        const std::vector<std::int64_t> is = stamps(after);
        ASSERT_EQ(is.size(), was.size());
        for (std::size_t i = 0; i < is.size(); ++i) {
            EXPECT_LE(std::llabs(is[i] - was[i]), 1) << i << ": " << before["model"].dump() << "\n"
                                                     << after["model"].dump();
        }
    }

    TempDir root_;
    fs::path app_, storage_;
    std::unique_ptr<ServerProcess> server_;
    std::unique_ptr<ControlSession> game_;
    // The server's clock, the device clock of the run, and the one less the other at its start.
    std::int64_t serverMs_ = 0;
    std::int64_t deviceMs_ = 0;
    std::int64_t offsetMs_ = 0;
};

TEST_F(FirstDaysE2eTest, FromTheFirstStartToTheFirstAdultEveryStageIsKeptByTheServer) {
    start();
    enterFirstRoom();
    json s = state();
    EXPECT_EQ(s["room"]["emptyPrompt"], true);
    EXPECT_EQ(s["model"]["player"]["gameCoin"], 10'000);

    // The starting block, placed from the block storage, with its TV.
    placeBlock();
    s = state();
    ASSERT_TRUE(s["room"]["cat"].is_object()) << s["room"].dump();
    EXPECT_EQ(s["room"]["cat"]["catid"], "B0001");
    EXPECT_EQ(furniture(s), std::vector<std::string>{"_mcTV"});
    EXPECT_EQ(owned(s, "B0001"), 0);
    restartAndCompare("placing the block");

    // A video bought at the TV, left running while the player is away, and collected: the block
    // hatches, the kitten's furniture falls in and its first litter waits.
    useFromFurniture("_mcTV", "V0001", "Would you like to buy Goldfish Bowl Live?");
    s = state();
    EXPECT_EQ(s["model"]["player"]["gameCoin"], 10'000 - 150);
    const std::string countdown = s["room"]["tv"]["countdown"];
    EXPECT_TRUE(countdown == "00:30:00" || countdown.rfind("00:29:", 0) == 0) << countdown;
    restartAndCompare("buying a video");
    jump(DAY_MS);
    s = state();
    EXPECT_EQ(s["room"]["tv"]["over"], true) << s["room"]["tv"].dump();
    clickFurniture("_mcTV");
    ASSERT_TRUE(growthSceneOpens());
    ASSERT_TRUE(growthSceneEnds());
    s = advance(2'000);
    EXPECT_EQ(cat(s)["phase"], 11);
    EXPECT_EQ(cat(s)["catid"], "C0001");
    EXPECT_EQ(s["room"]["cat"]["figure"], "C0001");
    EXPECT_EQ(furniture(s), (std::vector<std::string>{"_mcFood", "_mcTV", "_mcToilet", "_mcToy"}));
    EXPECT_EQ(s["room"]["litterFrame"], 1);
    EXPECT_EQ(s["model"]["rooms"][0]["video"], "");
    EXPECT_EQ(s["model"]["rooms"][0]["littersDue"], 1);
    restartAndCompare("the block hatching");

    // The litter cleared on the toilet screen gives its item.
    pickFirstLitter();
    s = state();
    EXPECT_EQ(s["toilet"]["picked"], json::array({"D9101"}));
    EXPECT_EQ(owned(s, "D9101"), 1);
    click("uiMenu/UiMenu/_btnBack");
    settle(5'000);
    s = state();
    EXPECT_EQ(s["page"], "Room");
    EXPECT_EQ(s["room"]["litterFrame"], 2);
    restartAndCompare("clearing the litter");

    // Feeding: the milk goes into the bowl, the kitten eats it, the player collects it.
    useFromFurniture("_mcFood", "F0001", "Use Warm Milk?");
    s = state();
    EXPECT_EQ(s["room"]["bowl"]["food"], "0001");
    EXPECT_EQ(owned(s, "F0001"), 2);
    collectFood();
    settle(5'000);
    s = advance(2'000);
    EXPECT_EQ(cat(s)["colors"]["red"], 100.0);
    EXPECT_EQ(s["room"]["bowl"]["food"], "");
    restartAndCompare("feeding");

    // Playing with the yarn ball, which stays in the storage.
    useFromFurniture("_mcToy", "T0001", "Use Yarn Ball?");
    ASSERT_TRUE(advanceUntil([](const json& st) { return st["room"]["isPauseAI"] == false; }, 20'000));
    settle(5'000);
    s = state();
    EXPECT_EQ(cat(s)["colors"]["red"], 130.0);
    EXPECT_EQ(cat(s)["phase"], 11);
    restartAndCompare("playing");

    // Stroking grows the tail.
    ASSERT_TRUE(stroke());
    ASSERT_TRUE(growthSceneOpens());
    ASSERT_TRUE(growthSceneEnds());
    s = advance(2'000);
    EXPECT_EQ(cat(s)["phase"], 12);
    EXPECT_EQ(cat(s)["colors"]["red"], 155.0);
    EXPECT_EQ(furniture(s), (std::vector<std::string>{"_mcFood", "_mcTV", "_mcToilet", "_mcToy"}));
    restartAndCompare("stroking");

    // Back hungry the next morning: the second milk makes an adult of a kind, named in its scene,
    // recorded in the album and rewarded as the first adult.
    jump(10 * HOUR_MS);
    useFromFurniture("_mcFood", "F0001", "Use Warm Milk?");
    const json coins = state()["model"]["player"];
    collectFood();
    waitForAdultScene();
    touchAdultScene();
    s = state();
    ASSERT_EQ(s["message"]["title"], "Your First Cat!") << s["message"].dump();
    EXPECT_EQ(cat(s)["phase"], 101);
    EXPECT_EQ(cat(s)["catid"], "C0103");
    EXPECT_EQ(s["room"]["cat"]["figure"], "C0103");
    EXPECT_EQ(furniture(s), (std::vector<std::string>{"_mcFood", "_mcTV", "_mcTeleport", "_mcToilet", "_mcToy"}));
    ASSERT_EQ(s["model"]["album"].size(), 1u);
    EXPECT_EQ(s["model"]["album"][0]["catId"], "C0103");
    EXPECT_EQ(s["model"]["player"]["catsCount"], 1);
    EXPECT_EQ(owned(s, "Z0001"), 1);
    EXPECT_EQ(owned(s, "D0041"), 1);
    click("uiMessage/_btnMessage0");
    settle(5'000);
    s = state();
    EXPECT_EQ(s["model"]["player"]["gameCoin"], coins["gameCoin"].get<int>() + 500);
    EXPECT_EQ(s["model"]["player"]["kirakiraCoin"], coins["kirakiraCoin"].get<int>() + 10);
    EXPECT_EQ(s["room"]["isPauseAI"], false);

    // The album shows the new kind as new until its page has been seen.
    click("uiMenu/UiMenu/_btnBack");
    s = advance(1'500);
    ASSERT_EQ(s["page"], "Lobby");
    EXPECT_EQ(s["menu"]["albumBadge"], 1);
    click("uiMenu/UiMenu/_mcBack/_btnAlbum");
    settle(5'000);
    s = advance(1'500);
    ASSERT_EQ(s["page"], "Album") << s.dump();
    const json cards = s["album"]["cards"];
    std::size_t index = 0;
    while (index < cards.size() && cards[index]["kind"] != "C0103") {
        ++index;
    }
    ASSERT_LT(index, cards.size()) << cards.dump();
    EXPECT_EQ(cards[index]["found"], true);
    EXPECT_EQ(cards[index]["isNew"], true);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i]["found"], i == index) << cards[i].dump();
    }
    EXPECT_EQ(s["album"]["pages"].get<int>() > 1, true) << "every kind has a card: " << s["album"].dump();
    click("uiAlbum/UiAlbum/_mcList/_mcCats/card" + std::to_string(index));
    settle(5'000);
    s = advance(1'500);
    EXPECT_EQ(s["albumContent"]["shown"], true);
    EXPECT_EQ(s["albumContent"]["kind"], "C0103");
    EXPECT_EQ(s["albumContent"]["name"], "Red Shorthair");
    click("uiMenu/UiMenu/_btnBack");
    s = advance(1'500);
    EXPECT_EQ(s["album"]["cards"][index]["isNew"], false) << s["album"].dump();
    click("uiMenu/UiMenu/_btnBack");
    s = advance(1'500);
    EXPECT_EQ(s["page"], "Lobby");
    EXPECT_EQ(s["menu"]["albumBadge"], nullptr);
    restartAndCompare("growing up");
    quit();
}

// The player quits in the middle of each stage and comes back: what was done before the quit is
// there, a scene cut short has its outcome, and the stage can be finished.
TEST_F(FirstDaysE2eTest, QuittingInTheMiddleOfEachStageLosesNothingThePlayerDid) {
    start();
    enterFirstRoom();
    placeBlock();

    // A video still running keeps running.
    useFromFurniture("_mcTV", "V0001", "Would you like to buy Goldfish Bowl Live?");
    advance(60'000);
    restartAndCompare("a video half watched");
    EXPECT_EQ(state()["room"]["tv"]["countdown"].get<std::string>().rfind("00:2", 0), 0u) << state()["room"].dump();

    // Quitting while the block hatches: the kitten is there with its furniture and its first litter.
    jump(HOUR_MS);
    clickFurniture("_mcTV");
    ASSERT_TRUE(growthSceneOpens());
    const json hatching = state();
    quit();
    start();
    enterFirstRoom();
    json s = advance(2'000);
    EXPECT_EQ(cat(s)["phase"], 11);
    EXPECT_EQ(cat(s)["colors"], cat(hatching)["colors"]);
    EXPECT_EQ(s["room"]["cat"]["figure"], "C0001");
    EXPECT_EQ(s["model"]["rooms"][0]["video"], "");
    EXPECT_EQ(s["model"]["player"], hatching["model"]["player"]);
    EXPECT_EQ(furniture(s), (std::vector<std::string>{"_mcFood", "_mcTV", "_mcToilet", "_mcToy"}));
    for (const json& piece : s["room"]["furniture"]) {
        EXPECT_EQ(piece["atRest"], true) << piece.dump();
    }
    EXPECT_EQ(s["room"]["litterFrame"], 1);

    // The toilet screen left open with the litter picked up: either the pick-up or the litter is
    // there, never neither.
    pickFirstLitter();
    quit();
    start();
    enterFirstRoom();
    s = state();
    EXPECT_EQ(owned(s, "D9101") + s["model"]["rooms"][0]["littersDue"].get<int>(), 1) << s["model"].dump();
    if (owned(s, "D9101") == 0) {
        pickFirstLitter();
        click("uiMenu/UiMenu/_btnBack");
        settle(5'000);
    }
    restartAndCompare("clearing the litter");
    EXPECT_EQ(owned(state(), "D9101"), 1);

    // Food in the bowl stays there (and the hungry kitten has eaten it by the time it is back);
    // eaten food waits to be collected.
    useFromFurniture("_mcFood", "F0001", "Use Warm Milk?");
    quit();
    start();
    enterFirstRoom();
    s = state();
    EXPECT_EQ(s["room"]["bowl"]["food"], "0001");
    EXPECT_EQ(owned(s, "F0001"), 2);
    ASSERT_TRUE(advanceUntil([](const json& st) { return st["room"]["bowl"]["ok"] == true; }, 120'000, 1'000));
    restartAndCompare("the food eaten");
    EXPECT_EQ(state()["room"]["bowl"]["eaten"], true) << state()["room"]["bowl"].dump();
    collectFood();
    settle(5'000);
    EXPECT_EQ(cat(state())["colors"]["red"], 100.0);

    // A play cut short costs nothing: the yarn ball is still there to play with.
    useFromFurniture("_mcToy", "T0001", "Use Yarn Ball?");
    advance(1'000);
    restartAndCompare("playing");
    EXPECT_EQ(owned(state(), "T0001"), 1);
    useFromFurniture("_mcToy", "T0001", "Use Yarn Ball?");
    ASSERT_TRUE(advanceUntil([](const json& st) { return st["room"]["isPauseAI"] == false; }, 20'000));
    settle(5'000);
    EXPECT_EQ(cat(state())["colors"]["red"], 130.0);

    // Quitting while the tail grows.
    ASSERT_TRUE(stroke());
    ASSERT_TRUE(growthSceneOpens());
    restartAndCompare("growing a tail");
    EXPECT_EQ(cat(state())["phase"], 12);

    // Quitting while the adult scene waits for its touch: the adult, its album record and the
    // first-adult reward are all there.
    jump(10 * HOUR_MS);
    useFromFurniture("_mcFood", "F0001", "Use Warm Milk?");
    const json coins = state()["model"]["player"];
    collectFood();
    waitForAdultScene();
    quit();
    start();
    enterFirstRoom();
    s = state();
    EXPECT_EQ(cat(s)["phase"], 101);
    EXPECT_EQ(cat(s)["catid"], "C0103");
    ASSERT_EQ(s["model"]["album"].size(), 1u);
    EXPECT_EQ(s["model"]["album"][0]["catId"], "C0103");
    EXPECT_EQ(owned(s, "Z0001"), 1);
    EXPECT_EQ(owned(s, "D0041"), 1);
    EXPECT_EQ(s["model"]["player"]["gameCoin"], coins["gameCoin"].get<int>() + 500);
    EXPECT_EQ(s["model"]["player"]["kirakiraCoin"], coins["kirakiraCoin"].get<int>() + 10);
    quit();
}

} // namespace

namespace {

// Both growth scenes as the player sees them: the old figure held by the scene, the furniture of
// the new phase falling in at the swap point while the scene still runs, the loop running again
// once it ended; then the server goes away and the logout it causes leaves nothing of the room.
TEST_F(FirstDaysE2eTest, GrowthScenesSwapAtTheirSwapPointAndALogoutLeavesNothingOfTheRoom) {
    start();
    enterFirstRoom();
    placeBlock();
    useFromFurniture("_mcTV", "V0001", "Would you like to buy Goldfish Bowl Live?");
    jump(HOUR_MS);
    clickFurniture("_mcTV");
    ASSERT_TRUE(growthSceneOpens());
    json s = state();
    EXPECT_EQ(s["room"]["cat"]["onScreen"], false) << "the scene holds the figure";
    EXPECT_EQ(furniture(s), std::vector<std::string>{"_mcTV"});
    ASSERT_TRUE(advanceUntil([](const json& st) { return furniture(st).size() > 1; }, 5'000, 50));
    s = state();
    EXPECT_EQ(s["room"]["isTurning"], true) << "the furniture falls in while the scene runs";
    bool falling = false;
    for (const json& piece : s["room"]["furniture"]) {
        falling = falling || piece["atRest"] == false;
    }
    EXPECT_TRUE(falling) << s["room"].dump();
    ASSERT_TRUE(growthSceneEnds());
    s = advance(2'000);
    EXPECT_EQ(s["room"]["cat"]["onScreen"], true);
    EXPECT_EQ(s["room"]["cat"]["figure"], "C0001");
    EXPECT_EQ(s["room"]["isPauseAI"], false);
    const std::string before = s["room"]["lastAction"];
    ASSERT_TRUE(advanceUntil([&](const json& st) { return st["room"]["lastAction"] != before; }, 30'000));

    // To the adult scene: the teleport arrives at its swap point, before the player's touch.
    useFromFurniture("_mcFood", "F0001", "Use Warm Milk?");
    collectFood();
    // The food's wobble scene, with the loop paused.
    advance(500);
    ASSERT_TRUE(advanceUntil([](const json& st) { return st["room"]["isPauseAI"] == false; }, 10'000));
    useFromFurniture("_mcToy", "T0001", "Use Yarn Ball?");
    ASSERT_TRUE(advanceUntil([](const json& st) { return st["room"]["isPauseAI"] == false; }, 20'000));
    ASSERT_TRUE(stroke());
    ASSERT_TRUE(growthSceneOpens());
    ASSERT_TRUE(growthSceneEnds());
    EXPECT_EQ(cat(state())["phase"], 12);
    jump(10 * HOUR_MS);
    useFromFurniture("_mcFood", "F0001", "Use Warm Milk?");
    collectFood();
    waitForAdultScene();
    s = state();
    EXPECT_EQ(s["room"]["isTurning"], true);
    EXPECT_EQ(s["room"]["cat"]["onScreen"], false);
    EXPECT_EQ(furniture(s), (std::vector<std::string>{"_mcFood", "_mcTV", "_mcTeleport", "_mcToilet", "_mcToy"}));
    touchAdultScene();
    click("uiMessage/_btnMessage0");
    s = advance(1'000);
    EXPECT_EQ(s["popUps"], json::array());
    EXPECT_EQ(s["room"]["isTurning"], false);
    EXPECT_EQ(s["room"]["cat"]["figure"], "C0103");
    EXPECT_EQ(s["room"]["cat"]["onScreen"], true);
    const std::string adultBefore = s["room"]["lastAction"];
    ASSERT_TRUE(advanceUntil([&](const json& st) { return st["room"]["lastAction"] != adultBefore; }, 30'000));

    // The server is gone; the next report fails and logs the player out of the room.
    server_.reset();
    ASSERT_TRUE(stroke());
    ASSERT_TRUE(advanceUntil([](const json& st) { return st["session"]["loggedIn"] == false; }, 20'000, 500));
    settle(5'000);
    s = state();
    EXPECT_EQ(s["room"]["shown"], false) << s["room"].dump();
    const json shown = game_->tree()["children"];
    for (const json& child : shown) {
        EXPECT_NE(child["name"], "uiRoom") << "the room is still on the display";
        EXPECT_EQ(child.dump().find("mainRole"), std::string::npos) << child["name"];
        EXPECT_EQ(child.dump().find("uiTransform"), std::string::npos) << child["name"];
    }
}

} // namespace
