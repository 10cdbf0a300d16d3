/*
 * Serves HTTP/1.x with Boost.Asio and Beast. I/O threads accept connections and move bytes, each
 * connection on its own strand, while handlers run on a separate pool so that a slow one holds up
 * no other connection's traffic. A Session loops through waiting, reading, handling and sending
 * until it closes, and stays alive through the shared pointers its pending operations hold. Routes
 * and callbacks are read without a lock, so they must be set before run(); stop() may be called
 * from any thread and lets answers in progress finish.
 */
#include "server/core/HttpServer.h"

#include <algorithm>
#include <atomic>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace server {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

namespace {

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    // The casts are needed because tolower is undefined for negative values, which a plain char
    // can hold.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Form decoding: "+" is a blank, %XX a byte; a broken escape is kept as it came.
std::string formDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // "%41" becomes 4 * 16 + 1 = 65, the letter A, and i skips the two digits. With fewer
            // than two characters left the missing digit counts as -1, so a trailing "%4" stays as
            // it is.
            int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
            int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

// A pair repeated word for word is read once: the game's own forms repeat some fields with the
// same value, while a field given twice with different values stays doubled for the scripts to
// refuse.
void parseFormInto(std::string_view text, std::vector<std::pair<std::string, std::string>>& params) {
    // Holds views into the caller's text and compares pairs before decoding: "a=1&a=1" gives one
    // field, "a=1&a=%31" gives two. It lasts for one call, so a pair that stands in both the query
    // and the body is kept twice.
    std::unordered_set<std::string_view> seen;
    while (!text.empty()) {
        std::size_t amp = text.find('&');
        std::string_view pair = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (pair.empty() || !seen.insert(pair).second) {
            continue;
        }
        // Without "=" the whole pair is the key and the value is empty. A pair with an empty key,
        // like "=5", is dropped.
        std::size_t eq = pair.find('=');
        std::string key = formDecode(pair.substr(0, eq));
        if (key.empty()) {
            continue;
        }
        params.emplace_back(std::move(key),
                            eq == std::string_view::npos ? std::string() : formDecode(pair.substr(eq + 1)));
    }
}

} // namespace

// Returns the first match, and "" for a header that is missing or empty; hasHeader tells these two
// apart.
std::string HttpRequest::header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (equalsIgnoringCase(key, name)) {
            return value;
        }
    }
    return "";
}

bool HttpRequest::hasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [&name](const auto& h) { return equalsIgnoringCase(h.first, name); });
}

// Held by shared_ptr, since sessions and posted tasks each keep a reference and may outlast the
// HttpServer object that made it.
struct HttpServer::Impl : std::enable_shared_from_this<HttpServer::Impl> {
    struct Route {
        std::string method;
        std::string path;
        Handler handler;
    };
    class Session;

    HttpLimits limits;
    net::io_context io;
    tcp::acceptor acceptor{io};
    net::steady_timer acceptRetry{io};
    // Keeps io.run() from returning while there is nothing to do. stop() releases it, and run()
    // can then end as soon as the remaining work is finished.
    std::optional<net::executor_work_guard<net::io_context::executor_type>> keepRunning;
    net::thread_pool handlers;
    // Keyed by method, blank and path, as in "GET /health".
    std::map<std::string, Handler> exact;
    std::vector<Route> prefixes;
    std::function<void(HttpResponse&)> exceptionHandler;
    HttpServer::Observer observer;
    std::atomic<bool> bound{false};
    std::atomic<bool> running{false};
    std::atomic<bool> stopping{false};

    // Every open connection, for the limits and so that stop() can close the idle ones.
    mutable std::mutex connectionsMutex;
    // Weak pointers, so that this table does not keep a finished connection alive. The raw pointer
    // is the key because a Session's destructor must find its entry when the weak pointer has
    // already expired.
    std::unordered_map<Session*, std::weak_ptr<Session>> connections;
    std::unordered_map<std::string, int> perAddress;

    // Thread counts below one are raised to one, as a server without I/O or handler threads would
    // never answer.
    explicit Impl(const HttpLimits& l)
        : limits(l), io(std::max(1, l.ioThreads)), handlers(static_cast<std::size_t>(std::max(1, l.handlerThreads))) {
        keepRunning.emplace(io.get_executor());
    }

    // An exact route beats any prefix, and among prefixes the one registered first wins, not the
    // longest. The pointer returned leads into the containers, so routes must not change while
    // requests are served.
    const Handler* find(const std::string& method, const std::string& path) const {
        if (auto it = exact.find(method + " " + path); it != exact.end()) {
            return &it->second;
        }
        for (const Route& r : prefixes) {
            if (r.method == method && path.compare(0, r.path.size(), r.path) == 0) {
                return &r.handler;
            }
        }
        return nullptr;
    }

    void accept();
    void onAccept(beast::error_code ec, tcp::socket socket);
    void closeAll();
    void forget(Session* session, const std::string& address);
};

// One client connection. After start() its state is touched on its strand, apart from the handler
// call itself, which runs on the pool while the strand has nothing to do for this connection. It
// is freed when the last pending operation lets go of it.
class HttpServer::Impl::Session : public std::enable_shared_from_this<Session> {
public:
    Session(std::shared_ptr<Impl> server, tcp::socket&& socket, std::string address)
        : server_(std::move(server)), stream_(std::move(socket)), address_(std::move(address)) {}

    // Takes connectionsMutex through forget(), so the last reference to a session must never be
    // dropped while that mutex is held: the thread would block on itself.
    ~Session() { server_->forget(this, address_); }

    void start() {
        // Answers are small; without this, Nagle's algorithm holds each one back until the
        // client's delayed acknowledgement, some tens of milliseconds on a kept-alive connection.
        beast::error_code ignored;
        stream_.socket().set_option(tcp::no_delay(true), ignored);
        // Cannot be done in the constructor, because shared_from_this() needs the owning
        // shared_ptr to exist. The dispatch moves the work onto the connection's strand.
        net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->waitForRequest(); });
    }

    // From stop(): a connection that is not being answered goes at once; one that is goes after
    // its answer.
    void closeIfIdle() {
        // The caller is on another strand or thread, so answering_ is looked at only after
        // switching to this one. A request still being read counts as idle and is cut off.
        net::dispatch(stream_.get_executor(), [self = shared_from_this()] {
            if (!self->answering_) {
                self->close();
            }
        });
    }

private:
    // Waiting for the first byte of a request costs a socket and nothing else; the request's
    // deadline starts with that byte, so a slow sender cannot stretch it byte by byte.
    void waitForRequest() {
        if (server_->stopping) {
            close();
            return;
        }
        // A read may take in more than one request. Bytes left over from the last read are the
        // start of the next one, and waiting on the socket for them could take until the idle
        // timeout.
        if (buffer_.size() > 0) {
            readRequest();
            return;
        }
        stream_.expires_after(std::chrono::milliseconds(server_->limits.idleTimeoutMs));
        stream_.async_read_some(buffer_.prepare(4096),
                                [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                    if (ec) {
                                        self->close();
                                        return;
                                    }
                                    self->buffer_.commit(n);
                                    self->readRequest();
                                });
    }

    void readRequest() {
        // A parser serves a single message, so each request gets a new one, with the limits set
        // before any byte is parsed.
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(server_->limits.maxHeaderBytes));
        parser_->body_limit(server_->limits.maxBodyBytes);
        stream_.expires_after(std::chrono::milliseconds(server_->limits.requestDeadlineMs));
        http::async_read_header(stream_, buffer_, *parser_,
                                [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onHeader(ec); });
    }

    // A client that asks before sending its body (curl does past 1 KB) is told to go on, or it
    // would wait a second for nothing. The body then comes under the same deadline.
    void onHeader(beast::error_code ec) {
        // Errors are sorted out in onRead, and a request without a body is already complete here,
        // so both skip the body.
        if (ec || parser_->is_done()) {
            onRead(ec);
            return;
        }
        auto readBody = [self = shared_from_this()] {
            http::async_read(self->stream_, self->buffer_, *self->parser_,
                             [self](beast::error_code e, std::size_t) { self->onRead(e); });
        };
        if (beast::iequals(parser_->get()[http::field::expect], "100-continue")) {
            static const char CONTINUE[] = "HTTP/1.1 100 Continue\r\n\r\n";
            // async_write does not copy its buffer, so the text must outlive this call, which the
            // static array does. The minus one leaves out the terminating zero byte.
            net::async_write(stream_, net::buffer(CONTINUE, sizeof CONTINUE - 1),
                             [self = shared_from_this(), readBody](beast::error_code e, std::size_t) {
                                 if (e) {
                                     self->close();
                                     return;
                                 }
                                 readBody();
                             });
            return;
        }
        readBody();
    }

    void onRead(beast::error_code ec) {
        // Exceeded limits get an answer of their own. A timeout or a vanished client gets none,
        // only a close, and whatever error remains is taken as malformed input and answered with
        // 400.
        if (ec == http::error::body_limit) {
            refuse(http::status::payload_too_large);
            return;
        }
        if (ec == http::error::header_limit) {
            refuse(http::status::request_header_fields_too_large);
            return;
        }
        if (ec == beast::error::timeout || ec == http::error::end_of_stream || ec == net::error::eof ||
            ec == net::error::connection_reset || ec == net::error::operation_aborted) {
            close();
            return;
        }
        if (ec) {
            refuse(http::status::bad_request);
            return;
        }
        // The read deadline ends here, so the time a handler takes is not charged to the client.
        stream_.expires_never();
        http::request<http::string_body> message = parser_->release();
        parser_.reset();
        ++served_;
        // served_ already includes this request. With a maximum of 100, the first 99 may leave the
        // connection open and the hundredth closes it. keep_alive() reflects the client's version
        // and Connection header.
        keepAlive_ = message.keep_alive() && served_ < server_->limits.keepAliveMaxRequests;
        version_ = message.version();

        auto request = std::make_shared<HttpRequest>();
        request->method = std::string(message.method_string());
        // A view into message, so path and query are copied out while message still exists. Query
        // fields come before body fields in params.
        std::string_view target(message.target().data(), message.target().size());
        std::size_t question = target.find('?');
        request->path = std::string(target.substr(0, question));
        if (question != std::string_view::npos) {
            parseFormInto(target.substr(question + 1), request->params);
        }
        for (const auto& field : message) {
            request->headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
        }
        auto typeField = message[http::field::content_type];
        std::string_view type(typeField.data(), typeField.size());
        // 33 is the length of the type's name, so a parameter such as a charset may follow it.
        // Bodies of other types are not parsed, only their size is recorded.
        if (type.substr(0, 33) == "application/x-www-form-urlencoded") {
            parseFormInto(message.body(), request->params);
        }
        request->remoteAddress = address_;
        request->bodyBytes = message.body().size();

        // Set before the work leaves the strand, so that a stop() arriving now finds the
        // connection busy and leaves it its answer.
        answering_ = true;
        // The handler may block on storage: it runs on the pool, and the connection waits with
        // no thread of its own. The work guard keeps run() going until the answer is sent.
        net::post(server_->handlers,
                  [self = shared_from_this(), request, guard = net::make_work_guard(server_->io)]() mutable {
                      auto response = std::make_shared<HttpResponse>();
                      self->handle(*request, *response);
                      // Sending goes back to the strand, as the stream must not be used from a
                      // pool thread. The guard moves along with the response; without it the I/O
                      // threads could finish between handler and send.
                      net::post(self->stream_.get_executor(),
                                [self, response, guard = std::move(guard)] { self->send(*response); });
                  });
    }

    void handle(const HttpRequest& request, HttpResponse& response) {
        const auto start = std::chrono::steady_clock::now();
        // The clock starts when a pool thread picks the request up, so time spent queued is not in
        // the figure. The observer sees the final response, including a 404 or 500 set below.
        answerWithHandler(request, response);
        if (server_->observer) {
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            server_->observer(request, response, took.count());
        }
    }

    void answerWithHandler(const HttpRequest& request, HttpResponse& response) {
        const Handler* handler = server_->find(request.method, request.path);
        if (!handler) {
            response.status = 404;
            return;
        }
        try {
            (*handler)(request, response);
        } catch (...) {
            // Throws away what the handler had filled in before it failed, including the script
            // name, so no half-made answer goes out.
            response = HttpResponse{};
            response.status = 500;
            if (server_->exceptionHandler) {
                server_->exceptionHandler(response);
            }
        }
    }

    void send(const HttpResponse& answer) {
        // A member rather than a local, because the write goes on after send() has returned and
        // reads from it.
        response_ = {};
        response_.version(version_ == 10 ? 10 : 11);
        response_.result(static_cast<unsigned>(answer.status));
        response_.set(http::field::content_type, answer.contentType);
        response_.body() = answer.body;
        // While stopping, the answer itself tells the client that the connection closes.
        // prepare_payload then sets the length header to match the body.
        response_.keep_alive(keepAlive_ && !server_->stopping);
        response_.prepare_payload();
        stream_.expires_after(std::chrono::milliseconds(server_->limits.writeTimeoutMs));
        http::async_write(stream_, response_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            // If stop() came during the write, closeIfIdle did nothing. The connection still ends:
            // either keep_alive is already false, or waitForRequest sees the stopping flag.
            self->answering_ = false;
            if (ec || !self->response_.keep_alive()) {
                self->close();
                return;
            }
            self->waitForRequest();
        });
    }

    // An answer to a request that is not read any further. The rest of what the client sends is
    // read and dropped for a moment: closing with unread bytes would reset the connection, and
    // the client would lose the answer.
    void refuse(http::status status) {
        if (server_->observer) {
            // Refused before any handler saw it, yet still a request of its own in the log and figures.
            HttpRequest request;
            request.remoteAddress = address_;
            // A body too large is known from its header's length, before the header counts as done.
            if (parser_) {
                request.method = std::string(parser_->get().method_string());
            }
            HttpResponse response;
            response.status = static_cast<int>(status);
            response.script = "transport";
            server_->observer(request, response, 0);
        }
        // Stays true until the session is gone, so stop() cuts off neither this answer nor the
        // short drain after it.
        answering_ = true;
        parser_.reset();
        response_ = {};
        response_.version(11);
        response_.result(status);
        response_.set(http::field::content_type, "text/plain");
        response_.keep_alive(false);
        response_.prepare_payload();
        stream_.expires_after(std::chrono::milliseconds(server_->limits.writeTimeoutMs));
        http::async_write(stream_, response_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) {
                self->close();
                return;
            }
            beast::error_code ignored;
            // Closes only the sending side: the client sees the end of the answer while its
            // remaining bytes can still be received.
            self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
            // Set once and not renewed in drain(), so two seconds cover the whole drain however
            // steadily the client sends.
            self->stream_.expires_after(std::chrono::milliseconds(2000));
            self->drain();
        });
    }

    void drain() {
        // Dropping the previous chunk first keeps the buffer from growing with what is thrown
        // away. A total above 64 MiB ends the drain before its time is up.
        buffer_.clear();
        stream_.async_read_some(buffer_.prepare(64 * 1024),
                                [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                    self->drained_ += n;
                                    if (ec || self->drained_ > 64u * 1024 * 1024) {
                                        self->close();
                                        return;
                                    }
                                    self->drain();
                                });
    }

    // Also ends a pending read or write, whose callback then arrives with an error and may call
    // close() again; the second call finds nothing left to do. The object itself goes when the
    // last callback does.
    void close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.close();
    }

    std::shared_ptr<Impl> server_;
    beast::tcp_stream stream_;
    // Outlives single requests, since it may hold the beginning of the next one.
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::response<http::string_body> response_;
    std::string address_;
    int served_ = 0;
    unsigned version_ = 11;
    bool keepAlive_ = false;
    bool answering_ = false;
    std::size_t drained_ = 0;
};

void HttpServer::Impl::accept() {
    // Each accepted socket gets a strand of its own, so callbacks of one connection never run at
    // the same time even with several I/O threads. One accept is pending at a time, and onAccept
    // starts the next.
    acceptor.async_accept(net::make_strand(io), [self = shared_from_this()](beast::error_code ec, tcp::socket socket) {
        self->onAccept(ec, std::move(socket));
    });
}

void HttpServer::Impl::onAccept(beast::error_code ec, tcp::socket socket) {
    // Closing the acceptor completes the pending accept with an error. Returning here ends the
    // chain instead of retrying it.
    if (stopping || !acceptor.is_open()) {
        return;
    }
    if (ec) {
        // Out of descriptors, most likely: wait a moment rather than spin on the same error.
        acceptRetry.expires_after(std::chrono::milliseconds(50));
        acceptRetry.async_wait([self = shared_from_this()](beast::error_code waitError) {
            if (!waitError) {
                self->accept();
            }
        });
        return;
    }
    beast::error_code addressError;
    // Fails when the client has already gone; such a connection is turned away below.
    std::string address = socket.remote_endpoint(addressError).address().to_string();
    std::shared_ptr<Session> session;
    {
        std::lock_guard lock(connectionsMutex);
        // The lookup creates an entry of zero for a new address, which is why a refused connection
        // has to erase it again. A per-address maximum of 0 or less means no such limit.
        int& fromAddress = perAddress[address];
        bool full = static_cast<int>(connections.size()) >= limits.maxConnections ||
                    (limits.maxConnectionsPerAddress > 0 && fromAddress >= limits.maxConnectionsPerAddress);
        if (addressError || full) {
            if (fromAddress == 0) {
                perAddress.erase(address);
            }
        } else {
            ++fromAddress;
            // The socket is moved only on this path, so the refusing path still owns it and can
            // close it after the lock is released.
            session = std::make_shared<Session>(shared_from_this(), std::move(socket), address);
            connections.emplace(session.get(), session);
        }
    }
    if (session) {
        session->start();
    } else {
        beast::error_code ignored;
        socket.close(ignored);
    }
    // Reached after a refusal as well, so a full server goes on accepting and closing newcomers
    // until places are free.
    accept();
}

void HttpServer::Impl::forget(Session* session, const std::string& address) {
    std::lock_guard lock(connectionsMutex);
    connections.erase(session);
    // Lowers the address's count and removes it at zero, so the table holds only addresses with
    // open connections.
    if (auto it = perAddress.find(address); it != perAddress.end() && --it->second <= 0) {
        perAddress.erase(it);
    }
}

void HttpServer::Impl::closeAll() {
    // Strong references are gathered under the lock and used after it. If one turns out to be the
    // last, the session's destructor needs the same mutex, which must be free by then.
    std::vector<std::shared_ptr<Session>> open;
    {
        std::lock_guard lock(connectionsMutex);
        for (auto& [raw, weak] : connections) {
            if (auto s = weak.lock()) {
                open.push_back(std::move(s));
            }
        }
    }
    for (auto& s : open) {
        s->closeIfIdle();
    }
}

HttpServer::HttpServer(const HttpLimits& limits) : impl_(std::make_shared<Impl>(limits)) {}

// Waits for the running handlers to finish. A thread inside run() has to have returned before
// this, since run() still uses the object after its loop ends.
HttpServer::~HttpServer() {
    stop();
    impl_->handlers.join();
    if (!impl_->running) {
        // A server that never ran still holds the stop task; running it releases what it holds.
        impl_->io.restart();
        impl_->io.poll();
    }
}

void HttpServer::route(const std::string& method, const std::string& path, Handler handler) {
    // Registering the same method and path again replaces the earlier handler, whereas prefixes
    // are appended and keep their order.
    impl_->exact[method + " " + path] = std::move(handler);
}

void HttpServer::routePrefix(const std::string& method, const std::string& prefix, Handler handler) {
    impl_->prefixes.push_back({method, prefix, std::move(handler)});
}

void HttpServer::onException(std::function<void(HttpResponse&)> handler) {
    impl_->exceptionHandler = std::move(handler);
}

void HttpServer::parseForm(std::string_view text, std::vector<std::pair<std::string, std::string>>& params) {
    parseFormInto(text, params);
}

void HttpServer::onAnswered(Observer observer) {
    impl_->observer = std::move(observer);
}

int HttpServer::bind(const std::string& host, int port) {
    beast::error_code ec;
    tcp::resolver resolver(impl_->io);
    auto results = resolver.resolve(host, std::to_string(port), tcp::resolver::passive, ec);
    if (ec || results.empty()) {
        return -1;
    }
    // Only the first address the host resolves to is used. From here on each step runs only if the
    // one before succeeded, and any failure closes the acceptor and gives -1.
    tcp::endpoint endpoint = results.begin()->endpoint();
    tcp::acceptor& a = impl_->acceptor;
    a.open(endpoint.protocol(), ec);
    if (!ec) {
        a.set_option(net::socket_base::reuse_address(true), ec);
    }
    if (!ec) {
        a.bind(endpoint, ec);
    }
    if (!ec) {
        a.listen(net::socket_base::max_listen_connections, ec);
    }
    if (ec) {
        beast::error_code ignored;
        a.close(ignored);
        return -1;
    }
    impl_->bound = true;
    // Asked from the socket rather than taken from the argument, because port 0 lets the system
    // choose.
    return a.local_endpoint().port();
}

bool HttpServer::run() {
    if (!impl_->bound) {
        return false;
    }
    // Queued so that accepting begins on an I/O thread, and skipped if stop() came first.
    net::post(impl_->io, [impl = impl_] {
        if (!impl->stopping) {
            impl->accept();
        }
    });
    std::vector<std::thread> extra;
    // Starts at 1 because the calling thread is an I/O thread too: four ioThreads make three extra
    // ones.
    for (int i = 1; i < impl_->limits.ioThreads; ++i) {
        extra.emplace_back([impl = impl_] { impl->io.run(); });
    }
    // The socket has been listening since bind(), so a client that connects as soon as this turns
    // true waits in the system's queue until the first accept.
    impl_->running = true;
    impl_->io.run();
    for (auto& t : extra) {
        t.join();
    }
    impl_->running = false;
    return true;
}

void HttpServer::stop() {
    // Only the first call does the work, so the destructor can call stop() again after an explicit
    // one.
    if (impl_->stopping.exchange(true)) {
        return;
    }
    // The closing happens on an I/O thread, not in the caller, so stop() returns before the
    // connections are gone. Called before run(), the task waits in the queue until run() or the
    // destructor executes it.
    net::post(impl_->io, [impl = impl_] {
        beast::error_code ignored;
        impl->acceptor.close(ignored);
        impl->acceptRetry.cancel();
        impl->closeAll();
        impl->keepRunning.reset();
    });
}

bool HttpServer::isRunning() const {
    // Turns false as soon as stop() is called, even while run() is still finishing its last
    // answers.
    return impl_->running && !impl_->stopping;
}

std::size_t HttpServer::openConnections() const {
    std::lock_guard lock(impl_->connectionsMutex);
    // Counts sessions until they are destroyed, including those being refused and drained.
    return impl_->connections.size();
}

} // namespace server
