#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

// ControlSession: a game binary started in headless control mode, driven one JSON line at a time. Each
// session gets a fresh temporary folder for the game's private storage (and its stderr log); the child is
// killed when the session ends, whatever the test did.
class ControlSession {
public:
    // Starts `binary --headless --control --storage-dir <fresh folder>` followed by args, with the
    // environment of the test plus env and a fresh HOME. When args hold a --storage-dir of their own (a
    // second run over the storage of a first), that one is used instead.
    ControlSession(const std::filesystem::path& binary, const std::vector<std::string>& args = {},
                   const std::map<std::string, std::string>& env = {});
    ~ControlSession();
    ControlSession(const ControlSession&) = delete;
    ControlSession& operator=(const ControlSession&) = delete;

    // Sends one command and waits for its answer; throws std::runtime_error on a timeout, when the game
    // ended, or when the answer is not JSON.
    nlohmann::json send(const nlohmann::json& command, int timeoutMs = 30'000);
    // Sends a line as it is and returns the answer line as it came.
    std::string sendLine(const std::string& line, int timeoutMs = 30'000);
    // The common commands; each throws std::runtime_error when the answer is not ok.
    nlohmann::json state();
    nlohmann::json tree(const std::string& path = {});
    // Returns the path that was hit.
    std::string click(const std::string& path);
    // Whether everything settled within maxMs of device time.
    bool settle(int maxMs = 10'000);
    // When the story plays (the first entry to the lobby on a fresh storage plays it over the
    // lobby), presses Skip and OK; nothing otherwise.
    void skipStory();
    // From the title screen into the lobby (a guest's one question whether to bind answered
    // Cancel, the first run's story skipped), and from its first tile into the first room; false
    // when a step did not settle.
    bool enterFirstRoom();

    // Writes the settings file of a player who has seen every tutorial page and the story, and who
    // declined the rating prompt, into the storage folder storageDir, so that a test is not held up
    // by pages that come up on their own; a folder whose game already keeps a settings file is left
    // alone (its account stays). Call it before the first session over that folder starts.
    static void skipTutorials(const std::filesystem::path& storageDir);

    // Closes the game's stdin and waits for it to end; returns its exit code (-1 when it had to be killed).
    int finish(int timeoutMs = 10'000);

    const std::filesystem::path& folder() const { return folder_; }
    // The game's process id, for reading what it uses (/proc/PID/status); -1 once it ended.
    pid_t pid() const { return pid_; }
    const std::filesystem::path& storageDir() const { return storage_; }
    // What the game wrote on stderr so far, for failure messages.
    std::string log() const;

private:
    std::string readLine(int timeoutMs);

    std::filesystem::path folder_;
    std::filesystem::path storage_;
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffer_;
    int exitCode_ = -1;
};

} // namespace e2e
