#include "server/storage/SqliteStorage.h"

#include <algorithm>
#include <chrono>
#include <sqlite3.h>
#include <string_view>
#include <thread>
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
        // Turning a new database to WAL takes a lock that SQLite does not wait for through the busy
        // handler, so servers opening one file together would fail; wait as long as the handler would.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.busyTimeoutMs);
        for (;;) {
            try {
                runScript("PRAGMA journal_mode=WAL");
                break;
            } catch (const StorageRetry&) {
                if (std::chrono::steady_clock::now() >= giveUp) {
                    sqlite3_close(db_);
                    db_ = nullptr;
                    throw;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        runScript(options.synchronousFull ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
        runScript("PRAGMA foreign_keys=OFF");
        // Checkpoints are run by SqliteStorage beside the writer (checkpointIfDue), instead of by
        // SQLite inside the COMMIT of whichever batch crosses the limit, holding that batch's answers.
        runScript("PRAGMA wal_autocheckpoint=0");
        sqlite3_wal_hook(db_, &SqliteConnection::afterCommit, this);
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

    // Pages in the write-ahead log, as of this handle's last commit.
    int walFrames() const { return walFrames_; }

    // Copies the log into the database file so that the log can start over; true when all of it
    // was copied. PASSIVE: it never waits for the writer or readers, so it may run beside them.
    bool checkpoint() {
        int logged = 0;
        int copied = 0;
        int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
        if (rc == SQLITE_OK && copied == logged) {
            walFrames_ = 0;
            return true;
        }
        return false;
    }

    // While a request's work runs, a statement outside the batch's transaction would commit on
    // its own, beyond the reach of the request's rollback: refuse it instead.
    void guard(bool on) { guarded_ = on; }

    SqlResult run(std::string_view sql, const std::vector<SqlValue>& params) override {
        checkGuard();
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
        checkGuard();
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
    void checkGuard() const {
        if (guarded_ && !inTransaction()) {
            throw StorageError("SQLite: the transaction ended inside a request");
        }
    }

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

    static int afterCommit(void* self, sqlite3*, const char*, int frames) {
        static_cast<SqliteConnection*>(self)->walFrames_ = frames;
        return SQLITE_OK;
    }

    sqlite3* db_ = nullptr;
    bool guarded_ = false;
    int walFrames_ = 0;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

SqliteStorage::SqliteStorage(const std::string& path, const StorageOptions& options)
    : Storage(options), path_(path), batchLimit_(static_cast<std::size_t>(std::max(1, options.sqliteBatch))) {
    // Open the connection at once so that a bad path fails here, at start-up.
    connection_ = std::make_unique<SqliteConnection>(path_, options);
    checkpointer_ = std::make_unique<SqliteConnection>(path_, options);
    writer_ = std::thread([this] { writerLoop(); });
    checkpointThread_ = std::thread([this] { checkpointLoop(); });
}

SqliteStorage::~SqliteStorage() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    writer_.join();
    {
        std::lock_guard lock(checkpointMutex_);
        checkpointStopping_ = true;
    }
    checkpointWanted_.notify_all();
    checkpointThread_.join();
}

std::string SqliteStorage::describe() const {
    return "sqlite:" + path_;
}

void SqliteStorage::runTransaction(const std::function<void(SqlSession&)>& work) {
    if (std::this_thread::get_id() == writer_.get_id()) {
        // The writer would wait for itself.
        throw StorageError("SQLite: a transaction cannot begin inside another");
    }
    Request request;
    request.work = &work;
    std::unique_lock lock(mutex_);
    queue_.push_back(&request);
    queued_.notify_one();
    finished_.wait(lock, [&] { return request.done; });
    if (request.error) {
        std::rethrow_exception(request.error);
    }
}

void SqliteStorage::writerLoop() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) {
                return;
            }
        }
        std::vector<Request*> batch;
        runBatch(batch);
        {
            std::lock_guard lock(mutex_);
            for (Request* request : batch) {
                request->done = true;
            }
        }
        finished_.notify_all();
        checkpointIfDue();
    }
}

void SqliteStorage::checkpointIfDue() {
    // A checkpoint copies pages and waits for the disk twice: tens of milliseconds that must not
    // hold requests. The bulk is copied by the checkpoint thread while the writer goes on; but the
    // log starts over only once every frame has been copied, which a copy running beside a busy
    // writer never quite reaches, so the writer copies the few frames left itself, after a batch
    // has been answered and while no request waits.
    constexpr int CHECKPOINT_FRAMES = 1000;
    // Past this the log is copied whatever waits, so that it cannot grow without bound.
    constexpr int MOST_FRAMES = 16 * CHECKPOINT_FRAMES;
    if (!connection_ || connection_->walFrames() < CHECKPOINT_FRAMES) {
        return;
    }
    const bool huge = connection_->walFrames() >= MOST_FRAMES;
    if (!huge) {
        std::lock_guard lock(checkpointMutex_);
        if (checkpointPhase_ == CheckpointPhase::None) {
            checkpointPhase_ = CheckpointPhase::Wanted;
            checkpointWanted_.notify_one();
            return;
        }
        if (checkpointPhase_ == CheckpointPhase::Wanted) {
            return;
        }
    }
    {
        std::lock_guard lock(mutex_);
        if (!huge && !queue_.empty()) {
            return;
        }
    }
    if (connection_->checkpoint()) {
        std::lock_guard lock(checkpointMutex_);
        if (checkpointPhase_ == CheckpointPhase::Copied) {
            checkpointPhase_ = CheckpointPhase::None;
        }
    }
}

void SqliteStorage::checkpointLoop() {
    std::unique_lock lock(checkpointMutex_);
    for (;;) {
        checkpointWanted_.wait(lock,
                               [&] { return checkpointStopping_ || checkpointPhase_ == CheckpointPhase::Wanted; });
        if (checkpointStopping_) {
            return;
        }
        lock.unlock();
        if (checkpointer_) {
            checkpointer_->checkpoint();
        }
        lock.lock();
        checkpointPhase_ = CheckpointPhase::Copied;
    }
}

std::size_t SqliteStorage::takeQueued(std::vector<Request*>& batch, std::size_t limit) {
    std::lock_guard lock(mutex_);
    std::size_t taken = 0;
    while (taken < limit && !queue_.empty()) {
        batch.push_back(queue_.front());
        queue_.pop_front();
        ++taken;
    }
    return taken;
}

namespace {

// A fresh exception of the same kind for each request, so that no two threads share one object.
std::exception_ptr copyError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const StorageRetry& e) {
        return std::make_exception_ptr(StorageRetry(e.what()));
    } catch (const StorageError& e) {
        return std::make_exception_ptr(StorageError(e.what()));
    } catch (const std::exception& e) {
        return std::make_exception_ptr(StorageError(std::string("SQLite: ") + e.what()));
    } catch (...) {
        return std::make_exception_ptr(StorageError("SQLite: the batch failed"));
    }
}

} // namespace

void SqliteStorage::runBatch(std::vector<Request*>& batch) {
    SqliteConnection* db = nullptr;
    try {
        db = &connection();
        db->runScript("BEGIN IMMEDIATE");
    } catch (...) {
        // Nothing ran: whatever is waiting shares the failure (a busy database retries).
        std::exception_ptr error = std::current_exception();
        takeQueued(batch, batchLimit_);
        for (Request* request : batch) {
            request->error = copyError(error);
        }
        return;
    }

    // The request whose failure took the whole transaction with it, if any.
    Request* culprit = nullptr;
    while (!culprit && batch.size() < batchLimit_ && takeQueued(batch, 1) == 1) {
        Request& request = *batch.back();
        try {
            db->runScript("SAVEPOINT request");
        } catch (...) {
            request.error = std::current_exception();
            culprit = &request;
            break;
        }
        try {
            db->guard(true);
            (*request.work)(*db);
            db->guard(false);
            db->runScript("RELEASE request");
        } catch (...) {
            db->guard(false);
            request.error = std::current_exception();
            if (!db->inTransaction()) {
                culprit = &request;
            } else {
                try {
                    db->runScript("ROLLBACK TO request");
                    db->runScript("RELEASE request");
                } catch (...) {
                    culprit = &request;
                }
            }
        }
    }

    if (culprit) {
        // Nothing of the batch was kept, so every other request may simply run again: also one
        // that failed, since what it read may have come from a request now undone.
        abandonTransaction();
        for (Request* request : batch) {
            if (request != culprit) {
                request->error =
                    std::make_exception_ptr(StorageRetry("SQLite: another request's failure undid the transaction"));
            }
        }
        return;
    }
    try {
        db->runScript("COMMIT");
    } catch (...) {
        // A busy COMMIT is known not to have happened (StorageRetry); any other failure leaves the
        // outcome unknown, and running the work again could apply it twice.
        std::exception_ptr error = std::current_exception();
        abandonTransaction();
        for (Request* request : batch) {
            if (!request->error) {
                request->error = copyError(error);
            }
        }
    }
}

void SqliteStorage::abandonTransaction() {
    try {
        if (connection_ && connection_->inTransaction()) {
            connection_->runScript("ROLLBACK");
        }
    } catch (...) {
        // A handle that cannot end its transaction would fail every later batch: open a new one.
        connection_.reset();
    }
}

SqliteConnection& SqliteStorage::connection() {
    if (!connection_) {
        connection_ = std::make_unique<SqliteConnection>(path_, options());
    }
    return *connection_;
}

} // namespace server
