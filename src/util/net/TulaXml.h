#pragma once

#include "platform/net/UrlEncoding.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace util {

// TulaXml: one request to a server script, with its own handlers. It is sent on the main HTTP
// client and keeps itself alive until its answer or failure has been handed to its handlers, so
// any number of them run side by side and are answered in any order.
class TulaXml : public std::enable_shared_from_this<TulaXml> {
public:
    enum class Event {
        // The server answered; the handler gets the answer text.
        Completed,
        // Something answered, but not usably (a status outside 2xx, a cut or oversized answer).
        IoError,
        // Nothing answered (refused, unresolved, timed out).
        NetworkError,
    };
    // The request that raised the event and the event's data: the answer text, or the failure's
    // line for the debug log.
    using Handler = std::function<void(TulaXml& request, const std::string& data)>;
    using ListenerId = std::uint64_t;

    // Builds the request; sends nothing. Unbuffered requests get the cache-breaker "t=<device
    // time in ms>", so no cache between the game and the server can hand back an old answer.
    // With fields the request is a POST of them, otherwise a GET.
    static std::shared_ptr<TulaXml> create(const std::string& address, bool buffered = true,
                                           std::optional<platform::FormFields> fields = std::nullopt);

    TulaXml(const std::string& address, bool buffered, std::optional<platform::FormFields> fields);
    ~TulaXml();
    TulaXml(const TulaXml&) = delete;
    TulaXml& operator=(const TulaXml&) = delete;

    // Handlers of one event run in the order they were added. The id detaches it again.
    ListenerId addXmlListener(Event event, Handler handler);
    // Detaching a handler that is not attached (or was already) does nothing.
    void removeXmlListener(Event event, ListenerId id);
    void removeAllListeners();

    // Sends the request. The answer or failure arrives later, from the client's tick; a second
    // call while the first is under way is ignored.
    void loadRequest();
    bool underWay() const { return requestId_ != 0; }

    const std::string& address() const { return address_; }
    bool isPost() const { return fields_.has_value(); }
    const platform::FormFields& fields() const;

    // The address with the cache-breaker: "?" (or "&" when a "?" follows the first character)
    // then "t=" and the time in milliseconds.
    static std::string withCacheBreaker(const std::string& address, std::int64_t nowMs);

private:
    struct Listener {
        ListenerId id;
        Event event;
        Handler handler;
    };
    void dispatch(Event event, const std::string& data);

    std::string address_;
    std::optional<platform::FormFields> fields_;
    std::vector<Listener> listeners_;
    ListenerId nextListener_ = 1;
    std::uint64_t requestId_ = 0;
};

} // namespace util
