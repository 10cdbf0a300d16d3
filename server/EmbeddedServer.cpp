#include "server/EmbeddedServer.h"

#include "server/GameServer.h"

#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace server {

struct EmbeddedServer::Runner {
    std::unique_ptr<GameServer> server;
    std::thread thread;
};

EmbeddedServer::EmbeddedServer(const std::string& storageFolder, const std::string& appDir,
                               std::function<std::int64_t()> clock)
    : runner_(std::make_unique<Runner>()) {
    std::filesystem::create_directories(storageFolder);
    // Every account's state is in there: the user's alone. SQLite gives its journal files the
    // database's mode; older ones may still lie about with the mode of an earlier version.
    const std::string database = (std::filesystem::path(storageFolder) / "pawbury.db").string();
    if (const int fd = ::open(database.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600); fd >= 0) {
        ::close(fd);
    }
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        ::chmod((database + suffix).c_str(), 0600);
    }
    ServerSettings settings;
    settings.listenHost = "127.0.0.1";
    settings.listenPort = 0;
    settings.database = "sqlite:" + database;
    settings.appDir = appDir;
    settings.threads = 8;
    settings.databasePool = 2;
    // A player alone on this machine still has a friend to visit.
    settings.neighbour = true;
    runner_->server = std::make_unique<GameServer>(settings, std::move(clock));
    port_ = runner_->server->bind();
    if (port_ <= 0) {
        throw std::runtime_error("the embedded server found no free port on 127.0.0.1");
    }
    runner_->thread = std::thread([server = runner_->server.get()] { server->run(); });
    runner_->server->waitUntilReady();
}

EmbeddedServer::~EmbeddedServer() {
    if (runner_ && runner_->server) {
        runner_->server->stop();
        if (runner_->thread.joinable()) {
            runner_->thread.join();
        }
    }
}

std::string EmbeddedServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/data/";
}

} // namespace server
