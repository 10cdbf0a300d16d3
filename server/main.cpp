// pawbury-server: the game server on its own, for a deployment or a test bench.

#include "server/GameServer.h"
#include "server/core/ServerSettings.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <pthread.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <system_error>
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

// An installed server uses share/pawbury beside its bin folder; one run from the build tree uses the
// build tree's application folder.
std::string defaultAppDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = (self.parent_path() / ".." / "share" / "pawbury").lexically_normal();
        if (fs::is_directory(installed, ec)) {
            return installed.string();
        }
    }
    return PAWBURY_DEFAULT_APP_DIR;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    server::ServerSettings settings;
    for (const std::string& arg : arguments) {
        if (arg == "--version") {
            std::printf("pawbury-server %s\n", PAWBURY_VERSION);
            return 0;
        }
    }
    try {
        bool wantHelp = false;
        settings = server::ServerSettings::fromArguments(arguments, wantHelp);
        if (wantHelp) {
            std::fputs(server::ServerSettings::helpText().c_str(), stdout);
            std::fputs("  --version               the program's name and version\n", stdout);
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
        settings.appDir = defaultAppDir();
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
