#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace util {

// AudioBackend: what the music and effect players need from an audio library, so that the
// rules of TulaMusic and TulaSound can be checked against a recording fake as well as against
// SDL_mixer. One music track at a time; any number of effects side by side.
class AudioBackend {
public:
    // Handles of loaded tracks and effects, and of one playback of an effect; 0 is none.
    using MusicId = std::uint32_t;
    using ChunkId = std::uint32_t;
    using PlaybackId = std::uint64_t;

    virtual ~AudioBackend() = default;

    // Opens the audio device if it is not open yet; false when there is no audio, in which
    // case every load below fails and nothing is heard.
    virtual bool open() = 0;
    // Stops everything, frees what was loaded and closes the device; open() may follow.
    virtual void close() = 0;

    // Loads a track; 0 when the file is missing or cannot be decoded.
    virtual MusicId loadMusic(const std::string& path) = 0;
    // Frees a track, halting it first if it is the one playing.
    virtual void freeMusic(MusicId music) = 0;
    // Plays the track `plays` times in a row (0 = endlessly) from startSeconds, replacing
    // whatever track was playing. A paused mixer plays again.
    virtual bool playMusic(MusicId music, int plays, double startSeconds) = 0;
    // Moves the current track's playback position; a paused track stays paused.
    virtual void setMusicPosition(double seconds) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void haltMusic() = 0;
    // Whether a track is playing or paused; false once a counted track has played out.
    virtual bool musicActive() const = 0;
    virtual bool musicPaused() const = 0;
    // Position of the current track in seconds; negative when unknown or no track.
    virtual double musicPosition() const = 0;
    // Volumes from 0 to 1.
    virtual void setMusicVolume(double volume) = 0;
    virtual void setEffectVolume(double volume) = 0;

    // Loads an effect (kept loaded while the backend is open, so the same file is decoded
    // once); 0 when the file is missing or cannot be decoded.
    virtual ChunkId loadChunk(const std::string& path) = 0;
    // Starts one playback of the effect, `plays` times in a row, on a free channel (adding
    // channels when all are busy). onFinished runs once on the game thread after the last
    // play has ended. Returns 0, without calling onFinished, when nothing could be started.
    virtual PlaybackId playChunk(ChunkId chunk, int plays, std::function<void()> onFinished) = 0;

    // The backend the players use. Starts as an SDL_mixer backend, opened on first use.
    static AudioBackend& current();
    // Replaces the backend (tests, headless runs); returns the previous one. nullptr goes
    // back to a fresh SDL_mixer backend.
    static std::shared_ptr<AudioBackend> install(std::shared_ptr<AudioBackend> backend);
};

} // namespace util
