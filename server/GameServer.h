#pragma once

#include "server/core/ServerSettings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace server {

class ServerClock;
class ServerLog;
class Storage;
struct GameTables;

// GameServer: the HTTP server of the game scripts over one storage and one set of tables.
// It keeps no player state of its own, so several processes may serve one database side by side.
class GameServer {
public:
    // Opens the storage of settings.database and the tables of settings.appDir. Throws
    // std::runtime_error (or StorageError) with a message fit for the operator.
    explicit GameServer(const ServerSettings& settings);
    // The same, with the server's time taken from `clock` (the embedded server follows the game's
    // clock, so a game whose time is moved by hand and its server agree on it).
    GameServer(const ServerSettings& settings, std::function<std::int64_t()> clock);
    // For tests and tools: the parts given directly. The clock and log must outlive the server.
    GameServer(const ServerSettings& settings, std::unique_ptr<Storage> storage, GameTables tables,
               const ServerClock& clock, ServerLog& log);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds the listening socket; port 0 takes a free one. Returns the port, -1 on failure.
    int bind();
    // Serves until stop(); returns false when it could not serve.
    bool run();
    // Asks run() to return; safe from any thread.
    void stop();
    // Blocks until the server accepts connections (after bind, in another thread than run).
    void waitUntilReady() const;

    Storage& storage();
    const GameTables& tables() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace server
