/*
 * Imitates an audio library in memory, so tests can read back the requests and decide when sounds
 * end. Loads hand out ids that map to paths, and play calls look those ids up. Music is a small
 * state of playing id, paused flag, done flag and position, while each effect stays listed until
 * finishEffect() or close() removes it and runs its handler.
 */
#include "util/sound/RecordingAudioBackend.h"

#include <algorithm>
#include <cstdio>

namespace util {

namespace {

// "%g" keeps log lines short: 2.0 is written as "2" and 1.5 as "1.5".
std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", s);
    return text;
}

} // namespace

bool RecordingAudioBackend::open() {
    return true;
}

void RecordingAudioBackend::close() {
    log_.push_back("close");
    // Goes through the public call, so closing logs "close" followed by "halt".
    haltMusic();
    musics_.clear();
    chunks_.clear();
    // The tables are emptied before any handler runs, so a handler sees a closed backend with no
    // effects and can load and play afresh.
    auto pending = std::move(onFinished_);
    onFinished_.clear();
    effects_.clear();
    for (auto& [id, fn] : pending) {
        if (fn) {
            fn();
        }
    }
}

AudioBackend::MusicId RecordingAudioBackend::loadMusic(const std::string& path) {
    if (missing_.contains(path)) {
        log_.push_back("loadMusic " + path + " failed");
        return 0;
    }
    log_.push_back("loadMusic " + path);
    MusicId id = nextMusic_++;
    musics_.emplace(id, path);
    return id;
}

void RecordingAudioBackend::freeMusic(MusicId music) {
    auto it = musics_.find(music);
    // An unknown or already freed id leaves no log line.
    if (it == musics_.end()) {
        return;
    }
    log_.push_back("freeMusic " + it->second);
    if (playing_ == music) {
        playing_ = 0;
    }
    musics_.erase(it);
}

bool RecordingAudioBackend::playMusic(MusicId music, int plays, double startSeconds) {
    auto it = musics_.find(music);
    if (it == musics_.end()) {
        return false;
    }
    log_.push_back("playMusic " + it->second + " plays=" + std::to_string(plays) + " at=" + seconds(startSeconds));
    playing_ = music;
    paused_ = false;
    // Undoes an earlier finishMusic(); otherwise the new track would count as played out from the
    // start.
    musicDone_ = false;
    position_ = startSeconds;
    return true;
}

void RecordingAudioBackend::setMusicPosition(double s) {
    log_.push_back("position " + seconds(s));
    if (musicActive()) {
        position_ = s;
    }
}

void RecordingAudioBackend::pauseMusic() {
    log_.push_back("pause");
    // The request is logged even with no active track, but the flag changes only when there is
    // something to pause.
    if (musicActive()) {
        paused_ = true;
    }
}

void RecordingAudioBackend::resumeMusic() {
    log_.push_back("resume");
    paused_ = false;
}

void RecordingAudioBackend::haltMusic() {
    log_.push_back("halt");
    playing_ = 0;
    paused_ = false;
}

bool RecordingAudioBackend::musicActive() const {
    // A track that has played out keeps its id in playing_, so the done flag has to be checked as
    // well.
    return playing_ != 0 && !musicDone_;
}

bool RecordingAudioBackend::musicPaused() const {
    return musicActive() && paused_;
}

std::string RecordingAudioBackend::musicPath() const {
    auto it = musics_.find(playing_);
    return musicActive() && it != musics_.end() ? it->second : std::string();
}

AudioBackend::ChunkId RecordingAudioBackend::loadChunk(const std::string& path) {
    if (missing_.contains(path)) {
        log_.push_back("loadChunk " + path + " failed");
        return 0;
    }
    log_.push_back("loadChunk " + path);
    // Loading a path twice gives two ids and two log lines, so repeated loads show up in a test.
    ChunkId id = nextChunk_++;
    chunks_.emplace(id, path);
    return id;
}

AudioBackend::PlaybackId RecordingAudioBackend::playChunk(ChunkId chunk, int plays, std::function<void()> onFinished) {
    auto it = chunks_.find(chunk);
    if (it == chunks_.end()) {
        return 0;
    }
    log_.push_back("playChunk " + it->second + " plays=" + std::to_string(plays));
    PlaybackId id = nextPlayback_++;
    effects_.push_back({id, it->second, plays});
    // An empty handler is stored too, because finishEffect() recognises a running playback by its
    // entry here.
    onFinished_.emplace(id, std::move(onFinished));
    return id;
}

bool RecordingAudioBackend::finishEffect(PlaybackId id) {
    auto found = onFinished_.find(id);
    if (found == onFinished_.end()) {
        return false;
    }
    // Taken out and erased before the call, so the handler may start another effect, and finishing
    // the same id again returns false.
    auto fn = std::move(found->second);
    onFinished_.erase(found);
    std::erase_if(effects_, [id](const Effect& e) { return e.id == id; });
    if (fn) {
        fn();
    }
    return true;
}

} // namespace util
