#pragma once

#include "server/storage/Storage.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace server {

class SqliteConnection;

// SqliteStorage: the embedded storage, one database file in WAL mode.
// Writers take the database lock at BEGIN (IMMEDIATE), so transactions on it are serial and a
// request never sees another half done; readers of other connections go on beside them.
class SqliteStorage : public Storage {
public:
    SqliteStorage(const std::string& path, const StorageOptions& options);
    ~SqliteStorage() override;

    std::string describe() const override;

protected:
    void runTransaction(const std::function<void(SqlSession&)>& work) override;
    void lockForMigration(SqlSession& session) override {}

private:
    std::unique_ptr<SqliteConnection> take();
    void give(std::unique_ptr<SqliteConnection> connection);

    std::string path_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<SqliteConnection>> idle_;
    int open_ = 0;
};

} // namespace server
