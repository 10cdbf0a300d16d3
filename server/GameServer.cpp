#include "server/GameServer.h"

#include "server/Routes.h"
#include "server/core/RateLimiter.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerLog.h"
#include "server/rules/GameTables.h"
#include "server/scripts/Scripts.h"
#include "server/storage/Storage.h"

#include <atomic>
#include <chrono>
#include <httplib.h>
#include <stdexcept>
#include <sys/socket.h>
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
    httplib::Server http;
    std::atomic<bool> bound{false};

    Impl(const ServerSettings& s, std::unique_ptr<Storage> st, GameTables t, const ServerClock* c, ServerLog* l)
        : settings(s), storage(std::move(st)), tables(std::move(t)), clock(c), log(l),
          perAccount(s.accountRate, s.accountBurst), perAddress(s.addressRate, s.addressBurst) {
        if (!clock) {
            ownClock = std::make_unique<ServerClock>();
            clock = ownClock.get();
        }
        if (!log) {
            ownLog = std::make_unique<ServerLog>();
            log = ownLog.get();
        }
        context = std::make_unique<ScriptContext>(ScriptContext{*storage, tables, settings, *clock, *log});
        configure();
    }

    void configure() {
        // Without a handler, this httplib answers an escaped exception's text in a header.
        http.set_exception_handler([this](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            log->write("unexpected failure while answering a request");
            res.status = 500;
            res.set_content("", "text/plain");
        });
        http.set_payload_max_length(settings.maxBodyBytes);
        http.set_read_timeout(settings.readTimeoutSeconds, 0);
        http.set_write_timeout(settings.writeTimeoutSeconds, 0);
        http.set_keep_alive_timeout(settings.keepAliveSeconds);
        http.set_keep_alive_max_count(static_cast<std::size_t>(settings.keepAliveMaxRequests));
        // Answers are small; without this, Nagle's algorithm holds each one back until the
        // client's delayed acknowledgement, some tens of milliseconds on a kept-alive connection.
        http.set_tcp_nodelay(true);
        int threads = settings.threads;
        http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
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
    // The library listens with a backlog of 5, which drops connections when a hundred players
    // arrive at once; the socket is caught here and given the system's backlog after binding.
    std::atomic<int> listening{-1};
    impl_->http.set_socket_options([&listening](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listening = sock;
    });
    int port;
    if (impl_->settings.listenPort == 0) {
        port = impl_->http.bind_to_any_port(impl_->settings.listenHost);
    } else {
        port = impl_->http.bind_to_port(impl_->settings.listenHost, impl_->settings.listenPort)
                   ? impl_->settings.listenPort
                   : -1;
    }
    impl_->bound = port > 0;
    if (port > 0 && listening >= 0) {
        ::listen(listening, SOMAXCONN);
    }
    return port;
}

bool GameServer::run() {
    if (!impl_->bound) {
        return false;
    }
    impl_->log->write("serving " + impl_->storage->describe());
    return impl_->http.listen_after_bind();
}

void GameServer::stop() {
    if (impl_) {
        impl_->http.stop();
    }
}

void GameServer::waitUntilReady() const {
    for (int waited = 0; !impl_->http.is_running() && waited < 10000; ++waited) {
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
