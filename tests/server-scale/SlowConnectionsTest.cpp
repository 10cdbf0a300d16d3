// Connections that send slowly, idle, or arrive by the thousand must not take the server off the
// air: the real server process is attacked while a prober keeps logging in as a normal player.
//
// CI runs each attack for a few seconds with a short request deadline. PAWBURY_SLOW_LONG=1 runs
// the long forms: a byte every 2 s on the slow connections, a byte every 4.5 s against the default
// 10 s deadline, each attack held for 60 s.

#include "../server/RawHttp.h"
#include "GameClient.h"
#include "GameServerProcess.h"
#include "PlayerState.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using scaletest::GameServerProcess;

bool longRun() {
    const char* v = std::getenv("PAWBURY_SLOW_LONG");
    return v && *v && std::string(v) != "0";
}

const std::string SLOW_START = RawHttp::head("version.php");

// Logs in as a new guest again and again, each on a connection of its own with a 5 s limit, and
// counts what came back.
class Prober {
public:
    explicit Prober(int port) : thread_([this, port] { loop(port); }) {}
    ~Prober() { finish(); }

    void finish() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    int answered() const { return answered_; }
    int failed() const { return failed_; }
    std::string lastFailure() const { return lastFailure_; }

private:
    void loop(int port) {
        while (!stop_) {
            loadgen::GameClient client("127.0.0.1", port, false, 5000);
            loadgen::PlayerState state;
            loadgen::Answer a = client.login(state);
            if (a.transportOk && a.status == 200 && a.resultCode == "success") {
                ++answered_;
            } else {
                ++failed_;
                lastFailure_ =
                    a.transportOk ? "status " + std::to_string(a.status) + " " + a.resultCode : a.transportError;
            }
            std::this_thread::sleep_for(100ms);
        }
    }

    std::atomic<bool> stop_{false};
    std::atomic<int> answered_{0};
    std::atomic<int> failed_{0};
    std::string lastFailure_;
    std::thread thread_;
};

class SlowConnectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GameServerProcess::built()) {
            GTEST_SKIP() << "pawbury-server is not built";
        }
        folder_ = std::filesystem::temp_directory_path() / ("pawbury-slow-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_);
        port_ = scaletest::ChildProcess::freePort();
        std::vector<std::string> arguments = {"--max-connections-per-address", "0", "--sqlite-synchronous", "normal"};
        if (!longRun()) {
            arguments.insert(arguments.end(), {"--request-deadline", "2", "--keep-alive", "1"});
        }
        server_ = std::make_unique<GameServerProcess>("sqlite:" + (folder_ / "slow.db").string(), port_,
                                                      (folder_ / "server.log").string(), arguments);
    }
    void TearDown() override {
        server_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::chrono::seconds attackTime() const { return longRun() ? 60s : 4s; }

    // The prober's verdict after an attack held for attackTime().
    void expectNormalRequestsAnswered(Prober& prober) {
        prober.finish();
        EXPECT_EQ(prober.failed(), 0) << prober.lastFailure();
        EXPECT_GE(prober.answered(), 5);
        EXPECT_TRUE(server_->process().running()) << server_->process().logTail();
    }

    std::filesystem::path folder_;
    int port_ = 0;
    std::unique_ptr<GameServerProcess> server_;
};

TEST_F(SlowConnectionsTest, SixtyFourConnectionsSendingAByteAtATimeLeaveNormalRequestsAnswered) {
    std::vector<int> slow;
    for (int i = 0; i < 64; ++i) {
        int fd = RawHttp::connectFrom("127.0.0.2", port_);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(RawHttp::sendAll(fd, SLOW_START));
        slow.push_back(fd);
    }
    Prober prober(port_);
    const auto gap = longRun() ? 2s : 200ms;
    for (auto end = std::chrono::steady_clock::now() + attackTime(); std::chrono::steady_clock::now() < end;) {
        for (int& fd : slow) {
            if (fd >= 0 && (RawHttp::closedByServer(fd) || !RawHttp::sendAll(fd, "X"))) {
                // The deadline ended it: a slow client comes straight back.
                ::close(fd);
                fd = RawHttp::connectFrom("127.0.0.2", port_);
                if (fd >= 0) {
                    RawHttp::sendAll(fd, SLOW_START);
                }
            }
        }
        std::this_thread::sleep_for(gap);
    }
    expectNormalRequestsAnswered(prober);
    for (int fd : slow) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

TEST_F(SlowConnectionsTest, ARequestTricklingInUnderEveryReadTimeoutIsCutAtItsDeadline) {
    // Each byte comes well within any per-read timeout; the whole request does not come within its
    // deadline (2 s here, 10 s in the long run).
    const auto gap = longRun() ? 4500ms : 900ms;
    const auto giveUp = longRun() ? 60s : 12s;
    int fd = RawHttp::connectFrom("127.0.0.2", port_);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(RawHttp::sendAll(fd, SLOW_START));
    bool cut = false;
    for (auto end = std::chrono::steady_clock::now() + giveUp; !cut && std::chrono::steady_clock::now() < end;) {
        std::this_thread::sleep_for(gap);
        cut = RawHttp::closedByServer(fd) || !RawHttp::sendAll(fd, "X");
    }
    ::close(fd);
    EXPECT_TRUE(cut) << "the server kept a request that never finished";
}

TEST_F(SlowConnectionsTest, FiveHundredIdleConnectionsReopenedWhenClosedLeaveNormalRequestsAnswered) {
    std::vector<int> idle;
    for (int i = 0; i < 500; ++i) {
        int fd = RawHttp::connectFrom("127.0.0.2", port_);
        ASSERT_GE(fd, 0);
        idle.push_back(fd);
    }
    Prober prober(port_);
    int reopened = 0;
    for (auto end = std::chrono::steady_clock::now() + attackTime(); std::chrono::steady_clock::now() < end;) {
        for (int& fd : idle) {
            if (fd < 0 || RawHttp::closedByServer(fd)) {
                if (fd >= 0) {
                    ::close(fd);
                }
                fd = RawHttp::connectFrom("127.0.0.2", port_);
                ++reopened;
            }
        }
        std::this_thread::sleep_for(50ms);
    }
    expectNormalRequestsAnswered(prober);
    if (!longRun()) {
        EXPECT_GT(reopened, 0) << "the idle time should have closed some, to be reopened";
    }
    for (int fd : idle) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

TEST_F(SlowConnectionsTest, AFloodOfFiveThousandConnectionsLeavesNormalRequestsAnswered) {
    Prober prober(port_);
    std::vector<int> flood;
    for (int i = 0; i < 5000; ++i) {
        int fd = RawHttp::connectFrom("127.0.0.3", port_);
        if (fd >= 0) {
            flood.push_back(fd);
        }
    }
    EXPECT_GT(flood.size(), 4000u);
    std::this_thread::sleep_for(attackTime());
    expectNormalRequestsAnswered(prober);
    for (int fd : flood) {
        ::close(fd);
    }
}

} // namespace
