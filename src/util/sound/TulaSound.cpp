/*
 * Starts sound effects and keeps a list entry for each one while it plays. An effect is listed,
 * handed to the audio backend, and taken off the list again when its completion reports the same
 * serial.
 */
#include "util/sound/TulaSound.h"

#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"
#include "util/sound/AudioBackend.h"

#include <algorithm>

namespace util {

TulaSound::TulaSound(std::string trackName, int loops)
    : trackName_(std::move(trackName)), loops_(loops), serial_(nextSerial_++) {}

void TulaSound::addSound(const std::string& name, int loops) {
    if (isMute_) {
        return;
    }
    auto& backend = AudioBackend::current();
    std::string path = TulaParameter::resolve(TulaParameter::FILE_TYPE_APP, pathSound, name);
    AudioBackend::ChunkId chunk = path.empty() ? 0 : backend.loadChunk(path);
    if (chunk == 0) {
        DebugLog::write("TulaSound: cannot play " + (path.empty() ? name : path));
        return;
    }
    auto sound = std::make_shared<TulaSound>(name, loops);
    // The entry is listed before playback starts, so that a completion arriving during the next
    // call would already find it; if playback fails, it is taken out again.
    arraySounds_.push_back(sound);
    sound->player_ = backend.playChunk(chunk, loops, [serial = sound->serial_] { completed(serial); });
    if (sound->player_ == 0) {
        std::erase(arraySounds_, sound);
        DebugLog::write("TulaSound: cannot play " + path);
    }
}

void TulaSound::completed(std::uint64_t serial) {
    auto it = std::find_if(arraySounds_.begin(), arraySounds_.end(),
                           [serial](const auto& s) { return s->serial_ == serial; });
    // An unknown serial is ignored, as happens after reset() has emptied the list.
    if (it != arraySounds_.end()) {
        arraySounds_.erase(it);
    }
}

void TulaSound::reset() {
    isMute_ = false;
    arraySounds_.clear();
}

} // namespace util
