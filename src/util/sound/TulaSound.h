#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace util {

// TulaSound: one playback of a short effect. The static side starts effects, any number at
// once, never merging two requests for the same file, and keeps those that are playing.
class TulaSound {
public:
    // Folder of the effect files below the application folder.
    static inline std::string pathSound = "tabby/sound/";

    // Starts one new playback of the named effect, `loops` times in a row; does nothing while
    // effects are muted or when the file cannot be played.
    static void addSound(const std::string& name, int loops = 1);

    // NOLINTNEXTLINE(readability-identifier-naming): the property name every screen uses
    static bool IsMute() { return isMute_; }
    // Muting keeps effects that are already playing; they play on to their end.
    // NOLINTNEXTLINE(readability-identifier-naming): the property name every screen uses
    static void IsMute(bool mute) { isMute_ = mute; }

    // The effects now playing, oldest first; each leaves the list when its playback completes.
    static const std::vector<std::shared_ptr<TulaSound>>& arraySounds() { return arraySounds_; }

    // Forgets the playing effects and the mute state without touching the backend (tests).
    static void reset();

    TulaSound(std::string trackName, int loops);
    const std::string& trackName() const { return trackName_; }
    int loops() const { return loops_; }

private:
    static void completed(std::uint64_t serial);

    static inline bool isMute_ = false;
    static inline std::vector<std::shared_ptr<TulaSound>> arraySounds_;
    static inline std::uint64_t nextSerial_ = 1;

    std::string trackName_;
    int loops_;
    // Names this playback to its completion, which may arrive after reset() dropped it.
    std::uint64_t serial_;
    std::uint64_t player_ = 0;
};

} // namespace util
