// The real game binary on a machine without a display: it must say so and stop, not run on unseen behind
// a driver that shows nothing.

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Outcome {
    bool exited = false;
    int code = -1;
    std::string err;
};

// Runs the program (the game unless told) with only the given environment, feeds it `input` and waits at most `seconds`
// for it to end by itself; after that it is sent SIGTERM.
Outcome runGame(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& input,
                int seconds, const char* program = PAWBURY_GAME) {
    int in[2];
    int err[2];
    if (pipe(in) != 0 || pipe(err) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(err[1], STDERR_FILENO);
        dup2(err[1], STDOUT_FILENO);
        close(in[1]);
        close(err[0]);
        std::vector<char*> argv{const_cast<char*>(program)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        execve(program, argv.data(), envp.data());
        _exit(127);
    }
    close(in[0]);
    close(err[1]);
    if (!input.empty())
        (void)!write(in[1], input.data(), input.size());
    Outcome out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            out.exited = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!out.exited) {
        // Still running at the deadline: asked to end as a desktop asks, then made to.
        kill(pid, SIGTERM);
        for (int i = 0; i < 500 && waitpid(pid, &status, WNOHANG) != pid; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (kill(pid, 0) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
    }
    close(in[1]);
    char buf[4096];
    for (ssize_t n; (n = read(err[0], buf, sizeof buf)) > 0;)
        out.err.append(buf, std::size_t(n));
    close(err[0]);
    out.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return out;
}

class NoDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("pw-nodisplay-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::vector<std::string> env(std::vector<std::string> extra) const {
        extra.push_back("HOME=" + dir_.string());
        extra.push_back("PATH=/usr/bin:/bin");
        extra.push_back("SDL_AUDIODRIVER=dummy");
        return extra;
    }
    std::vector<std::string> args(std::vector<std::string> extra) const {
        extra.push_back("--storage-dir");
        extra.push_back((dir_ / "storage").string());
        return extra;
    }
    std::filesystem::path dir_;
};

TEST_F(NoDisplayTest, WithoutADisplayTheGameSaysSoPointsAtHeadlessAndFails) {
    for (const std::vector<std::string>& display :
         {std::vector<std::string>{}, std::vector<std::string>{"DISPLAY=:9917"},
          std::vector<std::string>{"WAYLAND_DISPLAY=pw-none", "XDG_RUNTIME_DIR=/nonexistent"}}) {
        const std::string what = display.empty() ? "no display variable" : display[0];
        const Outcome o = runGame(args({}), env(display), "", 30);
        ASSERT_TRUE(o.exited) << what << ": the game ran on without a display\n" << o.err;
        EXPECT_NE(o.code, 0) << what;
        EXPECT_NE(o.err.find("display"), std::string::npos) << what << "\n" << o.err;
        EXPECT_NE(o.err.find("--headless"), std::string::npos) << what << "\n" << o.err;
    }
    // The play script says it before it installs or builds anything.
    const Outcome play = runGame({}, env({}), "", 30, PAWBURY_SOURCE_DIR "/scripts/play");
    ASSERT_TRUE(play.exited) << play.err;
    EXPECT_NE(play.code, 0);
    EXPECT_NE(play.err.find("--headless"), std::string::npos) << play.err;
}

TEST_F(NoDisplayTest, HeadlessOrAVideoDriverAskedForByNameRunsWithoutADisplay) {
    const std::string quit = "{\"cmd\":\"frames\",\"n\":5}\n{\"cmd\":\"quit\"}\n";
    const Outcome headless = runGame(args({"--headless", "--control"}), env({}), quit, 60);
    ASSERT_TRUE(headless.exited) << headless.err;
    EXPECT_EQ(headless.code, 0) << headless.err;
    // A window on the driver asked for: it keeps running until it is ended.
    const Outcome asked = runGame(args({}), env({"SDL_VIDEODRIVER=offscreen"}), "", 4);
    EXPECT_FALSE(asked.exited) << asked.err;
    EXPECT_EQ(asked.code, 0) << asked.err;
}

} // namespace
