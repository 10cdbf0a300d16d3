/*
 * Runs a server program as a child process for tests. The constructor makes a private folder,
 * builds the argument and environment lists, forks, and then polls the child's stderr, which goes
 * to a log file in that folder, until the line naming the port appears. The destructor kills the
 * child before it removes the folder. With a shared clock, the constructor and setClock write the
 * time to a file that the preloaded libfaketime reads, and clockMs_ holds the last instant so that
 * time only moves forward.
 */
#include "ServerProcess.h"

#include <chrono>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace e2e {

namespace fs = std::filesystem;

namespace {

// The faketime package's library, in the multiarch folder of whatever machine this is.
fs::path faketimeLibrary() {
    std::error_code ec;
    // With the error code a missing /usr/lib yields an empty range instead of an exception, so the
    // result is the empty path that sharedClockAvailable reads as no library.
    for (const auto& entry : fs::directory_iterator("/usr/lib", ec)) {
        const fs::path candidate = entry.path() / "faketime" / "libfaketimeMT.so.1";
        if (fs::exists(candidate, ec)) {
            return candidate;
        }
    }
    return {};
}

fs::path freshFolder() {
    std::random_device rd;
    for (;;) {
        fs::path p = fs::temp_directory_path() / ("pw-e2e-server-" + std::to_string(rd()));
        std::error_code ec;
        // True only when this call made the folder, so a name already taken leads to another
        // random draw and two servers never share a database.
        if (fs::create_directory(p, ec)) {
            return p;
        }
    }
}

// libfaketime's absolute form, which freezes the clock there, in the local time the server shares
// with the test.
std::string faketimeStamp(std::int64_t ms) {
    // The division drops the milliseconds: 61,999 ms becomes second 61.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

} // namespace

bool ServerProcess::sharedClockAvailable() {
    return !faketimeLibrary().empty();
}

ServerProcess::ServerProcess(const fs::path& binary, const std::vector<std::string>& args, bool sharedClock,
                             std::int64_t startMs)
    : folder_(freshFolder()) {
    std::vector<std::string> argv = {binary.string(),
                                     "--listen",
                                     "127.0.0.1:0",
                                     "--db",
                                     "sqlite:" + (folder_ / "pawbury.db").string(),
                                     "--account-rate",
                                     "0",
                                     "--address-rate",
                                     "0",
                                     "--accounts-per-minute",
                                     "0"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        environment.emplace_back(*e);
    }
    if (sharedClock) {
        if (!sharedClockAvailable()) {
            throw std::runtime_error("a shared clock needs libfaketime (the faketime package)");
        }
        clockFile_ = folder_ / "clock";
        clockMs_ = startMs;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the child starts and reads it.
        std::ofstream(clockFile_) << faketimeStamp(clockMs_) << "\n";
        environment.push_back("LD_PRELOAD=" + faketimeLibrary().string());
        environment.push_back("FAKETIME_TIMESTAMP_FILE=" + clockFile_.string());
        environment.push_back("FAKETIME_NO_CACHE=1");
        // Connection deadlines and waits read the monotonic clock: a frozen one would stop them.
        environment.push_back("FAKETIME_DONT_FAKE_MONOTONIC=1");
    }
    // execve takes null-terminated arrays of pointers. These point into the strings of argv and
    // environment, so neither vector may change from here on.
    std::vector<char*> cargv;
    for (auto& a : argv) {
        cargv.push_back(a.data());
    }
    cargv.push_back(nullptr);
    std::vector<char*> cenv;
    for (auto& e : environment) {
        cenv.push_back(e.data());
    }
    cenv.push_back(nullptr);
    const std::string logPath = (folder_ / "server.log").string();

    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        const int err = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) {
            dup2(err, STDERR_FILENO);
        }
        // On success this does not return. Otherwise _exit ends the child without running the exit
        // handlers and stream flushes it inherited from the test.
        execve(cargv[0], cargv.data(), cenv.data());
        _exit(127);
    }
    // The port the server chose is in its first line; a loaded machine may take a while to start it.
    const std::regex listening(R"(listening on (http://127\.0\.0\.1:[0-9]+/data/))");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        std::smatch match;
        // The whole log is read again on each round. The pattern needs the "/data/" after the
        // digits, so a half-written port number cannot match.
        const std::string text = log();
        if (std::regex_search(text, match, listening)) {
            url_ = match[1];
            return;
        }
        // WNOHANG only peeks, so a server that dies early ends the wait at once instead of after
        // 30 seconds.
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    throw std::runtime_error("pawbury-server did not start:\n" + log());
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        // Reaps the child, so it has stopped writing to the folder before that is removed.
        waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    if (std::getenv("PAWBURY_E2E_KEEP") == nullptr) {
        fs::remove_all(folder_, ec);
    }
}

void ServerProcess::setClock(std::int64_t ms) {
    if (clockFile_.empty() || ms <= clockMs_) {
        return;
    }
    clockMs_ = ms;
    // Written aside and renamed, so that the server never reads half a line.
    const fs::path next = folder_ / "clock.next";
    std::ofstream(next) << faketimeStamp(clockMs_) << "\n";
    // Both names are in one folder, so the rename replaces the old file in a single step.
    fs::rename(next, clockFile_);
}

std::string ServerProcess::log() const {
    std::ifstream in(folder_ / "server.log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace e2e
