// Cost of one frame of the tween manager with many tweens running, and of starting and killing
// tweens, as the room scene does for its coins, tags and figures.
#include "platform/display/Sprite.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tween.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// Times the tween manager in two situations: a tick with a given number of tweens running, and the
// start and kill of one tween among a hundred others. Each benchmark has its own manager and puts
// a manual clock in place of the device clock, which it must restore at the end because that clock
// is shared by the process.
void benchTickManyTweens(benchmark::State& state) {
    auto clock = std::make_shared<ManualClock>(0);
    auto previous = Clock::setDevice(clock);
    TweenManager manager;
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < state.range(0); ++i) {
        auto s = std::make_shared<Sprite>();
        sprites.push_back(s);
        // Repeats without end, so the number of running tweens stays the same; a single 1.5 s run
        // would be over after 94 ticks of 16 ms.
        Tween::to(s, 1.5, manager).x(100).y(50).alpha(0).ease(Ease::Elastic, EaseDir::Out).repeat(-1).yoyo();
    }
    for (auto _ : state) {
        clock->advance(16);
        manager.tick();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Clock::setDevice(previous);
}
BENCHMARK(benchTickManyTweens)->Arg(10)->Arg(100)->Arg(1000);

void benchStartAndKillTween(benchmark::State& state) {
    auto clock = std::make_shared<ManualClock>(0);
    auto previous = Clock::setDevice(clock);
    TweenManager manager;
    std::vector<std::shared_ptr<Sprite>> others;
    for (int i = 0; i < 100; ++i) {
        others.push_back(std::make_shared<Sprite>());
        Tween::to(others.back(), 1.0, manager).x(1).repeat(-1);
    }
    auto s = std::make_shared<Sprite>();
    for (auto _ : state) {
        // The manager is never ticked here, so the tween is killed before it can move or complete,
        // and each iteration starts with none on s.
        Tween::to(s, 0.5, manager).y(10).onComplete([] {});
        Tween::killTweensOf(s, manager);
    }
    Clock::setDevice(previous);
}
BENCHMARK(benchStartAndKillTween);

} // namespace
