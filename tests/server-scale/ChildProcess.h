#pragma once

#include <string>
#include <vector>

namespace scaletest {

// ChildProcess: a program the test starts, owns and ends: the game server, nginx. Its output
// goes to a log file so that a failing test can show it.
class ChildProcess {
public:
    // Starts program with the arguments; output (both streams) is appended to logPath.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments, const std::string& logPath);
    // Ends the process (SIGKILL) if it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    int pid() const { return pid_; }
    bool running();
    // Sends the signal and waits for the process to end; returns its wait status.
    int stop(int signal);
    // The last lines of its log, for failure messages.
    std::string logTail(std::size_t lines = 30) const;

    // A port on 127.0.0.1 that nothing listens on now.
    static int freePort();
    // Waits until something accepts connections on 127.0.0.1:port; false after timeoutMs.
    static bool waitForPort(int port, int timeoutMs);

private:
    int pid_ = -1;
    int status_ = 0;
    bool reaped_ = false;
    std::string logPath_;
};

} // namespace scaletest
