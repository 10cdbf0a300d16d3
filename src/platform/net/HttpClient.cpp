#include "platform/net/HttpClient.h"

#include <algorithm>
#include <cstdlib>
#include <curl/curl.h>
#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            throw std::runtime_error("curl_global_init failed");
        }
    });
}

// Failures where something answered but the answer is no use; every other curl error means no
// answer came at all.
bool isIoError(CURLcode code) {
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_PARTIAL_FILE:
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_RANGE_ERROR:
        return true;
    default:
        return false;
    }
}

// The user's own proxy exceptions plus loopback: the embedded server must never be reached
// through a proxy that http_proxy names.
std::string noProxyList() {
    const char* own = std::getenv("no_proxy");
    if (own == nullptr) {
        own = std::getenv("NO_PROXY");
    }
    std::string list = own != nullptr ? own : "";
    if (list == "*") {
        return list;
    }
    if (!list.empty()) {
        list += ',';
    }
    return list + "localhost,127.0.0.1,::1";
}

} // namespace

struct HttpClient::Impl {
    struct Transfer {
        Id id = 0;
        CURL* easy = nullptr;
        Handler handler;
        std::string postBody; // curl reads it in place, so it lives as long as the transfer
        std::string body;
        std::size_t maxBodyBytes = 0;
        bool overLimit = false;
        curl_slist* headers = nullptr;
        char errorBuffer[CURL_ERROR_SIZE] = {};

        ~Transfer() {
            if (easy != nullptr) {
                curl_easy_cleanup(easy);
            }
            curl_slist_free_all(headers);
        }
    };

    struct Delivery {
        Id id;
        Handler handler;
        HttpResult result;
    };

    CURLM* multi = nullptr;
    std::string noProxy = noProxyList();
    std::map<Id, std::unique_ptr<Transfer>> transfers;
    // Results of the current tick still to hand out; cancel() during delivery removes from it.
    std::vector<Delivery> delivering;
    Id nextId = 1;
    bool ticking = false;

    static std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const std::size_t n = size * count;
        if (t->body.size() + n > t->maxBodyBytes) {
            t->overLimit = true;
            return 0; // curl ends the transfer with CURLE_WRITE_ERROR
        }
        t->body.append(data, n);
        return n;
    }

    void remove(Transfer& t) { curl_multi_remove_handle(multi, t.easy); }

    HttpResult resultOf(Transfer& t, CURLcode code) {
        HttpResult r;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = static_cast<int>(status);
        r.body = std::move(t.body);
        if (code == CURLE_OK) {
            if (r.status >= 200 && r.status < 300) {
                r.outcome = HttpResult::Outcome::Completed;
            } else {
                r.outcome = HttpResult::Outcome::IoError;
                r.error = "HTTP status " + std::to_string(r.status);
            }
            return r;
        }
        r.outcome = isIoError(code) ? HttpResult::Outcome::IoError : HttpResult::Outcome::NetworkError;
        if (t.overLimit) {
            r.error = "answer larger than " + std::to_string(t.maxBodyBytes) + " bytes";
        } else {
            r.error = t.errorBuffer[0] != '\0' ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
        }
        return r;
    }
};

HttpClient& HttpClient::main() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    initCurlOnce();
    impl_->multi = curl_multi_init();
    if (impl_->multi == nullptr) {
        throw std::runtime_error("curl_multi_init failed");
    }
    // Like a browser: a burst of requests (friends' pictures) waits for one of a few kept-alive
    // connections rather than opening one each, which a server with a fixed pool of worker
    // threads would serve only as others time out.
    curl_multi_setopt(impl_->multi, CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
}

HttpClient::~HttpClient() {
    cancelAll();
    curl_multi_cleanup(impl_->multi);
}

HttpClient::Id HttpClient::send(HttpRequest request, Handler handler) {
    auto t = std::make_unique<Impl::Transfer>();
    t->id = impl_->nextId++;
    t->handler = std::move(handler);
    t->maxBodyBytes = request.maxBodyBytes;
    t->easy = curl_easy_init();
    if (t->easy == nullptr) {
        throw std::runtime_error("curl_easy_init failed");
    }
    CURL* e = t->easy;
    const long timeout = request.timeoutMs > 0 ? request.timeoutMs : HttpRequest::DEFAULT_TIMEOUT_MS;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    // The game only speaks HTTP; a redirect must not lead it to file:// or another scheme.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, ""); // whatever this curl can decode
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Pawbury");
    curl_easy_setopt(e, CURLOPT_NOPROXY, impl_->noProxy.c_str());
    if (request.method == HttpRequest::Method::Post) {
        t->postBody = formEncode(request.fields);
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postBody.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postBody.size()));
        // A server that does not answer "100 Continue" would cost a second per large body.
        t->headers = curl_slist_append(t->headers, "Expect:");
    }
    for (const std::string& h : request.headers) {
        t->headers = curl_slist_append(t->headers, h.c_str());
    }
    if (t->headers != nullptr) {
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    }
    // Adding does no I/O: even an address that fails at once is reported from tick().
    if (curl_multi_add_handle(impl_->multi, e) != CURLM_OK) {
        throw std::runtime_error("curl_multi_add_handle failed");
    }
    const Id id = t->id;
    impl_->transfers.emplace(id, std::move(t));
    return id;
}

HttpClient::Id HttpClient::get(const std::string& url, Handler handler) {
    HttpRequest r;
    r.url = url;
    return send(std::move(r), std::move(handler));
}

HttpClient::Id HttpClient::post(const std::string& url, FormFields fields, Handler handler) {
    HttpRequest r;
    r.method = HttpRequest::Method::Post;
    r.url = url;
    r.fields = std::move(fields);
    return send(std::move(r), std::move(handler));
}

void HttpClient::cancel(Id id) {
    auto it = impl_->transfers.find(id);
    if (it != impl_->transfers.end()) {
        impl_->remove(*it->second);
        impl_->transfers.erase(it);
        return;
    }
    std::erase_if(impl_->delivering, [id](const Impl::Delivery& d) { return d.id == id; });
}

void HttpClient::cancelAll() {
    for (auto& [id, t] : impl_->transfers) {
        impl_->remove(*t);
    }
    impl_->transfers.clear();
    impl_->delivering.clear();
}

void HttpClient::tick() {
    if (impl_->ticking) {
        return;
    }
    impl_->ticking = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{impl_->ticking};

    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    CURLMsg* msg = nullptr;
    int left = 0;
    while ((msg = curl_multi_info_read(impl_->multi, &left)) != nullptr) {
        if (msg->msg != CURLMSG_DONE) {
            continue;
        }
        // The message dies with the handle's removal: copy what it says first.
        CURL* easy = msg->easy_handle;
        const CURLcode code = msg->data.result;
        Impl::Transfer* t = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        curl_multi_remove_handle(impl_->multi, easy);
        auto it = impl_->transfers.find(t->id);
        impl_->delivering.push_back({t->id, std::move(t->handler), impl_->resultOf(*t, code)});
        impl_->transfers.erase(it);
    }
    // Handlers run after the bookkeeping, so each may send, cancel or tick freely.
    while (!impl_->delivering.empty()) {
        Impl::Delivery d = std::move(impl_->delivering.front());
        impl_->delivering.erase(impl_->delivering.begin());
        if (d.handler) {
            d.handler(d.result);
        }
    }
}

std::size_t HttpClient::inFlight() const {
    return impl_->transfers.size() + impl_->delivering.size();
}

bool HttpClient::waitForActivity(int maxMs) {
    if (impl_->transfers.empty()) {
        return false;
    }
    int fds = 0;
    curl_multi_poll(impl_->multi, nullptr, 0, std::max(0, maxMs), &fds);
    return true;
}

void HttpClient::wakeUp() {
    curl_multi_wakeup(impl_->multi);
}

} // namespace platform
