// The guarantees that both storage backends must give alike: serial results under concurrent
// requests on one account, values that round-trip, failed work that leaves nothing, migrations
// that run once when servers start together, and (PostgreSQL) a pool that survives lost
// connections.

#include "PgTestDatabase.h"
#include "server/storage/Schema.h"
#include "server/storage/Storage.h"
#include "server/storage/Tx.h"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace {

using server::SqlValue;
using server::Storage;
using server::StorageOptions;
using server::Tx;

// Every test here runs once for each backend name. After SetUp, url_ is what tells the backends
// apart, so a test may call open() several times and reach the same database each time.
class StorageBackendsTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "postgres") {
            pg_ = std::make_unique<scaletest::PgTestDatabase>();
            if (!pg_->available())
                GTEST_SKIP() << "PAWBURY_TEST_PG_URL is not set (scripts/pg-cluster start DIR)";
            url_ = pg_->url();
        } else {
            // The seed stays 0 unless the tests are shuffled, so a later run gets the same path;
            // what an earlier run left is removed first, or its accounts would collide with new
            // ones. A parameterised test's name contains a slash
            // ("ValuesComeBackAsTheyWentIn/sqlite"), so the path is two levels deep and needs
            // create_directories.
            dir_ = std::filesystem::temp_directory_path() /
                   ("pw-scale-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
            std::filesystem::remove_all(dir_);
            std::filesystem::create_directories(dir_);
            url_ = "sqlite:" + (dir_ / "state.db").string();
        }
    }

    void TearDown() override {
        // dir_ is set only for SQLite. On PostgreSQL it stays empty, also when SetUp skipped the
        // test, since TearDown runs even then.
        if (!dir_.empty())
            std::filesystem::remove_all(dir_);
    }

    std::unique_ptr<Storage> open(StorageOptions options = {}) { return Storage::open(url_, options); }

    // Commits the account in a transaction of its own, so that later work, failed or not, starts
    // from a stored balance. A pid that is already there makes it throw.
    static void addAccount(Storage& storage, const std::string& pid, std::int64_t coins) {
        storage.transact([&](Tx& tx) {
            server::AccountRecord account;
            account.pid = pid;
            account.secretHash = "hash-" + pid;
            account.gameCoin = coins;
            tx.insertAccount(account);
        });
    }

    std::string url_;
    std::filesystem::path dir_;
    std::unique_ptr<scaletest::PgTestDatabase> pg_;
};

TEST_P(StorageBackendsTest, ConcurrentChangesOnOneAccountEndAtTheSerialResult) {
    StorageOptions options;
    // Fewer than the 12 threads, so a pool of this size cannot give each thread a connection of
    // its own.
    options.poolSize = 8;
    auto storage = open(options);
    addAccount(*storage, "p1", 0);

    // Each request reads a count and writes it back (addItem) and spends a coin it may not have:
    // interleaved without the account's lock they would lose updates or overdraw.
    constexpr int THREADS = 12;
    constexpr int ROUNDS = 30;
    std::atomic<int> spent{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            for (int r = 0; r < ROUNDS; ++r) {
                storage->transact([&](Tx& tx) {
                    // Must come before the first read or change, so that the rest of the request
                    // sees the result of the one before it. A failed ASSERT below leaves only this
                    // lambda; the thread goes on with its next round.
                    tx.lockAccount("p1");
                    ASSERT_TRUE(tx.addItem("p1", "F", "1", 1));
                    // Adding t shifts the pattern, so that at any one round some threads spend
                    // while others earn. Thread 0 spends in its very first round, when the balance
                    // may still be 0 and the spend is refused.
                    if ((t + r) % 3 == 0) {
                        // A spend only succeeds when an earlier request has earned the coin.
                        if (tx.addCoins("p1", -1, 0))
                            ++spent;
                    } else {
                        ASSERT_TRUE(tx.addCoins("p1", 1, 0));
                    }
                });
            }
        });
    }
    for (auto& th : threads)
        th.join();

    // Over 30 rounds each thread earns 20 times and tries to spend 10 times, so earned is 240 and
    // spent at most 120. How many spends are refused depends on scheduling, which is why they are
    // counted as they happen. With 100 spent, the balance must be 140.
    int earned = 0;
    for (int t = 0; t < THREADS; ++t)
        for (int r = 0; r < ROUNDS; ++r)
            earned += (t + r) % 3 == 0 ? 0 : 1;
    storage->transact([&](Tx& tx) {
        EXPECT_EQ(tx.itemCount("p1", "F", "1"), THREADS * ROUNDS);
        auto account = tx.account("p1");
        ASSERT_TRUE(account);
        EXPECT_EQ(account->gameCoin, earned - spent.load());
        EXPECT_GE(account->gameCoin, 0);
    });
}

TEST_P(StorageBackendsTest, ValuesComeBackAsTheyWentIn) {
    auto storage = open();
    struct Case {
        SqlValue value;
        std::string text;
    };
    // The largest 64-bit integer would show a detour through a double or a 32-bit type, and the
    // quotes, backslash and question mark would show a value pasted into the statement instead of
    // bound.
    const std::vector<Case> cases = {
        {SqlValue("it's \"quoted\" ? and \\ back"), "it's \"quoted\" ? and \\ back"},
        {SqlValue("猫 ねこ"), "猫 ねこ"},
        {SqlValue(""), ""},
        {SqlValue(9223372036854775807LL), "9223372036854775807"},
        {SqlValue(-42), "-42"},
        {SqlValue(0.1), "0.1"},
        {SqlValue(nullptr), ""},
    };
    storage->transact([&](Tx& tx) {
        tx.session().runScript("CREATE TABLE scratch (n BIGINT NOT NULL, t TEXT, i BIGINT, r DOUBLE PRECISION)");
        for (std::size_t n = 0; n < cases.size(); ++n) {
            const SqlValue& v = cases[n].value;
            // A value goes into the column of its own type and the other two parameters are null.
            // For the null case all three are null, so COALESCE stores its literal in t.
            SqlValue asInt = v.isInt() ? v : SqlValue(nullptr);
            SqlValue asReal = v.isReal() ? v : SqlValue(nullptr);
            SqlValue asText = v.isText() || v.isNull() ? v : SqlValue(nullptr);
            // A question mark inside a literal is text, not a parameter.
            tx.session().run("INSERT INTO scratch (n, t, i, r) VALUES (?, COALESCE(?, 'x?y'), ?, ?)",
                             {static_cast<long long>(n), asText, asInt, asReal});
        }
    });
    storage->transact([&](Tx& tx) {
        // Ordering by n makes row n belong to cases[n]. The columns come back as t, i, r, so
        // row[0] is the text, row[1] the integer and row[2] the real.
        auto result = tx.session().run("SELECT t, i, r FROM scratch ORDER BY n", {});
        ASSERT_EQ(result.rows.size(), cases.size());
        for (std::size_t n = 0; n < cases.size(); ++n) {
            const auto& row = result.rows[n];
            const SqlValue& v = cases[n].value;
            SCOPED_TRACE(n);
            if (v.isInt()) {
                EXPECT_TRUE(row[1].isInt());
                EXPECT_EQ(row[1].asInt(), v.asInt());
            } else if (v.isReal()) {
                EXPECT_TRUE(row[2].isReal());
                EXPECT_DOUBLE_EQ(row[2].asReal(), v.asReal());
            } else if (v.isNull()) {
                // Getting the literal back proves two things: the parameter arrived as a real
                // NULL, and the question mark in the literal was left alone.
                EXPECT_EQ(row[0].asText(), "x?y");
            } else {
                EXPECT_EQ(row[0].asText(), cases[n].text);
            }
        }
        // n runs from 0 to 6, so the rows 0, 1 and 2 match.
        auto touched = tx.session().run("UPDATE scratch SET i = 1 WHERE n < ?", {3});
        EXPECT_EQ(touched.changes, 3);
    });
}

TEST_P(StorageBackendsTest, WorkThatThrowsLeavesNothing) {
    auto storage = open();
    addAccount(*storage, "p1", 10);
    EXPECT_THROW(storage->transact([&](Tx& tx) {
        tx.lockAccount("p1");
        ASSERT_TRUE(tx.addCoins("p1", 5, 0));
        ASSERT_TRUE(tx.addItem("p1", "T", "7", 2));
        // Thrown after both changes have succeeded, so there is something to undo; the caller must
        // receive this same exception type.
        throw std::runtime_error("refused half way");
    }),
                 std::runtime_error);
    // A duplicate account fails inside the database; the coins added before it must go too.
    EXPECT_THROW(storage->transact([&](Tx& tx) {
        ASSERT_TRUE(tx.addCoins("p1", 5, 0));
        server::AccountRecord again;
        again.pid = "p1";
        again.secretHash = "other";
        tx.insertAccount(again);
    }),
                 server::StorageError);
    // One leaked attempt would leave 15 coins and two would leave 20.
    storage->transact([&](Tx& tx) {
        EXPECT_EQ(tx.account("p1")->gameCoin, 10);
        EXPECT_EQ(tx.itemCount("p1", "T", "7"), 0);
    });
}

TEST_P(StorageBackendsTest, ServersStartingTogetherApplyEachSchemaStepOnce) {
    constexpr int SERVERS = 4;
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int i = 0; i < SERVERS; ++i) {
        // Each thread opens a Storage of its own on the same empty database, as separate servers
        // would. The catch is needed because an exception that leaves a std::thread ends the whole
        // test program.
        threads.emplace_back([&] {
            try {
                auto storage = open();
            } catch (const std::exception& e) {
                ++failures;
                ADD_FAILURE() << e.what();
            }
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    auto storage = open();
    // Relies on schemaSteps() being listed with the newest version last.
    EXPECT_EQ(storage->schemaVersion(), server::schemaSteps().back().version);
    storage->transact([&](Tx& tx) {
        // The first count shows that no step is missing or extra, the second that no version was
        // recorded twice. Three steps applied twice would give 6 rows but 3 distinct versions.
        auto rows = tx.session().run("SELECT COUNT(*), COUNT(DISTINCT version) FROM schema_version", {});
        EXPECT_EQ(rows.rows[0][0].asInt(), static_cast<std::int64_t>(server::schemaSteps().size()));
        EXPECT_EQ(rows.rows[0][1].asInt(), rows.rows[0][0].asInt());
    });
}

// The parameter is also the suffix of the test's name. SetUp compares it with "postgres" and
// treats any other value as SQLite.
INSTANTIATE_TEST_SUITE_P(Backends, StorageBackendsTest, ::testing::Values("sqlite", "postgres"),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

// PostgreSQL only: what a pool of network connections must survive.
class PostgresPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!pg_.available())
            GTEST_SKIP() << "PAWBURY_TEST_PG_URL is not set (scripts/pg-cluster start DIR)";
    }
    scaletest::PgTestDatabase pg_;
};

TEST_F(PostgresPoolTest, ConnectionsKilledByTheDatabaseAreReplaced) {
    StorageOptions options;
    options.poolSize = 2;
    auto storage = Storage::open(pg_.url(), options);
    storage->transact([&](Tx& tx) {
        server::AccountRecord account;
        account.pid = "p1";
        account.secretHash = "h1";
        tx.insertAccount(account);
    });
    // As a database restart or an administrator would: every session of this database ends.
    std::string database = pg_.url().substr(pg_.url().rfind('/') + 1);
    pg_.admin("SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = '" + database + "'");
    // Four requests outnumber the two pooled connections. Each must succeed without the caller
    // retrying, and the final balance of 4 shows that none was lost or applied twice.
    for (int i = 0; i < 4; ++i)
        storage->transact([&](Tx& tx) { ASSERT_TRUE(tx.addCoins("p1", 1, 0)); });
    storage->transact([&](Tx& tx) { EXPECT_EQ(tx.account("p1")->gameCoin, 4); });
}

TEST_F(PostgresPoolTest, SwallowedStatementFailureIsNeverReportedAsCommitted) {
    auto storage = Storage::open(pg_.url());
    // PostgreSQL ends a transaction at its first failed statement and answers a later COMMIT
    // with ROLLBACK; work that caught the error must not be told its changes were kept.
    EXPECT_THROW(storage->transact([&](Tx& tx) {
        server::AccountRecord account;
        account.pid = "p1";
        account.secretHash = "h1";
        tx.insertAccount(account);
        // With the error swallowed, the work returns normally and transact goes on to commit; only
        // transact itself can still notice that the transaction has failed.
        try {
            tx.session().run("SELECT no_such_column FROM accounts", {});
        } catch (const server::StorageError&) {
        }
    }),
                 server::StorageError);
    // The insert succeeded before the failing statement, yet it must be gone as well.
    storage->transact([&](Tx& tx) { EXPECT_FALSE(tx.account("p1")); });
}

TEST_F(PostgresPoolTest, DescriptionLeavesOutThePassword) {
    std::string url = pg_.url();
    // Loopback is trusted, so the cluster ignores the password; the description must not show it.
    url.insert(url.find('@'), ":hunter2secret");
    auto storage = Storage::open(url);
    EXPECT_EQ(storage->describe().find("hunter2secret"), std::string::npos);
    // Without this check an empty description would pass too.
    EXPECT_NE(storage->describe().find("127.0.0.1"), std::string::npos);
}

} // namespace
