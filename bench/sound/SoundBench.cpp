// Every button press plays an effect and every screen change may switch the music, both on the
// game thread inside a frame: these measure what that costs.

#include "util/files/TulaParameter.h"
#include "util/sound/AudioBackend.h"
#include "util/sound/SdlMixerBackend.h"
#include "util/sound/TulaMusic.h"
#include "util/sound/TulaSound.h"

#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

std::shared_ptr<util::SdlMixerBackend> mixer() {
    static std::shared_ptr<util::SdlMixerBackend> backend = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, PAWBURY_SOURCE_DIR "/assets");
        util::TulaMusic::pathMusic = "music/";
        util::TulaSound::pathSound = "sound/";
        auto b = std::make_shared<util::SdlMixerBackend>();
        util::AudioBackend::install(b);
        b->open();
        return b;
    }();
    return backend;
}

void endEffects() {
    Mix_HaltChannel(-1);
    mixer()->pump();
}

// A click once its file has been decoded: the common case.
void BM_ClickWhenLoaded(benchmark::State& state) {
    mixer();
    util::TulaSound::addSound("Click.mp3");
    endEffects();
    for (auto _ : state) {
        util::TulaSound::addSound("Click.mp3");
        state.PauseTiming();
        endEffects();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClickWhenLoaded);

// The first request for the longest effect, which decodes the whole file.
void BM_FirstPlayOfLongestEffect(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        endEffects();
        mixer()->close();
        mixer()->open();
        state.ResumeTiming();
        util::TulaSound::addSound("Transform2.mp3");
    }
    endEffects();
}
BENCHMARK(BM_FirstPlayOfLongestEffect)->Unit(benchmark::kMillisecond);

// Going from the lobby to the album and back: the old track is freed, the new one opened.
void BM_SwitchTrack(benchmark::State& state) {
    mixer();
    bool album = false;
    for (auto _ : state) {
        util::TulaMusic::playMusic(album ? "BGM_Album.mp3" : "BGM_room.mp3");
        album = !album;
    }
    util::TulaMusic::stop();
}
BENCHMARK(BM_SwitchTrack)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
