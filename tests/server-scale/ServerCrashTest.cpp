// The server killed with SIGKILL in the middle of load, again and again: every change that was
// answered "success" must be there at the next login, nothing may be applied twice, and the
// SQLite file must pass its integrity check after each kill.
//
// PAWBURY_CRASH_CYCLES sets the number of kills (default 20; the recorded run uses 1000).

#include "ActionMix.h"
#include "GameClient.h"
#include "GameServerProcess.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

namespace {

using loadgen::ActionMix;
using loadgen::GameClient;
using loadgen::PlayerState;
using scaletest::GameServerProcess;

// One player's account as the test knows it: what was confirmed, and what was sent but never
// answered (it may or may not have been stored when the server died).
struct Account {
    PlayerState state;
    std::int64_t confirmedCoins = 0;
    std::int64_t unansweredCoins = 0;
    std::int64_t confirmedRequests = 0;
};

std::string integrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot open";
    }
    std::string verdict;
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            auto* text = static_cast<std::string*>(out);
            if (!text->empty())
                *text += "; ";
            *text += values[0] ? values[0] : "";
            return 0;
        },
        &verdict, nullptr);
    sqlite3_close(db);
    return verdict;
}

int cyclesFromEnvironment() {
    const char* text = std::getenv("PAWBURY_CRASH_CYCLES");
    int cycles = text ? std::atoi(text) : 0;
    return cycles > 0 ? cycles : 20;
}

TEST(ServerCrashTest, AnsweredChangesSurviveRepeatedSigkill) {
    if (!GameServerProcess::built())
        GTEST_SKIP() << "pawbury-server is not built";
    const int cycles = cyclesFromEnvironment();
    constexpr int PLAYERS = 8;

    auto dir = std::filesystem::temp_directory_path() / ("pw-crash-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string dbPath = (dir / "state.db").string();
    const std::string logPath = (dir / "server.log").string();
    const int port = scaletest::ChildProcess::freePort();

    std::vector<Account> accounts(PLAYERS);
    std::mt19937_64 rng(20261223);
    std::int64_t totalConfirmed = 0;

    for (int cycle = 0; cycle < cycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        GameServerProcess server("sqlite:" + dbPath, port, logPath);

        // The next login shows what survived the last kill.
        GameClient client("127.0.0.1", port, false);
        for (auto& account : accounts) {
            loadgen::Answer answer = client.login(account.state);
            ASSERT_TRUE(answer.success()) << answer.resultCode << answer.transportError << "\n"
                                          << server.process().logTail();
            if (cycle == 0) {
                account.confirmedCoins = account.state.gameCoin;
                continue;
            }
            std::int64_t lowest = account.confirmedCoins;
            std::int64_t highest = account.confirmedCoins + account.unansweredCoins;
            ASSERT_GE(account.state.gameCoin, lowest) << "a change answered \"success\" was lost";
            ASSERT_LE(account.state.gameCoin, highest) << "a change was stored twice or invented";
            account.confirmedCoins = account.state.gameCoin;
            account.unansweredCoins = 0;
        }

        // Load: every player saves as fast as answers come, until the kill.
        std::atomic<bool> killed{false};
        std::atomic<int> answered{0};
        std::atomic<int> refused{0};
        std::vector<std::thread> players;
        for (int p = 0; p < PLAYERS; ++p) {
            players.emplace_back([&, p] {
                Account& account = accounts[static_cast<std::size_t>(p)];
                GameClient own("127.0.0.1", port, false, 3000);
                std::mt19937_64 playerRng(static_cast<std::uint64_t>(cycle * 1000 + p));
                for (int i = 0; i < 100000; ++i) {
                    std::int64_t before = account.state.gameCoin;
                    loadgen::Answer answer =
                        ActionMix::perform(loadgen::Action::FindCoin, own, account.state, playerRng);
                    if (answer.success()) {
                        account.confirmedCoins += account.state.gameCoin - before;
                        ++account.confirmedRequests;
                        ++answered;
                        continue;
                    }
                    if (!answer.transportOk) {
                        // Sent, unanswered: FindCoin asks for 1 to 5 coins, so at most 5 may have landed.
                        account.unansweredCoins += 5;
                        return;
                    }
                    if (!killed)
                        ++refused;
                    return;
                }
            });
        }
        // Kill at a random moment once some answers have come back, so each cycle cuts into
        // writes under way.
        auto waitUntil = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (answered < PLAYERS * 2 && std::chrono::steady_clock::now() < waitUntil)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 150)(rng)));
        killed = true;
        server.process().stop(SIGKILL);
        for (auto& t : players)
            t.join();
        totalConfirmed += answered;
        ASSERT_EQ(refused.load(), 0) << "the server refused a plain save:\n" << server.process().logTail();
        ASSERT_GT(answered.load(), 0) << "no save was answered before the kill";
        ASSERT_EQ(integrityCheck(dbPath), "ok");
    }

    // A last start checks the changes of the final cycle.
    GameServerProcess server("sqlite:" + dbPath, port, logPath);
    GameClient client("127.0.0.1", port, false);
    for (auto& account : accounts) {
        ASSERT_TRUE(client.login(account.state).success());
        EXPECT_GE(account.state.gameCoin, account.confirmedCoins);
        EXPECT_LE(account.state.gameCoin, account.confirmedCoins + account.unansweredCoins);
    }
    std::cout << "[ crash    ] " << cycles << " kills, " << totalConfirmed << " answered saves checked\n";
    std::filesystem::remove_all(dir);
}

} // namespace
