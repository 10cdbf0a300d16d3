// Loading and first drawing of the largest shipped asset package: what a screen pays the first
// time it opens.
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "util/display/AssetPackage.h"
#include "util/display/SymbolLibrary.h"

#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

namespace {

// Compares the .pkg files directly inside both folders, without descending into subfolders, and
// returns the full path of the biggest. The strict comparison against a size starting at 0 skips
// empty files and keeps the first of two equal ones. With no match the result is an empty string.
std::string largestPackage() {
    std::string best;
    std::uintmax_t size = 0;
    for (const char* dir : {"/assets/images/ui", "/assets/images/Cats"}) {
        for (const auto& e : std::filesystem::directory_iterator(std::string(PAWBURY_SOURCE_DIR) + dir)) {
            if (e.path().extension() == ".pkg" && e.file_size() > size) {
                size = e.file_size();
                best = e.path().string();
            }
        }
    }
    return best;
}

void BM_LoadLargestPackage(benchmark::State& state) {
    const std::string path = largestPackage();
    for (auto _ : state) {
        std::string error;
        auto p = util::AssetPackage::load(path, &error);
        benchmark::DoNotOptimize(p);
    }
    // The pick depends on file sizes, so the label records which package the figures belong to.
    state.SetLabel(std::filesystem::path(path).filename().string());
}
BENCHMARK(BM_LoadLargestPackage)->Unit(benchmark::kMillisecond);

// Every symbol drawn once from a freshly loaded package, so nothing is cached yet.
void BM_FirstDrawOfEverySymbol(benchmark::State& state) {
    const std::string path = largestPackage();
    TTF_Init();
    for (auto _ : state) {
        state.PauseTiming();
        // The library lives for one iteration only, which is what keeps one pass from reusing
        // symbols that an earlier one loaded.
        util::SymbolLibrary library;
        auto p = library.loadFile(path);
        platform::BitmapData target(256, 256, true, 0);
        state.ResumeTiming();
        for (const std::string& name : p->symbolNames()) {
            auto clip = library.create(name);
            // Moves the symbol's origin to the middle of the 256 by 256 target, so parts at
            // negative coordinates are drawn too.
            platform::Matrix m = platform::Matrix::translation(128, 128);
            target.draw(*clip, &m);
        }
    }
}
BENCHMARK(BM_FirstDrawOfEverySymbol)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
