/*
 * Drives the music and effect players on a real SDL_mixer device and checks the outcome mostly
 * through SDL_mixer's own queries. Music is judged by track length and position, effects by the
 * number of busy channels and the player's list. An effect that ends by itself leaves that list
 * when its report is delivered, by a game tick or a direct pump(), so some tests hold the two
 * moments apart.
 */
#include "MixerFixture.h"

using util::TulaMusic;
using util::TulaSound;

namespace {

using SdlMixerPlayersTest = MixerFixture;

// Which track the mixer plays, told apart by their lengths.
double playingLength() {
    // Null asks about the current music; with none SDL_mixer answers -1, which matches no length
    // expected here.
    return Mix_MusicDuration(nullptr);
}

TEST_F(SdlMixerPlayersTest, MusicFollowsTheSameTrackPauseAndMuteRulesOnTheMixer) {
    TulaMusic::playMusic("BGM_room.mp3");
    ASSERT_TRUE(Mix_PlayingMusic());
    EXPECT_FALSE(Mix_PausedMusic());
    EXPECT_NEAR(playingLength(), 48.0, 0.2);

    TulaMusic::pause();
    EXPECT_TRUE(Mix_PausedMusic());
    TulaMusic::playMusic("BGM_room.mp3");
    EXPECT_TRUE(Mix_PausedMusic());
    // A paused track does not advance, so the position can be held to within 0.05 s of the jump
    // target.
    EXPECT_NEAR(mixer_->musicPosition(), 1.0, 0.05);

    TulaMusic::resume();
    EXPECT_FALSE(Mix_PausedMusic());
    EXPECT_TRUE(Mix_PlayingMusic());

    TulaMusic::IsMute(true);
    EXPECT_FALSE(Mix_PlayingMusic());
    TulaMusic::IsMute(false);
    ASSERT_TRUE(Mix_PlayingMusic());
    // Going on from the one-second mark would give at least 1.0; less than 0.9 means a fresh
    // start.
    EXPECT_LT(mixer_->musicPosition(), 0.9);
}

TEST_F(SdlMixerPlayersTest, ANewTrackReplacesTheOldOneOnTheMixer) {
    TulaMusic::playMusic("BGM_Subject.mp3");
    EXPECT_NEAR(playingLength(), 36.9, 0.2);
    TulaMusic::playMusic("BGM_Album.mp3");
    ASSERT_TRUE(Mix_PlayingMusic());
    EXPECT_NEAR(playingLength(), 51.4, 0.2);
    TulaMusic::stop();
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SdlMixerPlayersTest, EffectsOverlapBeyondTheFirstChannelsAndMutingSparesThePlayingOnes) {
    for (int i = 0; i < 20; ++i) {
        TulaSound::addSound("Transform2.mp3");
    }
    EXPECT_EQ(TulaSound::arraySounds().size(), 20u);
    // SDL_mixer starts with 8 channels, so twenty at once need more to be allocated.
    EXPECT_EQ(Mix_Playing(-1), 20);

    TulaSound::IsMute(true);
    TulaSound::addSound("Click.mp3");
    EXPECT_EQ(Mix_Playing(-1), 20);
    EXPECT_TRUE(tickUntil([] { return TulaSound::arraySounds().empty(); }));
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlMixerPlayersTest, ACompletedEffectLeavesTheListOnAGameTick) {
    TulaSound::addSound("Click.mp3");
    TulaSound::addSound("Sleep.mp3", 2);
    ASSERT_EQ(TulaSound::arraySounds().size(), 2u);
    // The click must end in an earlier tick than the doubled Sleep: a drop from 2 straight to 0
    // would never match.
    ASSERT_TRUE(tickUntil([] { return TulaSound::arraySounds().size() == 1; }));
    EXPECT_EQ(TulaSound::arraySounds()[0]->trackName(), "Sleep.mp3");
    EXPECT_TRUE(tickUntil([] { return TulaSound::arraySounds().empty(); }));
}

TEST_F(SdlMixerPlayersTest, AFinishReportedBeforeItsChannelIsReusedEndsTheOldEffectNotTheNewOne) {
    TulaSound::addSound("Click.mp3");
    // Let the click end in the mixer without a game tick, so its report is still queued when
    // the next effect takes the freed channel.
    Uint32 start = SDL_GetTicks();
    while (Mix_Playing(-1) > 0 && SDL_GetTicks() - start < 10000) {
        SDL_Delay(5);
    }
    ASSERT_EQ(Mix_Playing(-1), 0);
    TulaSound::addSound("Transform2.mp3");
    // Delivers the click's queued report while the new effect is already playing.
    mixer_->pump();
    ASSERT_EQ(TulaSound::arraySounds().size(), 1u);
    EXPECT_EQ(TulaSound::arraySounds()[0]->trackName(), "Transform2.mp3");
}

TEST_F(SdlMixerPlayersTest, ABackendThatGaveUpTheDeviceLeavesTheNewOwnersReportsAlone) {
    TulaSound::addSound("Click.mp3");
    auto other = std::make_shared<util::SdlMixerBackend>();
    util::AudioBackend::install(other);
    ASSERT_TRUE(other->open());
    EXPECT_TRUE(TulaSound::arraySounds().empty());

    TulaSound::addSound("Click.mp3");
    Uint32 start = SDL_GetTicks();
    while (Mix_Playing(-1) > 0 && SDL_GetTicks() - start < 10000) {
        SDL_Delay(5);
    }
    // The old backend is pumped first: if it took the report, the new owner would find none and
    // the click would stay listed.
    mixer_->pump();
    other->pump();
    EXPECT_TRUE(TulaSound::arraySounds().empty());
    other->close();
}

TEST_F(SdlMixerPlayersTest, ClosingTheDeviceEndsEveryEffect) {
    TulaSound::addSound("Transform2.mp3");
    TulaSound::addSound("Teleport.mp3");
    // No tick follows, so the list must be emptied within close() itself.
    mixer_->close();
    EXPECT_TRUE(TulaSound::arraySounds().empty());
}

} // namespace
