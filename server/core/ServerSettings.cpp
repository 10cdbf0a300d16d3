/*
 * Turns command-line arguments into settings through one table of options, which also supplies the
 * help text. fromArguments starts from the defaults in the struct, finds each name in the table
 * and runs its set function, which checks the text and stores it. A bad argument throws, so the
 * caller never receives half-read settings. The defaults quoted in the help texts are written by
 * hand and must be kept in step with the struct.
 */
#include "server/core/ServerSettings.h"

#include <functional>
#include <map>
#include <stdexcept>

namespace server {

namespace {

// One row of the table. The name is stored without its dashes, and set gets the raw text, so any
// check on the value has to happen inside set.
struct Option {
    const char* name;
    const char* help;
    std::function<void(ServerSettings&, const std::string&)> set;
};

// Both bounds are inclusive. They are ints, so a value that passes the range check survives the
// cast from long unchanged.
int toInt(const std::string& name, const std::string& value, int min, int max) {
    try {
        std::size_t used = 0;
        long v = std::stol(value, &used);
        // stol stops at the first character it cannot use, so comparing used with the length is
        // what refuses "80x". Empty text and numbers too large for a long make stol throw by
        // itself.
        if (used != value.size() || v < min || v > max) {
            throw std::invalid_argument(name);
        }
        return static_cast<int>(v);
    } catch (const std::exception&) {
        // Each of these failures, including the throw inside the try, ends here, so the operator
        // reads one message with the permitted range, such as "--threads needs a whole number from
        // 1 to 1024".
        throw std::invalid_argument("--" + name + " needs a whole number from " + std::to_string(min) + " to " +
                                    std::to_string(max));
    }
}

double toReal(const std::string& name, const std::string& value) {
    try {
        std::size_t used = 0;
        double v = std::stod(value, &used);
        // Fractions such as 0.5 pass. Zero has to pass as well, because the rate options use it
        // for "no limit".
        if (used != value.size() || v < 0) {
            throw std::invalid_argument(name);
        }
        return v;
    } catch (const std::exception&) {
        throw std::invalid_argument("--" + name + " needs a number of 0 or more");
    }
}

// The words are matched exactly, in lower case: "On" is refused and not taken for either state.
bool toBool(const std::string& name, const std::string& value) {
    if (value == "on" || value == "true" || value == "1" || value == "yes") {
        return true;
    }
    if (value == "off" || value == "false" || value == "0" || value == "no") {
        return false;
    }
    throw std::invalid_argument("--" + name + " needs on or off");
}

// The setting stays a string, so this check is what keeps a misspelt word from the command line
// out of it. Fields set directly in the struct do not pass through here.
std::string toAccess(const std::string& name, const std::string& value) {
    if (value != "public" && value != "loopback" && value != "off") {
        throw std::invalid_argument("--" + name + " needs public, loopback or off");
    }
    return value;
}

const std::vector<Option>& options() {
    // Built once, on the first call, and never changed afterwards, so pointers to its entries stay
    // valid. The order here is the order of the help text. An entry's name is repeated in its
    // toInt, toReal, toBool or toAccess call for the error message, so rename both together.
    static const std::vector<Option> list = {
        {"listen", "HOST:PORT to listen on (default 127.0.0.1:8080)",
         [](ServerSettings& s, const std::string& v) {
             // The last colon divides host from port, so "::1:8080" gives the host "::1" and port
             // 8080. ":8080" is refused for its empty host, while "localhost:" fails in toInt,
             // which gets an empty text.
             auto colon = v.rfind(':');
             if (colon == std::string::npos || colon == 0) {
                 throw std::invalid_argument("--listen needs HOST:PORT");
             }
             s.listenHost = v.substr(0, colon);
             // Port 0 is accepted; by socket convention it asks the system for a free port.
             s.listenPort = toInt("listen", v.substr(colon + 1), 0, 65535);
         }},
        {"db", "storage URL: sqlite:PATH or postgresql://... (default sqlite:pawbury.db)",
         [](ServerSettings& s, const std::string& v) { s.database = v; }},
        {"app-dir", "application folder whose tabby/datas tables the server checks against",
         [](ServerSettings& s, const std::string& v) { s.appDir = v; }},
        {"sqlite-synchronous", "full (default: a commit survives a power cut) or normal",
         [](ServerSettings& s, const std::string& v) {
             // Without this check a misspelt "full" would quietly count as normal, the weaker of
             // the two.
             if (v != "full" && v != "normal") {
                 throw std::invalid_argument("--sqlite-synchronous needs full or normal");
             }
             s.sqliteSynchronousFull = v == "full";
         }},
        {"sqlite-batch", "most requests that share one SQLite commit and its wait for the disk (default 64)",
         [](ServerSettings& s, const std::string& v) { s.sqliteBatch = toInt("sqlite-batch", v, 1, 10000); }},
        {"db-pool", "database connections per process (default 8)",
         [](ServerSettings& s, const std::string& v) { s.databasePool = toInt("db-pool", v, 1, 1024); }},
        {"db-busy-timeout-ms", "how long a request waits for a database lock (default 5000)",
         [](ServerSettings& s, const std::string& v) { s.busyTimeoutMs = toInt("db-busy-timeout-ms", v, 0, 600000); }},
        {"maintain", "on: every request answers \"maintain\" (default off)",
         [](ServerSettings& s, const std::string& v) { s.maintain = toBool("maintain", v); }},
        {"maintain-text", "the text shown to players during maintenance",
         [](ServerSettings& s, const std::string& v) { s.maintainText = v; }},
        {"min-version", "oldest client version that may play, e.g. 1.2.0 (default: any)",
         [](ServerSettings& s, const std::string& v) { s.minimumVersion = v; }},
        {"upgrade-text", "the text shown to players of an older version",
         [](ServerSettings& s, const std::string& v) { s.upgradeText = v; }},
        {"upgrade-link", "the page where the new version is got",
         [](ServerSettings& s, const std::string& v) { s.upgradeLink = v; }},
        {"threads", "handler threads: requests being answered at once; connections take none (default 64)",
         [](ServerSettings& s, const std::string& v) { s.threads = toInt("threads", v, 1, 1024); }},
        {"io-threads", "threads that read and write the connections (default 1)",
         [](ServerSettings& s, const std::string& v) { s.ioThreads = toInt("io-threads", v, 1, 64); }},
        {"max-body-bytes", "largest request body accepted (default 1048576)",
         [](ServerSettings& s, const std::string& v) {
             // The upper bound is 67108864 (64 MiB). toInt works in int, so a raised bound must
             // stay below 2 GiB. The positive lower bound means the cast to size_t cannot wrap.
             s.maxBodyBytes = static_cast<std::size_t>(toInt("max-body-bytes", v, 1024, 64 << 20));
         }},
        {"max-header-bytes", "largest request line and headers accepted (default 16384)",
         [](ServerSettings& s, const std::string& v) {
             s.maxHeaderBytes = static_cast<std::size_t>(toInt("max-header-bytes", v, 1024, 1 << 20));
         }},
        {"request-deadline", "seconds a request may take to arrive, first byte to last (default 10)",
         [](ServerSettings& s, const std::string& v) {
             // The minimum of 1 means the deadline cannot be switched off with 0 here.
             s.requestDeadlineSeconds = toInt("request-deadline", v, 1, 600);
         }},
        {"write-timeout", "seconds to wait while sending an answer (default 5)",
         [](ServerSettings& s, const std::string& v) { s.writeTimeoutSeconds = toInt("write-timeout", v, 1, 600); }},
        {"keep-alive", "seconds a connection may wait for its first or next request (default 30)",
         [](ServerSettings& s, const std::string& v) { s.keepAliveSeconds = toInt("keep-alive", v, 1, 3600); }},
        {"keep-alive-requests", "requests per connection before it is closed (default 1000)",
         [](ServerSettings& s, const std::string& v) {
             s.keepAliveMaxRequests = toInt("keep-alive-requests", v, 1, 1000000);
         }},
        {"max-connections", "open connections at most; more are closed at once (default 20000)",
         [](ServerSettings& s, const std::string& v) { s.maxConnections = toInt("max-connections", v, 1, 1000000); }},
        {"max-connections-per-address", "open connections from one client address (0: no limit; default 256)",
         [](ServerSettings& s, const std::string& v) {
             // The minimum is 0 here because 0 lifts the limit; max-connections has no such
             // meaning and starts at 1.
             s.maxConnectionsPerAddress = toInt("max-connections-per-address", v, 0, 1000000);
         }},
        {"max-friend-ids", "most friend ids in one friends.php list (default 5000)",
         [](ServerSettings& s, const std::string& v) {
             s.maxFriendIds = static_cast<std::size_t>(toInt("max-friend-ids", v, 1, 1000000));
         }},
        {"account-rate", "requests per second one account may make (0: no limit; default 20)",
         [](ServerSettings& s, const std::string& v) { s.accountRate = toReal("account-rate", v); }},
        {"account-burst", "requests one account may make at once (default 60)",
         [](ServerSettings& s, const std::string& v) { s.accountBurst = toReal("account-burst", v); }},
        {"address-rate", "requests per second one client address may make (0: no limit; default 200)",
         [](ServerSettings& s, const std::string& v) { s.addressRate = toReal("address-rate", v); }},
        {"address-burst", "requests one client address may make at once (default 400)",
         [](ServerSettings& s, const std::string& v) { s.addressBurst = toReal("address-burst", v); }},
        {"trust-forwarded-for", "on: behind a load balancer, limit by the X-Forwarded-For address (default off)",
         [](ServerSettings& s, const std::string& v) { s.trustForwardedFor = toBool("trust-forwarded-for", v); }},
        {"health", "GET /health for load balancers: public (default), loopback or off",
         [](ServerSettings& s, const std::string& v) { s.healthAccess = toAccess("health", v); }},
        {"metrics", "GET /metrics in Prometheus' text format: public, loopback (default) or off",
         [](ServerSettings& s, const std::string& v) { s.metricsAccess = toAccess("metrics", v); }},
        {"request-log", "on (default): one logfmt line per request on standard error",
         [](ServerSettings& s, const std::string& v) { s.requestLog = toBool("request-log", v); }},
        {"ads-dir",
         "folder of the house advertisements: AdInfo_<lang>.xml and their pictures, served read-only "
         "(default: none, empty lists)",
         [](ServerSettings& s, const std::string& v) { s.adsDir = v; }},
        {"start-kit", "items of a new account, TYPE+ID:COUNT,... (default B0001:1,F0001:3,T0001:1)",
         [](ServerSettings& s, const std::string& v) { s.startKit = v; }},
        {"accounts-per-minute", "new accounts one client address may make a minute (0: no limit; default 5)",
         [](ServerSettings& s, const std::string& v) {
             // Read as a real number, unlike the connection limits, so a fractional allowance is
             // accepted.
             s.accountsPerAddressPerMinute = toReal("accounts-per-minute", v);
         }},
        {"recovery-per-minute", "recovery codes one client address may try a minute (0: no limit; default 5)",
         [](ServerSettings& s, const std::string& v) {
             s.recoveryAttemptsPerMinute = toReal("recovery-per-minute", v);
         }},
        {"neighbour",
         "on: a neighbour account with a grown cat befriends and visits every player (default off; "
         "on in the game's embedded server)",
         [](ServerSettings& s, const std::string& v) { s.neighbour = toBool("neighbour", v); }},
        {"kcoin-grant", "Kcoin given each time a player asks for more (0: none, the grant is off; default 100)",
         [](ServerSettings& s, const std::string& v) { s.kcoinGrant = toInt("kcoin-grant", v, 0, 1000000); }},
        {"kcoin-grant-off-text", "what a player asking for Kcoin is told while the grant is off",
         [](ServerSettings& s, const std::string& v) { s.kcoinGrantOffText = v; }},
        {"clock-file",
         "for tests only: a file holding the time the server takes as now, in ms since 1970, read at "
         "every use (default: the system clock)",
         [](ServerSettings& s, const std::string& v) { s.clockFile = v; }},
    };
    return list;
}

} // namespace

// The arguments must come without the program's name, which would be refused as an unexpected
// argument. When a setting is given twice, the later one wins, because each is applied as soon as
// it is read.
ServerSettings ServerSettings::fromArguments(const std::vector<std::string>& arguments, bool& wantHelp) {
    ServerSettings settings;
    wantHelp = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string arg = arguments[i];
        // This stands before the test for "--", which would refuse "-h". Reading goes on after it,
        // so a bad argument elsewhere still throws even when help was asked for.
        if (arg == "--help" || arg == "-h") {
            wantHelp = true;
            continue;
        }
        // rfind with position 0 can only match at the start, which makes this a prefix test.
        if (arg.rfind("--", 0) != 0) {
            throw std::invalid_argument("unexpected argument " + arg);
        }
        std::string name = arg.substr(2);
        std::string value;
        bool hasValue = false;
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        }
        const Option* option = nullptr;
        // Names must match in full; abbreviations are not recognised. The loop runs to the end, so
        // with a duplicate name in the table the last entry would be used.
        for (const Option& o : options()) {
            if (name == o.name) {
                option = &o;
            }
        }
        if (!option) {
            throw std::invalid_argument("unknown setting --" + name + " (see --help)");
        }
        if (!hasValue) {
            // Switches need a value too: a closing "--maintain" without "on" or "off" ends here.
            if (i + 1 >= arguments.size()) {
                throw std::invalid_argument("--" + name + " needs a value");
            }
            // The next argument is taken whatever it looks like, even with leading dashes, and
            // advancing i keeps the loop from reading it again as a setting.
            value = arguments[++i];
        }
        option->set(settings, value);
    }
    return settings;
}

std::string ServerSettings::helpText() {
    std::string text = "Usage: pawbury-server [--setting value]...\n"
                       "The Pawbury game server: scripts under /data/, state in SQLite or PostgreSQL.\n\n";
    for (const Option& o : options()) {
        std::string name = std::string("  --") + o.name;
        // Pads to column 26 so that the help texts line up. A longer name gets one blank instead:
        // "  --max-connections-per-address" has 31 characters and is padded to 32.
        name.resize(std::max<std::size_t>(name.size() + 1, 26), ' ');
        text += name + o.help + "\n";
    }
    // --help is handled outside the table, so its line is added by hand.
    text += "  --help                  this text\n";
    return text;
}

} // namespace server
