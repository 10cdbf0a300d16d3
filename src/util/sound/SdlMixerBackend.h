#pragma once

#include "util/sound/AudioBackend.h"

#include <memory>

namespace util {

// SdlMixerBackend: the audio backend on SDL_mixer. Tracks are streamed, effects are decoded
// whole and kept while the device is open. SDL_mixer reports a finished channel on its audio
// thread; the report is queued and delivered on the game thread from the main scheduler,
// which collects the queue every 50 ms of device time for as long as effects are playing.
class SdlMixerBackend final : public AudioBackend {
public:
    SdlMixerBackend();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    bool open() override;
    // Effects cut short by closing are reported as finished before close() returns.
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
    double musicPosition() const override;
    void setMusicVolume(double volume) override;
    void setEffectVolume(double volume) override;

    ChunkId loadChunk(const std::string& path) override;
    PlaybackId playChunk(ChunkId chunk, int plays, std::function<void()> onFinished) override;

    // Delivers the finished effects reported so far. The scheduler calls it; a frame loop or
    // a test may call it too.
    void pump();

private:
    struct State;
    void shutDown(bool deliver);
    void schedulePump();

    std::unique_ptr<State> state_;
};

} // namespace util
