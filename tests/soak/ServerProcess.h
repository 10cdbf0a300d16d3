#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace soak {

// ServerProcess: the standalone game server started as its own process, over SQLite in a folder of
// the test's, on a free loopback port, with its clock read from a file the test moves. Killed when
// it goes out of scope.
class ServerProcess {
public:
    // Starts `binary --listen 127.0.0.1:0 --db sqlite:<folder>/pawbury.db --app-dir appDir
    // --clock-file <folder>/clock` plus extra, with the clock at startMs; waits until it listens.
    // Throws std::runtime_error when it does not.
    ServerProcess(const std::filesystem::path& binary, const std::filesystem::path& folder, const std::string& appDir,
                  std::int64_t startMs, const std::vector<std::string>& extra = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // "http://127.0.0.1:PORT/data/".
    const std::string& baseUrl() const { return baseUrl_; }
    int port() const { return port_; }
    // The instant the server takes as now from here on (written whole, then renamed into place, so a
    // request never reads half a number).
    void setNow(std::int64_t ms);
    std::int64_t now() const { return nowMs_; }
    // Whether the process still runs; the exit status is kept when it ended.
    bool alive();
    std::string log() const;

private:
    std::filesystem::path folder_;
    std::filesystem::path clockFile_;
    std::filesystem::path logFile_;
    std::string baseUrl_;
    int port_ = 0;
    pid_t pid_ = -1;
    std::int64_t nowMs_ = 0;
};

} // namespace soak
