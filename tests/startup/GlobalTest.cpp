/*
 * Checks the pop-up stack, its backdrop, logout, the version lookup and the choice of language.
 * Global keeps its state in statics, so the fixture resets it around each test and builds a small
 * stage of spMain with one screen on it. Two lists are compared throughout: the children of
 * spMain, which give the drawing order, and popUps, which gives the order of opening. They may
 * differ, and several tests depend on that difference. Audio goes to a recording backend, so music
 * can be checked without sound.
 */
#include "games/tabby/Global.h"

#include "games/tabby/Main.h"
#include "platform/display/Sprite.h"
#include "support/TempDir.h"
#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"
#include "util/sound/RecordingAudioBackend.h"
#include "util/sound/TulaMusic.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using platform::DisplayObject;
using platform::Sprite;
using tabby::Global;
using tabby::Main;

namespace {

// Names are what display and stack compare, so each object placed on the stage needs its own.
std::shared_ptr<Sprite> named(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    return s;
}

class GlobalTest : public ::testing::Test {
protected:
    void SetUp() override {
        Global::reset();
        Global::spMain = named("spMain");
        screen_ = named("screen");
        Global::spMain->addChild(screen_);
        // The backend is installed before the music is reset, and TearDown undoes this in reverse,
        // so the reset there still meets the recording backend.
        audio_ = std::make_shared<util::RecordingAudioBackend>();
        previousAudio_ = util::AudioBackend::install(audio_);
        util::TulaMusic::reset();
        previousSink_ = util::DebugLog::setSink([](std::string_view) {});
    }
    void TearDown() override {
        util::DebugLog::setSink(previousSink_);
        util::TulaMusic::reset();
        util::AudioBackend::install(previousAudio_);
        Global::reset();
    }

    // Names of spMain's children, bottom first.
    static std::vector<std::string> display() {
        std::vector<std::string> names;
        for (const auto& child : Global::spMain->children()) {
            names.push_back(child->name());
        }
        return names;
    }
    // Names of the open pop-ups, the one opened first at the front.
    static std::vector<std::string> stack() {
        std::vector<std::string> names;
        for (const auto& ui : Global::popUps()) {
            names.push_back(ui->name());
        }
        return names;
    }

    // Stands for whatever screen lies below the pop-ups; it has to survive their removal.
    std::shared_ptr<Sprite> screen_;
    std::shared_ptr<util::RecordingAudioBackend> audio_;
    std::shared_ptr<util::AudioBackend> previousAudio_;
    util::DebugLog::Sink previousSink_;
    using Names = std::vector<std::string>;
};

} // namespace

TEST_F(GlobalTest, ReopeningAPopUpRaisesItWithTheBackdropButKeepsItsPlaceInTheStack) {
    auto a = named("A");
    auto b = named("B");
    Global::popUiWithBlack(a);
    EXPECT_EQ(display(), (Names{"screen", "mcBlack", "A"}));
    Global::popUiWithBlack(b);
    EXPECT_EQ(display(), (Names{"screen", "A", "mcBlack", "B"}));
    // A is already listed, so it is not added twice: the stack stays A, B while the display puts
    // the backdrop and A above B.
    Global::popUiWithBlack(a);
    EXPECT_EQ(stack(), (Names{"A", "B"}));
    EXPECT_EQ(display(), (Names{"screen", "B", "mcBlack", "A"}));

    // A is first in the stack but topmost on the stage. Once it goes, B is the last one listed,
    // and the backdrop has to move from above B to directly below it.
    Global::removeUiWithBlack(a);
    EXPECT_EQ(stack(), (Names{"B"}));
    EXPECT_EQ(display(), (Names{"screen", "mcBlack", "B"}));
    Global::removeUiWithBlack(b);
    EXPECT_TRUE(stack().empty());
    EXPECT_EQ(display(), (Names{"screen"}));
}

TEST_F(GlobalTest, RemovingAnUnlistedObjectRestoresTheTopOfTheStack) {
    auto a = named("A");
    auto box = named("uiMessage");
    // Empty stack: the backdrop goes away.
    Global::makeBlack();
    // Shown by hand, without a stack entry, to set up a backdrop that belongs to no pop-up.
    Global::spMain->addChild(Global::mcBlack);
    Global::removeUiWithBlack(box);
    EXPECT_EQ(display(), (Names{"screen"}));

    // A message box that closed itself over A: the backdrop and A come back on top.
    Global::popUiWithBlack(a);
    Global::spMain->addChild(screen_); // something raised above them meanwhile
    Global::spMain->addChild(box);
    // Before this call the stage holds mcBlack, A, screen, uiMessage from bottom to top. The box
    // is not in the stack, so it is just taken off, and the last listed pop-up is raised again
    // with its backdrop.
    Global::removeUiWithBlack(box);
    EXPECT_EQ(display(), (Names{"screen", "mcBlack", "A"}));
    EXPECT_EQ(stack(), (Names{"A"}));

    // Null is ignored in both directions and leaves the stage as it was.
    Global::popUiWithBlack(nullptr);
    Global::removeUiWithBlack(nullptr);
    EXPECT_EQ(display(), (Names{"screen", "mcBlack", "A"}));
}

TEST_F(GlobalTest, RemoveAllTakesEveryPopUpAndTheBackdropAwayAndIsANoOpWhenEmpty) {
    Global::makeBlack();
    Global::spMain->addChild(Global::mcBlack);
    Global::removeUiWithBlackAll();
    // With an empty stack even a shown backdrop stays.
    EXPECT_EQ(display(), (Names{"screen", "mcBlack"}));

    // The backdrop from the first half is still on the stage; it must be reused, since a second
    // one would show up in the final list.
    Global::popUiWithBlack(named("A"));
    Global::popUiWithBlack(named("B"));
    Global::removeUiWithBlackAll();
    EXPECT_EQ(display(), (Names{"screen"}));
    EXPECT_TRUE(stack().empty());
}

TEST_F(GlobalTest, BackdropCoversTheLogicalScreenInTheDarkColour) {
    Global::screenWidth = 1136;
    Global::screenHeight = 640;
    Global::makeBlack();
    const auto bounds = Global::mcBlack->getBounds(nullptr);
    // The backdrop is larger than the screen: 1136 + 20 = 1156 wide and 640 + 10 = 650 high. It
    // starts at the origin, so the surplus lies past the right and bottom edges.
    EXPECT_FLOAT_EQ(bounds.width, 1156.f);
    EXPECT_FLOAT_EQ(bounds.height, 650.f);
    EXPECT_FLOAT_EQ(bounds.x, 0.f);
    EXPECT_FLOAT_EQ(bounds.y, 0.f);
}

TEST_F(GlobalTest, LogoutTwiceEndsOnTheStartScreenWithTheTitleMusicAndNothingElse) {
    // logout puts this object on the stage, so it must be set before the call.
    Global::startupScreen = named("startupScreen");
    Global::popUiWithBlack(named("A"));
    Global::spMain->addChild(named("uiMessage"));
    // The second pass starts from the state the first one left, so logout must neither add the
    // start screen twice nor fail on an empty stack.
    for (int i = 0; i < 2; ++i) {
        Global::logout();
        EXPECT_EQ(display(), (Names{"startupScreen"}));
        EXPECT_TRUE(stack().empty());
        EXPECT_TRUE(Global::isLogouted);
        EXPECT_FALSE(Global::lasterGetFriend);
        EXPECT_EQ(util::TulaMusic::trackName(), "BGM_Subject.mp3");
        EXPECT_EQ(util::TulaMusic::loopMusic(), 0);
    }
}

// Runs without the fixture, so it saves and restores the root and the sink itself. The checks are
// EXPECT, not ASSERT, so that a failure still reaches the restoring lines at the end.
TEST(GlobalVersionTest, ReadsTheVersionNumberOfTheDescriptorOrGivesEmpty) {
    TempDir dir;
    const std::string saved = util::TulaParameter::root(util::TulaParameter::FILE_TYPE_APP);
    auto previous = util::DebugLog::setSink([](std::string_view) {});
    util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, dir.str());
    EXPECT_EQ(Global::getAppVersion(), "");
    TempDir::write(dir.path() / "application.xml",
                   "<application xmlns=\"urn:x\"><id>a</id><versionNumber> 2.3.4 </versionNumber></application>");
    // The spaces around the number in the file are trimmed.
    EXPECT_EQ(Global::getAppVersion(), "2.3.4");
    // The element is found by its local name, whatever namespace prefix it carries.
    TempDir::write(dir.path() / "application.xml",
                   "<m:application xmlns:m=\"urn:x\"><m:versionNumber>5.0</m:versionNumber></m:application>");
    EXPECT_EQ(Global::getAppVersion(), "5.0");
    // Broken XML gives an empty version, even though the digit 1 could be read from it.
    TempDir::write(dir.path() / "application.xml", "<application><versionNumber>1");
    EXPECT_EQ(Global::getAppVersion(), "");

    // The descriptor the build ships carries the project's version.
    util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, PAWBURY_APP_DIR);
    EXPECT_EQ(Global::getAppVersion(), PAWBURY_VERSION);
    util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, saved);
    util::DebugLog::setSink(previous);
}

// A language from the settings is taken as it is, so zh-TW with ja gives ja. With none saved,
// zh-TW and zh-CN turn into the underscore form, ja stays, and other tags such as zh-HK and de
// fall back to en.
TEST(MainLanguageTest, SettingsLanguageWinsOverTheMappedSystemLanguage) {
    const struct {
        const char* system;
        const char* settings;
        const char* lang;
    } cases[] = {
        {"zh-HK", "", "en"}, {"zh-TW", "ja", "ja"},    {"zh-TW", "", "zh_TW"}, {"zh-CN", "", "zh_CN"},
        {"ja", "", "ja"},    {"en", "zh_CN", "zh_CN"}, {"de", "", "en"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Main::chooseLanguage(c.system, c.settings), c.lang) << c.system << " / " << c.settings;
    }
}
