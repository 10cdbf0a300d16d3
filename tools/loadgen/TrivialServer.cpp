// pawbury-trivial-server: the HTTP library with handlers that do nothing, answering the
// game's scripts with fixed answers, so the load generator can measure the library's ceiling.

#include <httplib.h>

#include <sys/socket.h>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <string>

namespace {

httplib::Server* running = nullptr;

void onSignal(int) {
    if (running)
        running->stop();
}

std::string percentEncode(const std::string& text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    std::string host = "127.0.0.1";
    int port = 8090;
    int threads = 64; // the game server's default
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--listen" && i + 1 < argc) {
            std::string value = argv[++i];
            auto colon = value.rfind(':');
            host = value.substr(0, colon);
            port = std::stoi(value.substr(colon + 1));
        } else if (arg == "--threads" && i + 1 < argc) {
            threads = std::max(1, std::stoi(argv[++i]));
        } else {
            std::cerr << "usage: pawbury-trivial-server [--listen 127.0.0.1:PORT] [--threads N]\n";
            return 2;
        }
    }
    if (host.rfind("127.", 0) != 0 && host != "localhost") {
        std::cerr << "pawbury-trivial-server: loopback addresses only\n";
        return 2;
    }
    const std::string success = percentEncode("<root><resultCode>success</resultCode></root>");
    // A fixed account: every login answers with it, so the generator's players carry on as
    // they would against the game server.
    const std::string login =
        percentEncode("<root><sysTime>20260101120000</sysTime><sessionId>0123456789abcdef0123456789abcdef</sessionId>"
                      "<Member><fbid>guestTrivial</fbid><gameCoin>1000</gameCoin><kirakiraCoin>10</kirakiraCoin>"
                      "<leaderRoom>1</leaderRoom></Member><Rooms><room><serial>1</serial></room></Rooms>"
                      "</root>");
    httplib::Server server;
    server.Post("/data/member.php", [&](const httplib::Request& req, httplib::Response& res) {
        // Login answers need an fbid that echoes the one sent, as a real server's would.
        std::string body = login;
        if (req.has_param("fbid") && !req.get_param_value("fbid").empty())
            body = percentEncode("<root><sessionId>0123456789abcdef0123456789abcdef</sessionId><Member><fbid>" +
                                 req.get_param_value("fbid") + "</fbid></Member></root>");
        res.set_content(body, "text/xml");
    });
    server.Post(R"(/data/.*)", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(success, "text/xml");
    });
    // As the game server: the same number of request threads, and the system's listen backlog
    // instead of the library's 5, so the ceiling is that of the library and not of its defaults.
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    int listening = -1;
    server.set_socket_options([&listening](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listening = sock;
    });
    if (!server.bind_to_port(host, port)) {
        std::cerr << "pawbury-trivial-server: cannot listen on " << host << ":" << port << "\n";
        return 1;
    }
    if (listening >= 0)
        ::listen(listening, SOMAXCONN);
    running = &server;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::cout << "listening on " << host << ":" << port << std::endl;
    return server.listen_after_bind() ? 0 : 1;
}
