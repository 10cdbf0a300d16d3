/*
 * Puts the game's HTTP server together: storage, tables, clock, log, rate limiters and metrics are
 * built first, then handed to the routes registered on one HttpServer. A request reaches a script
 * or operations handler on a pool thread, and an observer then counts it and may log it. The calls
 * go in order: construct, bind(), then run(), which blocks its thread until stop() is called from
 * elsewhere. A thread still inside run() uses the parts owned here, so it must have returned
 * before the server is destroyed.
 */
#include "server/GameServer.h"

#include "server/Routes.h"
#include "server/core/HttpServer.h"
#include "server/core/RateLimiter.h"
#include "server/core/RequestMetrics.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerLog.h"
#include "server/rules/GameTables.h"
#include "server/scripts/Scripts.h"
#include "server/storage/Storage.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace server {

// Member order matters: members are destroyed in reverse, so http goes first and joins its handler
// threads while the context, limiters, metrics and storage those handlers use are still alive.
// Moving http further up would leave running handlers with dead objects.
struct GameServer::Impl {
    ServerSettings settings;
    std::unique_ptr<Storage> storage;
    GameTables tables;
    // Filled only when this object owns its clock or log; the code reads through the plain
    // pointers below, which may equally point at objects of the caller.
    std::unique_ptr<ServerClock> ownClock;
    std::unique_ptr<ServerLog> ownLog;
    const ServerClock* clock = nullptr;
    ServerLog* log = nullptr;
    std::unique_ptr<ScriptContext> context;
    RateLimiter perAccount;
    RateLimiter perAddress;
    RequestMetrics metrics;
    HttpServer http;
    bool bound = false;

    Impl(const ServerSettings& s, std::unique_ptr<Storage> st, GameTables t, const ServerClock* c, ServerLog* l)
        : settings(s), storage(std::move(st)), tables(std::move(t)), clock(c), log(l),
          perAccount(s.accountRate, s.accountBurst), perAddress(s.addressRate, s.addressBurst), http(limitsOf(s)) {
        // A null clock or log means "make your own". Both pointers must be set before the context
        // is built, because it is given what they point to.
        if (!clock) {
            ownClock =
                std::make_unique<ServerClock>(s.clockFile.empty() ? ServerClock() : ServerClock::fromFile(s.clockFile));
            clock = ownClock.get();
        }
        if (!log) {
            ownLog = std::make_unique<ServerLog>();
            log = ownLog.get();
        }
        context = std::make_unique<ScriptContext>(ScriptContext{*storage, tables, settings, *clock, *log, &metrics});
        configure();
    }

    // The settings count in seconds and the HTTP layer in milliseconds: a keepAliveSeconds of 15
    // becomes an idleTimeoutMs of 15000.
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
        registerOperations();
        // Called on a handler thread once the handler is done and before the answer is sent, so
        // the seconds leave out network time. Requests refused by the HTTP layer itself arrive
        // here too, from an I/O thread and with zero seconds; several calls can run at once.
        http.onAnswered([this](const HttpRequest& req, const HttpResponse& res, double seconds) {
            metrics.observe(res.script, res.resultCode, seconds, res.storageFailed);
            if (settings.requestLog) {
                logRequest(req, res, seconds);
            }
        });
    }

    // Names, numbers, fixed words and addresses only: no form value, path or header but the
    // forwarded client address reaches the line, so neither a device's id nor a session does.
    void logRequest(const HttpRequest& req, const HttpResponse& res, double seconds) const {
        char duration[32];
        std::snprintf(duration, sizeof duration, "%.3f", seconds * 1000);
        // Method and address come from the client, so their length is capped. An empty script
        // name, as left by a request that matched no route, is logged as "other", and an empty
        // result code as "-".
        ServerLog::Fields line = {{"event", "request"},
                                  {"addr", Routes::clientAddress(req, settings).substr(0, 64)},
                                  {"method", req.method.substr(0, 16)},
                                  {"script", res.script.empty() ? "other" : res.script},
                                  {"status", std::to_string(res.status)},
                                  {"code", res.resultCode.empty() ? "-" : res.resultCode},
                                  {"duration_ms", duration},
                                  {"bytes_in", std::to_string(req.bodyBytes)},
                                  {"bytes_out", std::to_string(res.body.size())}};
        // With a trusted balancer, addr is the forwarded client and peer the balancer's own
        // connection. Inserting at index 2 puts peer straight after addr.
        if (settings.trustForwardedFor) {
            line.insert(line.begin() + 2, {"peer", req.remoteAddress});
        }
        log->fields(line);
    }

    // A peer on this machine, by the connection itself: a forwarded header could be anyone's.
    static bool fromLoopback(const HttpRequest& req) {
        const std::string& a = req.remoteAddress;
        // rfind with position 0 tests for a prefix. The last form is an IPv4 loopback peer as seen
        // through an IPv6 socket.
        return a.rfind("127.", 0) == 0 || a == "::1" || a.rfind("::ffff:127.", 0) == 0;
    }

    // Handlers for an operations address, or none when it is switched off; a loopback-only one
    // answers others as if it were not there.
    void routeOperation(const std::string& path, const std::string& access, const HttpServer::Handler& handler) {
        // Nothing is registered, so the request ends in the HTTP layer's plain 404.
        if (access == "off") {
            return;
        }
        const bool loopbackOnly = access == "loopback";
        // Drops the leading slash: "/health" is counted and logged as "health".
        const std::string name = path.substr(1);
        http.route("GET", path, [loopbackOnly, name, handler](const HttpRequest& req, HttpResponse& res) {
            res.script = name;
            if (loopbackOnly && !fromLoopback(req)) {
                res.status = 404;
                res.body = "not found";
                return;
            }
            handler(req, res);
        });
    }

    void registerOperations() {
        routeOperation("/health", settings.healthAccess, [this](const HttpRequest&, HttpResponse& res) {
            try {
                // A failing storage shows itself by throwing. The error text goes to the log
                // alone, the caller gets a fixed sentence, and storageFailed passes the failure on
                // to the metrics.
                storage->ping();
                res.body = "ok\n";
            } catch (const std::exception& error) {
                log->write(std::string("health: storage: ") + error.what());
                res.status = 503;
                res.body = "storage unavailable\n";
                res.storageFailed = true;
            }
        });
        routeOperation("/metrics", settings.metricsAccess, [this](const HttpRequest&, HttpResponse& res) {
            res.contentType = "text/plain; version=0.0.4; charset=utf-8";
            // The connection asking for the figures is still open while they are rendered, so it
            // is counted among them.
            res.body = metrics.render(clock->nowMs(), http.openConnections());
        });
    }
};

// The null becomes an empty std::function, which leaves the choice between the clock file and the
// default clock to Impl.
GameServer::GameServer(const ServerSettings& settings) : GameServer(settings, nullptr) {}

GameServer::GameServer(const ServerSettings& settings, std::function<std::int64_t()> clock) {
    StorageOptions options;
    options.synchronousFull = settings.sqliteSynchronousFull;
    options.sqliteBatch = settings.sqliteBatch;
    options.busyTimeoutMs = settings.busyTimeoutMs;
    options.poolSize = settings.databasePool;
    // Storage and tables are opened before Impl exists, so a failure throws out of the constructor
    // before any HTTP server has been made.
    std::unique_ptr<Storage> storage = Storage::open(settings.database, options);
    GameTables tables = GameTables::load(settings.appDir);
    std::unique_ptr<ServerClock> source;
    if (clock) {
        source = std::make_unique<ServerClock>(std::move(clock));
    }
    // Impl gets the bare pointer first and the ownership after. Moving a unique_ptr does not move
    // the object it owns, so the clock pointer and the context built inside Impl's constructor
    // stay valid.
    impl_ = std::make_unique<Impl>(settings, std::move(storage), std::move(tables), source.get(), nullptr);
    if (source) {
        impl_->ownClock = std::move(source);
    }
}

GameServer::GameServer(const ServerSettings& settings, std::unique_ptr<Storage> storage, GameTables tables,
                       const ServerClock& clock, ServerLog& log)
    : impl_(std::make_unique<Impl>(settings, std::move(storage), std::move(tables), &clock, &log)) {}

GameServer::~GameServer() {
    stop();
}

int GameServer::bind() {
    int port = impl_->http.bind(impl_->settings.listenHost, impl_->settings.listenPort);
    // run() relies on this flag, so bind() has to finish before the thread that calls run() is
    // started.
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
    // Polls up to 10000 times with a sleep of at least 1 ms, so it gives up after ten seconds or
    // somewhat more. It returns nothing either way: a caller that must know whether the server
    // came up has to find out by other means.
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
