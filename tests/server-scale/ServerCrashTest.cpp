// The server killed with SIGKILL in the middle of load, again and again: every change that was
// answered "success" must be there at the next login, a change without an answer is there whole
// or not at all, and the SQLite file passes its integrity check after each kill.
//
// PAWBURY_CRASH_CYCLES sets the number of kills (default 20; the recorded run uses 1000).

#include "ActionMix.h"
#include "GameClient.h"
#include "GameServerProcess.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>
#include <thread>

namespace {

using loadgen::ActionMix;
using loadgen::GameClient;
using loadgen::PlayerState;
using scaletest::GameServerProcess;

// One player's account as the test knows it: the state the server confirmed, and the one
// request that was sent but never answered (the server may or may not have stored it when it
// died, but never half of it).
struct Account {
    PlayerState confirmed;
    bool pending = false;
    PlayerState ifStored;
};

// What the next login must show: the confirmed state, or the whole of the unanswered request.
void expectSurvived(const Account& account, const PlayerState& now) {
    auto sameChanges = [&](const PlayerState& expected) {
        auto count = [](const PlayerState& s, const std::string& code) {
            auto found = s.storage.find(code);
            return found == s.storage.end() ? 0 : found->second;
        };
        if (expected.gameCoin != now.gameCoin || expected.cats.size() != now.cats.size())
            return false;
        for (const auto& [code, n] : expected.storage)
            if (count(now, code) != n)
                return false;
        for (const auto& [code, n] : now.storage)
            if (count(expected, code) != n)
                return false;
        for (std::size_t i = 0; i < now.cats.size(); ++i)
            if (now.cats[i].name != expected.cats[i].name)
                return false;
        return true;
    };
    bool asConfirmed = sameChanges(account.confirmed);
    bool asPending = account.pending && sameChanges(account.ifStored);
    EXPECT_TRUE(asConfirmed || asPending)
        << "coins " << now.gameCoin << " (confirmed " << account.confirmed.gameCoin << ", with the unanswered request "
        << (account.pending ? std::to_string(account.ifStored.gameCoin) : std::string("none")) << "), cat "
        << (now.cats.empty() ? "none" : now.cats[0].name) << " (confirmed "
        << (account.confirmed.cats.empty() ? "none" : account.confirmed.cats[0].name) << ")";
}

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
    const loadgen::GameKnowledge knowledge = loadgen::GameKnowledge::load(PAWBURY_APP_DIR);
    ASSERT_TRUE(knowledge.block && knowledge.goods) << "the tables hold no block or no goods to trade";

    for (int cycle = 0; cycle < cycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        GameServerProcess server("sqlite:" + dbPath, port, logPath);

        // The next login shows what survived the last kill.
        GameClient client("127.0.0.1", port, false);
        for (auto& account : accounts) {
            PlayerState now = account.confirmed;
            loadgen::Answer answer = client.login(now);
            ASSERT_TRUE(answer.success()) << answer.resultCode << answer.transportError << "\n"
                                          << server.process().logTail();
            if (cycle == 0) {
                ASSERT_TRUE(ActionMix::adopt(client, now, *knowledge.block).success()) << server.process().logTail();
                ASSERT_TRUE(client.login(now).success());
                ASSERT_EQ(now.cats.size(), 1u);
            } else {
                expectSurvived(account, now);
                if (::testing::Test::HasFailure())
                    return;
            }
            account.confirmed = now;
            account.pending = false;
        }

        // Load: every player saves as fast as answers come, until the kill: a cat renamed, goods
        // bought or sold (coins and storage change in one request).
        std::atomic<int> answered{0};
        std::atomic<int> refused{0};
        std::vector<std::thread> players;
        for (int p = 0; p < PLAYERS; ++p) {
            players.emplace_back([&, p] {
                Account& account = accounts[static_cast<std::size_t>(p)];
                GameClient own("127.0.0.1", port, false, 3000);
                const auto& goods = *knowledge.goods;
                for (int i = 0; i < 100000; ++i) {
                    const std::string code = goods.type + goods.id;
                    const std::int64_t owned = account.confirmed.storage[code];
                    const bool canBuy = account.confirmed.gameCoin >= goods.buyCoin;
                    const bool trade = i % 2 == 1 && (owned > 0 || canBuy);
                    const bool buy = owned == 0 || (canBuy && i % 4 == 1);
                    const std::string name =
                        "c" + std::to_string(cycle) + "p" + std::to_string(p) + "i" + std::to_string(i);
                    // The state as it will be if this request is stored.
                    PlayerState next = account.confirmed;
                    if (trade) {
                        next.gameCoin += buy ? -goods.buyCoin : goods.sellCoin;
                        next.storage[code] += buy ? 1 : -1;
                    } else {
                        next.cats[0].name = name;
                    }
                    PlayerState sent = account.confirmed;
                    loadgen::Answer answer =
                        trade ? ActionMix::trade(own, sent, goods, buy) : ActionMix::renameCat(own, sent, 0, name);
                    if (answer.success()) {
                        account.confirmed = next;
                        ++answered;
                        continue;
                    }
                    if (answer.transportOk) {
                        ++refused;
                    } else {
                        account.pending = true;
                        account.ifStored = next;
                    }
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
        PlayerState now = account.confirmed;
        ASSERT_TRUE(client.login(now).success());
        expectSurvived(account, now);
    }
    std::cout << "[ crash    ] " << cycles << " kills, " << totalConfirmed << " answered saves checked\n";
    std::filesystem::remove_all(dir);
}

} // namespace
