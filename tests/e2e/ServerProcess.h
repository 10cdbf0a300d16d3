#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

// ServerProcess: the standalone pawbury-server of this build on a free loopback port, over a SQLite
// database in a folder of its own, killed when the object ends. With a shared clock the server's
// wall clock stands still at the instant last given to setClock (libfaketime reads it from a file
// at every call), so it can follow a game's manual clock across days; its timers for connections
// keep running in real time.
class ServerProcess {
public:
    // Starts `binary --listen 127.0.0.1:0 --db sqlite:<folder>/pawbury.db` with no request limits,
    // followed by args, and waits (bounded) until it listens; throws std::runtime_error with its log
    // when it does not. startMs: the first instant of a shared clock, unused without one.
    ServerProcess(const std::filesystem::path& binary, const std::vector<std::string>& args = {},
                  bool sharedClock = false, std::int64_t startMs = 0);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // "http://127.0.0.1:PORT/data/", the address a game's --server takes.
    const std::string& url() const { return url_; }
    // Moves the shared clock to the second that holds ms (device time, ms since the epoch); never back.
    void setClock(std::int64_t ms);
    // Whether the server can run with a shared clock here (libfaketime is installed).
    static bool sharedClockAvailable();
    std::string log() const;

private:
    std::filesystem::path folder_;
    std::filesystem::path clockFile_;
    std::int64_t clockMs_ = 0;
    pid_t pid_ = -1;
    std::string url_;
};

} // namespace e2e
