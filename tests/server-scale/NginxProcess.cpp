/*
 * Writes a complete nginx configuration into the given prefix, starts nginx on it and waits for
 * its port. The configuration makes nginx log one backend address per request, and
 * requestsByBackend() later counts those lines, so the log format and the counting have to change
 * together.
 */
#include "NginxProcess.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace scaletest {

bool NginxProcess::available() {
    return ::access(binary().c_str(), X_OK) == 0;
}

NginxProcess::NginxProcess(const std::string& prefix, int port, const std::vector<int>& backendPorts)
    : prefix_(prefix), port_(port) {
    // nginx does not create the folder of its log files, so it must exist before the start.
    std::filesystem::create_directories(prefix_ + "/logs");
    std::ostringstream conf;
    // One process in the foreground: the test owns it and ends it with a signal.
    conf << "daemon off;\nmaster_process off;\nworker_processes 1;\n"
         << "pid " << prefix_ << "/nginx.pid;\n"
         << "error_log " << prefix_ << "/logs/error.log warn;\n"
         << "events { worker_connections 1024; }\n"
         << "http {\n"
         << "  log_format backend '$upstream_addr';\n"
         << "  access_log " << prefix_ << "/logs/backend.log backend;\n";
    for (const char* temp : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
        conf << "  " << temp << "_temp_path " << prefix_ << "/" << temp << ";\n";
    conf << "  upstream pawbury {\n";
    // With max_fails=0 a failed attempt never marks a backend as unavailable, so it stays in the
    // rotation.
    for (int backend : backendPorts)
        conf << "    server 127.0.0.1:" << backend << " max_fails=0;\n";
    // Kept-open backend connections need HTTP/1.1 and a cleared Connection header, both set in the
    // location below.
    conf << "    keepalive 16;\n  }\n"
         << "  server {\n"
         << "    listen 127.0.0.1:" << port << ";\n"
         << "    location / {\n"
         << "      proxy_pass http://pawbury;\n"
         << "      proxy_http_version 1.1;\n"
         << "      proxy_set_header Connection \"\";\n"
         << "      proxy_set_header X-Forwarded-For $proxy_add_x_forwarded_for;\n"
         << "    }\n  }\n}\n";
    std::ofstream(prefix_ + "/nginx.conf") << conf.str();
    process_ = std::make_unique<ChildProcess>(
        binary(),
        std::vector<std::string>{"-p", prefix_, "-c", prefix_ + "/nginx.conf", "-e", prefix_ + "/logs/error.log"},
        prefix_ + "/logs/stdout.log");
    if (!ChildProcess::waitForPort(port, 10000) || !process_->running())
        throw std::runtime_error("nginx did not start:\n" + errorLog());
}

// The whole log line is the key. A request that nginx passed on to a second backend logs both
// addresses in one line and so is counted under a key of its own. A missing log gives an empty
// map.
std::map<std::string, int> NginxProcess::requestsByBackend() const {
    std::map<std::string, int> counts;
    std::ifstream in(prefix_ + "/logs/backend.log");
    std::string line;
    while (std::getline(in, line))
        if (!line.empty())
            ++counts[line];
    return counts;
}

std::string NginxProcess::errorLog() const {
    std::ifstream in(prefix_ + "/logs/error.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace scaletest
