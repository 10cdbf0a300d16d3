// pawbury-soundgen: makes the game's music and sound effects from nothing but arithmetic, writes
// them as WAV and encodes them to MP3 with the lame command. See README.md.

#include "Effects.h"
#include "MusicTracks.h"
#include "Wave.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using soundgen::Wave;

namespace {

// Every job is synthesized at this one rate, so their waves need no conversion.
constexpr int RATE = 44100;
// Bit rates are text because they go straight into lame's argument list.
constexpr const char* MUSIC_KBPS = "64";
constexpr const char* EFFECT_KBPS = "64";

// One file to produce. The sound is synthesized only when make is called, so jobs skipped by
// --only cost nothing.
struct Job {
    std::string name;   // file name of the MP3
    std::string folder; // "music" or "sound"
    std::function<Wave()> make;
};

// Runs lame without a shell, so no path needs quoting.
bool encode(const fs::path& wav, const fs::path& mp3, const char* kbps) {
    pid_t pid = fork();
    if (pid < 0) {
        return false;
    }
    // Only the child runs this block. The strings are locals here so that their c_str() pointers
    // stay valid until execlp replaces the process.
    if (pid == 0) {
        std::string in = wav.string();
        std::string out = mp3.string();
        execlp("lame", "lame", "--quiet", "--noreplaygain", "-m", "m", "-q", "2", "-b", kbps, in.c_str(), out.c_str(),
               static_cast<char*>(nullptr));
        // Reached only when execlp fails, for example when lame is not installed. _exit leaves the
        // stdio buffers copied from the parent unflushed, so table rows are not printed twice; 127
        // is the shell's code for a command not found.
        _exit(127);
    }
    int status = 0;
    // Waiting makes the MP3 complete before main reads its size, and leaves no zombie process
    // behind.
    if (waitpid(pid, &status, 0) < 0) {
        return false;
    }
    // A child killed by a signal counts as a failure too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Returns 2 so main can pass it on, keeping a bad command line apart from a failed run, which
// returns 1.
int usage() {
    std::cerr << "usage: pawbury-soundgen --out ASSETS_DIR [--wav WAV_DIR] [--no-mp3] [--only FILE_NAME]\n"
                 "  Writes ASSETS_DIR/music/*.mp3 and ASSETS_DIR/sound/*.mp3 (WAVs go to WAV_DIR, by default\n"
                 "  a folder under the system's temporary folder) and prints each file's length and levels.\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    fs::path out;
    fs::path wavDir = fs::temp_directory_path() / "pawbury-soundgen";
    bool mp3 = true;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that lacks its value fails the i + 1 test and falls through to the usage text.
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--wav" && i + 1 < argc) {
            wavDir = argv[++i];
        } else if (arg == "--no-mp3") {
            mp3 = false;
        } else if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else {
            return usage();
        }
    }
    // The output folder matters only for MP3s; with --no-mp3 the WAVs go to wavDir and --out may
    // be left out.
    if (out.empty() && mp3) {
        return usage();
    }

    std::vector<Job> jobs = {
        {"BGM_Subject.mp3", "music", [] { return soundgen::music::titleTheme(RATE); }},
        {"BGM_room.mp3", "music", [] { return soundgen::music::roomTheme(RATE); }},
        {"BGM_Album.mp3", "music", [] { return soundgen::music::albumTheme(RATE); }},
        {"BGM_Story.mp3", "music", [] { return soundgen::music::storyTheme(RATE); }},
    };
    for (const auto& name : soundgen::effects::names()) {
        // The name is captured by value because the closure runs after this loop's reference is
        // gone.
        jobs.push_back({name, "sound", [name] { return soundgen::effects::make(name, RATE); }});
    }

    std::printf("%-18s %8s %10s %10s %10s\n", "file", "seconds", "peak dBFS", "RMS dBFS", "MP3 bytes");
    for (const auto& job : jobs) {
        // The whole file name must match, extension included, as in --only BGM_room.mp3.
        if (!only.empty() && job.name != only) {
            continue;
        }
        Wave wave = job.make();
        fs::create_directories(wavDir / job.folder);
        // BGM_room.mp3 becomes music/BGM_room.wav under wavDir.
        fs::path wav = wavDir / job.folder / (fs::path(job.name).stem().string() + ".wav");
        // The WAV is written even when MP3s are wanted, since lame reads its input from disk.
        if (!wave.writeWav(wav.string())) {
            std::cerr << "cannot write " << wav << "\n";
            return 1;
        }
        // Stays -1 in the table's last column when no MP3 is made.
        long long bytes = -1;
        if (mp3) {
            fs::create_directories(out / job.folder);
            fs::path target = out / job.folder / job.name;
            // The first failure ends the run; files finished before it stay in place.
            if (!encode(wav, target, job.folder == "music" ? MUSIC_KBPS : EFFECT_KBPS)) {
                std::cerr << "lame failed on " << wav << " (is the lame command installed?)\n";
                return 1;
            }
            bytes = static_cast<long long>(fs::file_size(target));
        }
        std::printf("%-18s %8.2f %10.2f %10.2f %10lld\n", job.name.c_str(), wave.seconds(), wave.peakDb(), wave.rmsDb(),
                    bytes);
    }
    return 0;
}
