/*
 * Drives the HTTP client against an in-process server over real sockets and checks how answers,
 * failures and connections come out. The server works on its own threads, while results reach the
 * handlers from the client's tick on the test's thread, so handlers can write to plain local
 * variables. A test sends its requests, pumps the frame loop until a condition holds or ten
 * seconds pass, and then looks at what the handlers recorded. The stopping flag is shared with the
 * server's threads and lets slow routes end early at teardown.
 */
#include "platform/net/HttpClient.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace platform;
using Outcome = HttpResult::Outcome;

namespace {

// A real server on a free loopback port, started in SetUp and stopped in TearDown.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Wait and answer text both come from the query, so a test decides the finishing order
        // itself: ms=400 with tag=first ends after ms=0 with tag=second.
        server.Get("/delay", [this](const httplib::Request& req, httplib::Response& res) {
            sleepUnlessStopping(std::stoi(req.get_param_value("ms")));
            res.set_content(req.get_param_value("tag"), "text/plain");
        });
        server.Get("/status", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.get_param_value("code"));
            res.set_content("body of " + req.get_param_value("code"), "text/plain");
        });
        // 20 s is longer than the 10 s that runUntil allows, so a request to this route cannot
        // complete normally within a test's loop.
        server.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            sleepUnlessStopping(20'000);
            res.set_content("late", "text/plain");
        });
        // Echoes the content type, the raw body and the decoded fields. The library keeps params
        // in a sorted multimap, so the decoded lines come out by name and not in sending order.
        server.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            std::string out = req.get_header_value("Content-Type") + "\n" + req.body + "\n";
            for (const auto& [name, value] : req.params) {
                out += "[" + name + "]=[" + value + "]\n";
            }
            res.set_content(out, "text/plain");
        });
        // The source port identifies the connection: the same number in two answers means that the
        // socket was used again.
        server.Post("/port", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::to_string(req.remote_port), "text/plain");
        });
        // Sends small answers at once instead of holding them back to be joined with later data,
        // which could delay them on a kept-alive connection.
        server.set_tcp_nodelay(true);
        // Binding before the thread starts makes the port number known here, and letting the
        // system choose it avoids clashes with other programs.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server.listen_after_bind(); });
        // Listening begins on the other thread, so no test may send anything before the server
        // reports that it runs.
        while (!server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void TearDown() override {
        // Closing the client closes its kept-alive connections, which the server would
        // otherwise wait on before it stops.
        clientOwner.reset();
        // Set before stop, so that a handler still sleeping in a slow route leaves within about 5
        // ms; otherwise the join would wait out the rest of its sleep.
        stopping = true;
        server.stop();
        serverThread.join();
    }

    void sleepUnlessStopping(int ms) {
        // Sleeps in slices of 5 ms to notice the flag soon. The steady clock keeps a change of the
        // system time from stretching or cutting the delay.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!stopping && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // The frame loop, as the game's idle loop runs it, until done() or a generous limit.
    void runUntil(const std::function<bool()>& done) {
        // A request that never finishes ends the loop here, and the test then fails on its own
        // checks instead of hanging.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            client.tick();
            // Asks again because the tick may just have delivered the last result; waiting then
            // could waste up to 50 ms.
            if (!done()) {
                client.waitForActivity(50);
            }
        }
    }
    void runUntilIdle() {
        runUntil([this] { return client.inFlight() == 0; });
    }

    httplib::Server server;
    std::thread serverThread;
    // Atomic because the test's thread writes it while the server's threads read it.
    std::atomic<bool> stopping{false};
    int port = 0;
    std::unique_ptr<HttpClient> clientOwner = std::make_unique<HttpClient>();
    // Binds to the object made on the line above, so the two members must keep this order.
    // TearDown destroys that object, and the reference must not be used afterwards.
    HttpClient& client = *clientOwner;
};

// A port with nothing listening on it: bound for a moment to learn a free number, then closed.
int closedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system for any free one; getsockname below reads which it gave.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

} // namespace

TEST_F(HttpClientTest, AnswersArriveFromTickInTheOrderTheyComplete) {
    std::vector<std::string> order;
    auto record = [&order](const HttpResult& r) {
        EXPECT_EQ(r.outcome, Outcome::Completed) << r.error;
        EXPECT_EQ(r.status, 200);
        order.push_back(r.body);
    };
    // Sent first but held for 400 ms, while the other two are answered at once, so sending order
    // and finishing order must differ.
    client.get(url("/delay?ms=400&tag=first"), record);
    client.get(url("/delay?ms=0&tag=second"), record);
    client.post(url("/form"), {{"a", "b"}},
                [&order](const HttpResult& r) { order.push_back(r.ok() ? "post" : r.error); });
    // Nothing has ticked yet, so no handler may have run, although all three requests already
    // count as in flight.
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(client.inFlight(), 3u);
    runUntil([&] { return order.size() >= 2; });
    ASSERT_EQ(order.size(), 2u);
    // The GET and the POST may finish in either order, so only the absence of the slow one is
    // checked.
    EXPECT_NE(order[0], "first");
    EXPECT_NE(order[1], "first");
    runUntilIdle();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order.back(), "first");
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpClientTest, StatusOutside2xxIsAnInputOutputFailureWithItsBody) {
    // The 302 route sets no Location header, so there is nowhere to follow it to, and it ends as a
    // failure with its own status.
    const std::vector<std::pair<int, Outcome>> cases = {
        {200, Outcome::Completed}, {204, Outcome::Completed}, {302, Outcome::IoError},
        {404, Outcome::IoError},   {500, Outcome::IoError},   {503, Outcome::IoError},
    };
    // Sized beforehand and filled by index, because the answers may arrive in any order.
    std::vector<HttpResult> results(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        client.get(url("/status?code=" + std::to_string(cases[i].first)),
                   [&results, i](const HttpResult& r) { results[i] = r; });
    }
    runUntilIdle();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const int code = cases[i].first;
        EXPECT_EQ(results[i].outcome, cases[i].second) << code;
        EXPECT_EQ(results[i].status, code);
        // HTTP allows no body in a 204 answer, so the text that the route sets is not expected
        // here.
        if (code != 204) {
            EXPECT_EQ(results[i].body, "body of " + std::to_string(code));
        }
        // Error text and failure go together: empty for 200 and 204, filled for the other four.
        EXPECT_EQ(results[i].error.empty(), cases[i].second == Outcome::Completed) << code;
    }
}

// Addresses that cannot be requested and answers that cannot be used are input/output failures;
// they too arrive from tick(), never from inside the call that sent them.
TEST_F(HttpClientTest, UnusableAddressesAndOversizedAnswersAreInputOutputFailures) {
    std::vector<HttpResult> results;
    auto keep = [&results](const HttpResult& r) { results.push_back(r); };
    client.get("ftp://127.0.0.1/file", keep);
    client.get("file:///etc/passwd", keep);
    // The bracket of the IPv6 host is never closed, so this one has a usable scheme but cannot be
    // parsed.
    client.get("http://[::1", keep);
    HttpRequest big;
    // The answer has 200 bytes against a limit of 100, so its size alone must make it fail.
    big.url = url("/delay?ms=0&tag=" + std::string(200, 'x'));
    big.maxBodyBytes = 100;
    client.send(big, keep);
    EXPECT_TRUE(results.empty());
    runUntilIdle();
    ASSERT_EQ(results.size(), 4u);
    for (const HttpResult& r : results) {
        EXPECT_EQ(r.outcome, Outcome::IoError) << r.error;
        EXPECT_FALSE(r.error.empty());
    }
}

TEST_F(HttpClientTest, RefusedConnectionAndTimeoutAreNetworkFailures) {
    HttpResult refused;
    HttpResult timedOut;
    // The flags tell a handler that ran from one that never did, which the result objects alone
    // could not prove.
    bool refusedDone = false;
    bool timedOutDone = false;
    client.get("http://127.0.0.1:" + std::to_string(closedPort()) + "/x", [&](const HttpResult& r) {
        refused = r;
        refusedDone = true;
    });
    HttpRequest slow;
    slow.url = url("/hang");
    // 300 ms against a route that holds for 20 s: the client's own limit has to end this request.
    slow.timeoutMs = 300;
    client.send(slow, [&](const HttpResult& r) {
        timedOut = r;
        timedOutDone = true;
    });
    runUntilIdle();
    ASSERT_TRUE(refusedDone);
    ASSERT_TRUE(timedOutDone);
    EXPECT_EQ(refused.outcome, Outcome::NetworkError);
    // No HTTP answer came at all, so there is no status to report and it stays 0.
    EXPECT_EQ(refused.status, 0);
    EXPECT_EQ(timedOut.outcome, Outcome::NetworkError);
    EXPECT_FALSE(timedOut.error.empty());
    EXPECT_TRUE(timedOut.body.empty());
}

TEST_F(HttpClientTest, FormFieldsArriveEncodedInOrderAndDecodeToWhatWasSent) {
    // The fields cover a space, a plus, the separators & and =, multibyte UTF-8 and an empty
    // value.
    const FormFields fields = {
        {"fbid", "guest 42"}, {"sum", "1+1=2"},
        {"pair", "a&b=c"},    {"name", "\xE3\x81\xAD\xE3\x81\x93 \xE7\x8C\xAB"}, // ねこ 猫
        {"empty", ""},
    };
    HttpResult result;
    client.post(url("/form"), fields, [&result](const HttpResult& r) { result = r; });
    runUntilIdle();
    ASSERT_EQ(result.outcome, Outcome::Completed) << result.error;
    // The raw body keeps the sending order. A space becomes + and a real plus becomes %2B, so
    // 1+1=2 travels as 1%2B1%3D2.
    std::string expected = "application/x-www-form-urlencoded\n"
                           "fbid=guest+42&sum=1%2B1%3D2&pair=a%26b%3Dc&name=%E3%81%AD%E3%81%93+%E7%8C%AB&empty=\n";
    // These lines are in name order, as the server sorts its parameters.
    for (const char* line : {"[empty]=[]\n", "[fbid]=[guest 42]\n", "[name]=[\xE3\x81\xAD\xE3\x81\x93 \xE7\x8C\xAB]\n",
                             "[pair]=[a&b=c]\n", "[sum]=[1+1=2]\n"}) {
        expected += line;
    }
    EXPECT_EQ(result.body, expected);
}

TEST_F(HttpClientTest, CancelledRequestIsNeverHandledAndHandlersMayChainRequests) {
    bool cancelledCalled = false;
    // Held for 200 ms, so that it is still open when the handler of the quick request cancels it.
    const HttpClient::Id doomed =
        client.get(url("/delay?ms=200&tag=doomed"), [&](const HttpResult&) { cancelledCalled = true; });
    std::vector<std::string> chain;
    client.get(url("/delay?ms=0&tag=one"), [&](const HttpResult& r) {
        chain.push_back(r.body);
        // Cancelling and sending from inside a handler changes the set of requests while the
        // client is delivering a result, which it has to withstand.
        client.cancel(doomed);
        client.get(url("/delay?ms=0&tag=two"), [&](const HttpResult& r2) { chain.push_back(r2.body); });
    });
    // The chained request is already in flight when the first handler returns, so the loop does
    // not see zero before the second answer has come too.
    runUntilIdle();
    EXPECT_FALSE(cancelledCalled);
    EXPECT_EQ(chain, (std::vector<std::string>{"one", "two"}));
    client.cancel(doomed); // already gone: ignored
    client.cancel(12345);
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpClientTest, WaitForActivityReturnsAtOnceWhenIdleAndWakeUpEndsAWait) {
    EXPECT_FALSE(client.waitForActivity(60'000));
    bool done = false;
    client.get(url("/hang"), [&done](const HttpResult&) { done = true; });
    client.tick(); // connects and sends; then nothing comes until the server's long sleep ends
    // The 100 ms give the main thread time to enter its wait, so the wake-up reaches it from
    // another thread in the middle of waiting.
    std::thread waker([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        client.wakeUp();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(client.waitForActivity(30'000));
    waker.join();
    // Woken, not run out: far below the 30 s it was allowed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    // Waking ends the wait only; the hanging request has no result yet.
    EXPECT_FALSE(done);
}

// The embedded server sits on loopback: a proxy set in the environment must not get in between.
TEST_F(HttpClientTest, LoopbackIsNeverReachedThroughAProxy) {
    // This proxy refuses connections, so a request sent through it would fail and could not pass
    // unnoticed.
    const std::string deadProxy = "http://127.0.0.1:" + std::to_string(closedPort());
    // Both spellings are set, since programs differ in which one they read.
    setenv("http_proxy", deadProxy.c_str(), 1);
    setenv("HTTP_PROXY", deadProxy.c_str(), 1);
    HttpResult result;
    client.get(url("/delay?ms=0&tag=direct"), [&result](const HttpResult& r) { result = r; });
    runUntilIdle();
    // Removed before the checks, because the environment belongs to the whole process and later
    // tests would inherit the dead proxy.
    unsetenv("http_proxy");
    unsetenv("HTTP_PROXY");
    EXPECT_EQ(result.outcome, Outcome::Completed) << result.error;
    EXPECT_EQ(result.body, "direct");
}

TEST_F(HttpClientTest, SavesOneAfterAnotherTravelOnOneKeptAliveConnection) {
    std::vector<std::string> ports;
    for (int i = 0; i < 4; ++i) {
        client.post(url("/port"), {{"n", std::to_string(i)}}, [&ports](const HttpResult& r) {
            EXPECT_EQ(r.outcome, Outcome::Completed) << r.error;
            ports.push_back(r.body);
        });
        // Each post ends before the next one starts; sent together, they could rightly use several
        // connections.
        runUntilIdle();
    }
    ASSERT_EQ(ports.size(), 4u);
    for (const std::string& p : ports) {
        EXPECT_EQ(p, ports[0]) << "a new connection for a later save";
    }
}
