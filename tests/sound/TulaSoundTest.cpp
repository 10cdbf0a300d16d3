/*
 * Checks how effects enter and leave the player's list, using a backend that records each started
 * effect and lets the test end it by id. Ending one removes it from the list at once, without a
 * game tick, so the tests can check each step directly. The player's state is static, hence the
 * resets around every test.
 */
#include "util/sound/TulaSound.h"

#include "util/files/TulaParameter.h"
#include "util/sound/AudioBackend.h"
#include "util/sound/RecordingAudioBackend.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using util::RecordingAudioBackend;
using util::TulaParameter;
using util::TulaSound;

namespace {

// Root, default effect folder and name joined; the folder is taken as it stands, not set by the
// fixture.
const std::string CLICK = "/app/tabby/sound/Click.mp3";
const std::string SLEEP = "/app/tabby/sound/Sleep.mp3";

class TulaSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot_ = TulaParameter::root(TulaParameter::FILE_TYPE_APP);
        TulaParameter::setRoot(TulaParameter::FILE_TYPE_APP, "/app");
        previous_ = util::AudioBackend::install(mixer_);
        TulaSound::reset();
    }
    void TearDown() override {
        // Done while the recorder is still installed, so the reset does not reach the restored
        // backend.
        TulaSound::reset();
        util::AudioBackend::install(previous_);
        TulaParameter::setRoot(TulaParameter::FILE_TYPE_APP, savedRoot_);
    }

    std::shared_ptr<RecordingAudioBackend> mixer_ = std::make_shared<RecordingAudioBackend>();
    std::shared_ptr<util::AudioBackend> previous_;
    std::string savedRoot_;
};

TEST_F(TulaSoundTest, AnEffectPlaysOnceUnlessACountIsGiven) {
    TulaSound::addSound("Click.mp3");
    TulaSound::addSound("Sleep.mp3", 2);
    ASSERT_EQ(mixer_->effects().size(), 2u);
    EXPECT_EQ(mixer_->effects()[0].path, CLICK);
    EXPECT_EQ(mixer_->effects()[0].plays, 1);
    EXPECT_EQ(mixer_->effects()[1].path, SLEEP);
    EXPECT_EQ(mixer_->effects()[1].plays, 2);
    ASSERT_EQ(TulaSound::arraySounds().size(), 2u);
    EXPECT_EQ(TulaSound::arraySounds()[1]->trackName(), "Sleep.mp3");
}

TEST_F(TulaSoundTest, TwoQuickClicksOverlapAndEachLeavesWhenItCompletes) {
    TulaSound::addSound("Click.mp3");
    TulaSound::addSound("Click.mp3");
    ASSERT_EQ(mixer_->effects().size(), 2u);
    ASSERT_EQ(TulaSound::arraySounds().size(), 2u);
    // Both entries have the same name, so the object itself is kept to tell which of them remains.
    auto second = TulaSound::arraySounds()[1];

    ASSERT_TRUE(mixer_->finishEffect(mixer_->effects()[0].id));
    ASSERT_EQ(TulaSound::arraySounds().size(), 1u);
    EXPECT_EQ(TulaSound::arraySounds()[0], second);

    // Index 0 is now the second click, as the recorder drops an effect once it is finished.
    ASSERT_TRUE(mixer_->finishEffect(mixer_->effects()[0].id));
    EXPECT_TRUE(TulaSound::arraySounds().empty());
}

TEST_F(TulaSoundTest, MutingStopsNewEffectsButLetsPlayingOnesFinish) {
    TulaSound::addSound("Sleep.mp3", 2);
    TulaSound::IsMute(true);
    TulaSound::addSound("Click.mp3");
    ASSERT_EQ(mixer_->effects().size(), 1u);
    // The click asked for while muted is neither started nor listed.
    EXPECT_EQ(TulaSound::arraySounds().size(), 1u);

    mixer_->finishEffect(mixer_->effects()[0].id);
    EXPECT_TRUE(TulaSound::arraySounds().empty());

    TulaSound::IsMute(false);
    TulaSound::addSound("Click.mp3");
    // Sleep has finished, so the one effect is the new click; the one refused earlier is not made
    // up for.
    EXPECT_EQ(mixer_->effects().size(), 1u);
}

TEST_F(TulaSoundTest, AMissingFilePlaysNothingAndLeavesNothingBehind) {
    mixer_->setMissing(CLICK);
    TulaSound::addSound("Click.mp3");
    EXPECT_TRUE(mixer_->effects().empty());
    EXPECT_TRUE(TulaSound::arraySounds().empty());
}

TEST_F(TulaSoundTest, ACompletionArrivingAfterResetTouchesNoLaterEffect) {
    TulaSound::addSound("Click.mp3");
    // The id is copied before the reset, while the effect can still be looked up.
    auto stale = mixer_->effects()[0].id;
    TulaSound::reset();
    TulaSound::addSound("Sleep.mp3");
    // The result is not checked: whether the recorder still knows the id is beside the point, only
    // the new effect's survival counts.
    mixer_->finishEffect(stale);
    ASSERT_EQ(TulaSound::arraySounds().size(), 1u);
    EXPECT_EQ(TulaSound::arraySounds()[0]->trackName(), "Sleep.mp3");
}

} // namespace
