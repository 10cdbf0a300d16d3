#include "games/tabby/Main.h"

#include "server/EmbeddedServer.h"

#include <memory>

// The shell of the game program: the game itself knows only a server address, and the program
// starts the server that plays offline beside it, on loopback.
int main(int argc, char** argv) {
    std::unique_ptr<server::EmbeddedServer> embedded;
    return tabby::Main::run(argc, argv, [&embedded](const std::string& storageDir, const std::string& appDir) {
        embedded = std::make_unique<server::EmbeddedServer>(storageDir, appDir);
        return embedded->baseUrl();
    });
}
