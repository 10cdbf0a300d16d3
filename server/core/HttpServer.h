#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

// One request as the handlers see it: the form fields of the query and of an
// application/x-www-form-urlencoded body, decoded, in arrival order.
struct HttpRequest {
    std::string method; // "GET", "POST", ...
    std::string path;   // without the query
    std::vector<std::pair<std::string, std::string>> params;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string remoteAddress;
    std::size_t bodyBytes = 0; // as it arrived, before decoding

    // The first header of that name (any case), "" when absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;

    // What a handler notes for the request's log line and figures; never sent.
    std::string script;     // a fixed name for the address answered ("" : the path was not one of ours)
    std::string resultCode; // the answer's result code, when it has one
    bool storageFailed = false;
};

// The limits of the transport. Every time is in milliseconds.
struct HttpLimits {
    int handlerThreads = 64; // the pool the handlers (which may block on storage) run on
    int ioThreads = 1;       // threads that read and write every connection
    std::size_t maxHeaderBytes = 16 * 1024;
    std::size_t maxBodyBytes = 1 << 20;
    int requestDeadlineMs = 10000; // from a request's first byte to its last
    int writeTimeoutMs = 5000;
    int idleTimeoutMs = 30000; // a connection waiting for its first or next request
    int keepAliveMaxRequests = 1000;
    int maxConnections = 20000;
    int maxConnectionsPerAddress = 256; // 0: no limit
};

// HttpServer: an event-driven HTTP/1.1 server. Connections cost no thread: they are read and
// written by a few I/O threads, and only a request that has fully arrived takes a handler thread.
// A request must arrive whole within its deadline, however slowly its bytes come; idle
// kept-alive connections wait without a timer per read.
class HttpServer {
public:
    using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;

    explicit HttpServer(const HttpLimits& limits);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Exact path for one method. Registered before run().
    void route(const std::string& method, const std::string& path, Handler handler);
    // Any path starting with prefix, for one method, when no exact route matched.
    void routePrefix(const std::string& method, const std::string& prefix, Handler handler);
    // Called (from a handler thread) when a handler throws; it fills the answer.
    void onException(std::function<void(HttpResponse&)> handler);
    // Called (from a handler thread) once a handler has answered, with the time it took, before
    // the answer is sent: the place for a request's log line and figures.
    using Observer = std::function<void(const HttpRequest&, const HttpResponse&, double seconds)>;
    void onAnswered(Observer observer);

    // Binds and listens with the system's backlog; port 0 takes a free one. Returns the port,
    // -1 on failure.
    int bind(const std::string& host, int port);
    // Serves until stop(); false when nothing was bound.
    bool run();
    // Stops accepting, lets requests being handled send their answers, closes the rest and makes
    // run() return. Safe from any thread and from a signal handler's thread.
    void stop();
    bool isRunning() const;
    // Connections open right now (for tests and figures).
    std::size_t openConnections() const;

    // Reads an application/x-www-form-urlencoded text (a body or a query) into params as every
    // request's fields are read: "+" is a blank, %XX a byte, a broken escape stays as it came, and
    // a pair repeated word for word is read once.
    static void parseForm(std::string_view text, std::vector<std::pair<std::string, std::string>>& params);

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

} // namespace server
