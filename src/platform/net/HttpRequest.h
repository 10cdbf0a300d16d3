#pragma once

#include "platform/net/UrlEncoding.h"

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// What HttpClient sends: a GET, or a POST of form fields (encoded by formEncode).
struct HttpRequest {
    enum class Method { Get, Post };

    // A request that runs this long in all (connecting included) ends as a network failure, so
    // a dead server never leaves the game waiting.
    static constexpr int DEFAULT_TIMEOUT_MS = 15'000;
    // An answer body larger than this ends as an input/output failure instead of filling memory.
    static constexpr std::size_t DEFAULT_MAX_BODY_BYTES = 64u << 20;

    Method method = Method::Get;
    std::string url;
    // Sent, in this order, as the application/x-www-form-urlencoded body of a POST.
    FormFields fields;
    // Extra header lines, "Name: value".
    std::vector<std::string> headers;
    int timeoutMs = DEFAULT_TIMEOUT_MS;
    std::size_t maxBodyBytes = DEFAULT_MAX_BODY_BYTES;
};

} // namespace platform
