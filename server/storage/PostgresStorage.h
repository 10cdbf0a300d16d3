#pragma once

#include "server/storage/Storage.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace server {

class PostgresConnection;

// PostgresStorage: the deployment storage, a pool of libpq connections to one PostgreSQL
// database, shared by every server process in front of it.
//
// Transactions run at READ COMMITTED; a request that changes an account first takes that
// account's row lock (Tx::lockAccount), so requests on one account queue behind each other and
// each reads what the one before committed: the serial result, without retries. Deadlocks and
// serialisation failures still come back as StorageRetry, and so does a connection lost before
// COMMIT was sent (the database rolled the work back). A connection lost during COMMIT is a plain
// StorageError: the outcome is unknown, and running the work again could apply it twice.
class PostgresStorage : public Storage {
public:
    // url: a libpq URL, postgresql://user[:password]@host[:port]/database[?param=value...].
    // Opens one connection at once, so a wrong address fails at start-up.
    PostgresStorage(const std::string& url, const StorageOptions& options);
    ~PostgresStorage() override;

    // postgresql://user@host:port/database, without the password.
    std::string describe() const override;

protected:
    void runTransaction(const std::function<void(SqlSession&)>& work) override;
    void lockForMigration(SqlSession& session) override;

private:
    std::unique_ptr<PostgresConnection> take();
    // A connection that broke is closed instead of kept.
    void give(std::unique_ptr<PostgresConnection> connection);

    std::string url_;
    std::string description_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<PostgresConnection>> idle_;
    int open_ = 0;
};

} // namespace server
