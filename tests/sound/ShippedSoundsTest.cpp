/*
 * Checks the sound files in assets/ by decoding each one with SDL_mixer and measuring the result.
 * The two name lists drive all three tests: the first two load every listed file, the last
 * compares the lists with what the folders hold, so adding or removing a file means changing a
 * list too. The fixture's open device matters, because effects are converted to its format as they
 * load.
 */
#include "MixerFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <set>

namespace {

using ShippedSoundsTest = MixerFixture;

const char* const MUSIC[] = {"BGM_Subject.mp3", "BGM_room.mp3", "BGM_Album.mp3", "BGM_Story.mp3"};
const char* const EFFECTS[] = {"Click.mp3",    "AskFood.mp3",   "hungry.mp3",     "Meow1.mp3",    "Meow2.mp3",
                               "Meow3.mp3",    "Meow4.mp3",     "Meow5.mp3",      "coindrop.mp3", "Coin.mp3",
                               "NoVideo.mp3",  "PlayT0001.mp3", "PlayT0002.mp3",  "Result.mp3",   "Sleep.mp3",
                               "Teleport.mp3", "TurnBody.mp3",  "Transform2.mp3", "Pickup.mp3"};

std::string asset(const std::string& folder, const std::string& name) {
    return std::string(PAWBURY_SOURCE_DIR) + "/assets/" + folder + "/" + name;
}

TEST_F(ShippedSoundsTest, EveryTrackDecodesAndLastsHalfAMinuteToAMinute) {
    for (const char* name : MUSIC) {
        SCOPED_TRACE(name);
        Mix_Music* music = Mix_LoadMUS(asset("music", name).c_str());
        ASSERT_NE(music, nullptr) << Mix_GetError();
        EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3);
        double length = Mix_MusicDuration(music);
        EXPECT_GE(length, 30.0);
        EXPECT_LE(length, 60.0);
        Mix_FreeMusic(music);
    }
}

TEST_F(ShippedSoundsTest, EveryEffectDecodesToAShortAudibleSound) {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
    // Turns a chunk's byte count into seconds. At 44100 Hz, stereo, 16 bits this is 44100 * 2 * 2
    // = 176400, so 88200 bytes last 0.5 s.
    double bytesPerSecond = rate * channels * (SDL_AUDIO_BITSIZE(format) / 8.0);
    for (const char* name : EFFECTS) {
        SCOPED_TRACE(name);
        Mix_Chunk* chunk = Mix_LoadWAV(asset("sound", name).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        double seconds = chunk->alen / bytesPerSecond;
        EXPECT_GT(seconds, 0.05);
        // Room for the encoder's padding beyond the longest effect.
        EXPECT_LT(seconds, 1.6);
        // The peak is read only from signed 16-bit samples; in another format the cast would
        // misread the bytes, so loudness is not checked.
        if (SDL_AUDIO_BITSIZE(format) == 16 && SDL_AUDIO_ISSIGNED(format)) {
            const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
            int peak = 0;
            for (Uint32 i = 0; i < chunk->alen / 2; ++i) {
                // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
                peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
            }
            // 32768 / 8 = 4096, an eighth of full scale.
            EXPECT_GT(peak, 32768 / 8) << "nearly silent";
            EXPECT_LT(peak, 32767) << "clipped";
        }
        Mix_FreeChunk(chunk);
    }
}

TEST_F(ShippedSoundsTest, NothingElseShipsInTheSoundFolders) {
    std::set<std::string> expected(std::begin(EFFECTS), std::end(EFFECTS));
    expected.insert(std::begin(MUSIC), std::end(MUSIC));
    std::set<std::string> found;
    for (const char* folder : {"music", "sound"}) {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(PAWBURY_SOURCE_DIR) + "/assets/" + folder)) {
            found.insert(entry.path().filename().string());
        }
    }
    // Equality fails both ways, for a file nobody listed and for a listed file that is gone.
    EXPECT_EQ(found, expected);
}

} // namespace
