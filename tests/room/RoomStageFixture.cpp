/*
 * Builds and takes down the world in which the room screen is tested. setUpStage swaps the
 * process-wide clock, random source, audio backend and log sink for its own and remembers the
 * earlier ones, then loads the packages and fills the globals and the player. TearDown releases
 * the room first, empties the shared registries and puts the remembered devices back. A test must
 * therefore call setUpStage before it creates a screen.
 */
#include "RoomStageFixture.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/GameRandom.h"
#include "games/tabby/dao/ModelStatics.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/ui/GuiRoom.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"
#include "util/sound/RecordingAudioBackend.h"
#include "util/sound/TulaSound.h"

namespace room_test {

using namespace tabby;

void RoomStageFixture::setUpStage(const Setup& setup) {
    previousSink_ = util::DebugLog::setSink([](std::string_view) {});
    clock_ = std::make_shared<platform::ManualClock>(setup.clockStartMs);
    previousClock_ = platform::Clock::setDevice(clock_);
    // Drops tasks and tweens left by earlier tests, which would otherwise run on this test's
    // clock.
    platform::Scheduler::main().clear();
    platform::TweenManager::main().clear();
    previousRandom_ = GameRandom::setSource(setup.random);
    audio = std::make_shared<util::RecordingAudioBackend>();
    previousAudio_ = util::AudioBackend::install(audio);
    util::TulaSound::reset();
    util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, PAWBURY_APP_DIR);
    auto& library = util::SymbolLibrary::main();
    library.clear();
    for (const char* name : setup.packages) {
        // Returns from setUpStage only, before the stage and the player exist; this is why
        // TearDown checks stage_ before using it.
        ASSERT_TRUE(library.loadFile(std::string(PAWBURY_APP_DIR) + "/tabby/images/ui/" + name)) << name;
    }
    ModelStatics::clearAll();
    Global::reset();
    Global::lang = "en";
    Global::screenWidth = 1136;
    Global::screenHeight = 640;
    stage_ = std::make_shared<platform::Stage>();
    Global::spMain = std::make_shared<platform::Sprite>();
    Global::spMain->setName("spMain");
    stage_->addChild(Global::spMain);
    BaseParameters::ToiletMax = 6;
    Storage::arrayStorages.emplace();
    me = std::make_shared<Player>();
    me->fbid = setup.fbid;
    me->gameCoin = 1000;
    me->addRoom();
    Player::myPlayer = me;
}

void RoomStageFixture::TearDown() {
    // The room is released while the globals, the player and the stage are still there, since the
    // reset below would take them away from under it.
    if (Global::uiRoom) {
        Global::uiRoom->release();
    }
    if (stage_) {
        stage_->removeChildren();
    }
    Global::reset();
    Player::myPlayer.reset();
    ModelStatics::clearAll();
    platform::Scheduler::main().clear();
    platform::TweenManager::main().clear();
    util::SymbolLibrary::main().clear();
    GameRandom::setSource(previousRandom_);
    util::TulaSound::reset();
    util::AudioBackend::install(previousAudio_);
    platform::Clock::setDevice(previousClock_);
    util::DebugLog::setSink(previousSink_);
}

} // namespace room_test
