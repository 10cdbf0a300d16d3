#include "util/sound/TulaMusic.h"

#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"
#include "util/sound/AudioBackend.h"

namespace util {

namespace {

// The same track asked for again restarts just after its opening, not from 0.
constexpr double SAME_TRACK_SECONDS = 1.0;

} // namespace

void TulaMusic::playMusic(const std::string& name, int loops) {
    loopMusic_ = loops;
    if (isMute_) {
        trackName_ = name;
        return;
    }
    auto& backend = AudioBackend::current();
    // A counted track that has played out has nothing left to jump in: it counts as no player.
    if (player_ != 0 && !backend.musicActive()) {
        freePlayer();
    }
    if (name != trackName_ || player_ == 0) {
        freePlayer();
        trackName_ = name;
        startPlayer(name, loops);
        return;
    }
    backend.setMusicPosition(SAME_TRACK_SECONDS);
}

void TulaMusic::startPlayer(const std::string& name, int loops) {
    auto& backend = AudioBackend::current();
    std::string path = TulaParameter::resolve(TulaParameter::FILE_TYPE_APP, pathMusic, name);
    if (path.empty()) {
        return;
    }
    AudioBackend::MusicId music = backend.loadMusic(path);
    if (music == 0) {
        DebugLog::write("TulaMusic: cannot play " + path);
        return;
    }
    if (!backend.playMusic(music, loops, 0.0)) {
        backend.freeMusic(music);
        DebugLog::write("TulaMusic: cannot play " + path);
        return;
    }
    player_ = music;
}

void TulaMusic::freePlayer() {
    if (player_ == 0) {
        return;
    }
    auto& backend = AudioBackend::current();
    backend.haltMusic();
    backend.freeMusic(player_);
    player_ = 0;
}

void TulaMusic::pause() {
    if (player_ != 0) {
        AudioBackend::current().pauseMusic();
    }
}

void TulaMusic::resume() {
    if (player_ != 0) {
        AudioBackend::current().resumeMusic();
    }
}

void TulaMusic::stop() {
    freePlayer();
}

void TulaMusic::IsMute(bool mute) {
    bool was = isMute_;
    isMute_ = mute;
    if (mute) {
        freePlayer();
        return;
    }
    // Switching on what is already on would otherwise jump the playing track to 1 s.
    if (was && loopMusic_ == 0 && !trackName_.empty()) {
        startPlayer(trackName_, 0);
    }
}

void TulaMusic::reset() {
    isMute_ = false;
    loopMusic_ = 0;
    trackName_.clear();
    player_ = 0;
}

} // namespace util
