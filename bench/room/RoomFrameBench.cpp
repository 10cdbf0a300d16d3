// Frame cost of the room screen at 1136 x 640: the own first room with every piece of furniture
// and an adult cat walking about, drawn through the display tree on SDL's software renderer
// behind the offscreen video driver; then the cost of one step of the behaviour loop.
//
//   pw_room_bench [frames]

#include "../support/FrameStats.h"
#include "games/tabby/Global.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/GameRandom.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/map/RoleSprite.h"
#include "games/tabby/ui/GuiRoom.h"
#include "platform/display/Stage.h"
#include "platform/render/SdlRenderer.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"
#include "util/sound/RecordingAudioBackend.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace tabby;

namespace {

// Builds one room with its player and cat by hand and times it without a visible window. A manual
// clock moves the scene on in steps of FRAME_MS while the steady clock does the measuring, so what
// the cat does in a frame does not depend on the speed of the machine. main() sets up SDL first,
// then the process-wide services, then the scene; after a warm-up it times whole frames, checks
// that the cat moves, and times single behaviour steps.
constexpr int WIDTH = 1136;
constexpr int HEIGHT = 640;
constexpr int FRAME_MS = 16;

using Stats = bench::FrameStats;

// Takes the times by value because frameStats sorts what it is given; the caller's vector keeps
// its frame order.
Stats stats(std::vector<double> ms) {
    return bench::frameStats(std::move(ms));
}

double since(std::chrono::steady_clock::time_point t0) {
    return bench::msSince(t0);
}

} // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and so becomes 60, as does any smaller count.
    const int frames = argc > 1 ? std::max(60, std::atoi(argv[1])) : 600;
    // SDL picks its video driver during SDL_Init, so the variable has to be set before that call.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_HIDDEN);
    // A failed window leaves this null as well, so the one check below covers both steps.
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!sdl) {
        std::fprintf(stderr, "renderer: %s\n", SDL_GetError());
        return 1;
    }
    util::DebugLog::setSink([](std::string_view) {});
    util::AudioBackend::install(std::make_shared<util::RecordingAudioBackend>());
    // Installed before the scene is built, because the cat's eatLatestTime is taken from it. From
    // here on simulated time moves only when tick() advances it.
    auto clock = std::make_shared<platform::ManualClock>(1'700'000'000'000);
    platform::Clock::setDevice(clock);
    // A fixed seed makes the cat's random choices repeatable from run to run.
    GameRandom::setSource(std::make_shared<StdGameRandom>(11));
    util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, PAWBURY_APP_DIR);
    for (const char* name : {"Common.pkg", "Message.pkg", "PlayerCoin.pkg", "CatParts.pkg", "Room.pkg"}) {
        util::SymbolLibrary::main().loadFile(std::string(PAWBURY_APP_DIR) + "/tabby/images/ui/" + name);
    }
    Global::lang = "en";
    Global::screenWidth = WIDTH;
    Global::screenHeight = HEIGHT;
    auto stage = std::make_shared<platform::Stage>(float(WIDTH), float(HEIGHT));
    Global::spMain = std::make_shared<platform::Sprite>();
    stage->addChild(Global::spMain);

    Storage::arrayStorages.emplace();
    auto me = std::make_shared<Player>();
    me->fbid = "bench";
    me->addRoom();
    Player::myPlayer = me;
    auto cat = std::make_shared<Cat>();
    cat->serial = 1;
    // Has to match the room number given to init() below.
    cat->room = 1;
    cat->phase = Cat::CAT_PHASE_ADULD_NORMAL;
    cat->catid = "C0101";
    cat->fullship = 100;
    cat->friendship = 50;
    cat->eatLatestTime = clock->nowMs();
    me->arryCats.push_back(cat);
    Global::uiRoom = std::make_shared<GuiRoom>();
    GuiRoom& room = *Global::uiRoom;
    room.init(me, 1);

    platform::SdlRenderer renderer(sdl);
    // One simulated frame. The clock moves first, so that the scheduler, the tweens and the stage
    // work with the new time.
    auto tick = [&] {
        clock->advance(FRAME_MS);
        platform::Scheduler::main().tick();
        platform::TweenManager::main().tick();
        stage->enterFrame();
    };
    // The fade-in and the package load, then a walk that lasts the whole run.
    for (int i = 0; i < 90; ++i) {
        tick();
    }
    // Asks for the walk again whenever the cat has gone over to another act, since the behaviour
    // loop may choose one by itself. Does nothing while the room has no figure.
    auto walkOn = [&] {
        if (room.role() && room.role()->ActNow() != "Walk") {
            room.updateAI(std::string("Walk"));
        }
    };
    std::vector<double> drawn, ticks;
    // The 30 negative rounds warm up caches and are not recorded, so exactly the requested number
    // of frames is kept.
    for (int i = -30; i < frames; ++i) {
        // Stands before t0, so restarting the walk is not charged to the frame.
        walkOn();
        auto t0 = std::chrono::steady_clock::now();
        tick();
        const double tickMs = since(t0);
        renderer.renderStage(*stage);
        // SDL may queue draw commands. The flush makes it carry them out now, so their cost falls
        // inside this frame's time.
        SDL_RenderFlush(sdl);
        if (i >= 0) {
            drawn.push_back(since(t0));
            ticks.push_back(tickMs);
        }
    }
    int walked = 0;
    {
        // The walk is real: the figure moves across the floor during the run.
        const float x0 = room.role() ? room.role()->x() : 0;
        // 120 ticks are 1.92 s of simulated time, with no drawing. The result is the net shift in
        // x, so a cat that turns round shows less than the distance it covered.
        for (int i = 0; i < 120; ++i) {
            walkOn();
            tick();
        }
        walked = room.role() ? int(std::abs(room.role()->x() - x0)) : 0;
    }
    // With 600 frames p50 is the sorted entry at index 300 and p99 the one at 594, which leaves
    // five slower frames above it. With the minimum of 60, p99 is the slowest frame.
    const Stats frame = stats(drawn);
    const Stats tickOnly = stats(ticks);
    std::printf("room %dx%d, adult walking, 5 pieces of furniture, software renderer, %d frames\n", WIDTH, HEIGHT,
                frames);
    std::printf("  frame (tick + draw)  p50 %.2f ms  p99 %.2f ms  mean %.2f ms\n", frame.p50, frame.p99, frame.mean);
    std::printf("  the cat %s, moved %d px in the last 2 s\n", room.role() ? room.role()->ActNow().c_str() : "missing",
                walked);
    std::printf("  tick only            p50 %.3f ms  p99 %.3f ms\n", tickOnly.p50, tickOnly.p99);

    // One loop step: the options of the situation, the draw and the start of the chosen step.
    std::vector<double> steps;
    // The clock stands still here: the steps follow one another without a tick, so only the choice
    // and its start are timed.
    for (int i = 0; i < 20'000; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        room.updateAI();
        // Turned into microseconds, so the fields of step below hold microseconds although
        // FrameStats is otherwise fed milliseconds.
        steps.push_back(since(t0) * 1000.0);
    }
    const Stats step = stats(steps);
    std::printf("  one loop step        p50 %.2f us  p99 %.2f us  mean %.2f us\n", step.p50, step.p99, step.mean);

    // The room is released while its player and the stage still exist; only then are the globals
    // cleared.
    room.release();
    Global::uiRoom.reset();
    stage->removeChildren();
    Global::spMain.reset();
    Player::myPlayer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
