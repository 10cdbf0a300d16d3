// The storage beneath the scripts: schema steps, transactions, serial results.

#include "server/storage/Storage.h"

#include "ServerFixture.h"
#include "server/storage/Schema.h"
#include "server/storage/Tx.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <sqlite3.h>
#include <thread>

namespace servertest {
namespace {

// The parameter picks the backend. SQLite gets a fresh file for each test, while nothing here
// clears a PostgreSQL database, so tests must not count on empty tables there.
class StorageTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "postgres") {
            if (!postgresNamed()) {
                GTEST_SKIP() << "PAWBURY_TEST_PG_URL is not set (scripts/pg-cluster start DIR)";
            }
            // The check above has to come first, because assigning a null pointer from getenv to a
            // std::string is undefined behaviour.
            url_ = std::getenv("PAWBURY_TEST_PG_URL");
        } else {
            // The random suffix keeps test processes that run at the same time out of each other's
            // database file.
            dir_ =
                std::filesystem::temp_directory_path() / ("pawbury-storage-" + std::to_string(std::random_device{}()));
            std::filesystem::create_directories(dir_);
            url_ = "sqlite:" + (dir_ / "s.db").string();
        }
    }
    void TearDown() override {
        // dir_ stays empty for PostgreSQL and for a skipped test, since GTEST_SKIP returns from
        // SetUp before it is set. Only the SQLite branch has a folder to remove.
        if (!dir_.empty()) {
            std::filesystem::remove_all(dir_);
        }
    }
    // Each call opens the same url_, so a second Storage finds what an earlier one committed.
    std::unique_ptr<server::Storage> open() { return server::Storage::open(url_); }

    std::string url_;
    std::filesystem::path dir_;
};

// Two random draws make up the pid, so accounts left in a PostgreSQL database by earlier runs do
// not collide except by a remote chance. The hash is derived from the pid and therefore differs as
// well.
server::AccountRecord newAccount() {
    server::AccountRecord a;
    a.pid = "p" + std::to_string(std::random_device{}()) + std::to_string(std::random_device{}());
    a.secretHash = "h" + a.pid;
    a.gameCoin = 100;
    return a;
}

TEST_P(StorageTest, OpeningAgainFindsTheSchemaInPlaceAndTheDataKept) {
    server::AccountRecord a = newAccount();
    {
        // The inner scope destroys this Storage before the next open, so the later read comes from
        // the database and not from anything the first object held in memory.
        auto storage = open();
        EXPECT_EQ(storage->schemaVersion(), server::schemaSteps().back().version);
        storage->transact([&](server::Tx& tx) { tx.insertAccount(a); });
    }
    auto again = open();
    EXPECT_EQ(again->schemaVersion(), server::schemaSteps().back().version);
    std::optional<server::AccountRecord> read;
    // The record is copied out because ASSERT_TRUE inside the lambda would leave only the lambda,
    // and the test would go on.
    again->transact([&](server::Tx& tx) { read = tx.account(a.pid); });
    ASSERT_TRUE(read);
    EXPECT_EQ(read->gameCoin, 100);
}

TEST(StorageMigrationTest, ADatabaseOfTheFirstSchemaIsBroughtUpToDateWithItsDataKept) {
    auto dir = std::filesystem::temp_directory_path() / ("pawbury-migrate-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "old.db").string();
    {
        // A database as the first released server left it: step 1 and one account.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // The first step runs as raw SQL, without Storage. The version table is then made by hand
        // with the value 1, which tells open() that only the later steps remain to be applied.
        const std::string& first = server::schemaSteps().front().textFor(server::SqlDialect::Sqlite);
        ASSERT_EQ(sqlite3_exec(db, first.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE schema_version (version BIGINT NOT NULL);"
                               "INSERT INTO schema_version (version) VALUES (1);"
                               "INSERT INTO accounts (pid, secret_hash, game_coin) VALUES ('pold', 'hold', 77);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    {
        auto storage = server::Storage::open("sqlite:" + path);
        EXPECT_EQ(storage->schemaVersion(), server::schemaSteps().back().version);
        storage->transact([&](server::Tx& tx) {
            std::optional<server::AccountRecord> kept = tx.account("pold");
            ASSERT_TRUE(kept);
            EXPECT_EQ(kept->gameCoin, 77);
            // The third argument is only a starting value. With no row yet the call yields 5; once
            // 4 is stored, the same call offering 5 yields 4.
            server::Tally made = tx.lockAddressTally("address", "accounts", server::Tally{5, 1000});
            EXPECT_EQ(made.amount, 5);
            tx.setAddressTally("address", "accounts", server::Tally{4, 2000});
            EXPECT_EQ(tx.lockAddressTally("address", "accounts", server::Tally{5, 3000}).amount, 4);
        });
    }
    std::filesystem::remove_all(dir);
}

TEST_P(StorageTest, AFailedTransactionLeavesNothingBehind) {
    auto storage = open();
    server::AccountRecord a = newAccount();
    // The exception has to pass through transact() to the caller, and both the account and its
    // three items must be rolled back.
    EXPECT_THROW(storage->transact([&](server::Tx& tx) {
        tx.insertAccount(a);
        tx.addItem(a.pid, "F", "0001", 3);
        throw std::runtime_error("refused halfway");
    }),
                 std::runtime_error);
    storage->transact([&](server::Tx& tx) {
        EXPECT_FALSE(tx.account(a.pid));
        EXPECT_EQ(tx.itemCount(a.pid, "F", "0001"), 0);
    });
}

TEST_P(StorageTest, TextValuesRoundTripByteForByte) {
    auto storage = open();
    server::AccountRecord a = newAccount();
    // Quotes and a statement end would break SQL built by joining strings, the question marks
    // would upset placeholder rewriting, and the Chinese character checks the text encoding.
    a.firstname = "Robert'); DROP TABLE accounts;-- ? ?? 玉 \"x\"";
    storage->transact([&](server::Tx& tx) {
        tx.insertAccount(a);
        server::CatRecord cat;
        cat.serial = 1;
        // As a double this sum is 0.30000000000000004, so the exact comparison below fails if the
        // storage rounds it to 0.3.
        cat.colors.red = 0.1 + 0.2;
        cat.videos = {{"人文", 199}};
        tx.insertCat(a.pid, cat);
    });
    storage->transact([&](server::Tx& tx) {
        EXPECT_EQ(tx.account(a.pid)->firstname, a.firstname);
        EXPECT_EQ(tx.cat(a.pid, 1)->colors.red, 0.1 + 0.2);
        EXPECT_EQ(tx.cat(a.pid, 1)->videos.at("人文"), 199);
    });
}

TEST_P(StorageTest, ConcurrentTransactionsOnOneAccountAddUpExactly) {
    auto storage = open();
    server::AccountRecord a = newAccount();
    a.gameCoin = 0;
    storage->transact([&](server::Tx& tx) { tx.insertAccount(a); });
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            for (int k = 0; k < 25; ++k) {
                storage->transact([&](server::Tx& tx) {
                    // The lock makes transactions on this account take turns. Without it another
                    // thread could commit between the two counts, and the check for count + 1
                    // would fail.
                    tx.lockAccount(a.pid);
                    std::int64_t count = tx.itemCount(a.pid, "F", "0001");
                    tx.addItem(a.pid, "F", "0001", 1);
                    EXPECT_EQ(tx.itemCount(a.pid, "F", "0001"), count + 1);
                    tx.addCoins(a.pid, 1, 0);
                });
            }
        });
    }
    // The totals are final only after the joins: 8 threads times 25 rounds give 200 items and 200
    // coins.
    for (auto& t : threads) {
        t.join();
    }
    storage->transact([&](server::Tx& tx) {
        EXPECT_EQ(tx.itemCount(a.pid, "F", "0001"), 200);
        EXPECT_EQ(tx.account(a.pid)->gameCoin, 200);
        // Taking 201 from 200 would leave -1, so addCoins reports false and the balance stays at
        // 200 without an exception.
        EXPECT_FALSE(tx.addCoins(a.pid, -201, 0));
        EXPECT_EQ(tx.account(a.pid)->gameCoin, 200);
    });
}

TEST(StorageUrlTest, UnknownSchemesAndEmptyPathsAreRefused) {
    EXPECT_THROW(server::Storage::open("mysql://x"), server::StorageError);
    EXPECT_THROW(server::Storage::open("sqlite:"), server::StorageError);
    // SQLite can create a missing file but not its missing folder, so this open fails although the
    // URL is well formed.
    EXPECT_THROW(server::Storage::open("sqlite:/nonexistent-folder-pawbury/x/y.db"), server::StorageError);
}

INSTANTIATE_TEST_SUITE_P(Storage, StorageTest, ::testing::ValuesIn(storageKinds()));

} // namespace
} // namespace servertest
