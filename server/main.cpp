// pawbury-server: the game server on its own, for a deployment or a test bench.

#include "server/GameServer.h"
#include "server/core/ServerSettings.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

server::GameServer* running = nullptr;

void onSignal(int) {
    if (running) {
        running->stop();
    }
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    server::ServerSettings settings;
    try {
        bool wantHelp = false;
        settings = server::ServerSettings::fromArguments(arguments, wantHelp);
        if (wantHelp) {
            std::fputs(server::ServerSettings::helpText().c_str(), stdout);
            return 0;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pawbury-server: %s\n", error.what());
        return 2;
    }
    if (settings.appDir.empty()) {
        settings.appDir = PAWBURY_DEFAULT_APP_DIR;
    }
    try {
        server::GameServer server(settings);
        int port = server.bind();
        if (port <= 0) {
            std::fprintf(stderr, "pawbury-server: cannot listen on %s:%d\n", settings.listenHost.c_str(),
                         settings.listenPort);
            return 1;
        }
        std::fprintf(stderr, "pawbury-server: listening on http://%s:%d/data/\n", settings.listenHost.c_str(), port);
        running = &server;
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        bool ok = server.run();
        running = nullptr;
        return ok ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pawbury-server: %s\n", error.what());
        return 1;
    }
}
