/*
 * Turns a storage URL into a ready backend and runs work on it in transactions. open picks the
 * backend by scheme and migrates it before handing it out, so callers start with a current schema.
 * transact, ping, schemaVersion and migrate all go through the backend's runTransaction, but only
 * transact and migrate try again after a lost race.
 */
#include "server/storage/Storage.h"

#include "server/storage/PostgresStorage.h"
#include "server/storage/Schema.h"
#include "server/storage/SqliteStorage.h"
#include "server/storage/Tx.h"

#include <chrono>
#include <random>
#include <thread>

namespace server {

std::unique_ptr<Storage> Storage::open(const std::string& url, const StorageOptions& options) {
    std::unique_ptr<Storage> storage;
    if (url.rfind("sqlite:", 0) == 0) {
        // "sqlite:" is 7 characters, so "sqlite:data.db" leaves the path "data.db"; PostgreSQL
        // gets the whole URL.
        std::string path = url.substr(7);
        if (path.empty()) {
            throw StorageError("sqlite: URL without a path");
        }
        storage = std::make_unique<SqliteStorage>(path, options);
    } else if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
        storage = std::make_unique<PostgresStorage>(url, options);
    } else {
        throw StorageError("unknown storage URL scheme (expected sqlite:PATH or postgresql://...)");
    }
    storage->migrate();
    return storage;
}

// Must accept the same prefixes as open, so a scheme added to one belongs in the other.
bool Storage::supports(const std::string& url) {
    if (url.rfind("sqlite:", 0) == 0) {
        return true;
    }
    return url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0;
}

void Storage::transact(const std::function<void(Tx&)>& work) {
    thread_local std::minstd_rand jitter(std::random_device{}());
    for (int attempt = 0;; ++attempt) {
        try {
            runTransaction([&](SqlSession& session) {
                Tx tx(session);
                work(tx);
            });
            return;
        } catch (const StorageRetry&) {
            // With maxRetries at 20 the work runs at most 21 times. The wait is 1 to 5 ms after
            // the first failure and 1 to 20 ms after the fourth.
            if (attempt >= options_.maxRetries) {
                throw;
            }
            // Back off a little, at random, so that two requests that keep colliding part ways.
            std::uniform_int_distribution<int> wait(1, 5 + attempt * 5);
            std::this_thread::sleep_for(std::chrono::milliseconds(wait(jitter)));
        }
    }
}

void Storage::ping() {
    runTransaction([](SqlSession& session) { session.run("SELECT 1", {}); });
}

int Storage::schemaVersion() {
    int version = 0;
    runTransaction([&](SqlSession& session) {
        session.runScript("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
        // MAX over an empty table still gives one row, holding NULL, so that case goes through
        // asInt and not past the check below.
        SqlResult result = session.run("SELECT MAX(version) FROM schema_version", {});
        if (!result.rows.empty() && !result.rows[0].empty()) {
            version = static_cast<int>(result.rows[0][0].asInt());
        }
    });
    return version;
}

void Storage::migrate() {
    const auto& steps = schemaSteps();
    // Takes the last step as the highest, so schemaSteps must be in ascending order of version.
    const int known = steps.empty() ? 0 : steps.back().version;
    for (const SchemaStep& step : steps) {
        bool newer = false;
        for (int attempt = 0;; ++attempt) {
            try {
                runTransaction([&](SqlSession& session) {
                    session.runScript("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
                    lockForMigration(session);
                    // Read after the lock, since another process may have applied this step while
                    // this one waited.
                    SqlResult result = session.run("SELECT MAX(version) FROM schema_version", {});
                    int current = result.rows.empty() ? 0 : static_cast<int>(result.rows[0][0].asInt());
                    if (current > known) {
                        newer = true;
                        return;
                    }
                    if (current >= step.version) {
                        return;
                    }
                    session.runScript(step.textFor(session.dialect()));
                    // Shares the script's transaction, so a step and its record are kept or lost
                    // together.
                    session.run("INSERT INTO schema_version (version) VALUES (?)", {step.version});
                });
                break;
            } catch (const StorageRetry&) {
                // StorageRetry must be caught before its base StorageError, or lost races would
                // get only three tries.
                if (attempt >= options_.maxRetries) {
                    throw;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            } catch (const StorageError&) {
                // Two processes may both create schema_version at once on PostgreSQL; the loser
                // sees a duplicate and finds the work done on its next try.
                if (attempt >= 2) {
                    throw;
                }
            }
        }
        if (newer) {
            // Thrown outside the try, or the StorageError handler above would catch it and run the
            // step again.
            throw StorageError("the database schema is newer than this server knows");
        }
    }
}

} // namespace server
