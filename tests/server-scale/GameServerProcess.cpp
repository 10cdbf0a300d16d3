/*
 * Runs the built server as a child process on a loopback port, with its request limits set to 0,
 * and hands the object over only once the port answers.
 */
#include "GameServerProcess.h"

#include <filesystem>
#include <stdexcept>

namespace scaletest {

std::string GameServerProcess::binary() {
    return std::string(PAWBURY_BINARY_DIR) + "/server/pawbury-server";
}

bool GameServerProcess::built() {
    return std::filesystem::exists(binary());
}

GameServerProcess::GameServerProcess(const std::string& database, int port, const std::string& logPath,
                                     const std::vector<std::string>& extraArguments)
    : port_(port) {
    std::vector<std::string> arguments = {
        "--listen",
        "127.0.0.1:" + std::to_string(port),
        "--db",
        database,
        "--app-dir",
        PAWBURY_APP_DIR,
        "--account-rate",
        "0",
        "--address-rate",
        "0",
        "--accounts-per-minute",
        "0",
    };
    // Extra arguments come after the fixed ones, in the caller's order.
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    process_ = std::make_unique<ChildProcess>(binary(), arguments, logPath);
    // The port could be answered by another program, so the child must also still be running. On a
    // throw, the already set process_ is destroyed and ends the child.
    if (!ChildProcess::waitForPort(port, 15000) || !process_->running())
        throw std::runtime_error("pawbury-server did not start:\n" + process_->logTail());
}

} // namespace scaletest
