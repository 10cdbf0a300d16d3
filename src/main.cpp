#include "games/tabby/Main.h"

#include "platform/time/Clock.h"
#include "server/EmbeddedServer.h"

#include <memory>

// The shell of the game program: the game itself knows only a server address, and the program
// starts the server that plays offline beside it, on loopback.
int main(int argc, char** argv) {
    std::unique_ptr<server::EmbeddedServer> embedded;
    return tabby::Main::run(argc, argv, [&embedded](const std::string& storageDir, const std::string& appDir) {
        // The server keeps the game's time: under the headless control that is the manual clock,
        // so a jump forward reaches both, as the hours a player is away do.
        embedded = std::make_unique<server::EmbeddedServer>(
            storageDir, appDir, [clock = platform::Clock::deviceShared()] { return clock->nowMs(); });
        return embedded->baseUrl();
    });
}
