#include "server/GameServer.h"

#include "server/Routes.h"
#include "server/core/HttpServer.h"
#include "server/core/RateLimiter.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerLog.h"
#include "server/rules/GameTables.h"
#include "server/scripts/Scripts.h"
#include "server/storage/Storage.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace server {

struct GameServer::Impl {
    ServerSettings settings;
    std::unique_ptr<Storage> storage;
    GameTables tables;
    std::unique_ptr<ServerClock> ownClock;
    std::unique_ptr<ServerLog> ownLog;
    const ServerClock* clock = nullptr;
    ServerLog* log = nullptr;
    std::unique_ptr<ScriptContext> context;
    RateLimiter perAccount;
    RateLimiter perAddress;
    HttpServer http;
    bool bound = false;

    Impl(const ServerSettings& s, std::unique_ptr<Storage> st, GameTables t, const ServerClock* c, ServerLog* l)
        : settings(s), storage(std::move(st)), tables(std::move(t)), clock(c), log(l),
          perAccount(s.accountRate, s.accountBurst), perAddress(s.addressRate, s.addressBurst), http(limitsOf(s)) {
        if (!clock) {
            ownClock =
                std::make_unique<ServerClock>(s.clockFile.empty() ? ServerClock() : ServerClock::fromFile(s.clockFile));
            clock = ownClock.get();
        }
        if (!log) {
            ownLog = std::make_unique<ServerLog>();
            log = ownLog.get();
        }
        context = std::make_unique<ScriptContext>(ScriptContext{*storage, tables, settings, *clock, *log});
        configure();
    }

    static HttpLimits limitsOf(const ServerSettings& s) {
        HttpLimits limits;
        limits.handlerThreads = s.threads;
        limits.ioThreads = s.ioThreads;
        limits.maxHeaderBytes = s.maxHeaderBytes;
        limits.maxBodyBytes = s.maxBodyBytes;
        limits.requestDeadlineMs = s.requestDeadlineSeconds * 1000;
        limits.writeTimeoutMs = s.writeTimeoutSeconds * 1000;
        limits.idleTimeoutMs = s.keepAliveSeconds * 1000;
        limits.keepAliveMaxRequests = s.keepAliveMaxRequests;
        limits.maxConnections = s.maxConnections;
        limits.maxConnectionsPerAddress = s.maxConnectionsPerAddress;
        return limits;
    }

    void configure() {
        // An escaped exception's text could name what it should not; the answer carries none.
        http.onException([this](HttpResponse& res) {
            log->write("unexpected failure while answering a request");
            res.status = 500;
            res.body.clear();
        });
        Routes::registerAll(http, *context, perAccount, perAddress);
    }
};

GameServer::GameServer(const ServerSettings& settings) {
    StorageOptions options;
    options.synchronousFull = settings.sqliteSynchronousFull;
    options.sqliteBatch = settings.sqliteBatch;
    options.busyTimeoutMs = settings.busyTimeoutMs;
    options.poolSize = settings.databasePool;
    std::unique_ptr<Storage> storage = Storage::open(settings.database, options);
    GameTables tables = GameTables::load(settings.appDir);
    impl_ = std::make_unique<Impl>(settings, std::move(storage), std::move(tables), nullptr, nullptr);
}

GameServer::GameServer(const ServerSettings& settings, std::unique_ptr<Storage> storage, GameTables tables,
                       const ServerClock& clock, ServerLog& log)
    : impl_(std::make_unique<Impl>(settings, std::move(storage), std::move(tables), &clock, &log)) {}

GameServer::~GameServer() {
    stop();
}

int GameServer::bind() {
    int port = impl_->http.bind(impl_->settings.listenHost, impl_->settings.listenPort);
    impl_->bound = port > 0;
    return port;
}

bool GameServer::run() {
    if (!impl_->bound) {
        return false;
    }
    impl_->log->write("serving " + impl_->storage->describe());
    if (!impl_->settings.clockFile.empty()) {
        // A test setting: an operator who finds it on should know the times stored are not real.
        impl_->log->write("the clock is read from " + impl_->settings.clockFile + ", not the system");
    }
    return impl_->http.run();
}

void GameServer::stop() {
    if (impl_) {
        impl_->http.stop();
    }
}

void GameServer::waitUntilReady() const {
    for (int waited = 0; !impl_->http.isRunning() && waited < 10000; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

Storage& GameServer::storage() {
    return *impl_->storage;
}

const GameTables& GameServer::tables() const {
    return impl_->tables;
}

} // namespace server
