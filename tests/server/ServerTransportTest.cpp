// The transport under the scripts: bodies up to the stated limit, kept-alive connections, header
// limits and the connections one address may hold.

#include "RawHttp.h"
#include "ServerFixture.h"
#include "platform/net/UrlEncoding.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace servertest {
namespace {

// Exercises the server beneath the rules of its scripts, partly through the ordinary HTTP client
// and partly through raw sockets, where a test decides which bytes go out and when. The raw tests
// open a descriptor, send, read the answer and close the descriptor themselves. The counts used in
// the tests (1000 and 1001 friend ids, three held connections) follow from the two limits set
// here, so they must change together.
class TransportTest : public ServerTest {
protected:
    server::ServerSettings settings() override {
        server::ServerSettings s = ServerTest::settings();
        s.maxFriendIds = 1000;
        s.maxConnectionsPerAddress = 3;
        return s;
    }
};

TEST_P(TransportTest, BodiesPastEightKilobytesAndAThousandFriendIdsAreServed) {
    Device alice(*server);
    ASSERT_EQ(alice.login().code, "success");
    const std::string tag = std::to_string(std::random_device{}());
    auto friendIds = [&tag](int count) {
        std::string list;
        for (int i = 0; i < count; ++i) {
            // Starting at 100000 keeps each number six digits long. Even with a one-digit tag, a
            // thousand ids take 1000 * 11 + 999 = 11,999 characters, so that body passes 8,192
            // bytes as well.
            list += (i ? "," : "") + ("fb-" + tag + "-" + std::to_string(100000 + i));
        }
        return list;
    };
    Fields common = {{"fbid", alice.fbid()}, {"sessionId", alice.sessionId()},
                     {"version", "1.0.0"},   {"lang", "en"},
                     {"os", "android"},      {"bindingMode", ""},
                     {"bindingId", ""},      {"act", "second"},
                     {"total", "0"},         {"appUser", "0"}};

    // Exactly 8,193 bytes: the cache-breaker field pads the form, which the scripts ignore.
    std::string body = platform::formEncode(common) + "&t=";
    // The form must be shorter than 8193 bytes before padding: the subtraction is unsigned and
    // would wrap to a huge count.
    body += std::string(8193 - body.size(), '1');
    ASSERT_EQ(body.size(), 8193u);
    auto padded = server->client().Post("/data/friends.php", body, "application/x-www-form-urlencoded");
    // The result is empty when no response arrived, so this must hold before it is dereferenced.
    ASSERT_TRUE(padded);
    EXPECT_EQ(decode(padded->status, padded->body).code, "success");

    Fields thousand = common;
    thousand.emplace_back("friends", friendIds(1000));
    EXPECT_EQ(server->post("friends.php", thousand).code, "success");

    // The list's limit is the setting's, not the body's.
    Fields tooMany = common;
    tooMany.emplace_back("friends", friendIds(1001));
    EXPECT_EQ(server->post("friends.php", tooMany).code, "badRequest");
}

TEST_P(TransportTest, AKeptAliveConnectionServesOneRequestAfterAnother) {
    int fd = RawHttp::connectFrom("127.0.0.1", server->port());
    ASSERT_GE(fd, 0);
    for (int i = 0; i < 3; ++i) {
        std::string request = RawHttp::versionRequest();
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE could end the whole test process.
        ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
        std::string answer = RawHttp::readAnswer(fd);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << "request " << i << ": " << answer;
        EXPECT_NE(answer.find("success"), std::string::npos);
    }
    ::close(fd);
}

TEST_P(TransportTest, AClientThatAsksBeforeSendingItsBodyIsToldToGoOn) {
    int fd = RawHttp::connectFrom("127.0.0.1", server->port());
    ASSERT_GE(fd, 0);
    const std::string body = RawHttp::VERSION_BODY;
    const std::string request = RawHttp::post("version.php", body, "Expect: 100-continue\r\n");
    // Cutting off the body's length leaves the headers, provided that the body is the last part of
    // the request.
    const std::string head = request.substr(0, request.size() - body.size());
    ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    // The body is held back until this interim answer arrives; sending both together would not
    // show that the server replies to the headers alone.
    EXPECT_EQ(RawHttp::readAnswer(fd).rfind("HTTP/1.1 100", 0), 0u);
    ::send(fd, body.data(), body.size(), MSG_NOSIGNAL);
    std::string answer = RawHttp::readAnswer(fd);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    EXPECT_NE(answer.find("success"), std::string::npos);
    ::close(fd);
}

TEST_P(TransportTest, HeadersPastTheirLimitAreRefusedAndTheServerCarriesOn) {
    int fd = RawHttp::connectFrom("127.0.0.1", server->port());
    ASSERT_GE(fd, 0);
    // The filler value alone is as long as the limit, so its name and the other headers push the
    // request past it whatever the setting is.
    std::string request =
        RawHttp::versionRequest("X-Filler: " + std::string(server->settings.maxHeaderBytes, 'a') + "\r\n");
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    EXPECT_EQ(RawHttp::readAnswer(fd).rfind("HTTP/1.1 431", 0), 0u);
    ::close(fd);
    // A fresh login shows that the refusal cost only the one connection.
    Device device(*server);
    EXPECT_EQ(device.login().code, "success");
}

TEST_P(TransportTest, OneAddressHoldsOnlyItsShareOfConnectionsAndOthersAreServed) {
    std::vector<int> held;
    for (int i = 0; i < 3; ++i) {
        // A second loopback address stands for another client. These connections send nothing, so
        // idle ones must count towards the limit too.
        held.push_back(RawHttp::connectFrom("127.0.0.2", server->port()));
        ASSERT_GE(held.back(), 0);
    }
    // The kernel accepts the fourth; the server closes it without reading.
    int over = RawHttp::connectFrom("127.0.0.2", server->port());
    ASSERT_GE(over, 0);
    std::string request = RawHttp::versionRequest();
    ::send(over, request.data(), request.size(), MSG_NOSIGNAL);
    EXPECT_EQ(RawHttp::readAnswer(over), "");
    ::close(over);

    Device other(*server);
    EXPECT_EQ(other.login().code, "success");

    // Once one of the three goes, the address may connect again.
    ::close(held.back());
    // The closed descriptor must leave the list, or the last loop would close it again, by then
    // possibly as the number of another open file.
    held.pop_back();
    std::string answer;
    // The server may notice the close a little later, so the request is retried until an answer
    // comes, with up to 50 * 20 ms = 1 second of pauses. Each attempt closes its own socket so
    // that it does not keep the freed place.
    for (int attempt = 0; attempt < 50 && answer.empty(); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        int again = RawHttp::connectFrom("127.0.0.2", server->port());
        ASSERT_GE(again, 0);
        ::send(again, request.data(), request.size(), MSG_NOSIGNAL);
        answer = RawHttp::readAnswer(again, 1000);
        ::close(again);
    }
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u);
    // The other two stay open until now, so the successful retry really used the one freed place.
    for (int fd : held) {
        ::close(fd);
    }
}

INSTANTIATE_TEST_SUITE_P(Storage, TransportTest, ::testing::ValuesIn(storageKinds()));

} // namespace
} // namespace servertest
