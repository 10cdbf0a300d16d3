#pragma once

#include <cstdint>
#include <string>

namespace util {

// TulaMusic: the background music, one track at a time, with its own mute switch. Everything
// is static; all calls come from the game thread.
class TulaMusic {
public:
    // Folder of the music files below the application folder.
    static inline std::string pathMusic = "tabby/music/";

    // Plays the named track `loops` times in a row, 0 meaning endlessly. Asking for the track
    // that already has a player does not reload it: it jumps to 1 s and keeps its paused
    // state. While muted the track is only remembered, to start when music is switched on.
    static void playMusic(const std::string& name, int loops = 0);
    // Pause and continue the current track where it stood; nothing happens without a track.
    static void pause();
    static void resume();
    // Ends the current track and frees its player; the name stays remembered.
    static void stop();

    // NOLINTNEXTLINE(readability-identifier-naming): the property name every screen uses
    static bool IsMute() { return isMute_; }
    // Muting stops and frees the current track. Unmuting plays the remembered track from its
    // beginning if it was asked for endlessly; a track asked for with a count is not resumed.
    // Switching on music that is already on changes nothing.
    // NOLINTNEXTLINE(readability-identifier-naming): the property name every screen uses
    static void IsMute(bool mute);

    // The number of plays asked for with the last track, and its file name (also while muted).
    static int loopMusic() { return loopMusic_; }
    static const std::string& trackName() { return trackName_; }
    // Whether a track has a player (it may be paused).
    static bool hasPlayer() { return player_ != 0; }

    // Forgets the track and the mute state without touching the backend (tests).
    static void reset();

private:
    static void startPlayer(const std::string& name, int loops);
    static void freePlayer();

    static inline bool isMute_ = false;
    static inline int loopMusic_ = 0;
    static inline std::string trackName_;
    static inline std::uint32_t player_ = 0;
};

} // namespace util
