#include "server/storage/SqliteStorage.h"

#include <sqlite3.h>
#include <string_view>
#include <unordered_map>

namespace server {

namespace {

bool isBusy(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

} // namespace

// One open database handle with its cache of prepared statements.
class SqliteConnection : public SqlSession {
public:
    SqliteConnection(const std::string& path, const StorageOptions& options) {
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw StorageError("cannot open the SQLite database: " + message);
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, options.busyTimeoutMs);
        runScript("PRAGMA journal_mode=WAL");
        runScript(options.synchronousFull ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
        runScript("PRAGMA foreign_keys=OFF");
    }

    ~SqliteConnection() override {
        for (auto& [text, statement] : statements_) {
            sqlite3_finalize(statement);
        }
        sqlite3_close(db_);
    }

    SqlDialect dialect() const override { return SqlDialect::Sqlite; }

    // Whether a transaction is still open on this handle (a failed COMMIT may have ended it).
    bool inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

    SqlResult run(std::string_view sql, const std::vector<SqlValue>& params) override {
        sqlite3_stmt* statement = prepare(sql);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        for (std::size_t i = 0; i < params.size(); ++i) {
            const SqlValue& value = params[i];
            int index = static_cast<int>(i) + 1;
            int rc;
            if (value.isNull()) {
                rc = sqlite3_bind_null(statement, index);
            } else if (value.isInt()) {
                rc = sqlite3_bind_int64(statement, index, value.asInt());
            } else if (value.isReal()) {
                rc = sqlite3_bind_double(statement, index, value.asReal());
            } else {
                std::string text = value.asText();
                rc = sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            }
            check(rc, "bind");
        }
        SqlResult result;
        for (;;) {
            int rc = sqlite3_step(statement);
            if (rc == SQLITE_ROW) {
                int columns = sqlite3_column_count(statement);
                SqlRow row;
                row.reserve(columns);
                for (int c = 0; c < columns; ++c) {
                    switch (sqlite3_column_type(statement, c)) {
                    case SQLITE_INTEGER:
                        row.emplace_back(static_cast<long long>(sqlite3_column_int64(statement, c)));
                        break;
                    case SQLITE_FLOAT:
                        row.emplace_back(sqlite3_column_double(statement, c));
                        break;
                    case SQLITE_NULL:
                        row.emplace_back(nullptr);
                        break;
                    default: {
                        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                        int size = sqlite3_column_bytes(statement, c);
                        row.emplace_back(std::string(text ? text : "", static_cast<std::size_t>(size)));
                    }
                    }
                }
                result.rows.push_back(std::move(row));
                continue;
            }
            if (rc == SQLITE_DONE) {
                break;
            }
            sqlite3_reset(statement);
            check(rc, "step");
        }
        result.changes = sqlite3_changes64(db_);
        sqlite3_reset(statement);
        return result;
    }

    void runScript(std::string_view sql) override {
        std::string text(sql);
        char* error = nullptr;
        int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error);
        std::string message = error ? error : "";
        sqlite3_free(error);
        if (rc != SQLITE_OK) {
            if (isBusy(rc)) {
                throw StorageRetry("SQLite busy: " + message);
            }
            throw StorageError("SQLite: " + message);
        }
    }

private:
    sqlite3_stmt* prepare(std::string_view sql) {
        std::string key(sql);
        auto found = statements_.find(key);
        if (found != statements_.end()) {
            return found->second;
        }
        sqlite3_stmt* statement = nullptr;
        check(sqlite3_prepare_v3(db_, key.data(), static_cast<int>(key.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                                 nullptr),
              "prepare");
        statements_.emplace(std::move(key), statement);
        return statement;
    }

    void check(int rc, const char* what) {
        if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) {
            return;
        }
        std::string message = std::string("SQLite ") + what + ": " + sqlite3_errmsg(db_);
        if (isBusy(rc)) {
            throw StorageRetry(message);
        }
        throw StorageError(message);
    }

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

SqliteStorage::SqliteStorage(const std::string& path, const StorageOptions& options) : Storage(options), path_(path) {
    // Open one connection at once so that a bad path fails here, at start-up.
    give(std::make_unique<SqliteConnection>(path_, options));
    open_ = 1;
}

SqliteStorage::~SqliteStorage() = default;

std::string SqliteStorage::describe() const {
    return "sqlite:" + path_;
}

std::unique_ptr<SqliteConnection> SqliteStorage::take() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return connection;
        }
        if (open_ < std::max(1, options().poolSize)) {
            ++open_;
            lock.unlock();
            try {
                return std::make_unique<SqliteConnection>(path_, options());
            } catch (...) {
                std::lock_guard again(mutex_);
                --open_;
                throw;
            }
        }
        available_.wait(lock);
    }
}

void SqliteStorage::give(std::unique_ptr<SqliteConnection> connection) {
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }
    available_.notify_one();
}

void SqliteStorage::runTransaction(const std::function<void(SqlSession&)>& work) {
    auto connection = take();
    struct Return {
        SqliteStorage* storage;
        std::unique_ptr<SqliteConnection>& connection;
        ~Return() {
            if (connection) {
                storage->give(std::move(connection));
            } else {
                // The handle was dropped: let take() open a fresh one in its place.
                std::lock_guard lock(storage->mutex_);
                --storage->open_;
                storage->available_.notify_one();
            }
        }
    } giveBack{this, connection};

    connection->runScript("BEGIN IMMEDIATE");
    try {
        work(*connection);
        connection->runScript("COMMIT");
    } catch (...) {
        try {
            if (connection->inTransaction()) {
                connection->runScript("ROLLBACK");
            }
        } catch (...) {
            // A handle that cannot end its transaction would fail every later request.
            connection.reset();
        }
        throw;
    }
}

} // namespace server
