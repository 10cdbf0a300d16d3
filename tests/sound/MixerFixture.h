#pragma once

#include "platform/time/Scheduler.h"
#include "util/files/TulaParameter.h"
#include "util/sound/AudioBackend.h"
#include "util/sound/SdlMixerBackend.h"
#include "util/sound/TulaMusic.h"
#include "util/sound/TulaSound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// A real SDL_mixer backend on the dummy audio driver, playing the files of assets/ as the
// application folder would hold them. The dummy driver consumes sound in real time, so
// effects end by themselves.
class MixerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        savedRoot_ = util::TulaParameter::root(util::TulaParameter::FILE_TYPE_APP);
        util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, PAWBURY_SOURCE_DIR "/assets");
        util::TulaMusic::pathMusic = "music/";
        util::TulaSound::pathSound = "sound/";
        previous_ = util::AudioBackend::install(mixer_);
        util::TulaMusic::reset();
        util::TulaSound::reset();
        ASSERT_TRUE(mixer_->open()) << SDL_GetError();
    }

    void TearDown() override {
        mixer_->close();
        util::TulaMusic::reset();
        util::TulaSound::reset();
        util::AudioBackend::install(previous_);
        util::TulaMusic::pathMusic = "tabby/music/";
        util::TulaSound::pathSound = "tabby/sound/";
        util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, savedRoot_);
        platform::Scheduler::main().clear();
    }

    // Runs game ticks until done() holds or a generous wait has passed (a wait, not a
    // measurement: a slow machine only makes it take longer).
    static bool tickUntil(const std::function<bool()>& done, int waitMs = 10000) {
        Uint32 start = SDL_GetTicks();
        while (!done()) {
            if (SDL_GetTicks() - start > static_cast<Uint32>(waitMs)) {
                return false;
            }
            platform::Scheduler::main().tick();
            SDL_Delay(5);
        }
        return true;
    }

    std::shared_ptr<util::SdlMixerBackend> mixer_ = std::make_shared<util::SdlMixerBackend>();
    std::shared_ptr<util::AudioBackend> previous_;
    std::string savedRoot_;
};
