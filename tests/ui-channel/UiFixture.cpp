/*
 * Replaces the process-wide services with ones a test controls, namely the log sink, clock, audio
 * backend and URL opener, and gives the old sink, clock and backend back afterwards. Between the
 * two, a test moves time with at and reads the outcome from the audio log or the children of
 * spMain.
 */
#include "UiFixture.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/Member.h"
#include "games/tabby/dao/Player.h"
#include "platform/display/Sprite.h"
#include "platform/net/OpenUrl.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"
#include "util/sound/RecordingAudioBackend.h"
#include "util/sound/TulaSound.h"

#include <algorithm>

namespace {
// Holds one value, so each SetUp must be followed by its TearDown before the next.
util::DebugLog::Sink previousSink;
}

void UiFixture::SetUp() {
    previousSink = util::DebugLog::setSink([](std::string_view) {});
    clock_ = std::make_shared<platform::ManualClock>(startMs_);
    previousClock_ = platform::Clock::setDevice(clock_);
    audio_ = std::make_shared<util::RecordingAudioBackend>();
    previousAudio_ = util::AudioBackend::install(audio_);
    util::TulaSound::reset();
    util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, PAWBURY_APP_DIR);
    // Reports success without opening anything. It captures this fixture, so TearDown must remove
    // it.
    platform::setUrlOpener([this](const std::string& url) {
        opened_.push_back(url);
        events_.push_back("open " + url);
        return true;
    });
    auto& library = util::SymbolLibrary::main();
    library.clear();
    for (const char* name : {"Common.pkg", "Message.pkg", "Title.pkg", "PlayerCoin.pkg"}) {
        // A failed load ends SetUp here and the test body is skipped, but TearDown still runs.
        ASSERT_TRUE(library.loadFile(std::string(PAWBURY_APP_DIR) + "/tabby/images/ui/" + name)) << name;
    }
    platform::TweenManager::main().clear();
    tabby::Global::reset();
    tabby::Global::spMain = std::make_shared<platform::Sprite>();
    tabby::Global::spMain->setName("spMain");
    tabby::Global::lang = "en";
    tabby::BaseSetting::reset();
    tabby::AllTag::SystemButtonGo = "Go";
}

void UiFixture::TearDown() {
    // The tweens go first, before the objects they may move are released.
    platform::TweenManager::main().clear();
    tabby::Global::reset();
    tabby::Player::myPlayer.reset();
    tabby::Member::myMember.reset();
    tabby::BaseSetting::reset();
    util::SymbolLibrary::main().clear();
    platform::setUrlOpener(nullptr);
    util::TulaSound::reset();
    util::AudioBackend::install(previousAudio_);
    platform::Clock::setDevice(previousClock_);
    util::DebugLog::setSink(previousSink);
}

void UiFixture::at(int ms) {
    while (nowMs_ < ms) {
        // Steps of 16 with a shorter last one: from 0, at(40) ticks at 16, 32 and 40. A time
        // already reached does nothing.
        nowMs_ = std::min(ms, nowMs_ + 16);
        // The clock is set before the tick, so the tweens see the new time.
        clock_->set(startMs_ + nowMs_);
        platform::TweenManager::main().tick();
    }
}

int UiFixture::clicks() const {
    return static_cast<int>(std::count_if(audio_->log().begin(), audio_->log().end(), [](const std::string& line) {
        // The line must begin with playChunk, so other log lines that name the sound don't count.
        return line.rfind("playChunk", 0) == 0 && line.find("Click.mp3") != std::string::npos;
    }));
}

std::vector<std::string> UiFixture::display() const {
    std::vector<std::string> names;
    for (const auto& child : tabby::Global::spMain->children()) {
        names.push_back(child->name());
    }
    return names;
}
