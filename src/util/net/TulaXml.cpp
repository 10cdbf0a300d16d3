/*
 * Sends one HTTP request and hands its outcome to the handlers registered for that kind of event.
 * Handlers are attached first, then loadRequest() passes a copy of the address and fields to the
 * shared client. The client's callback maps the result to an event and dispatch() runs the
 * matching handlers. requestId_ is nonzero exactly while an answer is awaited.
 */
#include "util/net/TulaXml.h"

#include "platform/net/HttpClient.h"
#include "platform/time/Clock.h"

#include <algorithm>

namespace util {

std::shared_ptr<TulaXml> TulaXml::create(const std::string& address, bool buffered,
                                         std::optional<platform::FormFields> fields) {
    return std::make_shared<TulaXml>(address, buffered, std::move(fields));
}

// The cache-breaker time is taken here, not in loadRequest(), so sending the same object twice
// repeats the same "t".
TulaXml::TulaXml(const std::string& address, bool buffered, std::optional<platform::FormFields> fields)
    : address_(buffered ? address : withCacheBreaker(address, platform::Clock::device().nowMs())),
      fields_(std::move(fields)) {}

TulaXml::~TulaXml() = default;

std::string TulaXml::withCacheBreaker(const std::string& address, std::int64_t nowMs) {
    // A "?" in the first place is part of a relative address, not a query.
    const bool hasQuery = address.size() > 1 && address.find('?', 1) != std::string::npos;
    // At time 5, "a.php" becomes "a.php?t=5", "a.php?x=1" becomes "a.php?x=1&t=5", and "?a"
    // becomes "?a?t=5".
    return address + (hasQuery ? "&" : "?") + "t=" + std::to_string(nowMs);
}

const platform::FormFields& TulaXml::fields() const {
    static const platform::FormFields none;
    return fields_ ? *fields_ : none;
}

TulaXml::ListenerId TulaXml::addXmlListener(Event event, Handler handler) {
    const ListenerId id = nextListener_++;
    listeners_.push_back({id, event, std::move(handler)});
    return id;
}

void TulaXml::removeXmlListener(Event event, ListenerId id) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.id == id && l.event == event; });
}

void TulaXml::removeAllListeners() {
    listeners_.clear();
}

void TulaXml::loadRequest() {
    if (requestId_ != 0) {
        return;
    }
    platform::HttpRequest request;
    request.url = address_;
    if (fields_) {
        request.method = platform::HttpRequest::Method::Post;
        request.fields = *fields_;
    }
    // The completion handler holds the request: it lives exactly as long as the client may
    // still answer it.
    auto self = shared_from_this();
    requestId_ = platform::HttpClient::main().send(std::move(request), [self](const platform::HttpResult& result) {
        // Cleared before dispatch, so a handler may call loadRequest() again on this object.
        self->requestId_ = 0;
        switch (result.outcome) {
        case platform::HttpResult::Outcome::Completed:
            self->dispatch(Event::Completed, result.body);
            break;
        case platform::HttpResult::Outcome::IoError:
            self->dispatch(Event::IoError, result.error);
            break;
        case platform::HttpResult::Outcome::NetworkError:
            self->dispatch(Event::NetworkError, result.error);
            break;
        }
    });
}

void TulaXml::dispatch(Event event, const std::string& data) {
    // A handler may detach others (or itself) while the event is delivered; those taken away
    // before their turn are skipped.
    std::vector<ListenerId> ids;
    // Ids are collected up front: a handler added during delivery waits for the next event.
    for (const auto& l : listeners_) {
        if (l.event == event) {
            ids.push_back(l.id);
        }
    }
    for (ListenerId id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.id == id; });
        if (it == listeners_.end()) {
            continue;
        }
        // Runs a copy, because a handler that detaches itself would otherwise destroy the function
        // being executed.
        Handler handler = it->handler;
        handler(*this, data);
    }
}

} // namespace util
