// pawbury-trivial-server: the game server's HTTP layer with handlers that do nothing, answering
// the game's scripts with fixed answers, so the load generator can measure the layer's ceiling.

#include "server/core/HttpServer.h"
#include "server/core/XmlAnswer.h"

#include <algorithm>
#include <iostream>
#include <pthread.h>
#include <signal.h>
#include <string>
#include <thread>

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
    const std::string success = server::XmlAnswer::percentEncode("<root><resultCode>success</resultCode></root>");
    // A fixed account: every login answers with it, so the generator's players carry on as
    // they would against the game server.
    const std::string login = server::XmlAnswer::percentEncode(
        "<root><sysTime>20260101120000</sysTime><sessionId>0123456789abcdef0123456789abcdef</sessionId>"
        "<Member><fbid>guestTrivial</fbid><gameCoin>1000</gameCoin><kirakiraCoin>10</kirakiraCoin>"
        "<leaderRoom>1</leaderRoom></Member><Rooms><room><serial>1</serial></room></Rooms>"
        "</root>");
    // Signals are taken by a thread of their own, which may then stop the server as any thread can; blocked before
    // the server starts its threads, so they all inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // As the game server: the same layer with its default limits and number of handler threads.
    server::HttpLimits limits;
    limits.handlerThreads = threads;
    limits.maxConnectionsPerAddress = 0;
    server::HttpServer server(limits);
    server.route("POST", "/data/member.php", [&](const server::HttpRequest& req, server::HttpResponse& res) {
        // Login answers need an fbid that echoes the one sent, as a real server's would.
        std::string fbid;
        for (const auto& [key, value] : req.params)
            if (key == "fbid")
                fbid = value;
        res.body =
            fbid.empty()
                ? login
                : server::XmlAnswer::percentEncode("<root><sessionId>0123456789abcdef0123456789abcdef</sessionId>"
                                                   "<Member><fbid>" +
                                                   fbid + "</fbid></Member></root>");
        res.contentType = "text/xml";
    });
    server.routePrefix("POST", "/data/", [&](const server::HttpRequest&, server::HttpResponse& res) {
        res.body = success;
        res.contentType = "text/xml";
    });
    if (server.bind(host, port) <= 0) {
        std::cerr << "pawbury-trivial-server: cannot listen on " << host << ":" << port << "\n";
        return 1;
    }
    std::thread([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    }).detach();
    std::cout << "listening on " << host << ":" << port << std::endl;
    return server.run() ? 0 : 1;
}
