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

    // Each connection holds a thread while it is read, answered, or kept alive: a connection idling
    // in keep-alive starves the others, so a connection serves one request unless asked otherwise
    // (behind a balancer with a small upstream pool, more pay). The keep-alive time is also how
    // long a new connection may take to send its first request.
    int threads = 64;
    std::size_t maxBodyBytes = 1 << 20; // the largest legitimate form (a long friend list) is ~100 KB
    int readTimeoutSeconds = 5;
    int writeTimeoutSeconds = 5;
    int keepAliveSeconds = 5;
    int keepAliveMaxRequests = 1;

    // Token buckets: requests per second and burst, per account and per client address.
    double accountRate = 20;
    double accountBurst = 60;
    double addressRate = 200;
    double addressBurst = 400;
    // Behind a load balancer, take the client address from the last X-Forwarded-For entry.
    bool trustForwardedFor = false;

    // Folder holding AdInfo_<lang>.xml; a language without a file gets a list with no entries.
    std::string adsDir;

    // What a new account starts with besides its coins: TYPE+ID:COUNT, comma-separated.
    std::string startKit = "B0001:1,F0001:3,T0001:1";

    // The economy's limits. New accounts one client address may make a minute (a token bucket of
    // that size, refilled over the minute; 0: no limit): puppet accounts are what visit rewards
    // would otherwise be farmed with.
    double accountsPerAddressPerMinute = 5;

    // Reads "--name value" and "--name=value" arguments; throws std::invalid_argument naming a
    // bad one. Sets wantHelp for --help.
    static ServerSettings fromArguments(const std::vector<std::string>& arguments, bool& wantHelp);
    static std::string helpText();
};

} // namespace server
