#pragma once

#include "ChildProcess.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace scaletest {

// NginxProcess: Debian's nginx binary as a load balancer in front of several loopback
// backends, with its own prefix and configuration in a temporary folder; never the system's
// service. It logs the backend of every request, so a test can see where requests went.
class NginxProcess {
public:
    NginxProcess(const std::string& prefix, int port, const std::vector<int>& backendPorts);

    int port() const { return port_; }
    // How many requests each backend ("127.0.0.1:PORT") has served so far.
    std::map<std::string, int> requestsByBackend() const;
    std::string errorLog() const;

    static std::string binary() { return "/usr/sbin/nginx"; }
    static bool available();

private:
    std::string prefix_;
    int port_;
    std::unique_ptr<ChildProcess> process_;
};

} // namespace scaletest
