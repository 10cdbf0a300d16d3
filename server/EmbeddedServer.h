#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace server {

class GameServer;

// EmbeddedServer: the game server inside the game's own process, for play without a network.
// It listens on 127.0.0.1 on a free port with SQLite in the given folder, serves from a thread
// of its own, and stops when destroyed.
class EmbeddedServer {
public:
    // storageFolder: where the database file (pawbury.db) lives; made when missing.
    // appDir: the application folder whose tables the server checks against.
    // Throws std::runtime_error when the database or the tables cannot be opened.
    // clock: the server's time, when it must follow the game's rather than the system's.
    EmbeddedServer(const std::string& storageFolder, const std::string& appDir,
                   std::function<std::int64_t()> clock = nullptr);
    ~EmbeddedServer();
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

    // "http://127.0.0.1:PORT/data/": the data base URL of the game.
    std::string baseUrl() const;
    int port() const { return port_; }

private:
    struct Runner;
    std::unique_ptr<Runner> runner_;
    int port_ = 0;
};

} // namespace server
