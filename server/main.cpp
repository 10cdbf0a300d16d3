// pawbury-server: the game server on its own, for a deployment or a test bench.

#include "server/GameServer.h"
#include "server/ServerSettings.h"

#include <cstdio>
#include <exception>
#include <pthread.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

// Each open connection takes a descriptor and nothing else, so the soft limit (often 1024) and
// not the server is what would cap them; the hard limit is the operator's.
void raiseDescriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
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
    raiseDescriptorLimit();
    // Signals are taken by a thread of their own, which may then stop the server as any thread
    // can; a signal handler could not. Blocked here, before any other thread exists, so every
    // thread the server starts inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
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
        std::thread([&server, stopSignals] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            server.stop();
        }).detach();
        return server.run() ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pawbury-server: %s\n", error.what());
        return 1;
    }
}
