// The operator's addresses and lines: health for load balancers, Prometheus figures and the log
// line of each request.

#include "ServerFixture.h"
#include "server/storage/SqliteStorage.h"

#include <atomic>
#include <map>
#include <set>
#include <sstream>

namespace servertest {
namespace {

// SQLite that can be made to fail as a database does when its server or disk goes away.
class BreakableStorage : public server::SqliteStorage {
public:
    using SqliteStorage::SqliteStorage;
    // Atomic because the test sets it while the server handles requests on another thread of the
    // same process.
    std::atomic<bool> gone{false};

protected:
    // The throw comes before the base class is called, so the work of a failed transaction has not
    // begun and there is nothing to roll back. Clearing the flag restores normal service on the
    // same object, which lets a test check recovery.
    void runTransaction(const std::function<void(server::SqlSession&)>& work) override {
        if (gone) {
            throw server::StorageError("database unreachable");
        }
        SqliteStorage::runTransaction(work);
    }
};

// One sample of the text exposition format: name, labels, value.
struct Sample {
    std::string name;
    // Kept as a map so that two label sets compare equal whatever order the server wrote them in.
    std::map<std::string, std::string> labels;
    double value = 0;
};

// A strict reader of the text format: every sample must belong to a family announced by # TYPE,
// label values are quoted with escapes, and a value is a number; anything else fails the test.
std::vector<Sample> parsePrometheus(const std::string& text) {
    std::vector<Sample> samples;
    // Filled as the # TYPE lines are met and looked up by the samples after them, so a family has
    // to be announced before its first sample.
    std::map<std::string, std::string> types;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines and help texts carry no figures. Any other line beginning with # that is not
        // a # TYPE line falls through to the sample parser and fails there.
        if (line.empty() || line.rfind("# HELP ", 0) == 0) {
            continue;
        }
        if (line.rfind("# TYPE ", 0) == 0) {
            std::istringstream words(line.substr(7));
            std::string family, type;
            words >> family >> type;
            EXPECT_TRUE(type == "counter" || type == "gauge" || type == "histogram") << line;
            EXPECT_TRUE(types.emplace(family, type).second) << "family announced twice: " << line;
            continue;
        }
        Sample s;
        // The name ends at the first brace or space, whichever comes first, so samples with and
        // without labels take the same path from here.
        std::size_t at = line.find_first_of("{ ");
        s.name = line.substr(0, at);
        if (at != std::string::npos && line[at] == '{') {
            ++at;
            while (line[at] != '}') {
                const std::size_t eq = line.find('=', at);
                const std::string key = line.substr(at, eq - at);
                EXPECT_EQ(line.at(eq + 1), '"') << line;
                std::string value;
                std::size_t i = eq + 2;
                // A backslash makes the next character part of the value, so an escaped quote does
                // not end it. The use of at() turns an unclosed value into an exception and not a
                // read past the end.
                for (; line.at(i) != '"'; ++i) {
                    value += line[i] == '\\' ? line.at(++i) : line[i];
                }
                s.labels[key] = value;
                at = i + 1;
                if (line.at(at) == ',') {
                    ++at;
                }
            }
            ++at;
        }
        EXPECT_EQ(line.at(at), ' ') << line;
        std::size_t used = 0;
        // stod stops at the first character that is not part of a number, and used says how far it
        // got. The next check demands that this is the end of the line, so trailing text, even a
        // timestamp, fails the test.
        s.value = std::stod(line.substr(at + 1), &used);
        EXPECT_EQ(at + 1 + used, line.size()) << line;
        std::string family = s.name;
        // A histogram is announced under its base name, but its samples carry a suffix. For
        // example, pawbury_request_duration_seconds_bucket is cut to
        // pawbury_request_duration_seconds. The cut is made only if the full name is not
        // announced, so a family whose own name ends in _count keeps it.
        for (const char* suffix : {"_bucket", "_sum", "_count"}) {
            const std::string tail = suffix;
            if (!types.count(family) && family.size() > tail.size() &&
                family.compare(family.size() - tail.size(), tail.size(), tail) == 0) {
                family.resize(family.size() - tail.size());
            }
        }
        EXPECT_TRUE(types.count(family)) << "sample of no announced family: " << line;
        samples.push_back(std::move(s));
    }
    return samples;
}

// The label set must match completely, not just contain the given labels. A sample that does not
// exist reads as 0, so a counter can be compared before its first increment, but an expected 0
// does not prove that the series is exported.
double valueOf(const std::vector<Sample>& samples, const std::string& name,
               const std::map<std::string, std::string>& labels = {}) {
    for (const Sample& s : samples) {
        if (s.name == name && s.labels == labels) {
            return s.value;
        }
    }
    return 0;
}

// The pairs of one logfmt line (quoted values unescaped).
std::map<std::string, std::string> parseLogfmt(const std::string& line) {
    std::map<std::string, std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        const std::size_t eq = line.find('=', i);
        // Without a further equals sign there is no pair left to read. The failure is recorded and
        // the loop left, since the position would otherwise not advance.
        if (eq == std::string::npos) {
            ADD_FAILURE() << "not logfmt: " << line;
            break;
        }
        const std::string key = line.substr(i, eq - i);
        std::string value;
        i = eq + 1;
        // Quotes let a value contain spaces and equals signs. The inner loop stops at the closing
        // quote and the step after it moves past that quote, ready for the next pair.
        if (i < line.size() && line[i] == '"') {
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                value += line[i] == '\\' ? line[++i] : line[i];
            }
            ++i;
        } else {
            // A bare value runs to the next space. For the last pair of a line there is none: end
            // is npos, substr takes the rest, and i is set to the line's length to finish the
            // loop.
            const std::size_t end = line.find(' ', i);
            value = line.substr(i, end - i);
            i = end == std::string::npos ? line.size() : end;
        }
        out[key] = value;
        while (i < line.size() && line[i] == ' ') {
            ++i;
        }
    }
    return out;
}

class OpsTest : public ::testing::Test {
protected:
    // Starts a server on a BreakableStorage. The settings arrive by value, so the three limits set
    // here replace whatever the test passed without touching its own object.
    std::unique_ptr<TestServer> start(server::ServerSettings s) {
        s.accountRate = 0;
        s.addressRate = 0;
        s.accountsPerAddressPerMinute = 0;
        return std::make_unique<TestServer>(
            "sqlite", s, [this](const std::string& url, const server::StorageOptions& options) {
                auto storage = std::make_unique<BreakableStorage>(url.substr(7), options);
                storage->migrate();
                // The raw pointer is taken before ownership passes out with the return. It is
                // valid as long as the server that received the storage, and a later call of
                // start() makes it point to the newer storage.
                breakable = storage.get();
                return storage;
            });
    }

    static httplib::Result get(TestServer& server, const std::string& path) { return server.client().Get(path); }

    // Does not own the storage, and is null until start() has built one. Tests may use it only
    // while their server is alive.
    BreakableStorage* breakable = nullptr;
};

// The same running server must go from 200 to 503 and back to 200 as the storage fails and
// returns. A health answer remembered from the start, or a failure that sticks, would be caught.
TEST_F(OpsTest, HealthAnswersWhetherTheStorageCanBeReached) {
    auto server = start({});
    auto up = get(*server, "/health");
    ASSERT_TRUE(up);
    EXPECT_EQ(up->status, 200);
    breakable->gone = true;
    auto down = get(*server, "/health");
    ASSERT_TRUE(down);
    EXPECT_EQ(down->status, 503);
    breakable->gone = false;
    EXPECT_EQ(get(*server, "/health")->status, 200);
}

// Each row gives the two access settings and the status expected of each address. An address that
// is off answers 404, just like one that does not exist, and the two paths under /data must give
// 404 in every row.
TEST_F(OpsTest, EachOperationsAddressCanBeSwitchedOffAndNeitherLiesUnderTheScripts) {
    struct Case {
        std::string health, metrics;
        int healthStatus, metricsStatus;
    };
    // The test speaks from loopback, so "loopback" answers here as "public" does.
    for (const Case& c :
         {Case{"public", "loopback", 200, 200}, Case{"off", "public", 404, 200}, Case{"loopback", "off", 200, 404}}) {
        server::ServerSettings s;
        s.healthAccess = c.health;
        s.metricsAccess = c.metrics;
        // The settings are handed over at the start, so each row needs a server of its own.
        auto server = start(s);
        EXPECT_EQ(get(*server, "/health")->status, c.healthStatus) << c.health;
        EXPECT_EQ(get(*server, "/metrics")->status, c.metricsStatus) << c.metrics;
        EXPECT_EQ(get(*server, "/data/health")->status, 404);
        EXPECT_EQ(get(*server, "/data/metrics")->status, 404);
    }
}

// A login, one accepted save and one FindCoin request for each of three failures are sent between
// two scrapes. The exact counts below depend on this list, so an extra request to these scripts
// would change them.
TEST_F(OpsTest, FiguresMoveWithRequestsRefusalsAndStorageErrors) {
    auto server = start({});
    auto scrape = [&] {
        auto res = get(*server, "/metrics");
        EXPECT_TRUE(res && res->status == 200);
        // The text format has a version, and a scraper reads it from the content type, so the
        // header is checked as well as the body.
        EXPECT_NE(res->get_header_value("Content-Type").find("version=0.0.4"), std::string::npos);
        return parsePrometheus(res ? res->body : "");
    };
    const std::vector<Sample> before = scrape();
    EXPECT_EQ(valueOf(before, "pawbury_active_sessions"), 0);

    Device device(*server);
    ASSERT_EQ(device.login().code, "success");
    ASSERT_EQ(device.save("PlayerInfoUpdate.php", {{"leaderRoom", "1"}, {"updateType", "leaderRoom"}}).code, "success");
    ASSERT_EQ(device.save("FindCoin.php", {{"gameCoin", "5"}, {"clickTimes", "0"}}).code, "refused"); // no cat
    ASSERT_EQ(device.save("FindCoin.php", {{"gameCoin", "x"}, {"clickTimes", "0"}}).code, "badRequest");
    // Just one request is sent while the storage is gone, which is why the storage error counter
    // must end at 1. The flag is cleared before the next scrape.
    breakable->gone = true;
    EXPECT_EQ(device.save("FindCoin.php", {{"gameCoin", "5"}, {"clickTimes", "0"}}).code, "error");
    breakable->gone = false;

    const std::vector<Sample> after = scrape();
    EXPECT_EQ(valueOf(after, "pawbury_requests_total", {{"script", "member.php"}, {"code", "success"}}), 1);
    // Each failing outcome is counted in two families, once among all requests and once among the
    // refusals. A successful request belongs to the first alone, which the check after the loop
    // confirms for the login.
    for (const char* code : {"refused", "badRequest", "error"}) {
        EXPECT_EQ(valueOf(after, "pawbury_requests_total", {{"script", "FindCoin.php"}, {"code", code}}), 1) << code;
        EXPECT_EQ(valueOf(after, "pawbury_refusals_total", {{"script", "FindCoin.php"}, {"code", code}}), 1) << code;
    }
    EXPECT_EQ(valueOf(after, "pawbury_refusals_total", {{"script", "member.php"}, {"code", "success"}}), 0);
    EXPECT_EQ(valueOf(after, "pawbury_storage_errors_total"), 1);
    EXPECT_EQ(valueOf(after, "pawbury_active_sessions"), 1);
    EXPECT_GE(valueOf(after, "pawbury_open_connections"), 1); // the scrape's own
    // The earlier scrape counts as a request of its own address, not of a script.
    EXPECT_EQ(valueOf(after, "pawbury_requests_total", {{"script", "metrics"}, {"code", "none"}}), 1);

    // The histogram: buckets rise with their bounds and end at the count.
    EXPECT_EQ(valueOf(after, "pawbury_request_duration_seconds_count", {{"script", "FindCoin.php"}}), 3);
    // Prometheus buckets are cumulative: each one counts the requests up to its bound, so the
    // values may not fall as the bounds rise. The loop relies on the samples being in the order
    // the server wrote them.
    double previous = 0;
    int buckets = 0;
    for (const Sample& s : after) {
        if (s.name == "pawbury_request_duration_seconds_bucket" && s.labels.at("script") == "FindCoin.php") {
            EXPECT_GE(s.value, previous) << s.labels.at("le");
            previous = s.value;
            ++buckets;
        }
    }
    // Without this, the loop above would pass even if no bucket had been exported at all.
    EXPECT_GT(buckets, 2);
    EXPECT_EQ(valueOf(after, "pawbury_request_duration_seconds_bucket", {{"script", "FindCoin.php"}, {"le", "+Inf"}}),
              3);
    EXPECT_GT(valueOf(after, "pawbury_request_duration_seconds_sum", {{"script", "FindCoin.php"}}), 0);

    // An account idle past the window no longer counts as active.
    server->nowMs += 16 * 60 * 1000;
    EXPECT_EQ(valueOf(scrape(), "pawbury_active_sessions"), 0);
}

// Six requests are sent in a fixed order: the login, two refused saves, a picture, a script that
// does not exist and an oversized body. The expected columns further down follow the same order.
TEST_F(OpsTest, EveryRequestHasOneParsableLogLineWithoutItsSecretsOrFormValues) {
    auto server = start({});
    Device device(*server);
    ASSERT_EQ(device.login().code, "success");
    const std::string secretName = "Zq9SecretName";
    // A renamed cat carries a value of the player's own; no field value may reach the log.
    EXPECT_EQ(device.save("UpdateCatInfo.php", {{"room", "1"}, {"catSerial", "1"}, {"catName", secretName}}).code,
              "refused");
    EXPECT_EQ(device.save("FindCoin.php", {{"gameCoin", "5"}, {"clickTimes", "0"}}).code, "refused");
    get(*server, "/images/unknown.png");
    get(*server, "/data/nothing-here.php");
    // Refused by the transport before any script sees it, and still one line.
    auto oversized = server->client().Post("/data/FindCoin.php", std::string((1 << 20) + 1024, 'a'),
                                           "application/x-www-form-urlencoded");
    ASSERT_TRUE(oversized);
    ASSERT_EQ(oversized->status, 413);

    std::vector<std::map<std::string, std::string>> requests;
    for (const std::string& line : server->logLines()) {
        // The secrets are searched for in every log line, not just in request lines, so a leak
        // through some other event fails as well. The name is made up so that it cannot occur in a
        // line by chance.
        for (const std::string& secret : {device.fbid(), device.sessionId(), secretName}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
        std::map<std::string, std::string> pairs = parseLogfmt(line);
        EXPECT_EQ(pairs["time"].size(), 24u) << line; // 2026-01-02T03:04:05.678Z
        if (pairs["event"] == "request") {
            requests.push_back(pairs);
        }
    }
    // A fatal check, because the loop below indexes three lists of six entries by the position of
    // the request.
    ASSERT_EQ(requests.size(), 6u);
    // The picture is logged under its file name, while a script that does not exist is logged as
    // "unknown" and not by the name that was asked for. A dash stands for a request that has no
    // answer code.
    const std::vector<std::string> scripts = {"member.php",  "UpdateCatInfo.php", "FindCoin.php",
                                              "unknown.png", "unknown",           "transport"};
    const std::vector<std::string> codes = {"success", "refused", "refused", "-", "badRequest", "-"};
    const std::vector<std::string> statuses = {"200", "200", "200", "200", "404", "413"};
    for (std::size_t i = 0; i < requests.size(); ++i) {
        auto& r = requests[i];
        EXPECT_EQ(r["script"], scripts[i]);
        EXPECT_EQ(r["code"], codes[i]) << r["script"];
        EXPECT_EQ(r["status"], statuses[i]) << r["script"];
        EXPECT_EQ(r["addr"], "127.0.0.1");
        EXPECT_EQ(r["method"], i == 3 || i == 4 ? "GET" : "POST") << r["script"];
        for (const char* number : {"duration_ms", "bytes_in", "bytes_out"}) {
            // Covers two faults at once: at() throws if the pair is missing from the line, and
            // stod throws if its value is not a number.
            EXPECT_NO_THROW(std::stod(r.at(number))) << number;
        }
    }
    EXPECT_GT(std::stol(requests[0]["bytes_in"]), 100);
    EXPECT_GT(std::stol(requests[3]["bytes_out"]), 60); // the picture
}

// The login is needed so that there was a request that could have been logged. Other events may
// still be written, since only request lines are looked for.
TEST_F(OpsTest, RequestLinesCanBeSwitchedOff) {
    server::ServerSettings s;
    s.requestLog = false;
    auto server = start(s);
    Device device(*server);
    ASSERT_EQ(device.login().code, "success");
    for (const std::string& line : server->logLines()) {
        EXPECT_EQ(line.find("event=request"), std::string::npos) << line;
    }
}

} // namespace
} // namespace servertest
