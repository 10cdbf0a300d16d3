#pragma once

#include "server/storage/SqlSession.h"
#include "server/storage/StorageError.h"
#include "server/storage/StorageOptions.h"

#include <functional>
#include <memory>
#include <string>

namespace server {

class Tx;

// Storage: the one place where the server's state lives, behind which SQLite and PostgreSQL sit.
//
// A backend supplies connections and transactions (runTransaction); everything the scripts read
// and write goes through Tx, which is written once in portable SQL over SqlSession, so both
// backends hold the same schema (Schema.h) and give the same answers.
//
// Isolation: transact must make concurrent requests on one account end exactly as if they had run
// one after another. SQLite gets this from BEGIN IMMEDIATE (one writer at a time); PostgreSQL from
// the row locks that Tx takes first (Tx::lockAccount issues SELECT ... FOR UPDATE on the account
// rows a request changes, in a fixed order) under READ COMMITTED, or from SERIALIZABLE with the
// retries below. Either way the work may run more than once, so it must have no effect outside the
// session until transact returns.
//
// Backends: SqliteStorage ("sqlite:PATH") and PostgresStorage ("postgresql://..." or
// "postgres://..."); Storage::open picks one by the URL's scheme.
class Storage {
public:
    virtual ~Storage() = default;
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // Opens the storage that the URL names and brings its schema up to date (migrate). Throws
    // StorageError for an unknown scheme, a database that cannot be opened, or a schema newer than
    // this program knows.
    static std::unique_ptr<Storage> open(const std::string& url, const StorageOptions& options = {});

    // Whether this build has a backend for the URL's scheme.
    static bool supports(const std::string& url);

    // Runs work in one transaction: commits when it returns, rolls back and rethrows when it
    // throws. A StorageRetry from the database rolls back and runs the work again, up to
    // maxRetries times, then throws it.
    void transact(const std::function<void(Tx&)>& work);

    // Applies, in order, each schema step that the database has not seen yet, each in its own
    // transaction, and records it in schema_version. Safe when several servers start at once.
    void migrate();

    // The version the database's schema is at (0 for an empty database).
    int schemaVersion();

    // Runs one trivial read in a transaction of its own: throws StorageError when the database
    // cannot be reached or does not answer.
    void ping();

    // A description for logs: the backend and the database, never a password.
    virtual std::string describe() const = 0;

protected:
    explicit Storage(const StorageOptions& options) : options_(options) {}

    // One attempt: takes a connection, begins a transaction, runs work, commits; rolls back and
    // rethrows on any exception. Serialisation failures surface as StorageRetry.
    virtual void runTransaction(const std::function<void(SqlSession&)>& work) = 0;

    // Runs before a migration step inside its transaction, so that two processes starting at once
    // apply each step once (PostgreSQL: an advisory lock; SQLite: nothing, BEGIN IMMEDIATE does it).
    virtual void lockForMigration(SqlSession& session) = 0;

    const StorageOptions& options() const { return options_; }

private:
    StorageOptions options_;
};

} // namespace server
