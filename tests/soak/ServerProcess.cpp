/*
 * Starts the server as a child process, steers its clock through a file and learns its address
 * from its log. The constructor writes the clock file, forks, and then polls the log until the
 * child reports its address or has ended. The process id is shared state: it is positive while
 * there is a child to signal or wait for, and alive() clears it once the child has been reaped.
 */
#include "ServerProcess.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace soak {

namespace fs = std::filesystem;

ServerProcess::ServerProcess(const fs::path& binary, const fs::path& folder, const std::string& appDir,
                             std::int64_t startMs, const std::vector<std::string>& extra)
    : folder_(folder), clockFile_(folder / "clock"), logFile_(folder / "server.log") {
    fs::create_directories(folder_);
    // Needs the folder made just above, and runs before the fork so the server finds its clock
    // file from the start.
    setNow(startMs);
    std::vector<std::string> argv = {binary.string(),
                                     "--listen",
                                     "127.0.0.1:0",
                                     "--db",
                                     "sqlite:" + (folder_ / "pawbury.db").string(),
                                     "--app-dir",
                                     appDir,
                                     "--clock-file",
                                     clockFile_.string()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    std::vector<char*> cargv;
    // The pointers refer into the strings of argv, so argv must not change from here until execv;
    // the closing null marks the end of the list.
    for (auto& a : argv) {
        cargv.push_back(a.data());
    }
    cargv.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        const int err = open(logFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) {
            dup2(err, STDOUT_FILENO);
            dup2(err, STDERR_FILENO);
        }
        execv(cargv[0], cargv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied
        // from the parent, and the parent then sees a child that has ended.
        _exit(127);
    }
    // The server names its port in its first line once it listens.
    const std::string marker = "listening on ";
    for (int waited = 0; waited < 30'000; waited += 10) {
        const std::string text = log();
        if (const auto at = text.find(marker); at != std::string::npos) {
            const auto end = text.find('\n', at);
            // The log may be read while the line is half written, so the port counts as complete
            // only once the newline is there.
            if (end != std::string::npos) {
                baseUrl_ = text.substr(at + marker.size(), end - at - marker.size());
                const auto colon = baseUrl_.rfind(':');
                port_ = std::stoi(baseUrl_.substr(colon + 1));
                return;
            }
        }
        if (!alive()) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    throw std::runtime_error("the server did not start:\n" + log());
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

void ServerProcess::setNow(std::int64_t ms) {
    nowMs_ = ms;
    const fs::path next = clockFile_.string() + ".next";
    {
        std::ofstream out(next, std::ios::binary | std::ios::trunc);
        // The inner scope closes the stream, so the number is fully written out before the rename.
        out << ms << '\n';
    }
    fs::rename(next, clockFile_);
}

bool ServerProcess::alive() {
    if (pid_ <= 0) {
        return false;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        // The child has been reaped and the system may reuse its id, so it is forgotten here and
        // the destructor won't signal another process.
        pid_ = -1;
        return false;
    }
    return true;
}

std::string ServerProcess::log() const {
    std::ifstream in(logFile_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace soak
