/*
 * Drives SDL_mixer behind integer ids that State maps to library objects. open() claims the single
 * device through deviceOwner, closing whichever backend held it, and the load calls open it on
 * demand. playChunk() files a playback id under its channel; when the channel ends, its number is
 * queued, and pump() turns it back into the id and runs the handler. schedulePump() repeats that
 * while handlers are outstanding. shutDown() releases everything and either delivers or drops the
 * handlers left.
 */
#include "util/sound/SdlMixerBackend.h"

#include "platform/time/Scheduler.h"
#include "util/files/DebugLog.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace util {

namespace {

constexpr int SAMPLE_RATE = 44100;
// At 44100 frames a second, 1024 frames are about 23 ms of sound per buffer.
constexpr int BUFFER_FRAMES = 1024;
constexpr int FIRST_CHANNELS = 16;
// How often finished effects are collected while any play. A delay rather than every tick:
// a call due at every tick would look like scene work to the headless `settle`, which would
// then wait on the real-time audio thread.
constexpr std::int64_t PUMP_EVERY_MS = 50;

// SDL_mixer has one device and one channel-finished hook for the whole process, so the hook
// writes into this queue and the backend that has the device open drains it.
std::mutex finishedMutex;
std::vector<int> finishedChannels;

// Only queues the number: SDL_mixer must not be called from inside this hook, and the handlers
// belong on the game thread.
void onChannelFinished(int channel) {
    std::lock_guard lock(finishedMutex);
    finishedChannels.push_back(channel);
}

int toMixVolume(double volume) {
    // Adding 0.5 rounds to the nearest step. With a maximum of 128, 0.3 gives 38.4 and becomes 38,
    // while 0.999 gives 127.9 and becomes 128.
    return static_cast<int>(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME + 0.5);
}

// The backend whose device is open, or null. It changes together with that backend's opened flag.
SdlMixerBackend* deviceOwner = nullptr;

} // namespace

// Ids start at 1 because 0 means none, and the counters are not reset on close, so an id from
// before a close cannot match something loaded later.
struct SdlMixerBackend::State {
    bool opened = false;
    // Remembers a failed open, so later loads do not retry and log again; close() clears it.
    bool failed = false;
    std::map<MusicId, Mix_Music*> musics;
    MusicId playing = 0;
    MusicId nextMusic = 1;
    std::map<std::string, ChunkId> chunkByPath;
    std::map<ChunkId, Mix_Chunk*> chunks;
    ChunkId nextChunk = 1;
    // Playbacks per channel in start order: a channel is only reused after its previous
    // playback's finish was queued, so the front is always the one a report is about.
    std::vector<std::deque<PlaybackId>> channelPlaybacks;
    std::map<PlaybackId, std::function<void()>> onFinished;
    PlaybackId nextPlayback = 1;
    int effectVolume = MIX_MAX_VOLUME;
    bool pumpScheduled = false;
    // Lets a scheduled pump notice that its backend is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

SdlMixerBackend::SdlMixerBackend() : state_(std::make_unique<State>()) {}

SdlMixerBackend::~SdlMixerBackend() {
    // Handlers still pending are dropped, since what they refer to may be gone by now. Destroying
    // State afterwards expires the alive token.
    shutDown(false);
}

bool SdlMixerBackend::open() {
    auto& s = *state_;
    if (s.opened) {
        return true;
    }
    if (s.failed) {
        return false;
    }
    if (deviceOwner != nullptr) {
        // This backend is not open here, so the owner is another one. Its close() runs its pending
        // finish handlers before the device is reopened.
        deviceOwner->close();
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        DebugLog::write(std::string("sound: no audio: ") + SDL_GetError());
        s.failed = true;
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, 2, BUFFER_FRAMES) != 0) {
        DebugLog::write(std::string("sound: cannot open the audio device: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.failed = true;
        return false;
    }
    {
        std::lock_guard lock(finishedMutex);
        finishedChannels.clear();
    }
    // Sized from the count SDL_mixer actually granted, so that channel numbers index this table
    // directly.
    s.channelPlaybacks.assign(static_cast<std::size_t>(Mix_AllocateChannels(FIRST_CHANNELS)), {});
    Mix_ChannelFinished(&onChannelFinished);
    s.opened = true;
    deviceOwner = this;
    return true;
}

void SdlMixerBackend::close() {
    shutDown(true);
}

void SdlMixerBackend::shutDown(bool deliver) {
    auto& s = *state_;
    if (!s.opened) {
        // Closing a backend that is not open still clears the failure, which lets the next open()
        // try again.
        s.failed = false;
        return;
    }
    // Halting can run the hook on this very thread, so finishedMutex must not be held here. Sound
    // stops before the chunks and tracks it reads from are freed.
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    Mix_HaltMusic();
    for (auto& [id, music] : s.musics) {
        Mix_FreeMusic(music);
    }
    for (auto& [id, chunk] : s.chunks) {
        Mix_FreeChunk(chunk);
    }
    s.musics.clear();
    s.chunks.clear();
    s.chunkByPath.clear();
    s.playing = 0;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.opened = false;
    deviceOwner = nullptr;
    {
        // Drops the reports caused by the halt above; their playbacks are settled from onFinished
        // below.
        std::lock_guard lock(finishedMutex);
        finishedChannels.clear();
    }
    s.channelPlaybacks.clear();
    // Moved out once the state is fully closed, so a handler may call back into this backend, even
    // to reopen it. The map order runs them from the oldest playback to the newest.
    auto pending = std::move(s.onFinished);
    s.onFinished.clear();
    if (deliver) {
        for (auto& [id, fn] : pending) {
            if (fn) {
                fn();
            }
        }
    }
}

AudioBackend::MusicId SdlMixerBackend::loadMusic(const std::string& path) {
    if (!open()) {
        return 0;
    }
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (music == nullptr) {
        DebugLog::write("sound: cannot load music " + path + ": " + Mix_GetError());
        return 0;
    }
    MusicId id = state_->nextMusic++;
    state_->musics.emplace(id, music);
    return id;
}

void SdlMixerBackend::freeMusic(MusicId music) {
    auto& s = *state_;
    auto it = s.musics.find(music);
    if (it == s.musics.end()) {
        return;
    }
    // Mix_FreeMusic halts the track itself when it is the one playing.
    Mix_FreeMusic(it->second);
    s.musics.erase(it);
    if (s.playing == music) {
        s.playing = 0;
    }
}

bool SdlMixerBackend::playMusic(MusicId music, int plays, double startSeconds) {
    auto& s = *state_;
    auto it = s.musics.find(music);
    if (it == s.musics.end()) {
        return false;
    }
    // For music SDL_mixer counts total plays, so 3 stays 3, and 0 or less becomes -1, which means
    // endless.
    int loops = plays <= 0 ? -1 : plays;
    // A fade of 0 ms is used for the start position this call accepts, not for a fade.
    if (Mix_FadeInMusicPos(it->second, loops, 0, startSeconds) != 0) {
        DebugLog::write(std::string("sound: cannot play music: ") + Mix_GetError());
        s.playing = 0;
        return false;
    }
    s.playing = music;
    return true;
}

void SdlMixerBackend::setMusicPosition(double seconds) {
    if (state_->playing != 0) {
        Mix_SetMusicPosition(seconds);
    }
}

void SdlMixerBackend::pauseMusic() {
    if (state_->opened) {
        Mix_PauseMusic();
    }
}

void SdlMixerBackend::resumeMusic() {
    if (state_->opened) {
        Mix_ResumeMusic();
    }
}

void SdlMixerBackend::haltMusic() {
    if (state_->opened) {
        Mix_HaltMusic();
    }
    state_->playing = 0;
}

bool SdlMixerBackend::musicActive() const {
    // playing keeps its id after a counted track runs out, so SDL_mixer is asked too; it also
    // counts a paused track as playing.
    return state_->opened && state_->playing != 0 && Mix_PlayingMusic();
}

bool SdlMixerBackend::musicPaused() const {
    return musicActive() && Mix_PausedMusic();
}

double SdlMixerBackend::musicPosition() const {
    auto it = state_->musics.find(state_->playing);
    if (!musicActive() || it == state_->musics.end()) {
        return -1.0;
    }
    return Mix_GetMusicPosition(it->second);
}

void SdlMixerBackend::setMusicVolume(double volume) {
    // Opens the device if needed. The volume is not stored here, so it is lost when there is no
    // audio, unlike the effect volume.
    if (open()) {
        Mix_VolumeMusic(toMixVolume(volume));
    }
}

void SdlMixerBackend::setEffectVolume(double volume) {
    // Stored even while closed, because playChunk() applies it to each channel it starts.
    state_->effectVolume = toMixVolume(volume);
    if (state_->opened) {
        Mix_Volume(-1, state_->effectVolume);
    }
}

AudioBackend::ChunkId SdlMixerBackend::loadChunk(const std::string& path) {
    auto& s = *state_;
    if (!open()) {
        return 0;
    }
    // One decoded chunk is shared per path, so repeated loads return the same id.
    if (auto found = s.chunkByPath.find(path); found != s.chunkByPath.end()) {
        return found->second;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        DebugLog::write("sound: cannot load effect " + path + ": " + Mix_GetError());
        return 0;
    }
    ChunkId id = s.nextChunk++;
    s.chunks.emplace(id, chunk);
    s.chunkByPath.emplace(path, id);
    return id;
}

AudioBackend::PlaybackId SdlMixerBackend::playChunk(ChunkId chunk, int plays, std::function<void()> onFinished) {
    auto& s = *state_;
    auto it = s.chunks.find(chunk);
    if (!s.opened || it == s.chunks.end()) {
        return 0;
    }
    // For effects SDL_mixer counts repeats after the first play: 3 plays give 2 loops, and 0 or
    // less still plays once.
    int loops = std::max(plays, 1) - 1;
    int channel = Mix_PlayChannel(-1, it->second, loops);
    if (channel < 0) {
        // Effects are never dropped for want of a channel: add channels and try again.
        int count = Mix_AllocateChannels(static_cast<int>(s.channelPlaybacks.size()) * 2);
        // Keeps the table in step with the new channel count, for example 16 growing to 32.
        s.channelPlaybacks.resize(static_cast<std::size_t>(count));
        channel = Mix_PlayChannel(-1, it->second, loops);
    }
    if (channel < 0) {
        DebugLog::write(std::string("sound: cannot play effect: ") + Mix_GetError());
        return 0;
    }
    // Volume belongs to the channel, and a newly added one starts at full volume, so it is set on
    // every start.
    Mix_Volume(channel, s.effectVolume);
    PlaybackId id = s.nextPlayback++;
    // The sound is already running, but even an immediate finish report waits in the queue until
    // pump() runs on this thread, after the id is filed.
    s.channelPlaybacks[static_cast<std::size_t>(channel)].push_back(id);
    s.onFinished.emplace(id, std::move(onFinished));
    schedulePump();
    return id;
}

void SdlMixerBackend::pump() {
    auto& s = *state_;
    // The queue is the device's: a backend that has given the device up must leave it alone.
    if (!s.opened || deviceOwner != this) {
        return;
    }
    std::vector<int> channels;
    {
        std::lock_guard lock(finishedMutex);
        // Swapping keeps the lock short, so the audio thread is not held up while handlers run.
        channels.swap(finishedChannels);
    }
    std::vector<std::function<void()>> due;
    for (int channel : channels) {
        if (channel < 0 || static_cast<std::size_t>(channel) >= s.channelPlaybacks.size()) {
            continue;
        }
        auto& queue = s.channelPlaybacks[static_cast<std::size_t>(channel)];
        if (queue.empty()) {
            continue;
        }
        // If playback 7 ends on a channel and 9 starts there before the next pump, the queue holds
        // 7, 9 and the first report removes 7.
        PlaybackId id = queue.front();
        queue.pop_front();
        if (auto found = s.onFinished.find(id); found != s.onFinished.end()) {
            due.push_back(std::move(found->second));
            s.onFinished.erase(found);
        }
    }
    // Callbacks run last: one may start a new effect, which changes the tables above.
    for (auto& fn : due) {
        if (fn) {
            fn();
        }
    }
}

void SdlMixerBackend::schedulePump() {
    auto& s = *state_;
    if (s.pumpScheduled) {
        return;
    }
    s.pumpScheduled = true;
    std::weak_ptr<bool> alive = s.alive;
    platform::Scheduler::main().callAfter(PUMP_EVERY_MS, [this, alive] {
        // Checked before touching this, which dangles once the backend has been destroyed.
        if (alive.expired()) {
            return;
        }
        // Reset before pumping, so an effect started by a handler can schedule the next pump; the
        // call below then finds one pending and returns.
        state_->pumpScheduled = false;
        pump();
        // With no handler outstanding the chain stops, and the next playChunk() starts it again.
        if (!state_->onFinished.empty()) {
            schedulePump();
        }
    });
}

} // namespace util
