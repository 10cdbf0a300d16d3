/*
 * Speaks HTTP/1.1 over bare IPv4 sockets. connectFrom hands out a descriptor that the caller must
 * close, and the sending and reading helpers work on it without keeping any state between calls.
 * The request builders only return strings, so a test can send one whole or in pieces.
 */
#include "RawHttp.h"

#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

int RawHttp::connectFrom(const char* source, int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        return -1;
    }
    timeval timeout{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    // The port stays 0, so the system picks a free one for each connection.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, source, &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<std::uint16_t>(port));
    remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool RawHttp::sendAll(int fd, const std::string& bytes) {
    // There is no loop: a partial write counts as failure. MSG_NOSIGNAL makes a closed connection
    // an error instead of a signal that would end the process.
    return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

std::string RawHttp::readAnswer(int fd, int waitMs) {
    std::string got;
    for (;;) {
        std::size_t end = got.find("\r\n\r\n");
        if (end != std::string::npos) {
            std::size_t at = got.find("Content-Length: ");
            // 16 is the length of "Content-Length: ". Without that header the answer ends at the
            // blank line.
            std::size_t length = at == std::string::npos ? 0 : std::stoul(got.substr(at + 16));
            if (got.size() >= end + 4 + length) {
                return got.substr(0, end + 4 + length);
            }
        }
        pollfd p{fd, POLLIN, 0};
        // waitMs starts afresh for each wait, so a trickling answer may take longer in total.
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

bool RawHttp::closedByServer(int fd) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) {
        return false;
    }
    char c;
    // 0 means an orderly close, -1 a reset. If data was waiting, this consumes one byte of it.
    return ::recv(fd, &c, 1, MSG_DONTWAIT) <= 0;
}

std::string RawHttp::head(const std::string& script) {
    return "POST /data/" + script + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
}

std::string RawHttp::post(const std::string& script, const std::string& body, const std::string& extraHeaders) {
    return head(script) + extraHeaders +
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

std::string RawHttp::versionRequest(const std::string& extraHeaders) {
    return post("version.php", VERSION_BODY, extraHeaders);
}
