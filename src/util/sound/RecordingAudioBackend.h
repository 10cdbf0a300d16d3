#pragma once

#include "util/sound/AudioBackend.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace util {

// RecordingAudioBackend: an audio backend that plays nothing and remembers what it was asked,
// for tests of anything that makes a sound. Effects run until the test finishes them.
class RecordingAudioBackend final : public AudioBackend {
public:
    struct Effect {
        PlaybackId id;
        std::string path;
        int plays;
    };

    bool open() override;
    void close() override;
    MusicId loadMusic(const std::string& path) override;
    void freeMusic(MusicId music) override;
    bool playMusic(MusicId music, int plays, double startSeconds) override;
    void setMusicPosition(double seconds) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void haltMusic() override;
    bool musicActive() const override;
    bool musicPaused() const override;
    double musicPosition() const override { return musicActive() ? position_ : -1.0; }
    void setMusicVolume(double volume) override { log_.push_back("musicVolume " + std::to_string(volume)); }
    void setEffectVolume(double volume) override { log_.push_back("effectVolume " + std::to_string(volume)); }
    ChunkId loadChunk(const std::string& path) override;
    PlaybackId playChunk(ChunkId chunk, int plays, std::function<void()> onFinished) override;

    // Paths whose loading fails, as if the file were missing.
    void setMissing(const std::string& path) { missing_.insert(path); }
    // Ends a playing effect as the mixer would, calling its finish handler; false if unknown.
    bool finishEffect(PlaybackId id);
    // Lets a counted track play out, as the mixer does after its last play.
    void finishMusic() { musicDone_ = true; }

    // One line per request, in order: "loadMusic PATH", "playMusic PATH plays=N at=S",
    // "position S", "pause", "resume", "halt", "freeMusic PATH", "loadChunk PATH",
    // "playChunk PATH plays=N", "close" (failed loads end in " failed").
    const std::vector<std::string>& log() const { return log_; }
    void clearLog() { log_.clear(); }
    // The path of the track now playing or paused, empty when none.
    std::string musicPath() const;
    // Effects started and not finished, in start order.
    const std::vector<Effect>& effects() const { return effects_; }

private:
    std::vector<std::string> log_;
    std::set<std::string> missing_;
    std::map<MusicId, std::string> musics_;
    MusicId nextMusic_ = 1;
    MusicId playing_ = 0;
    bool paused_ = false;
    bool musicDone_ = false;
    double position_ = 0.0;
    std::map<ChunkId, std::string> chunks_;
    ChunkId nextChunk_ = 1;
    std::vector<Effect> effects_;
    std::map<PlaybackId, std::function<void()>> onFinished_;
    PlaybackId nextPlayback_ = 1;
};

} // namespace util
