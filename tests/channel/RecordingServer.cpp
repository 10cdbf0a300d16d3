/*
 * Runs a small HTTP server on its own thread, records what the client sends and returns the text a
 * test has chosen. A request is split into script, query and form fields, stored, matched with its
 * answer, held back if the test asked for that, delayed and then sent. The test thread and the
 * server's handler threads share the requests, answers and held scripts, all guarded by one mutex.
 * The constructor returns once the server is running, and the destructor frees waiting handlers
 * before it joins the thread.
 */
#include "RecordingServer.h"

#include "platform/net/UrlEncoding.h"

#include <chrono>
#include <condition_variable>
#include <httplib.h>
#include <netinet/in.h>
#include <set>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace channel_test {

namespace {

// Form decoding as a server does it: "+" is a space, "%XX" a byte.
std::string formDecode(const std::string& s) {
    // Plus signs are replaced before percent-decoding, because a real plus arrives as "%2B". So
    // "a+b%2Bc" first becomes "a b%2Bc" and then "a b+c"; the other order would lose the plus.
    std::string plus;
    for (char c : s) {
        plus += c == '+' ? ' ' : c;
    }
    // Broken encoding turns into a visible marker, so it shows up in a failed comparison.
    return platform::urlDecode(plus).value_or("<bad encoding>");
}

// Splits the body before decoding, so an encoded "&" or "=" inside a value does not cut it. Order
// and duplicates are kept. "a=1&b=&c" gives a with "1" and b and c with empty values, while a
// trailing "&" adds nothing.
std::vector<std::pair<std::string, std::string>> parseForm(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) {
            end = body.size();
        }
        const std::string pair = body.substr(start, end - start);
        const std::size_t eq = pair.find('=');
        out.emplace_back(formDecode(pair.substr(0, eq)),
                         eq == std::string::npos ? "" : formDecode(pair.substr(eq + 1)));
        start = end + 1;
    }
    return out;
}

} // namespace

struct RecordingServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Guards requests, answers, held and stopping, and is the mutex that released waits with.
    mutable std::mutex mutex;
    std::vector<Request> requests;
    std::map<std::string, std::pair<std::string, int>> answers;
    std::condition_variable released;
    std::set<std::string> held;
    bool stopping = false;

    void handle(const httplib::Request& req, httplib::Response& res) {
        Request r;
        r.method = req.method;
        // The routes match only paths that begin with "/data/", so the prefix is there to cut off:
        // "/data/bind.php" becomes "bind.php".
        r.script = req.path.substr(std::string("/data/").size());
        const std::size_t q = req.target.find('?');
        r.query = q == std::string::npos ? "" : req.target.substr(q + 1);
        r.fields = parseForm(req.body);
        std::pair<std::string, int> answer{success(), 0};
        {
            // The request is recorded and its answer copied before any waiting. A test can
            // therefore see a held request in requests(), and an answer set later applies to later
            // requests only.
            std::lock_guard lock(mutex);
            requests.push_back(r);
            if (auto it = answers.find(r.script); it != answers.end()) {
                answer = it->second;
            }
        }
        {
            std::unique_lock lock(mutex);
            // wait() gives up the mutex while it sleeps, so release() can take it and other
            // scripts go on being answered. The stopping flag lets a handler leave even if its
            // script was never released.
            released.wait(lock, [&] { return stopping || !held.count(r.script); });
        }
        // The delay runs without the mutex, so a slow script does not block the recording of
        // others.
        if (answer.second > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(answer.second));
        }
        res.set_content(answer.first, "text/xml");
    }
};

RecordingServer::RecordingServer() : impl_(std::make_unique<Impl>()) {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { impl_->handle(req, res); };
    impl_->server.Post(R"(/data/.*)", handler);
    impl_->server.Get(R"(/data/.*)", handler);
    // One request per connection: the game's client keeps connections alive, and the server
    // would wait on them when the test stops it.
    impl_->server.set_keep_alive_max_count(1);
    // The system picks a free port, and it is stored here because baseUrl() needs it before the
    // first request. Binding to the loopback address keeps the server off the network.
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    while (!impl_->server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

RecordingServer::~RecordingServer() {
    {
        // The flag is set under the mutex so that a handler cannot miss it between checking its
        // condition and going to sleep. Handlers must be woken before the join, which would
        // otherwise wait for a held request without end.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->released.notify_all();
    impl_->server.stop();
    impl_->thread.join();
}

std::string RecordingServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + "/data/";
}

void RecordingServer::answer(const std::string& script, std::string body, int delayMs) {
    std::lock_guard lock(impl_->mutex);
    impl_->answers[script] = {std::move(body), delayMs};
}

void RecordingServer::hold(const std::string& script) {
    std::lock_guard lock(impl_->mutex);
    impl_->held.insert(script);
}

void RecordingServer::release(const std::string& script) {
    {
        // The script is removed under the mutex and the waiters are woken after it is given up, so
        // they can take it at once. Handlers of scripts that are still held check their condition
        // and sleep again.
        std::lock_guard lock(impl_->mutex);
        impl_->held.erase(script);
    }
    impl_->released.notify_all();
}

std::vector<RecordingServer::Request> RecordingServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    // Returns a copy, so the test can read it while handlers go on recording.
    return impl_->requests;
}

void RecordingServer::clear() {
    std::lock_guard lock(impl_->mutex);
    // Answers and held scripts stay as they are.
    impl_->requests.clear();
}

std::string RecordingServer::encoded(const std::string& xml) {
    return platform::urlEncode(xml);
}

std::string RecordingServer::success() {
    return encoded("<root><resultCode>success</resultCode></root>");
}

int RecordingServer::closedPort() {
    // The zeroed address leaves the port at 0, which asks the system to choose a free one;
    // getsockname then tells which it was. Closing the socket without listening leaves a port
    // number that refuses connections.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // Bound to a free port, then closed: nothing takes that port again for a while.
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

} // namespace channel_test
