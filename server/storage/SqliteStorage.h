#pragma once

#include "server/storage/Storage.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace server {

class SqliteConnection;

// SqliteStorage: the embedded storage, one database file in WAL mode, written by one thread.
//
// With synchronous=FULL every COMMIT waits for the disk, which bounds a design of one commit per
// request to a few hundred requests a second. So requests are queued to a single writer thread
// that owns the connection: it opens one transaction (BEGIN IMMEDIATE), runs each queued request
// inside its own SAVEPOINT, and COMMITs when the queue is empty or the batch is full. Only after
// that COMMIT returns is any request of the batch released, so an answered change is on disk.
//
// Per request nothing changes: a request that throws is rolled back to its savepoint, leaving
// nothing of it and nothing of the others undone; requests run strictly one after another, so
// concurrent requests on one account end at the serial result. When the batch's transaction is
// lost (a failed COMMIT, or an error that makes SQLite abandon the transaction) every request of
// the batch fails: those that had succeeded get StorageRetry when nothing of theirs can have been
// kept, so Storage::transact runs them again; an unknown outcome of COMMIT is a plain StorageError.
class SqliteStorage : public Storage {
public:
    SqliteStorage(const std::string& path, const StorageOptions& options);
    ~SqliteStorage() override;

    std::string describe() const override;

protected:
    void runTransaction(const std::function<void(SqlSession&)>& work) override;
    void lockForMigration(SqlSession& session) override {}

private:
    struct Request {
        const std::function<void(SqlSession&)>* work = nullptr;
        std::exception_ptr error;
        bool done = false;
    };

    void writerLoop();
    void runBatch(std::vector<Request*>& batch);
    void checkpointIfDue();
    void checkpointLoop();
    // Moves up to `limit` requests from the queue into batch; returns how many.
    std::size_t takeQueued(std::vector<Request*>& batch, std::size_t limit);
    // Ends whatever transaction the connection still has; drops the connection when it cannot.
    void abandonTransaction();
    SqliteConnection& connection();

    std::string path_;
    std::size_t batchLimit_;
    std::unique_ptr<SqliteConnection> connection_; // the writer thread's alone once it runs

    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable finished_;
    std::deque<Request*> queue_;
    bool stopping_ = false;
    std::thread writer_;

    // The checkpoint thread copies the log into the database file beside the writer.
    enum class CheckpointPhase { None, Wanted, Copied };
    std::unique_ptr<SqliteConnection> checkpointer_; // the checkpoint thread's alone
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWanted_;
    CheckpointPhase checkpointPhase_ = CheckpointPhase::None;
    bool checkpointStopping_ = false;
    std::thread checkpointThread_;
};

} // namespace server
