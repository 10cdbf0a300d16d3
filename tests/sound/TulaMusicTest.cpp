/*
 * Checks which requests the music player sends to its backend, using one that logs each request as
 * text instead of playing it. Most tests bring the player into a state, clear the log, act, and
 * compare the whole log, so an extra, missing or misplaced request fails. The player is static and
 * shared by all tests, so the fixture resets it before and after each one and puts the previous
 * backend and root folder back.
 */
#include "util/sound/TulaMusic.h"

#include "util/files/TulaParameter.h"
#include "util/sound/AudioBackend.h"
#include "util/sound/RecordingAudioBackend.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using util::RecordingAudioBackend;
using util::TulaMusic;
using util::TulaParameter;
using Log = std::vector<std::string>;

namespace {

// The /app root set by the fixture, then the player's music folder, then the name. The folder is
// not set here: the tests rely on tabby/music/ being in place, which is why MixerFixture restores
// it after changing it.
const std::string TITLE = "/app/tabby/music/BGM_Subject.mp3";
const std::string ROOM = "/app/tabby/music/BGM_room.mp3";

class TulaMusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot_ = TulaParameter::root(TulaParameter::FILE_TYPE_APP);
        TulaParameter::setRoot(TulaParameter::FILE_TYPE_APP, "/app");
        previous_ = util::AudioBackend::install(mixer_);
        TulaMusic::reset();
    }
    void TearDown() override {
        // Reset comes before the old backend returns, so whatever it asks for still goes to the
        // recorder.
        TulaMusic::reset();
        util::AudioBackend::install(previous_);
        TulaParameter::setRoot(TulaParameter::FILE_TYPE_APP, savedRoot_);
    }

    // Plays a track and forgets the requests that took, so a test sees only what follows.
    void playing(const std::string& name) {
        TulaMusic::playMusic(name);
        // A fatal assertion leaves only this helper; the calling test carries on, with the log not
        // cleared.
        ASSERT_TRUE(TulaMusic::hasPlayer());
        mixer_->clearLog();
    }

    std::shared_ptr<RecordingAudioBackend> mixer_ = std::make_shared<RecordingAudioBackend>();
    std::shared_ptr<util::AudioBackend> previous_;
    std::string savedRoot_;
};

TEST_F(TulaMusicTest, ATrackPlaysEndlesslyFromItsBeginningOutOfTheMusicFolder) {
    TulaMusic::playMusic("BGM_Subject.mp3");
    // plays=0 stands for endless play, which is what a call without a count asks for.
    EXPECT_EQ(mixer_->log(), (Log{"loadMusic " + TITLE, "playMusic " + TITLE + " plays=0 at=0"}));
    EXPECT_EQ(TulaMusic::trackName(), "BGM_Subject.mp3");
    EXPECT_EQ(TulaMusic::loopMusic(), 0);
}

TEST_F(TulaMusicTest, TheSameTrackAgainJumpsToOneSecondWithoutReloading) {
    playing("BGM_Subject.mp3");
    TulaMusic::playMusic("BGM_Subject.mp3");
    // The jump is the only request: no halt, no load, no second start.
    EXPECT_EQ(mixer_->log(), (Log{"position 1"}));
    EXPECT_EQ(mixer_->musicPosition(), 1.0);
}

TEST_F(TulaMusicTest, TheSameTrackAgainWhilePausedJumpsAndStaysPaused) {
    playing("BGM_Subject.mp3");
    TulaMusic::pause();
    TulaMusic::playMusic("BGM_Subject.mp3");
    EXPECT_TRUE(mixer_->musicPaused());
    EXPECT_EQ(mixer_->musicPosition(), 1.0);
    TulaMusic::resume();
    EXPECT_FALSE(mixer_->musicPaused());
    EXPECT_EQ(mixer_->musicPath(), TITLE);
}

TEST_F(TulaMusicTest, ANewTrackEndsAndFreesTheOldOneBeforeStarting) {
    playing("BGM_Subject.mp3");
    TulaMusic::playMusic("BGM_room.mp3");
    EXPECT_EQ(mixer_->log(),
              (Log{"halt", "freeMusic " + TITLE, "loadMusic " + ROOM, "playMusic " + ROOM + " plays=0 at=0"}));
    EXPECT_EQ(mixer_->musicPath(), ROOM);
}

TEST_F(TulaMusicTest, MutingStopsTheTrackAndUnmutingStartsItAnewFromTheBeginning) {
    playing("BGM_room.mp3");
    TulaMusic::playMusic("BGM_room.mp3"); // now at 1 s
    TulaMusic::IsMute(true);
    EXPECT_EQ(mixer_->musicPath(), "");
    EXPECT_FALSE(TulaMusic::hasPlayer());
    // The name outlives the player, and unmuting needs it to know what to start.
    EXPECT_EQ(TulaMusic::trackName(), "BGM_room.mp3");
    mixer_->clearLog();
    TulaMusic::IsMute(false);
    // Starts at 0 although the track stood at 1 s when it was muted.
    EXPECT_EQ(mixer_->log(), (Log{"loadMusic " + ROOM, "playMusic " + ROOM + " plays=0 at=0"}));
}

TEST_F(TulaMusicTest, WhileMutedATrackIsOnlyRememberedAndStartsWhenMusicIsSwitchedOn) {
    TulaMusic::IsMute(true);
    TulaMusic::playMusic("BGM_Subject.mp3");
    TulaMusic::playMusic("BGM_room.mp3");
    TulaMusic::pause();
    TulaMusic::resume();
    // While muted not even a load reaches the backend; the second name has simply replaced the
    // first.
    EXPECT_TRUE(mixer_->log().empty());
    EXPECT_EQ(TulaMusic::trackName(), "BGM_room.mp3");
    TulaMusic::IsMute(false);
    EXPECT_EQ(mixer_->musicPath(), ROOM);
}

TEST_F(TulaMusicTest, ATrackAskedForWithACountIsNotResumedOnUnmute) {
    TulaMusic::playMusic("BGM_room.mp3", 2);
    EXPECT_EQ(mixer_->log().back(), "playMusic " + ROOM + " plays=2 at=0");
    TulaMusic::IsMute(true);
    TulaMusic::IsMute(false);
    // Only an endless track comes back after muting. The count of 2 is still remembered, but
    // nothing is loaded for it.
    EXPECT_EQ(mixer_->musicPath(), "");
    EXPECT_EQ(TulaMusic::loopMusic(), 2);
}

TEST_F(TulaMusicTest, SwitchingOnMusicThatIsAlreadyOnLeavesTheTrackAlone) {
    playing("BGM_room.mp3");
    TulaMusic::IsMute(false);
    // Unmuting acts only on a change from muted to unmuted; otherwise this call would restart the
    // track.
    EXPECT_TRUE(mixer_->log().empty());
}

TEST_F(TulaMusicTest, PauseAndResumeActOnlyOnATrack) {
    TulaMusic::pause();
    TulaMusic::resume();
    // Without a player, neither request is passed on to the backend.
    EXPECT_TRUE(mixer_->log().empty());
    playing("BGM_room.mp3");
    TulaMusic::pause();
    EXPECT_TRUE(mixer_->musicPaused());
    TulaMusic::resume();
    EXPECT_EQ(mixer_->log(), (Log{"pause", "resume"}));
}

TEST_F(TulaMusicTest, StopFreesThePlayerSoTheSameTrackStartsOverFromZero) {
    playing("BGM_room.mp3");
    TulaMusic::stop();
    EXPECT_EQ(mixer_->musicPath(), "");
    TulaMusic::pause(); // no track: nothing
    mixer_->clearLog();
    TulaMusic::playMusic("BGM_room.mp3");
    // The same name alone is not enough for the one-second jump: after stop() there is no player,
    // so the file is loaded again.
    EXPECT_EQ(mixer_->log(), (Log{"loadMusic " + ROOM, "playMusic " + ROOM + " plays=0 at=0"}));
}

TEST_F(TulaMusicTest, AMissingFilePlaysNothingAndIsTriedAgainWhenAskedForAgain) {
    mixer_->setMissing(ROOM);
    playing("BGM_Subject.mp3");
    TulaMusic::playMusic("BGM_room.mp3");
    EXPECT_FALSE(TulaMusic::hasPlayer());
    EXPECT_EQ(mixer_->musicPath(), "");
    // The failed name is remembered, yet the next request for it must try the load again and not
    // count as the same track playing.
    EXPECT_EQ(TulaMusic::trackName(), "BGM_room.mp3");
    mixer_->clearLog();
    TulaMusic::playMusic("BGM_room.mp3");
    EXPECT_EQ(mixer_->log(), (Log{"loadMusic " + ROOM + " failed"}));
}

TEST_F(TulaMusicTest, ACountedTrackThatHasPlayedOutStartsAgainFromItsBeginning) {
    TulaMusic::playMusic("BGM_room.mp3", 1);
    // Ends the track as if its single play were over. The player still exists, but asking again
    // must replace it rather than jump to one second in ended music.
    mixer_->finishMusic();
    mixer_->clearLog();
    TulaMusic::playMusic("BGM_room.mp3", 1);
    EXPECT_EQ(mixer_->log(),
              (Log{"halt", "freeMusic " + ROOM, "loadMusic " + ROOM, "playMusic " + ROOM + " plays=1 at=0"}));
}

TEST_F(TulaMusicTest, ANameThatLeavesTheMusicFolderIsRefused) {
    // From /app/tabby/music/ this path leads to /app/secret.mp3: still under the root, but outside
    // the music folder. The empty log shows that it is turned down before any load.
    TulaMusic::playMusic("../../secret.mp3");
    EXPECT_FALSE(TulaMusic::hasPlayer());
    EXPECT_TRUE(mixer_->log().empty());
}

} // namespace
