// How much processor time a game that does nothing costs while its frame loop runs in real time: the
// binary runs for a few seconds and its user and system time are read from wait4. "headless" is the
// offscreen loop that draws nothing; "window" is the windowed loop (drawing changed frames) on SDL's
// offscreen driver; "x11" is a real window on an X display (DISPLAY, or an Xvfb started for the run), where
// the title screen's animations are drawn as a player sees them.

#include "XvfbDisplay.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int RUN_SECONDS = 5;

enum class Mode { Headless, Offscreen, X11 };

void idle(benchmark::State& state, const char* binary, Mode mode) {
    static XvfbDisplay display;
    if (mode == Mode::X11 && display.name().empty()) {
        state.SkipWithError("no X display and no Xvfb to start one");
        return;
    }
    const std::string storage =
        (std::filesystem::temp_directory_path() / ("pw-idle-" + std::to_string(getpid()))).string();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            // Only the frame loop's cost is wanted: start-up output goes nowhere.
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (mode == Mode::Headless) {
                execl(binary, binary, "--headless", "--storage-dir", storage.c_str(), static_cast<char*>(nullptr));
            } else {
                if (mode == Mode::X11) {
                    setenv("DISPLAY", display.name().c_str(), 1);
                    unsetenv("SDL_VIDEODRIVER");
                } else {
                    setenv("SDL_VIDEODRIVER", "offscreen", 1);
                }
                execl(binary, binary, "--storage-dir", storage.c_str(), static_cast<char*>(nullptr));
            }
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::seconds(RUN_SECONDS));
        kill(pid, SIGTERM);
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        state.SetIterationTime(wall);
        state.counters["cpu_percent"] = 100.0 * cpu / wall;
        state.counters["max_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
    std::filesystem::remove_all(storage);
}

} // namespace

BENCHMARK_CAPTURE(idle, shell_demo_headless, PAWBURY_SHELL_DEMO, Mode::Headless)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(idle, shell_demo_window, PAWBURY_SHELL_DEMO, Mode::Offscreen)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
#ifdef PAWBURY_GAME
BENCHMARK_CAPTURE(idle, pawbury_headless, PAWBURY_GAME, Mode::Headless)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(idle, pawbury_window, PAWBURY_GAME, Mode::Offscreen)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(idle, pawbury_x11, PAWBURY_GAME, Mode::X11)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
#endif

BENCHMARK_MAIN();
