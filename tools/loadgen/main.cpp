// pawbury-loadgen: many simulated players against a game server on this machine.

#include "ConnectionHog.h"
#include "GameClient.h"
#include "LoadRun.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Upper bound in seconds for the ramp plus the measured time, two hours. main turns down longer
// runs before it connects anywhere.
constexpr double MAX_TOTAL_SECONDS = 7200;

// The defaults quoted here are plain text. main only overwrites what an option names and leaves
// the rest as LoadConfig starts it, so a default changed there needs the same change here.
void usage() {
    std::cout << R"(pawbury-loadgen: plays simulated players against a game server on 127.0.0.1.

Every player logs in as a new guest, then sends a mix of saves, friend lists and logins, one
request every --interval-ms on average (random, exponential gaps). Reports requests per second,
errors and p50/p99 latency, measured from the moment each request was due.

  --target HOST:PORT    server address, loopback only (default 127.0.0.1:8080)
  --players N           simulated players (default 10000)
  --interval-ms MS      mean time between two requests of one player (default 15000)
  --ramp-s S            first logins spread over S seconds, not measured (default 15)
  --duration-s S        length of the measured run (default 10)
  --steps R1,R2,...     instead: steps at these total rates (requests/s), --step-s each
  --sweep FROM:BY:TO    steps from FROM to TO requests/s by BY
  --step-s S            length of each step (default 20)
  --stop-p99-ms MS      end a sweep after the first step with p99 above MS or errors
  --mix SPEC            weights (default coin=30,trade=20,friends=15,name=15,leader=10,relogin=10)
  --app-dir DIR         the application folder whose tables tell the players which block
                        makes a first cat and which goods to trade (without it: no cats, no
                        trades; those turns find coins instead)
  --workers N           requests under way at once at most (default 64)
  --keep-alive          reuse connections (default: one connection per request)
  --timeout-ms MS       connect and read timeout (default 10000)
  --max-requests N      stop after N requests (default 20000000)
  --client-version V    the version field sent (default 1.0)
  --seed N              random seed (default 1)
  --json FILE           also write the report as JSON
  --idle-connections N  hold N idle connections from 127.0.0.2 during the run, reopened when closed
  --slow-connections N  hold N connections from 127.0.0.2 that send a request line, then a byte
                        every 2 s, reopened when closed
Exit status: 0 when the run (or, for a sweep, its first step) had no errors, 1 otherwise,
2 for bad options.
)";
}

// Splits HOST:PORT at its last colon. host is written before the port is checked, so on false the
// outputs may be half set; main throws in that case and does not use them.
bool parseTarget(const std::string& text, std::string& host, int& port) {
    auto colon = text.rfind(':');
    if (colon == std::string::npos)
        return false;
    host = text.substr(0, colon);
    try {
        // "localhost:" leaves an empty port, for which stoi throws, as it does for a number too
        // big for int; both end as false.
        port = std::stoi(text.substr(colon + 1));
    } catch (...) {
        return false;
    }
    return port > 0 && port < 65536;
}

} // namespace

// Parses into cfg, checks the values, opens the extra connections if asked, runs the load and
// prints the report. The checks come before the first connection, so a bad option ends with status
// 2 and no traffic.
int main(int argc, char** argv) {
    loadgen::LoadConfig cfg;
    std::string jsonPath;
    int idleConnections = 0;
    int slowConnections = 0;
    bool sweep = false;
    try {
        for (int i = 1; i < argc; ++i) {
            std::string arg = argv[i];
            // Takes the word after the option and moves i past it, so the loop does not read it
            // again as an option. Call it once per option: a second call would eat the next word.
            auto value = [&]() -> std::string {
                if (i + 1 >= argc)
                    throw std::invalid_argument(arg + " needs a value");
                return argv[++i];
            };
            if (arg == "--help" || arg == "-h") {
                usage();
                return 0;
            } else if (arg == "--target") {
                if (!parseTarget(value(), cfg.host, cfg.port))
                    throw std::invalid_argument("--target wants HOST:PORT");
            } else if (arg == "--players") {
                cfg.players = std::stoi(value());
            } else if (arg == "--interval-ms") {
                cfg.meanIntervalMs = std::stod(value());
            } else if (arg == "--ramp-s") {
                cfg.rampS = std::stod(value());
            } else if (arg == "--duration-s") {
                cfg.durationS = std::stod(value());
            } else if (arg == "--steps") {
                // "100,200,400" adds three rates. An empty item, as in "100,,200", makes stod
                // throw; an empty list adds nothing.
                std::stringstream in(value());
                std::string item;
                while (std::getline(in, item, ','))
                    cfg.stepRates.push_back(std::stod(item));
            } else if (arg == "--sweep") {
                double from = 0, by = 0, to = 0;
                // A positive BY is what ends the loop below; with zero or less, r would not get
                // past TO.
                if (std::sscanf(value().c_str(), "%lf:%lf:%lf", &from, &by, &to) != 3 || from <= 0 || by <= 0 ||
                    to < from)
                    throw std::invalid_argument("--sweep wants FROM:BY:TO");
                // Repeated addition drifts: 0.1:0.1:0.3 reaches 0.30000000000000004, which the
                // small slack still accepts, so the last step is not lost.
                for (double r = from; r <= to + 1e-9; r += by)
                    cfg.stepRates.push_back(r);
                sweep = true;
            } else if (arg == "--step-s") {
                cfg.stepS = std::stod(value());
            } else if (arg == "--stop-p99-ms") {
                cfg.stopP99Ms = std::stod(value());
            } else if (arg == "--mix") {
                auto mix = loadgen::ActionMix::parse(value());
                if (!mix)
                    throw std::invalid_argument("--mix: unknown action or bad weight");
                cfg.mix = *mix;
            } else if (arg == "--app-dir") {
                cfg.knowledge = loadgen::GameKnowledge::load(value());
            } else if (arg == "--workers") {
                cfg.workers = std::stoi(value());
            } else if (arg == "--keep-alive") {
                cfg.keepAlive = true;
            } else if (arg == "--timeout-ms") {
                cfg.timeoutMs = std::stoi(value());
            } else if (arg == "--max-requests") {
                cfg.maxRequests = std::stoll(value());
            } else if (arg == "--client-version") {
                // Goes to GameClient itself rather than into cfg, so it has to be set before the
                // run starts.
                loadgen::GameClient::setClientVersion(value());
            } else if (arg == "--seed") {
                cfg.seed = std::stoull(value());
            } else if (arg == "--json") {
                jsonPath = value();
            } else if (arg == "--idle-connections") {
                idleConnections = std::stoi(value());
            } else if (arg == "--slow-connections") {
                slowConnections = std::stoi(value());
            } else {
                throw std::invalid_argument("unknown option " + arg);
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "pawbury-loadgen: " << e.what() << " (see --help)\n";
        return 2;
    }

    // Steps replace the plain duration instead of adding to it. With a 15 s ramp, a 10 s run
    // totals 25 s, while three 20 s steps total 75 s.
    double total = cfg.rampS + (cfg.stepRates.empty() ? cfg.durationS : cfg.stepS * cfg.stepRates.size());
    // Checked once the whole command line is read, because the last --target wins, and before the
    // hog or the run connects anywhere.
    if (!loadgen::GameClient::isLoopback(cfg.host)) {
        std::cerr << "pawbury-loadgen: only loopback targets (127.0.0.0/8, localhost) may be loaded\n";
        return 2;
    }
    if (cfg.players < 1 || cfg.workers < 1 || cfg.meanIntervalMs <= 0 || total <= 0 || total > MAX_TOTAL_SECONDS ||
        cfg.maxRequests < 1) {
        std::cerr << "pawbury-loadgen: players, workers, interval and the run's length (at most " << MAX_TOTAL_SECONDS
                  << " s) must be positive\n";
        return 2;
    }
    for (double r : cfg.stepRates)
        if (r <= 0) {
            std::cerr << "pawbury-loadgen: step rates must be positive\n";
            return 2;
        }

    // Stays null unless asked for, which the report below tests. It is declared outside the block
    // so that the connections are held through the whole run.
    std::unique_ptr<loadgen::ConnectionHog> hog;
    if (idleConnections > 0 || slowConnections > 0) {
        hog = std::make_unique<loadgen::ConnectionHog>("127.0.0.2", cfg.port, idleConnections, slowConnections);
        // Without this wait the first logins could go out while the extra connections are still
        // being opened.
        hog->waitUntilOpen();
        std::cout << "holding " << hog->openNow() << " of " << idleConnections + slowConnections
                  << " idle and slow connections from 127.0.0.2" << std::endl;
    }
    loadgen::LoadRun run(cfg);
    loadgen::RunReport report = run.run();
    std::cout << loadgen::LoadRun::formatText(report, cfg) << std::flush;
    if (hog)
        std::cout << "idle and slow connections: " << hog->openNow() << " open at the end, " << hog->reopened()
                  << " reopened after the server closed them\n";
    if (!jsonPath.empty()) {
        std::ofstream out(jsonPath);
        out << loadgen::LoadRun::formatJson(report, cfg);
    }
    // For a sweep only the results up to its first step count: with 100:100:500, errors at 400
    // still give status 0. Other runs look at each entry of the report.
    bool clean = true;
    for (const auto& step : report.steps) {
        if (step.total.errors() > 0)
            clean = false;
        // The break follows the check, so the first step's own errors count, as do those of
        // entries before it with another label.
        if (sweep && step.label == "step")
            break;
    }
    return clean ? 0 : 1;
}
