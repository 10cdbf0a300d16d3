#pragma once

#include "ChildProcess.h"

#include <memory>
#include <string>
#include <vector>

namespace scaletest {

// GameServerProcess: pawbury-server of this build, started on a loopback port with a database,
// the build's application folder and no request limits (the load comes from one address).
class GameServerProcess {
public:
    // Starts and waits until it accepts connections; throws with its log when it does not.
    GameServerProcess(const std::string& database, int port, const std::string& logPath,
                      const std::vector<std::string>& extraArguments = {});

    int port() const { return port_; }
    ChildProcess& process() { return *process_; }

    static std::string binary();
    static bool built();

private:
    int port_;
    std::unique_ptr<ChildProcess> process_;
};

} // namespace scaletest
