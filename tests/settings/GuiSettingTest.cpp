// The settings screen over the shipped Shell package: switches, languages, credits, links and the ID.

#include "games/tabby/ui/GuiSetting.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/ui/ScreenKit.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/TempDir.h"
#include "ui-channel/UiFixture.h"
#include "util/codec/TulaString.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/TulaParameter.h"
#include "util/sound/TulaMusic.h"
#include "util/sound/TulaSound.h"

#include <nlohmann/json.hpp>

using tabby::BaseSetting;
using tabby::Global;
using tabby::GuiSetting;

namespace {

// Opens the settings screen on its drawn art and works it through named parts, with time moved by
// hand. Saved settings go to a temporary folder owned by the fixture, so the tests can read back
// what a press wrote.
class GuiSettingTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The screen takes its parts from this package, so it must be loaded before open is
        // called.
        ASSERT_TRUE(util::SymbolLibrary::main().loadFile(std::string(PAWBURY_APP_DIR) + "/tabby/images/ui/Shell.pkg"));
        util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_STORAGE, storage_.str());
        util::TulaMusic::reset();
        // Gives the music a track to remember. The test that switches muted music on again expects
        // this very one to start.
        util::TulaMusic::playMusic("BGM_Subject.mp3");
    }
    void TearDown() override {
        // Lets go of the screen before the music and the base fixture it works with are taken
        // down.
        screen_.reset();
        util::TulaMusic::reset();
        UiFixture::TearDown();
    }

    // Makes a new screen each time, so it reads the present switches and holds nothing from an
    // earlier one. Moving the time on lets the opening finish before a test presses anything.
    GuiSetting& open() {
        screen_ = std::make_shared<GuiSetting>();
        Global::uiSetting = screen_;
        screen_->openGui();
        at(nowMs_ + 1'100);
        return *screen_;
    }
    void press(const std::string& path) {
        // The click is dispatched to the part itself, so nothing lying above it can take the
        // press. The part must be a MovieClip, or the check fails.
        auto part = std::dynamic_pointer_cast<platform::MovieClip>(find(path));
        ASSERT_TRUE(part) << path;
        platform::MouseEvent click(platform::MouseEvent::CLICK, 0, 0);
        part->dispatchEvent(click);
    }
    std::shared_ptr<platform::DisplayObject> find(const std::string& path) const {
        // The art is the screen's first child, and paths are given relative to it. A part that is
        // not there comes back as null, which the credits test uses to see that they are gone.
        auto asset = std::dynamic_pointer_cast<platform::Sprite>(screen_->getChildAt(0));
        return tabby::ScreenKit::find(*asset, path);
    }
    nlohmann::json state() const {
        nlohmann::json out;
        screen_->writeState(out);
        return out;
    }
    // The settings file's plain text.
    std::string file() const {
        // The file is stored encoded, so it is decoded with the data key before its XML can be
        // searched. It is read anew on each call and shows what is on disk at that moment.
        return util::TulaString::decode(TempDir::read(storage_.path() / "save" / "BaseSetting.dat"),
                                        util::TulaString::dataKey());
    }

    TempDir storage_;
    std::shared_ptr<GuiSetting> screen_;
};

TEST_F(GuiSettingTest, EachSwitchShowsTheButtonOfItsStateAndIsWrittenAtOnce) {
    struct Case {
        bool soundMuted, musicMuted;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.soundMuted) + std::to_string(c.musicMuted));
        // IsMute sets the flag when given a value and reads it when called without one. Both flags
        // are set before open, so that the screen comes up in the state being tested.
        util::TulaSound::IsMute(c.soundMuted);
        util::TulaMusic::IsMute(c.musicMuted);
        open();
        nlohmann::json s = state();
        // Two buttons share each switch and exactly one of them shows. With sound muted and music
        // on, sound is false, mute true, music true and musicMute false.
        EXPECT_EQ(s["sound"], !c.soundMuted);
        EXPECT_EQ(s["mute"], c.soundMuted);
        EXPECT_EQ(s["music"], !c.musicMuted);
        EXPECT_EQ(s["musicMute"], c.musicMuted);
    }
}

TEST_F(GuiSettingTest, MutingSoundPlaysOneLastClickAndSwitchingItOnPlaysNone) {
    util::TulaSound::IsMute(false);
    open();
    // Clicks are compared with this starting count, so one made while opening would not matter.
    const int before = clicks();
    press("_mcSetContent/_btnSound");
    // The click has to sound before the mute takes hold. Switching on again goes the other way:
    // the press comes while sound is still muted and adds nothing.
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_TRUE(util::TulaSound::IsMute());
    EXPECT_EQ(state()["mute"], true);
    // Checked with the screen still open, because the press itself must save the setting; 1 stands
    // for muted.
    EXPECT_NE(file().find("<IsSysMust>1</IsSysMust>"), std::string::npos) << file();
    press("_mcSetContent/_btnMute");
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_FALSE(util::TulaSound::IsMute());
    EXPECT_NE(file().find("<IsSysMust>0</IsSysMust>"), std::string::npos);
}

TEST_F(GuiSettingTest, MutedMusicShowsItsButtonAndPressingItStartsTheTitleMusicAgain) {
    util::TulaMusic::IsMute(true);
    open();
    EXPECT_EQ(state()["musicMute"], true);
    // Muting took away the player that SetUp started, yet the track's name is kept, and the press
    // below starts that track again.
    EXPECT_FALSE(util::TulaMusic::hasPlayer());
    press("_mcSetContent/_btnMusicMute");
    EXPECT_FALSE(util::TulaMusic::IsMute());
    EXPECT_TRUE(util::TulaMusic::hasPlayer());
    EXPECT_EQ(util::TulaMusic::trackName(), "BGM_Subject.mp3");
    EXPECT_EQ(state()["music"], true);
    EXPECT_EQ(state()["musicMute"], false);
    EXPECT_NE(file().find("<IsMusicMust>0</IsMusicMust>"), std::string::npos) << file();
    press("_mcSetContent/_btnMusic");
    // Switching music off removes the player altogether and does not just silence it.
    EXPECT_FALSE(util::TulaMusic::hasPlayer());
    EXPECT_NE(file().find("<IsMusicMust>1</IsMusicMust>"), std::string::npos);
}

TEST_F(GuiSettingTest, ASecondPressWhileTheCreditsGrowShowsThemOnceAndBackClosesThemBeforeTheScreen) {
    open();
    press("_btnCredit");
    // Puts the second press 200 ms after the first, while the credits are still growing.
    at(nowMs_ + 200);
    press("_btnCredit");
    EXPECT_EQ(clicks(), 1) << "the press while they grow is not taken";
    at(nowMs_ + 400);
    nlohmann::json s = state();
    EXPECT_EQ(s["credits"], "shown");
    EXPECT_EQ(s["panel"], false);
    auto credits = find("mcCreadts");
    ASSERT_TRUE(credits);
    EXPECT_FLOAT_EQ(credits->scaleX(), 1);
    // At full size and in their final place, so the ignored press has not disturbed the movement.
    EXPECT_FLOAT_EQ(credits->y(), GuiSetting::CREDITS_SHOWN_Y);

    // Back works in layers: with the credits up it removes them and brings the panel back, and
    // with none up it closes the screen.
    press("_btnBack");
    at(nowMs_ + 600);
    s = state();
    EXPECT_EQ(s["credits"], "none");
    EXPECT_EQ(s["panel"], true);
    EXPECT_EQ(s["shown"], true) << "back closed the credits only";
    EXPECT_FALSE(find("mcCreadts"));
    // Back while they still grow takes them away as well.
    press("_btnCredit");
    // Only 100 ms in, so this back press meets credits that are not fully grown; it must remove
    // them and still leave the screen open.
    at(nowMs_ + 100);
    press("_btnBack");
    at(nowMs_ + 600);
    EXPECT_EQ(state()["credits"], "none");
    EXPECT_EQ(state()["shown"], true);
    press("_btnBack");
    EXPECT_EQ(state()["shown"], false);

    // Shown again, then shrunk by the credits button itself; they are made anew each time.
    open();
    press("_btnCredit");
    at(nowMs_ + 600);
    // The same button works both ways: it brings the credits when there are none and shrinks them
    // once they are shown.
    press("_btnCredit");
    at(nowMs_ + 600);
    EXPECT_EQ(state()["credits"], "none");
    EXPECT_EQ(state()["panel"], true);
}

TEST_F(GuiSettingTest, TheLinkButtonsOpenTheirSettingsAndTheIdIsTheDisplayedPlayerId) {
    // This address is a static setting that outlives the test, so the default is put back further
    // down.
    GuiSetting::fansUrl = "https://fans.example.test/pawbury";
    BaseSetting::guestId = "guest12345";
    open();
    for (const char* link : {"_btnFansWeb", "_btnFansFB", "_btnFansTwitter", "_btnMailTo"}) {
        press(std::string("_mcSetContent/") + link);
    }
    // The links come in the order of the presses. The second button follows the changed setting,
    // while the other three open their defaults.
    EXPECT_EQ(opened_, (std::vector<std::string>{GuiSetting::DEFAULT_WEB_URL, "https://fans.example.test/pawbury",
                                                 GuiSetting::DEFAULT_TWITTER_URL, GuiSetting::DEFAULT_MAIL_URL}));
    GuiSetting::fansUrl = GuiSetting::DEFAULT_FANS_URL;
    // The guest name loses its letters and its number is filled up to eight digits: guest12345
    // becomes 00012345. That is then encoded with the display key, so the player sees neither the
    // name nor the plain number.
    EXPECT_EQ(state()["id"], "ID:" + util::TulaString::encode("00012345", util::TulaString::displayKey()));
    // No login yet: no account to have a code for.
    EXPECT_EQ(state()["recoveryCode"], "-");
}

TEST_F(GuiSettingTest, ACodeOfTheWidestLettersIsSetSmallerToStayOnItsSlip) {
    open();
    auto field = std::dynamic_pointer_cast<platform::TextField>(find("_txtRecoveryCode"));
    ASSERT_TRUE(field);
    // Noted before any code is shown, as the measure for both the shrinking and the return to full
    // size.
    const float artSize = field->size();
    screen_->showRecoveryCode("WWWWW-WWWWW-WWWWW-WWWWW");
    // The text must fit the width of its field, and the smaller size proves that it was the
    // lettering that gave way.
    EXPECT_LE(field->textWidth(), field->width());
    EXPECT_LT(field->size(), artSize);
    EXPECT_EQ(state()["recoveryCode"], "WWWWW-WWWWW-WWWWW-WWWWW");
    // A narrower code afterwards gets the art's size back.
    screen_->showRecoveryCode("K7M2P-QX9RT-4HW8N-ZC3VB");
    // Fitting has to begin from the art's size for each code. Beginning from the current size
    // would leave later codes small after a single wide one.
    EXPECT_FLOAT_EQ(field->size(), artSize);
}

} // namespace
