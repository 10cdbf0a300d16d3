// Costs of the palette and the cat figure: one colour read (the fast row read against drawing
// the whole turned palette), a cat's body colour, one block picture as lists draw it per tile,
// and a room-sized frame with one walking kitten on the software renderer.
//
//   SDL_VIDEODRIVER=offscreen pw_cats_bench

#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/map/RoleSprite.h"
#include "games/tabby/ui/GuiColors.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/render/SdlRenderer.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/TulaParameter.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <pugixml.hpp>

namespace {

// Setup shared by the benchmarks here. The manual clock, asset root and image folder are set
// first, then both packages are loaded, and only then is the palette built and the goods table
// read.
struct World {
    // Time stands still unless tick() moves it, so animation progress depends on the number of
    // frames and not on how fast the machine runs.
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>(1'000'000);
    std::shared_ptr<tabby::GuiColors> palette;

    World() {
        platform::Clock::setDevice(clock);
        util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, PAWBURY_SOURCE_DIR "/assets");
        tabby::RoleSprite::imgPath = "images/Cats";
        for (const char* pkg : {"Colors.pkg", "CatParts.pkg"}) {
            util::SymbolLibrary::main().loadFile(std::string(PAWBURY_SOURCE_DIR "/assets/images/ui/") + pkg);
        }
        palette = std::make_shared<tabby::GuiColors>();
        pugi::xml_document doc;
        doc.load_file(PAWBURY_SOURCE_DIR "/assets/datas/BaseItemsGoods_en.xml");
        tabby::BaseItemGoods::loadData(doc.child("BaseItemsGoods"));
        tick();
    }
    // One frame of 16 clock units. The clock advances first so that the scheduler, and after it
    // the tweens, run against the new time.
    void tick() {
        clock->advance(16);
        platform::Scheduler::main().tick();
        platform::TweenManager::main().tick();
    }
};

// Built on the first call, which each benchmark makes before its timed loop, so loading is not
// measured. The one instance is then reused, along with any state an earlier benchmark left in the
// palette.
World& world() {
    static World w;
    return w;
}

void BM_PaletteRead(benchmark::State& state) {
    auto& palette = *world().palette;
    const int intensity = int(state.range(0));
    double angle = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(palette.readColor(angle, intensity));
        // Steps through 0, 11.25, 22.5 and so on. 348.75 is still below 350, so 360 is read as
        // well before the angle returns to 0, which makes 33 different angles.
        angle = angle >= 350 ? 0 : angle + 11.25;
    }
}
BENCHMARK(BM_PaletteRead)->Arg(6)->Arg(100)->Arg(200);

// The read as drawn the long way: the whole turned palette into a picture of its size.
void BM_PaletteReadWholeDrawing(benchmark::State& state) {
    auto& palette = *world().palette;
    double angle = 0;
    for (auto _ : state) {
        palette.mcColor()->setRotation(float(angle));
        // Bounds are taken after the turn because the extent of the drawing changes with the
        // angle. The picture is therefore allocated anew in each pass, and that allocation is part
        // of the measured cost.
        platform::Rect b = palette.asset()->getBounds(palette.asset().get());
        platform::BitmapData picture(int(b.width), int(b.height), true, 0);
        picture.draw(*palette.asset());
        benchmark::DoNotOptimize(picture.getPixel(100, 1));
        angle = angle >= 350 ? 0 : angle + 11.25;
    }
}
BENCHMARK(BM_PaletteReadWholeDrawing);

void BM_GetCatColor(benchmark::State& state) {
    auto& palette = *world().palette;
    tabby::Cat cat;
    cat.phase = tabby::Cat::CAT_PHASE_CHILD_TAIL;
    // The colours are optional and start out empty, so they must be created before a field is
    // written.
    cat.colors.emplace();
    cat.colors->red = 160;
    cat.colors->pink = 70;
    for (auto _ : state) {
        benchmark::DoNotOptimize(palette.getCatColor(cat));
    }
}
BENCHMARK(BM_GetCatColor);

// One tile of a block list.
void BM_GetBlockPic(benchmark::State& state) {
    auto& palette = *world().palette;
    int i = 0;
    char id[5];
    for (auto _ : state) {
        // Cycles through the ids 0001 to 0015: i = 14 gives 0015 and i = 15 gives 0001 again. Four
        // digits and the terminating null fill the five characters of id exactly.
        std::snprintf(id, sizeof id, "%04d", 1 + i++ % 15);
        benchmark::DoNotOptimize(palette.getBlockPic("B", id, 0.8f));
    }
}
BENCHMARK(BM_GetBlockPic);

// A room-sized frame: the room's full-screen picture, some furniture and one tailed kitten
// walking to and fro, ticked and drawn on the software renderer.
void BM_RoomFrameWalkingCat(benchmark::State& state) {
    auto& w = world();
    // Argument 0 measures ticking and the stage's frame step alone. Argument 1 adds rendering and
    // presenting, so the difference between the two is the cost of drawing.
    const bool draw = state.range(0) != 0;
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 960, 640, SDL_WINDOW_HIDDEN);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!sdl) {
        state.SkipWithError("no software renderer");
        return;
    }
    {
        // The enclosing block ends the life of this wrapper and of the scene before the SDL
        // renderer underneath is destroyed.
        platform::SdlRenderer renderer(sdl);
        auto stage = std::make_shared<platform::Stage>(960, 640);
        auto room =
            std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(1136, 720, false, 0xfff0dcc0));
        stage->addChild(room);
        for (int i = 0; i < 6; ++i) {
            auto piece =
                std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(140, 120, true, 0xffc8a080));
            piece->setX(float(60 + i * 150));
            piece->setY(float(380 + (i % 2) * 60));
            stage->addChild(piece);
        }
        auto cat = std::make_shared<tabby::RoleSprite>();
        stage->addChild(cat);
        cat->loadPicture("C0001");
        // Lets one frame pass between loading the picture and colouring it, so that work waiting
        // on the scheduler gets its turn first.
        w.tick();
        tabby::Cat record;
        record.phase = tabby::Cat::CAT_PHASE_CHILD_TAIL;
        record.colors.emplace();
        record.colors->blue = 170;
        record.colors->green = 60;
        record.colors->pink = 40;
        w.palette->updateCatColor(&record, cat.get());
        cat->setX(200);
        cat->setY(520);
        bool right = true;
        // Passes itself to walk2Pos as a callback, so the end of one leg starts the next. The flag
        // flips before use: the first call turns it false and sends the cat from 200 to 760, the
        // second brings it back to 200. Everything is captured by reference, so these locals must
        // outlive the walking.
        std::function<void()> walk = [&] {
            right = !right;
            cat->walk2Pos(right ? 200.0f : 760.0f, 520, 1.3, walk, [] {});
        };
        walk();
        for (auto _ : state) {
            w.tick();
            stage->enterFrame();
            if (draw) {
                renderer.renderStage(*stage);
                renderer.present();
            }
        }
        // Done while walk, right and cat still exist, since the walk's callback refers to them.
        cat->release();
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
}
BENCHMARK(BM_RoomFrameWalkingCat)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
