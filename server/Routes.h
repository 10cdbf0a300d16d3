#pragma once

#include <string>

namespace server {

class HttpServer;
struct HttpRequest;
struct ServerSettings;
class RateLimiter;
struct ScriptContext;

// Routes: registers every address the server answers on one HTTP server.
class Routes {
public:
    static void registerAll(HttpServer& http, ScriptContext& context, RateLimiter& perAccount, RateLimiter& perAddress);

    // The client's address: the connection's peer, or behind a trusted balancer the last
    // X-Forwarded-For entry.
    static std::string clientAddress(const HttpRequest& req, const ServerSettings& settings);
};

} // namespace server
