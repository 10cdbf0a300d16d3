/*
 * Sets up by hand what the collection screens expect from a running game, and takes it down again.
 * Nearly all of it is process-wide static state, so SetUp clears what a former test may have left
 * before it loads symbols and tables, and TearDown clears it once more and puts the former clock
 * back. In between, advance() is what makes time pass.
 */
#include "CollectionFixture.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AssetManager.h"
#include "games/tabby/dao/ModelStatics.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/util/GoodsPicture.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"

#include <filesystem>
#include <unistd.h>

using namespace tabby;

void CollectionFixture::SetUp() {
    // An empty sink keeps the game's log out of the test output.
    util::DebugLog::setSink([](std::string_view) {});
    clock_ = std::make_shared<platform::ManualClock>(1'800'000'000'000);
    previousClock_ = platform::Clock::setDevice(clock_);
    util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, PAWBURY_APP_DIR);
    // The tutorial flags are written to a settings file of the test's own.
    storage_ =
        std::filesystem::temp_directory_path() / ("pw-collection-" + std::to_string(getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folder is named after the process and the test, so tests running side by side do not
    // share it; what an interrupted run left there goes first.
    std::filesystem::remove_all(storage_);
    std::filesystem::create_directories(storage_);
    util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_STORAGE, storage_.string());
    auto& library = util::SymbolLibrary::main();
    library.clear();
    for (const char* name :
         {"Common.pkg", "Message.pkg", "PlayerCoin.pkg", "CatParts.pkg", "Room.pkg", "Collection.pkg", "Title.pkg"}) {
        // A failed ASSERT in SetUp skips the test body, while TearDown still runs.
        ASSERT_TRUE(library.loadFile(std::string(PAWBURY_APP_DIR) + "/tabby/images/ui/" + name)) << name;
    }
    // These have to come before the language, the tables and the main container are set, or they
    // would wipe them again.
    ModelStatics::clearAll();
    Global::reset();
    GoodsPicture::reset();
    Global::lang = lang_;
    ASSERT_TRUE(AssetManager::loadTablesNow(lang_));
    Global::spMain = std::make_shared<platform::Sprite>();
    stage_ = std::make_shared<platform::Stage>(static_cast<float>(Global::screenWidth),
                                               static_cast<float>(Global::screenHeight));
    stage_->addChild(Global::spMain);
    Global::uiMessage = std::make_shared<GuiMessage>();
    // Makes a storage that exists and is empty, which is not the same as having none.
    Storage::arrayStorages.emplace();
    auto me = std::make_shared<Player>();
    me->leaderRoom = 1;
    me->addRoom();
    Player::myPlayer = me;
}

void CollectionFixture::TearDown() {
    Global::reset();
    stage_.reset();
    Player::myPlayer.reset();
    ModelStatics::clearAll();
    GoodsPicture::reset();
    // Tweens left in the shared manager would be ticked by the next test's advance().
    platform::TweenManager::main().clear();
    util::SymbolLibrary::main().clear();
    platform::Clock::setDevice(previousClock_);
    util::DebugLog::setSink(nullptr);
    std::filesystem::remove_all(storage_);
}

void CollectionFixture::advance(int ms) {
    // Whole frames of 16 ms are run, so the time is rounded up: 100 ms take 7 frames and move the
    // clock by 112. The clock goes first, so that the tweens and the stage see the new time.
    for (int t = 0; t < ms; t += 16) {
        clock_->advance(16);
        platform::TweenManager::main().tick();
        stage_->enterFrame();
    }
}

void CollectionFixture::own(const std::string& type, const std::string& id, int count) {
    // The storage takes changes, so the difference is passed: with 4 there, owning 7 adds 3 and
    // owning 0 takes 4 away.
    Storage::updateStorageCount(type, id, count - Storage::countOf(type, id));
}
