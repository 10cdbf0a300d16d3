#pragma once

namespace server {

class HttpServer;
class RateLimiter;
struct ScriptContext;

// Routes: registers every address the server answers on one HTTP server.
class Routes {
public:
    static void registerAll(HttpServer& http, ScriptContext& context, RateLimiter& perAccount, RateLimiter& perAddress);
};

} // namespace server
