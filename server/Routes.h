#pragma once

namespace httplib {
class Server;
}

namespace server {

class RateLimiter;
struct ScriptContext;

// Routes: registers every address the server answers on one HTTP server.
class Routes {
public:
    static void registerAll(httplib::Server& http, ScriptContext& context, RateLimiter& perAccount,
                            RateLimiter& perAddress);
};

} // namespace server
