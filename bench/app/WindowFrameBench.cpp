// What a windowed frame loop costs the processor for what moves on the screen: nothing, one small thing,
// the whole screen, and one small thing while the window is minimised. The shell runs in this process in
// real time for a few seconds on a real X display (DISPLAY, or an Xvfb started for the run) and its user and
// system time are read with getrusage; frames counts what was drawn.

#include "XvfbDisplay.h"
#include "platform/app/Application.h"
#include "platform/app/Game.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sys/resource.h>

namespace {

using namespace platform;

constexpr int RUN_SECONDS = 4;

enum class Motion { None, SmallThing, WholeScreen, SmallThingMinimised };

// A title-like screen: a picture over everything, a few still things, and what the case moves.
class Scene : public Game {
public:
    explicit Scene(Motion motion) : motion_(motion) {}
    void start(Application& app) override {
        const float w = static_cast<float>(app.logicalWidth());
        const float h = static_cast<float>(app.logicalHeight());
        auto background = std::make_shared<Shape>();
        background->graphics().beginFill(0xf7d9b5);
        background->graphics().drawRect(0, 0, w, h);
        background->graphics().beginFill(0x9ccc65);
        background->graphics().drawEllipse(-200, h * 0.6f, w + 400, h);
        main_->addChild(background);
        for (int i = 0; i < 12; ++i) {
            auto still = std::make_shared<Shape>();
            still->graphics().beginFill(0x4a90d9 + static_cast<std::uint32_t>(i) * 0x0a0a00);
            still->graphics().drawRoundRect(0, 0, 90, 60, 16, 16);
            still->setX(40.0f + static_cast<float>(i % 6) * 170.0f);
            still->setY(60.0f + static_cast<float>(i / 6) * 150.0f);
            still->setRotation(static_cast<float>(i) * 7.0f);
            main_->addChild(still);
        }
        auto small = std::make_shared<Shape>();
        small->graphics().beginFill(0xf57c00);
        small->graphics().drawRoundRect(0, 0, 240, 70, 35, 35);
        small->setX(w / 2 - 120);
        small->setY(h * 0.7f);
        main_->addChild(small);
        if (motion_ == Motion::SmallThingMinimised) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_MINIMIZED;
            SDL_PushEvent(&e);
        }
        app.stage()->addEventListener(Event::ENTER_FRAME, [this, &app, small, background, h](Event&) {
            measure(app);
            const float phase = static_cast<float>(++ticks_) / 20.0f;
            if (motion_ == Motion::SmallThing || motion_ == Motion::SmallThingMinimised) {
                // Bobs as the title's start button does.
                small->setY(h * 0.7f + 6.0f * std::sin(phase));
            } else if (motion_ == Motion::WholeScreen) {
                background->setX(std::sin(phase) * 3.0f);
            }
        });
    }
    std::shared_ptr<Sprite> mainContainer() const override { return main_; }
    std::string stateJson() const override { return "{}"; }

    // What the measured span cost: processor seconds, wall seconds, frames drawn.
    double cpu = 0;
    double wall = 0;
    std::int64_t drawn = 0;

private:
    static double cpuSeconds() {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
               static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    }
    // The first second (opening the window, first frames) is left out of the figure.
    void measure(Application& app) {
        const auto now = std::chrono::steady_clock::now();
        if (ticks_ == 0) {
            opened_ = now;
        }
        if (!measuring_ && now - opened_ >= std::chrono::seconds(1)) {
            measuring_ = true;
            from_ = now;
            cpuFrom_ = cpuSeconds();
            drawnFrom_ = app.framesDrawn();
        } else if (measuring_ && now - from_ >= std::chrono::seconds(RUN_SECONDS)) {
            wall = std::chrono::duration<double>(now - from_).count();
            cpu = cpuSeconds() - cpuFrom_;
            drawn = app.framesDrawn() - drawnFrom_;
            app.quit(0);
        }
    }
    std::chrono::steady_clock::time_point opened_, from_;
    bool measuring_ = false;
    double cpuFrom_ = 0;
    std::int64_t drawnFrom_ = 0;

    Motion motion_;
    int ticks_ = 0;
    std::shared_ptr<Sprite> main_ = std::make_shared<Sprite>();
};

void frames(benchmark::State& state, Motion motion, const char* window) {
    static XvfbDisplay display;
    if (display.name().empty()) {
        state.SkipWithError("no X display and no Xvfb to start one");
        return;
    }
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string storage =
        (std::filesystem::temp_directory_path() / ("pw-frame-bench-" + std::to_string(getpid()))).string();
    for (auto _ : state) {
        Application app(AppOptions::parse({"--window", window, "--storage-dir", storage}));
        Scene scene(motion);
        app.run(scene);
        state.SetIterationTime(scene.wall);
        state.counters["cpu_percent"] = 100.0 * scene.cpu / scene.wall;
        state.counters["frames_per_s"] = static_cast<double>(scene.drawn) / scene.wall;
    }
    std::filesystem::remove_all(storage);
}

} // namespace

BENCHMARK_CAPTURE(frames, idle, Motion::None, "1136x640")->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(frames, one_small_thing, Motion::SmallThing, "1136x640")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(frames, whole_screen, Motion::WholeScreen, "1136x640")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(frames, one_small_thing_scaled_window, Motion::SmallThing, "900x700")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(frames, one_small_thing_minimised, Motion::SmallThingMinimised, "1136x640")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
