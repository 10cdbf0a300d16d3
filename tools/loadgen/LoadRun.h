#pragma once

#include "ActionMix.h"
#include "GameKnowledge.h"
#include "LatencyStats.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace loadgen {

struct LoadConfig {
    std::string host = "127.0.0.1";
    int port = 8080;
    int players = 10000;
    // The mean time between two requests of one player; arrivals are random (exponential), so
    // the whole load is an open stream that does not slow down when the server does.
    double meanIntervalMs = 15000;
    // The players' first logins are spread over this time; it is not part of any step.
    double rampS = 15;
    // Each step holds one total rate (requests per second) for its duration. Empty: one step
    // at players / meanInterval for durationS.
    std::vector<double> stepRates;
    double stepS = 20;
    double durationS = 10;
    // A sweep stops after the first step whose p99 passes this or that has errors.
    double stopP99Ms = 0;
    int workers = 64;
    bool keepAlive = false;
    int timeoutMs = 10000;
    std::int64_t maxRequests = 20'000'000;
    ActionMix mix;
    // From the application folder's tables; none: players do only what needs no tables.
    std::optional<GameKnowledge> knowledge;
    std::uint64_t seed = 1;
};

// What one step of a run measured.
struct StepReport {
    std::string label;
    double targetRate = 0;
    double seconds = 0;
    LatencyStats total;
    // Lateness of the generator itself: how long after its due time a request was sent.
    LatencyStats lag;
    std::map<std::string, LatencyStats> byAction;

    double achievedRate() const { return seconds > 0 ? static_cast<double>(total.count()) / seconds : 0; }
};

struct RunReport {
    std::vector<StepReport> steps;
    bool stoppedByBound = false;
    // The highest step rate whose p99 stayed under the limit without errors; 0 when none.
    double sustainedRate = 0;
};

// LoadRun: plays many simulated players against one server address, bounded in time and in
// the number of requests, and measures every answer.
class LoadRun {
public:
    explicit LoadRun(LoadConfig config);
    RunReport run();

    static std::string formatText(const RunReport& report, const LoadConfig& config);
    static std::string formatJson(const RunReport& report, const LoadConfig& config);

private:
    LoadConfig config_;
};

} // namespace loadgen
