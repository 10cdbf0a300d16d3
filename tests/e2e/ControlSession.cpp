/*
 * Runs a game binary as a child process and talks to it over two pipes, one JSON command line out
 * and one answer line back. The constructor prepares a temporary folder, the arguments and the
 * environment, then forks; the command methods go through send, sendLine and readLine, which keeps
 * bytes read past the current line in buffer_. A timeout, a closed pipe or a refused command
 * becomes a std::runtime_error carrying the child's stderr log. finish ends the child in an
 * orderly way and clears pid_, so the destructor kills only a child that was not reaped.
 */
#include "ControlSession.h"

#include "support/SeenTutorials.h"
#include "util/codec/TulaString.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace e2e {

namespace fs = std::filesystem;

namespace {

fs::path freshFolder() {
    std::random_device rd;
    // create_directory returns true only when it made the folder, so a name already taken leads to
    // another draw and two sessions do not share one.
    for (;;) {
        fs::path p = fs::temp_directory_path() / ("pw-e2e-" + std::to_string(rd()));
        std::error_code ec;
        if (fs::create_directory(p, ec)) {
            return p;
        }
    }
}

using Steady = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative timeout as "wait for ever".
int msLeft(Steady::time_point deadline) {
    return static_cast<int>(std::max<std::int64_t>(
        0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now()).count()));
}

} // namespace

ControlSession::ControlSession(const fs::path& binary, const std::vector<std::string>& args,
                               const std::map<std::string, std::string>& env)
    : folder_(freshFolder()), storage_(folder_ / "storage") {
    std::vector<std::string> argv = {binary.string(), "--headless", "--control"};
    // storage_ must name the folder the child really uses, so a caller's own option replaces the
    // default. An option standing last, with no value after it, leaves the default in place.
    if (auto own = std::find(args.begin(), args.end(), "--storage-dir"); own != args.end() && own + 1 != args.end()) {
        storage_ = *(own + 1);
    } else {
        argv.insert(argv.end(), {"--storage-dir", storage_.string()});
    }
    argv.insert(argv.end(), args.begin(), args.end());

    // Later assignments win: the inherited variables first, then the private home, then the
    // caller's env, which can therefore override even HOME.
    std::map<std::string, std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string kv = *e;
        const auto eq = kv.find('=');
        environment[kv.substr(0, eq)] = eq == std::string::npos ? "" : kv.substr(eq + 1);
    }
    // A fresh home keeps the user's own files and settings out of the test.
    environment["HOME"] = folder_.string();
    environment["XDG_DATA_HOME"] = (folder_ / "data").string();
    for (const auto& [k, v] : env) {
        environment[k] = v;
    }
    std::vector<std::string> envStrings;
    for (const auto& [k, v] : environment) {
        envStrings.push_back(k + "=" + v);
    }

    int in[2];
    int out[2];
    // O_CLOEXEC closes the original descriptors at exec, while the dup2 copies on 0 and 1 stay
    // open. Without it the game would hold a write end of its own stdin and would not see end of
    // file when finish closes ours.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const std::string logPath = (folder_ / "stderr.log").string();
    // These arrays only point into argv and envStrings, so neither may change from here to execve.
    // They are built before the fork, which leaves the child nothing but plain system calls to
    // make.
    std::vector<char*> cargv;
    for (auto& a : argv) {
        cargv.push_back(a.data());
    }
    cargv.push_back(nullptr);
    std::vector<char*> cenv;
    for (auto& e : envStrings) {
        cenv.push_back(e.data());
    }
    cenv.push_back(nullptr);

    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        const int err = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) {
            dup2(err, STDERR_FILENO);
        }
        execve(cargv[0], cargv.data(), cenv.data());
        // Reached only when execve failed; _exit skips the exit handlers and stream buffers copied
        // from the test process.
        _exit(127);
    }
    // While the parent kept out[1] open, read would not report end of file after the game ended.
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
    // A game that died must not kill the test with SIGPIPE on the next write.
    std::signal(SIGPIPE, SIG_IGN);
}

ControlSession::~ControlSession() {
    // The guard matters: kill with a pid of -1 would signal every process the user may signal.
    // waitpid then reaps the child so that no zombie stays.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (toChild_ >= 0) {
        close(toChild_);
    }
    if (fromChild_ >= 0) {
        close(fromChild_);
    }
    std::error_code ec;
    // Setting the variable to any value, even an empty one, keeps the folder. The error_code
    // overload stops a failed removal from throwing out of the destructor.
    if (std::getenv("PAWBURY_E2E_KEEP") == nullptr) {
        fs::remove_all(folder_, ec);
    }
}

std::string ControlSession::readLine(int timeoutMs) {
    const auto deadline = Steady::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // One read may bring several lines or part of one: with "a\nb" buffered this returns "a"
        // and leaves "b" until its newline arrives.
        if (const auto nl = buffer_.find('\n'); nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return line;
        }
        pollfd p{fromChild_, POLLIN, 0};
        const int left = msLeft(deadline);
        const int ready = poll(&p, 1, left);
        if (ready == 0 || (ready < 0 && errno != EINTR) || left == 0) {
            throw std::runtime_error("no answer within " + std::to_string(timeoutMs) + " ms; stderr:\n" + log());
        }
        // A signal interrupted poll; the next round waits only for what is left of the deadline.
        if (ready < 0) {
            continue;
        }
        char chunk[65536];
        const ssize_t n = read(fromChild_, chunk, sizeof chunk);
        if (n <= 0) {
            throw std::runtime_error("the game closed its stdout; stderr:\n" + log());
        }
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

std::string ControlSession::sendLine(const std::string& line, int timeoutMs) {
    const std::string data = line + "\n";
    std::size_t done = 0;
    // write may take only part of a long line, so the loop goes on from the first unsent byte.
    while (done < data.size()) {
        const ssize_t n = write(toChild_, data.data() + done, data.size() - done);
        if (n <= 0) {
            throw std::runtime_error("the game closed its stdin; stderr:\n" + log());
        }
        done += static_cast<std::size_t>(n);
    }
    return readLine(timeoutMs);
}

nlohmann::json ControlSession::send(const nlohmann::json& command, int timeoutMs) {
    const std::string answer = sendLine(command.dump(), timeoutMs);
    try {
        return nlohmann::json::parse(answer);
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error("the answer is not JSON: " + answer);
    }
}

namespace {

nlohmann::json checked(const nlohmann::json& answer, const std::string& what, const std::string& log) {
    // An answer without an "ok" field counts as a failure too.
    if (!answer.value("ok", false)) {
        throw std::runtime_error(what + " failed: " + answer.dump() + "\nstderr:\n" + log);
    }
    return answer;
}

} // namespace

nlohmann::json ControlSession::state() {
    return checked(send({{"cmd", "state"}}), "state", log())["state"];
}

nlohmann::json ControlSession::tree(const std::string& path) {
    nlohmann::json cmd = {{"cmd", "tree"}};
    if (!path.empty()) {
        cmd["path"] = path;
    }
    return checked(send(cmd), "tree " + path, log())["tree"];
}

std::string ControlSession::click(const std::string& path) {
    return checked(send({{"cmd", "click"}, {"path", path}}), "click " + path, log())["hit"].get<std::string>();
}

bool ControlSession::settle(int maxMs) {
    return checked(send({{"cmd", "settle"}, {"max_ms", maxMs}}), "settle", log())["settled"].get<bool>();
}

int ControlSession::finish(int timeoutMs) {
    if (pid_ <= 0) {
        return exitCode_;
    }
    close(toChild_);
    // Marks the descriptor as closed so that the destructor does not close its number again.
    toChild_ = -1;
    const auto deadline = Steady::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    // WNOHANG returns 0 while the child still runs, so this polls every 10 ms until it ends or the
    // deadline passes.
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (msLeft(deadline) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            pid_ = -1;
            return exitCode_ = -1;
        }
        usleep(10'000);
    }
    pid_ = -1;
    // An exit with code 3 gives 3; an end by a signal has no exit code and gives -1.
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return exitCode_;
}

std::string ControlSession::log() const {
    std::ifstream in(folder_ / "stderr.log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void ControlSession::skipStory() {
    if (state()["story"]["shown"] != true) {
        return;
    }
    // The movie's package loads a tick after the story opens; the buttons come with it.
    settle(5'000);
    click("uiStory/_btnSkip");
    click("uiStory/_btnOk");
}

void ControlSession::skipTutorials(const fs::path& storageDir) {
    if (fs::exists(storageDir / "save" / "BaseSetting.dat")) {
        return;
    }
    markTutorialsSeen(storageDir, true);
    // The rating prompt comes up once a day has passed since the first start: a test that jumps
    // days would find it over whatever it presses next.
    std::ofstream rating(storageDir / "save" / "RatePrompt.json", std::ios::binary);
    rating << R"({"launches":0,"significantEvents":0,"firstLaunchMs":0,"remindFromMs":0,"declined":true,"rated":false})"
           << "\n";
    // Flushing here brings out a failed open or write, which the stream's destructor would
    // swallow.
    if (!rating.flush()) {
        throw std::runtime_error("cannot write the rating prompt's counters in " + storageDir.string());
    }
}

bool ControlSession::enterFirstRoom() {
    click("uiMainMenu/#0/_btnStart");
    if (!settle(5'000)) {
        return false;
    }
    // The message is optional, so it is looked for only after the screen has settled.
    if (state()["message"]["shown"] == true) {
        click("uiMessage/_btnMessage0");
    }
    skipStory();
    click("uiLobby/UiLobby/_mcContent/tile0");
    return settle(5'000);
}

} // namespace e2e
