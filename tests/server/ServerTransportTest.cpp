// The transport under the scripts: bodies up to the stated limit, kept-alive connections, header
// limits and the connections one address may hold.

#include "ServerFixture.h"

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

std::string formEncode(const Fields& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        if (!out.empty()) {
            out += '&';
        }
        out += httplib::detail::encode_query_param(key) + "=" + httplib::detail::encode_query_param(value);
    }
    return out;
}

int connectFrom(const char* source, int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, source, &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<std::uint16_t>(port));
    remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        return -1;
    }
    return fd;
}

// Reads one answer (headers and a Content-Length body); "" when the connection ends first.
std::string readAnswer(int fd, int waitMs = 5000) {
    std::string got;
    for (;;) {
        std::size_t end = got.find("\r\n\r\n");
        if (end != std::string::npos) {
            std::size_t at = got.find("Content-Length: ");
            std::size_t length = at == std::string::npos ? 0 : std::stoul(got.substr(at + 16));
            if (got.size() >= end + 4 + length) {
                return got.substr(0, end + 4 + length);
            }
        }
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0) {
            return "";
        }
        char buffer[4096];
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return "";
        }
        got.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string versionRequest(const std::string& extraHeaders = "") {
    std::string body = "version=1.0.0&lang=en&os=android";
    return "POST /data/version.php HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders +
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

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
    std::string body = formEncode(common) + "&t=";
    body += std::string(8193 - body.size(), '1');
    ASSERT_EQ(body.size(), 8193u);
    auto padded = server->client().Post("/data/friends.php", body, "application/x-www-form-urlencoded");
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
    int fd = connectFrom("127.0.0.1", server->port());
    ASSERT_GE(fd, 0);
    for (int i = 0; i < 3; ++i) {
        std::string request = versionRequest();
        ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
        std::string answer = readAnswer(fd);
        EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << "request " << i << ": " << answer;
        EXPECT_NE(answer.find("success"), std::string::npos);
    }
    ::close(fd);
}

TEST_P(TransportTest, AClientThatAsksBeforeSendingItsBodyIsToldToGoOn) {
    int fd = connectFrom("127.0.0.1", server->port());
    ASSERT_GE(fd, 0);
    std::string body = "version=1.0.0&lang=en&os=android";
    std::string head = "POST /data/version.php HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: 100-continue\r\n"
                       "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                       std::to_string(body.size()) + "\r\n\r\n";
    ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    EXPECT_EQ(readAnswer(fd).rfind("HTTP/1.1 100", 0), 0u);
    ::send(fd, body.data(), body.size(), MSG_NOSIGNAL);
    std::string answer = readAnswer(fd);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    EXPECT_NE(answer.find("success"), std::string::npos);
    ::close(fd);
}

TEST_P(TransportTest, HeadersPastTheirLimitAreRefusedAndTheServerCarriesOn) {
    int fd = connectFrom("127.0.0.1", server->port());
    ASSERT_GE(fd, 0);
    std::string request = versionRequest("X-Filler: " + std::string(server->settings.maxHeaderBytes, 'a') + "\r\n");
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    EXPECT_EQ(readAnswer(fd).rfind("HTTP/1.1 431", 0), 0u);
    ::close(fd);
    Device device(*server);
    EXPECT_EQ(device.login().code, "success");
}

TEST_P(TransportTest, OneAddressHoldsOnlyItsShareOfConnectionsAndOthersAreServed) {
    std::vector<int> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(connectFrom("127.0.0.2", server->port()));
        ASSERT_GE(held.back(), 0);
    }
    // The kernel accepts the fourth; the server closes it without reading.
    int over = connectFrom("127.0.0.2", server->port());
    ASSERT_GE(over, 0);
    std::string request = versionRequest();
    ::send(over, request.data(), request.size(), MSG_NOSIGNAL);
    EXPECT_EQ(readAnswer(over), "");
    ::close(over);

    Device other(*server);
    EXPECT_EQ(other.login().code, "success");

    // Once one of the three goes, the address may connect again.
    ::close(held.back());
    held.pop_back();
    std::string answer;
    for (int attempt = 0; attempt < 50 && answer.empty(); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        int again = connectFrom("127.0.0.2", server->port());
        ASSERT_GE(again, 0);
        ::send(again, request.data(), request.size(), MSG_NOSIGNAL);
        answer = readAnswer(again, 1000);
        ::close(again);
    }
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u);
    for (int fd : held) {
        ::close(fd);
    }
}

INSTANTIATE_TEST_SUITE_P(Storage, TransportTest, ::testing::ValuesIn(storageKinds()));

} // namespace
} // namespace servertest
