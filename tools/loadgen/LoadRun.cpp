/*
 * Drives simulated players against a server on a timetable and turns the measurements into a text
 * or JSON report. Turns wait in a queue ordered by due time; a dispatcher thread moves the due
 * ones to a ready list, and workers perform them, record the answers and queue each player's next
 * turn. The calling thread meanwhile judges finished steps and may cut the run short. One mutex
 * guards the queue, the ready list, the stop flag and the in-flight count, another the step
 * reports while the threads run.
 */
#include "LoadRun.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <queue>
#include <thread>

namespace loadgen {

namespace {

using SteadyClock = std::chrono::steady_clock;

struct Due {
    std::int64_t atUs;
    int player;
    bool operator>(const Due& other) const { return atUs > other.atUs; }
};

struct StepWindow {
    std::int64_t beginUs;
    std::int64_t endUs;
    // Mean gap between two turns of one player, so it grows with the number of players: 10000
    // players at 1000 requests/s give 10000 * 1e6 / 1000 = 10,000,000 us, ten seconds.
    double intervalUs;
};

// Checks from the outside in: without an HTTP answer the status means nothing, and the result code
// is looked at only on a 200.
std::string errorKind(const Answer& answer) {
    if (!answer.transportOk)
        return "transport:" + answer.transportError;
    if (answer.status != 200)
        return "http:" + std::to_string(answer.status);
    return "code:" + (answer.resultCode.empty() ? std::string("unreadable") : answer.resultCode);
}

std::string fixed(double value, int digits = 2) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, value);
    return buffer;
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // Control characters become a space, which keeps the JSON valid without further
            // escapes. The cast above matters where char is signed: bytes of UTF-8 text from 0x80
            // up would be negative and be blanked too.
            out += ' ';
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string statsJson(const LatencyStats& s, double seconds) {
    std::string out = "{\"requests\":" + std::to_string(s.count()) + ",\"errors\":" + std::to_string(s.errors());
    if (seconds > 0)
        out += ",\"rps\":" + fixed(static_cast<double>(s.count()) / seconds);
    out += ",\"p50_ms\":" + fixed(s.latencyMs(0.5), 3) + ",\"p99_ms\":" + fixed(s.latencyMs(0.99), 3) +
           ",\"max_ms\":" + fixed(s.maxLatencyMs(), 3) + ",\"service_p99_ms\":" + fixed(s.serviceMs(0.99), 3);
    out += ",\"error_kinds\":{";
    bool first = true;
    for (const auto& [kind, n] : s.errorKinds()) {
        out += (first ? "" : ",") + jsonString(kind) + ":" + std::to_string(n);
        first = false;
    }
    return out + "}}";
}

} // namespace

LoadRun::LoadRun(LoadConfig config) : config_(std::move(config)) {}

RunReport LoadRun::run() {
    const LoadConfig& cfg = config_;
    RunReport report;

    // The windows: the ramp of first logins, then the measured steps.
    std::vector<StepWindow> windows;
    std::vector<double> rates = cfg.stepRates;
    // 10000 players with a mean gap of 15000 ms make 10000 * 1000 / 15000, about 667 requests/s.
    if (rates.empty())
        rates.push_back(cfg.players * 1000.0 / cfg.meanIntervalMs);
    const double stepS = cfg.stepRates.empty() ? cfg.durationS : cfg.stepS;
    const auto rampUs = static_cast<std::int64_t>(cfg.rampS * 1e6);
    windows.push_back({0, rampUs, cfg.meanIntervalMs * 1000.0});
    report.steps.push_back({"ramp", cfg.players / std::max(cfg.rampS, 0.001), cfg.rampS, {}, {}, {}});
    std::int64_t at = rampUs;
    for (double rate : rates) {
        auto lengthUs = static_cast<std::int64_t>(stepS * 1e6);
        windows.push_back({at, at + lengthUs, cfg.players * 1e6 / rate});
        report.steps.push_back({"step", rate, stepS, {}, {}, {}});
        at += lengthUs;
    }
    // Atomic because the calling thread shortens it while holding the stats mutex, and workers
    // read it under the other one.
    std::atomic<std::int64_t> endUs{at};

    // Searches from the back, so a time past the last end still belongs to the last window, and
    // with a ramp of 0 s, where two windows begin at 0, the measured step wins.
    auto windowOf = [&](std::int64_t us) {
        for (std::size_t i = windows.size(); i-- > 0;)
            if (us >= windows[i].beginUs)
                return i;
        return std::size_t{0};
    };

    struct Player {
        PlayerState state;
    };
    // No lock guards a player's state: each player has at most one turn, which is in the queue, in
    // the ready list or with one worker, so two workers never use the same state at once.
    std::vector<Player> players(static_cast<std::size_t>(cfg.players));

    // One dispatcher moves due turns from the time-ordered queue to the ready list; each
    // ready turn wakes exactly one worker, so a thousand due turns a second cost no storm of
    // wake-ups on the machine being measured.
    std::mutex mutex;
    std::condition_variable dispatcherWake;
    std::condition_variable workerWake;
    std::priority_queue<Due, std::vector<Due>, std::greater<>> queue;
    std::deque<Due> ready;
    std::mutex statsMutex;
    std::atomic<std::int64_t> sent{0};
    bool stop = false;
    int inFlight = 0;

    {
        std::mt19937_64 rng(cfg.seed);
        // Both bounds are inclusive, so the upper one is rampUs - 1 to keep the first logins
        // inside the ramp; the max covers a ramp of 0, when all players start at once.
        std::uniform_int_distribution<std::int64_t> start(0, std::max<std::int64_t>(rampUs - 1, 0));
        for (int i = 0; i < cfg.players; ++i)
            queue.push({start(rng), i});
    }

    const auto t0 = SteadyClock::now();
    auto nowUs = [&] { return std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - t0).count(); };
    // Call with the mutex held. An empty queue alone is not the end: a worker in flight may still
    // queue its player's next turn.
    auto finished = [&] { return stop || (queue.empty() && ready.empty() && inFlight == 0); };

    auto dispatcher = [&] {
        std::unique_lock lock(mutex);
        while (!finished()) {
            if (queue.empty()) {
                dispatcherWake.wait(lock);
                continue;
            }
            std::int64_t now = nowUs();
            if (queue.top().atUs > now) {
                // The wait gives up the lock, and meanwhile an earlier turn may be queued or the
                // queue emptied, so the loop starts over and looks at the top again.
                dispatcherWake.wait_for(lock, std::chrono::microseconds(queue.top().atUs - now));
                continue;
            }
            while (!queue.empty() && queue.top().atUs <= now) {
                ready.push_back(queue.top());
                queue.pop();
                workerWake.notify_one();
            }
        }
        workerWake.notify_all();
    };

    auto worker = [&](int index) {
        GameClient client(cfg.host, cfg.port, cfg.keepAlive, cfg.timeoutMs);
        // Each worker has its own random stream. The start times repeat with the same seed, but
        // the rest depends on which worker takes which turn.
        std::mt19937_64 rng(cfg.seed * 7919 + static_cast<std::uint64_t>(index) + 1);
        for (;;) {
            Due due{};
            {
                std::unique_lock lock(mutex);
                workerWake.wait(lock, [&] { return !ready.empty() || finished(); });
                if (ready.empty())
                    return;
                due = ready.front();
                ready.pop_front();
                ++inFlight;
            }
            // Counting before sending keeps the bound exact with many workers: one that finds
            // maxRequests already counted gives its turn up. It leaves inFlight raised, which no
            // longer matters, since stop alone makes finished() true.
            if (sent.fetch_add(1) >= cfg.maxRequests) {
                std::lock_guard lock(mutex);
                stop = true;
                report.stoppedByBound = true;
                dispatcherWake.notify_all();
                workerWake.notify_all();
                return;
            }
            PlayerState& state = players[static_cast<std::size_t>(due.player)].state;
            const GameKnowledge* knowledge = cfg.knowledge ? &*cfg.knowledge : nullptr;
            Action action = state.loggedIn() ? cfg.mix.pick(rng, state, knowledge) : Action::NewGuest;
            const std::int64_t sendUs = nowUs();
            Answer answer = ActionMix::perform(action, client, state, rng, knowledge);
            const std::int64_t doneUs = nowUs();
            // The turn counts for the window it was due in, not the one it was answered in, so a
            // slow step does not push its latencies onto the next.
            const std::size_t w = windowOf(due.atUs);
            {
                std::lock_guard lock(statsMutex);
                StepReport& step = report.steps[w];
                // Measured from the due time, so waiting for a free worker counts as latency: due
                // at 1000 us, sent at 1400 and answered at 3400 gives latency 2400, service 2000
                // and lag 400.
                const std::int64_t latency = doneUs - due.atUs;
                const std::int64_t service = doneUs - sendUs;
                auto& perAction = step.byAction[ActionMix::name(action)];
                if (answer.success()) {
                    step.total.addSuccess(latency, service);
                    perAction.addSuccess(latency, service);
                } else {
                    std::string kind = errorKind(answer);
                    step.total.addError(kind, latency, service);
                    perAction.addError(kind, latency, service);
                }
                step.lag.addSuccess(sendUs - due.atUs, 0);
            }
            // Drawn from the due time, not from the answer, so a slow answer does not stretch the
            // player's timetable; a next turn that is already overdue is dispatched without
            // waiting.
            std::int64_t next = due.atUs + static_cast<std::int64_t>(
                                               std::exponential_distribution<double>(1.0 / windows[w].intervalUs)(rng));
            // Gaps have no memory, so a turn that falls past the end of its step is drawn
            // again from the start of the next step at that step's pace.
            for (std::size_t k = w; k + 1 < windows.size() && next >= windows[k].endUs; ++k)
                next = windows[k + 1].beginUs + static_cast<std::int64_t>(std::exponential_distribution<double>(
                                                    1.0 / windows[k + 1].intervalUs)(rng));
            std::lock_guard lock(mutex);
            --inFlight;
            if (next < endUs.load() && !stop) {
                // The dispatcher sleeps until the old top is due, so only a turn that comes before
                // it, or one on an empty queue, needs to wake it.
                bool earliest = queue.empty() || next < queue.top().atUs;
                queue.push({next, due.player});
                if (earliest)
                    dispatcherWake.notify_one();
            }
            if (finished()) {
                dispatcherWake.notify_all();
                workerWake.notify_all();
            }
        }
    };

    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(cfg.workers) + 1);
    threads.emplace_back(dispatcher);
    for (int i = 0; i < cfg.workers; ++i)
        threads.emplace_back(worker, i);

    // Watch each finished step: a sweep ends at the first step that fails its limit. The
    // check waits a moment past the step so that its slow answers are counted.
    std::size_t judged = 1;
    // Once a step has failed, a later step that passes no longer raises sustainedRate.
    bool passedAll = true;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::int64_t now = nowUs();
        {
            std::lock_guard lock(mutex);
            if (finished())
                break;
            // Backstop for a run that does not drain: with timeoutMs 10000 it gives up 11 s after
            // the end.
            if (now >= endUs.load() + static_cast<std::int64_t>(cfg.timeoutMs) * 1000 + 1'000'000) {
                stop = true;
                dispatcherWake.notify_all();
                workerWake.notify_all();
                break;
            }
        }
        while (judged < windows.size() && now >= windows[judged].endUs + 2'000'000) {
            std::lock_guard lock(statsMutex);
            const StepReport& step = report.steps[judged];
            bool ok = step.total.count() > 0 && step.total.errors() == 0 &&
                      (cfg.stopP99Ms <= 0 || step.total.latencyMs(0.99) <= cfg.stopP99Ms);
            if (ok && passedAll)
                report.sustainedRate = std::max(report.sustainedRate, step.targetRate);
            if (!ok) {
                passedAll = false;
                // Only a run with a p99 limit is cut short, and only while there is time left to
                // cut.
                if (cfg.stopP99Ms > 0 && endUs.load() > now) {
                    // Lowered before the queue is emptied: a turn queued just before is dropped
                    // below, and a worker that comes later sees the new end and queues nothing due
                    // from then on. This is the one place that holds both mutexes, stats first;
                    // taking them the other way round elsewhere could deadlock.
                    endUs = now;
                    std::lock_guard qlock(mutex);
                    // The players waiting for later steps are let go.
                    while (!queue.empty())
                        queue.pop();
                    ready.clear();
                    dispatcherWake.notify_all();
                    workerWake.notify_all();
                }
            }
            ++judged;
        }
    }
    for (auto& t : threads)
        t.join();

    // Steps cut short by a stop keep the time they really ran.
    const std::int64_t ended = std::min(nowUs(), endUs.load());
    for (std::size_t i = 0; i < windows.size(); ++i) {
        std::int64_t ranUs =
            std::clamp<std::int64_t>(ended - windows[i].beginUs, 0, windows[i].endUs - windows[i].beginUs);
        report.steps[i].seconds = static_cast<double>(ranUs) / 1e6;
    }
    // Steps not judged yet (the run ended inside their grace time) are judged now.
    for (; judged < windows.size(); ++judged) {
        const StepReport& step = report.steps[judged];
        bool ok = step.total.count() > 0 && step.total.errors() == 0 &&
                  (cfg.stopP99Ms <= 0 || step.total.latencyMs(0.99) <= cfg.stopP99Ms);
        if (ok && passedAll)
            report.sustainedRate = std::max(report.sustainedRate, step.targetRate);
        passedAll = passedAll && ok;
    }
    // Must come after the loops above, which pair windows and reports by index.
    std::erase_if(report.steps, [](const StepReport& s) { return s.total.count() == 0 && s.label != "ramp"; });
    return report;
}

std::string LoadRun::formatText(const RunReport& report, const LoadConfig& cfg) {
    std::string out;
    out += "target " + cfg.host + ":" + std::to_string(cfg.port) + ", " + std::to_string(cfg.players) +
           " players, mix " + cfg.mix.describe() + ", " + std::to_string(cfg.workers) + " workers, " +
           (cfg.keepAlive ? "keep-alive" : "one connection per request") + "\n";
    char line[512];
    std::snprintf(line, sizeof line, "%-6s %9s %7s %9s %9s %7s %9s %9s %9s %9s\n", "step", "target/s", "secs",
                  "requests", "req/s", "errors", "p50 ms", "p99 ms", "max ms", "lag99 ms");
    out += line;
    for (const auto& s : report.steps) {
        std::snprintf(line, sizeof line, "%-6s %9.0f %7.1f %9lld %9.1f %7lld %9.2f %9.2f %9.2f %9.2f\n",
                      s.label.c_str(), s.targetRate, s.seconds, static_cast<long long>(s.total.count()),
                      s.achievedRate(), static_cast<long long>(s.total.errors()), s.total.latencyMs(0.5),
                      s.total.latencyMs(0.99), s.total.maxLatencyMs(), s.lag.latencyMs(0.99));
        out += line;
        for (const auto& [name, stats] : s.byAction) {
            std::snprintf(line, sizeof line, "  %-10s %9lld requests %7lld errors  p50 %.2f ms  p99 %.2f ms\n",
                          name.c_str(), static_cast<long long>(stats.count()), static_cast<long long>(stats.errors()),
                          stats.latencyMs(0.5), stats.latencyMs(0.99));
            out += line;
        }
        for (const auto& [kind, n] : s.total.errorKinds())
            out += "  error " + kind + ": " + std::to_string(n) + "\n";
    }
    if (cfg.stopP99Ms > 0)
        out += "sustained " + fixed(report.sustainedRate, 0) + " requests/s with p99 under " + fixed(cfg.stopP99Ms, 0) +
               " ms and no errors\n";
    if (report.stoppedByBound)
        out += "stopped at the request bound\n";
    return out;
}

std::string LoadRun::formatJson(const RunReport& report, const LoadConfig& cfg) {
    // Unlike the text form, this writes the sustained rate even without a p99 limit; it is then
    // the highest step rate reached before a step with errors or without answers.
    std::string out = "{\"target\":" + jsonString(cfg.host + ":" + std::to_string(cfg.port)) +
                      ",\"players\":" + std::to_string(cfg.players) + ",\"mix\":" + jsonString(cfg.mix.describe()) +
                      ",\"workers\":" + std::to_string(cfg.workers) +
                      ",\"keep_alive\":" + (cfg.keepAlive ? "true" : "false") +
                      ",\"sustained_rps\":" + fixed(report.sustainedRate, 0) + ",\"steps\":[";
    bool first = true;
    for (const auto& s : report.steps) {
        out += first ? "" : ",";
        first = false;
        out += "{\"label\":" + jsonString(s.label) + ",\"target_rps\":" + fixed(s.targetRate, 1) +
               ",\"seconds\":" + fixed(s.seconds, 1) + ",\"total\":" + statsJson(s.total, s.seconds) +
               ",\"lag_p99_ms\":" + fixed(s.lag.latencyMs(0.99), 3) + ",\"actions\":{";
        bool firstAction = true;
        for (const auto& [name, stats] : s.byAction) {
            out += (firstAction ? "" : ",") + jsonString(name) + ":" + statsJson(stats, s.seconds);
            firstAction = false;
        }
        out += "}}";
    }
    return out + "]}\n";
}

} // namespace loadgen
