// Requests on the SQLite store share commits: each must still keep all or nothing of itself, lose
// nothing to a failing neighbour, and be answered only once its change is on disk.

#include "server/storage/Storage.h"
#include "server/storage/Tx.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>
#include <thread>

namespace {

using server::Storage;
using server::StorageOptions;
using server::Tx;

class SqliteGroupCommitTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("pw-group-commit-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string path() const { return (dir_ / "state.db").string(); }

    std::unique_ptr<Storage> open(int batch = 64) {
        StorageOptions options;
        options.sqliteBatch = batch;
        auto storage = Storage::open("sqlite:" + path(), options);
        storage->transact([&](Tx& tx) {
            server::AccountRecord account;
            account.pid = "p1";
            account.secretHash = "h1";
            tx.insertAccount(account);
        });
        return storage;
    }

    // What another process would find in the file now, past the store's own connection.
    std::int64_t countOnDisk(const std::string& itemId) const {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT own_count FROM storage_items WHERE pid = 'p1' AND item_id = ?", -1, &statement,
                           nullptr);
        sqlite3_bind_text(statement, 1, itemId.c_str(), -1, SQLITE_TRANSIENT);
        std::int64_t count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return count;
    }

    // Holds the writer inside one request while the others queue behind it, so that they share
    // its transaction.
    static void holdTheWriter(Storage& storage, std::atomic<bool>& holding) {
        storage.transact([&](Tx& tx) {
            holding = true;
            tx.addItem("p1", "T", "gate", 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        });
    }

    std::filesystem::path dir_;
};

TEST_F(SqliteGroupCommitTest, EachRequestOfASharedCommitKeepsAllOrNothingOfItself) {
    // 1: every request commits alone; 3: batches end in the middle of the crowd; 64: one batch.
    for (int batch : {1, 3, 64}) {
        SCOPED_TRACE("batch " + std::to_string(batch));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        auto storage = open(batch);
        constexpr int REQUESTS = 24;
        std::atomic<bool> holding{false};
        std::atomic<int> refused{0};
        std::atomic<int> unseen{0};
        std::thread gate([&] { holdTheWriter(*storage, holding); });
        while (!holding) {
            std::this_thread::yield();
        }
        std::vector<std::thread> threads;
        for (int i = 0; i < REQUESTS; ++i) {
            threads.emplace_back([&, i] {
                std::string id = std::to_string(i);
                try {
                    storage->transact([&](Tx& tx) {
                        tx.lockAccount("p1");
                        ASSERT_TRUE(tx.addCoins("p1", 1, 0));
                        ASSERT_TRUE(tx.addItem("p1", "F", id, 1));
                        if (i % 3 == 1) {
                            throw std::runtime_error("refused after its changes");
                        }
                        if (i % 3 == 2) {
                            // Fails inside the database: the account exists.
                            server::AccountRecord again;
                            again.pid = "p1";
                            again.secretHash = "other";
                            tx.insertAccount(again);
                        }
                    });
                } catch (const std::exception&) {
                    ++refused;
                    return;
                }
                // Answered: the change is in the file for anyone who looks.
                if (countOnDisk(id) != 1) {
                    ++unseen;
                }
            });
        }
        for (auto& t : threads) {
            t.join();
        }
        gate.join();
        EXPECT_EQ(refused.load(), 2 * REQUESTS / 3);
        EXPECT_EQ(unseen.load(), 0);
        storage->transact([&](Tx& tx) {
            EXPECT_EQ(tx.account("p1")->gameCoin, REQUESTS / 3);
            for (int i = 0; i < REQUESTS; ++i) {
                EXPECT_EQ(tx.itemCount("p1", "F", std::to_string(i)), i % 3 == 0 ? 1 : 0) << i;
            }
            EXPECT_EQ(tx.itemCount("p1", "T", "gate"), 1);
        });
    }
}

TEST_F(SqliteGroupCommitTest, ARequestThatEndsTheTransactionCostsItsNeighboursOnlyARetry) {
    auto storage = open();
    constexpr int NEIGHBOURS = 10;
    std::atomic<bool> holding{false};
    std::atomic<int> failures{0};
    std::thread gate([&] { holdTheWriter(*storage, holding); });
    while (!holding) {
        std::this_thread::yield();
    }
    std::vector<std::thread> threads;
    for (int i = 0; i < NEIGHBOURS; ++i) {
        threads.emplace_back([&] {
            try {
                storage->transact([&](Tx& tx) { ASSERT_TRUE(tx.addCoins("p1", 1, 0)); });
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        });
    }
    // As SQLite does after some failures: the whole transaction is gone, mid-request. What the
    // request does next must not be written on its own outside any transaction.
    threads.emplace_back([&] {
        try {
            storage->transact([&](Tx& tx) {
                tx.session().runScript("ROLLBACK");
                tx.addCoins("p1", 1000, 0);
            });
        } catch (const server::StorageError&) {
            ++failures;
        }
    });
    for (auto& t : threads) {
        t.join();
    }
    gate.join();
    EXPECT_EQ(failures.load(), 1);
    storage->transact([&](Tx& tx) {
        EXPECT_EQ(tx.account("p1")->gameCoin, NEIGHBOURS);
        EXPECT_EQ(tx.itemCount("p1", "T", "gate"), 1);
    });
}

TEST_F(SqliteGroupCommitTest, ATransactionInsideAnotherFailsInsteadOfWaitingForever) {
    auto storage = open();
    EXPECT_THROW(storage->transact([&](Tx& tx) {
        tx.addCoins("p1", 5, 0);
        storage->transact([&](Tx& inner) { inner.addCoins("p1", 1, 0); });
    }),
                 server::StorageError);
    storage->transact([&](Tx& tx) { EXPECT_EQ(tx.account("p1")->gameCoin, 0); });
}

} // namespace
