#pragma once

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResult.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// Non-blocking HTTP on the game thread: any number of requests run side by side, and each one's
// handler is called exactly once from tick(), in the order the requests end, with its answer or
// failure (or never, when cancelled). Network time is real time: timeouts do not follow a
// manual device clock.
class HttpClient {
public:
    using Id = std::uint64_t;
    using Handler = std::function<void(const HttpResult&)>;

    // The client the frame loop ticks once per frame.
    static HttpClient& main();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request at once; the handler is never called from inside this call, even for
    // an address that cannot be requested.
    Id send(HttpRequest request, Handler handler);
    Id get(const std::string& url, Handler handler);
    Id post(const std::string& url, FormFields fields, Handler handler);

    // Stops a request; its handler is not called. Unknown or finished ids are ignored.
    void cancel(Id id);
    void cancelAll();

    // Moves every transfer along without blocking and calls the handlers of those that ended.
    // Handlers may send and cancel requests; a tick() from inside a handler does nothing.
    void tick();
    // Requests sent and not yet handled or cancelled: what `settle` waits for.
    std::size_t inFlight() const;
    // Sleeps until a transfer has something to do, a timeout of one is due, wakeUp() is called,
    // or maxMs pass, so an idle loop does not spin while a request is under way. Returns at once
    // (false) when nothing is in flight; otherwise true.
    bool waitForActivity(int maxMs);
    // Ends a waitForActivity() early; safe from any thread.
    void wakeUp();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
