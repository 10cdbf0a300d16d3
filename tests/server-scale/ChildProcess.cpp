/*
 * Starts a program as a child process for the tests, with its output appended to a log file, and
 * lets the owner poll it, signal it and read the end of that log. The pid stays valid until the
 * child is reaped, which running() or stop() does once; both then rely on the stored status.
 * freePort and waitForPort help with a server child: pick a port, start the child on it, then wait
 * until it accepts.
 */
#include "ChildProcess.h"

#include <arpa/inet.h>
#include <chrono>
#include <deque>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <signal.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace scaletest {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& logPath)
    : logPath_(logPath) {
    // Built before the fork, so the child needn't allocate. The pointers borrow the caller's
    // strings, and execv requires the closing null.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The descriptor itself closes on exec; the copies made by dup2 as 1 and 2 stay open for the
    // program.
    int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (log < 0)
        throw std::runtime_error("cannot open " + logPath);
    pid_ = ::fork();
    if (pid_ < 0) {
        ::close(log);
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        ::dup2(log, 1);
        ::dup2(log, 2);
        int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0)
            ::dup2(devNull, 0);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(log);
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !reaped_)
        stop(SIGKILL);
}

bool ChildProcess::running() {
    if (pid_ <= 0 || reaped_)
        return false;
    int status = 0;
    // WNOHANG returns at once with 0 while the child lives.
    pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
        reaped_ = true;
        status_ = status;
        return false;
    }
    return true;
}

// Blocks until the child has ended, so a signal it ignores makes this wait. The result is the raw
// wait status, not the exit code.
int ChildProcess::stop(int signal) {
    if (pid_ <= 0 || reaped_)
        return status_;
    ::kill(pid_, signal);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
    status_ = status;
    return status;
}

std::string ChildProcess::logTail(std::size_t lines) const {
    std::ifstream in(logPath_);
    // Holds at most the wanted number of lines: with 2, a log of a, b, c leaves b and c.
    std::deque<std::string> last;
    std::string line;
    while (std::getline(in, line)) {
        last.push_back(line);
        if (last.size() > lines)
            last.pop_front();
    }
    std::string out;
    for (const auto& l : last)
        out += l + "\n";
    return out;
}

int ChildProcess::freePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname then reads the choice back.
    addr.sin_port = 0;
    socklen_t length = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
        if (fd >= 0)
            ::close(fd);
        throw std::runtime_error("no free loopback port");
    }
    ::close(fd);
    return ntohs(addr.sin_port);
}

bool ChildProcess::waitForPort(int port, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        // Each attempt uses a new socket, because one whose connect failed can't be portably
        // reused.
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        bool ok = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        if (fd >= 0)
            ::close(fd);
        if (ok)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace scaletest
