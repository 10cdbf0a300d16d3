// Days of a player's visits to the real game, against the real server, on clocks the test moves.
// CI plays a week; PAWBURY_SOAK_MONTH=1 plays thirty days, PAWBURY_SOAK_DAYS=N any number, and
// PAWBURY_SOAK_SEED=S replays another player (the seed is printed). PAWBURY_SOAK_REPORT=PREFIX
// writes each test's figures and presses as JSON to PREFIX-visits.json and PREFIX-open.json.

#include "SoakPlayer.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <string>

namespace {

using soak::SoakPlayer;

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? std::atoi(v) : fallback;
}

// The messages a player meets in ordinary play, by title and the start of the text ("" for any):
// the guest's question about linking, questions before a purchase, a use or a combination, the
// refusals of a rule (not enough coins, an empty storage, a friend without cats) and the rewards.
// A connection, session or server message is never among them.
bool allowedMessage(const std::string& title, const std::string& text) {
    static const std::vector<std::pair<std::string, std::string>> allowed = {
        {"Link Facebook", "Link your account with Facebook"},
        {"Not Enough Coins", ""},
        {"Not Enough Kcoin", ""},
        {"Shop", ""},
        {"Combine", ""},
        {"Storage", ""},
        {"New Room", ""},
        {"Complete!", ""},
        {"Gcoin", ""},
        {"Kcoin", ""},
        {"Stop Video", ""},
        {"Fast Forward", ""},
        {"Teleporter", ""},
        {"No Cats Here", ""},
        {"Your First Cat!", ""},
        {"Invite Friends", ""},
    };
    return std::any_of(allowed.begin(), allowed.end(),
                       [&](const auto& a) { return a.first == title && text.rfind(a.second, 0) == 0; });
}

void writeReport(const SoakPlayer& player, std::uint32_t seed, int days, const std::string& name) {
    const char* prefix = std::getenv("PAWBURY_SOAK_REPORT");
    if (prefix == nullptr) {
        return;
    }
    const SoakPlayer::Figures& f = player.figures();
    nlohmann::json report = {{"seed", seed},
                             {"days", days},
                             {"starts", f.starts},
                             {"actions", f.actions},
                             {"checks", f.checks},
                             {"stoppedVideos", f.stoppedVideos},
                             {"rssKbByDay", f.rssKbByDay},
                             {"rssAnonKbByDay", f.rssAnonKbByDay},
                             {"rssFileKbByDay", f.rssFileKbByDay},
                             {"screensMadeByDay", f.screensMadeByDay},
                             {"simulatedHours", static_cast<double>(f.simulatedMs) / 3'600'000.0},
                             {"realSeconds", f.realSeconds},
                             {"messages", f.messages},
                             {"pages", f.pages},
                             {"presses", f.presses},
                             {"account", f.last.describe()},
                             {"problems", player.problems()},
                             {"journal", player.journal()}};
    std::ofstream(std::string(prefix) + "-" + name + ".json") << report.dump(2) << "\n";
}

class SoakTest : public ::testing::Test {
protected:
    // Plays the days and expects no problem; the figures stay for the test's own checks.
    void play(bool restarts, std::uint32_t seed, const std::string& name, int firstDayFactor = 1) {
        days = envInt("PAWBURY_SOAK_DAYS", envInt("PAWBURY_SOAK_MONTH", 0) != 0 ? 30 : 7);
        std::cout << "soak " << name << ": " << days << " days, seed " << seed << std::endl;
        SoakPlayer::Options options;
        options.game = PAWBURY_GAME;
        options.server = PAWBURY_SERVER;
        options.folder = folder.path();
        options.appDir = PAWBURY_APP_DIR;
        options.days = days;
        options.seed = seed;
        options.restarts = restarts;
        options.firstDayFactor = firstDayFactor;
        options.allowedMessage = allowedMessage;
        player = std::make_unique<SoakPlayer>(options);
        player->run();
        writeReport(*player, seed, days, name);
        const SoakPlayer::Figures& f = player->figures();
        std::string problems;
        for (const auto& p : player->problems()) {
            problems += p + "\n";
        }
        std::string journal;
        const auto& lines = player->journal();
        for (std::size_t i = lines.size() > 60 ? lines.size() - 60 : 0; i < lines.size(); ++i) {
            journal += lines[i] + "\n";
        }
        EXPECT_TRUE(player->problems().empty()) << player->problems().size() << " problems (seed " << seed << "):\n"
                                                << problems << "the last presses:\n"
                                                << journal;
        // A soak that never reached the rooms and the screens around them has tested nothing.
        for (const char* page : {"Lobby", "Room", "Room_Use"}) {
            EXPECT_GT(f.pages.count(page), 0u) << "no press was made on " << page;
        }
        EXPECT_GE(f.pages.size(), 8u) << "the presses reached only " << f.pages.size() << " pages";
        ASSERT_EQ(f.rssKbByDay.size(), static_cast<std::size_t>(days));
        for (long kb : f.rssKbByDay) {
            rss += std::to_string(kb) + " ";
        }
        std::cout << "soak " << name << ": " << f.actions << " presses, " << f.starts << " starts, " << f.checks
                  << " checks against the server, " << f.realSeconds << " s; RSS by day (kB): " << rss << std::endl;
    }

    int days = 0;
    TempDir folder;
    std::unique_ptr<SoakPlayer> player;
    std::string rss;
};

int seedFromEnvironment() {
    return envInt("PAWBURY_SOAK_SEED", 20270104);
}

// Quit every night and now and then in the day: after each quit the server gives a fresh login
// what the game showed, and the game started again shows the same.
TEST_F(SoakTest, DaysOfVisitsWithRestartsLoseNothingAndShowOnlyExpectedMessages) {
    play(true, static_cast<std::uint32_t>(seedFromEnvironment()), "visits");
    EXPECT_GE(player->figures().checks, days) << "a comparison with the server every night at least";
    EXPECT_GE(player->figures().starts, days + 1);
}

// One game kept open for all the days, hidden between visits: over a month its memory after the
// last day is within a tenth of what it was after the first, each read after the same round of
// every screen.
TEST_F(SoakTest, AGameKeptOpenForDaysKeepsItsMemoryFlat) {
    play(false, static_cast<std::uint32_t>(seedFromEnvironment()) + 1, "open", 6);
    const auto& byDay = player->figures().rssKbByDay;
    ASSERT_FALSE(byDay.empty());
    EXPECT_EQ(player->figures().starts, 2) << "the first start, and the one after the closing comparison";
    if (days >= 30) {
        EXPECT_LE(byDay.back(), byDay.front() * 11 / 10) << "RSS by day (kB): " << rss;
    }
    // A week is short for that bound: the memory still takes a step or two in the first days
    // before it holds. What must hold in any run is the second half: no growth past a twentieth.
    const long middle = byDay[byDay.size() / 2];
    EXPECT_LE(byDay.back(), middle + middle / 20) << "RSS by day (kB): " << rss;
}

} // namespace
