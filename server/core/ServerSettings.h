#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace server {

// ServerSettings: every setting of the server, with the defaults an operator starts from.
// The command line sets them (fromArguments); the embedding game sets the fields directly.
struct ServerSettings {
    std::string listenHost = "127.0.0.1";
    int listenPort = 8080;
    std::string database = "sqlite:pawbury.db";
    std::string appDir;
    bool sqliteSynchronousFull = true;
    int sqliteBatch = 64;
    int databasePool = 8;
    int busyTimeoutMs = 5000;

    // Maintenance: every script answers "maintain" with this text.
    bool maintain = false;
    std::string maintainText = "The server is under maintenance. Please come back later.";
    // Clients older than this version (dotted numbers) answer "upgrade"; "" lets every version in.
    std::string minimumVersion;
    std::string upgradeText = "A new version is available.";
    std::string upgradeLink;

    // Connections and limits. A connection costs no thread: only a request that has arrived whole
    // takes one of the handler threads, which may block on storage. The idle time is how long a
    // connection may wait for its first or next request; the deadline is how long a request may
    // take to arrive, from its first byte to its last, however slowly the bytes come.
    int threads = 64;
    int ioThreads = 1;
    std::size_t maxBodyBytes = 1 << 20; // the largest legitimate form (a long friend list) is ~100 KB
    std::size_t maxHeaderBytes = 16 * 1024;
    int requestDeadlineSeconds = 10;
    int writeTimeoutSeconds = 5;
    int keepAliveSeconds = 30;
    int keepAliveMaxRequests = 1000;
    int maxConnections = 20000;
    int maxConnectionsPerAddress = 256; // 0: no limit
    // The most friend ids one friends.php list may hold.
    std::size_t maxFriendIds = 5000;

    // Token buckets: requests per second and burst, per account and per client address.
    double accountRate = 20;
    double accountBurst = 60;
    double addressRate = 200;
    double addressBurst = 400;
    // Behind a load balancer, take the client address from the last X-Forwarded-For entry.
    bool trustForwardedFor = false;

    // Operations: GET /health (200 while the storage answers, 503 otherwise) and GET /metrics
    // (Prometheus' text format), each "public", "loopback" (answered only to a peer on this
    // machine, judged by the connection, never by a forwarded header) or "off".
    std::string healthAccess = "public";
    std::string metricsAccess = "loopback";
    // One logfmt line per answered request (time, address, script, status, code, duration, bytes).
    bool requestLog = true;

    // Folder of the house advertisements: AdInfo_<lang>.xml (a language without a file gets a
    // list with no entries) and the pictures they name, served read-only under /data/ads/.
    std::string adsDir;

    // What a new account starts with besides its coins: TYPE+ID:COUNT, comma-separated.
    std::string startKit = "B0001:1,F0001:3,T0001:1";

    // The economy's limits. New accounts one client address may make a minute (a token bucket of
    // that size, refilled over the minute; 0: no limit): puppet accounts are what visit rewards
    // would otherwise be farmed with.
    double accountsPerAddressPerMinute = 5;
    // Recovery codes one client address may try a minute, right or wrong (0: no limit).
    double recoveryAttemptsPerMinute = 5;

    // The neighbour: an account the server keeps, with a room and a grown cat, made a friend of
    // every player who asks for a friend list and visiting each once a day, so a lone player has
    // someone to visit and gifts to find. On for the game's embedded server.
    bool neighbour = false;

    // Kcoin without payment: the game has no store to pay in, so KcoinGrant.php gives this many
    // Kcoin each time a player asks; 0 switches the grant off, and the player is told kcoinGrantOffText.
    int kcoinGrant = 100;
    std::string kcoinGrantOffText = "Kcoin cannot be had here at the moment.";

    // For tests that move time along with a game on a manual clock: a file holding the instant the
    // server takes as now (ms since 1970, as text), read again at every use; "" is the system clock.
    std::string clockFile;

    // Reads "--name value" and "--name=value" arguments; throws std::invalid_argument naming a
    // bad one. Sets wantHelp for --help.
    static ServerSettings fromArguments(const std::vector<std::string>& arguments, bool& wantHelp);
    static std::string helpText();
};

} // namespace server
