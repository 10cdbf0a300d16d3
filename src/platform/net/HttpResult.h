#pragma once

#include <string>

namespace platform {

// How a request of HttpClient ended, as its handler receives it.
struct HttpResult {
    enum class Outcome {
        // The server answered with a 2xx status; body is the answer (after any redirects).
        Completed,
        // Something answered, but not with a usable answer: a status outside 2xx (status and
        // body tell which), an answer cut short or malformed, one over the size limit, too many
        // redirects, or an address that cannot be requested at all (bad syntax, not http/https).
        IoError,
        // No answer: the name did not resolve, the connection was refused or reset, TLS failed,
        // nothing came back, or the request's timeout ran out.
        NetworkError,
    };

    Outcome outcome = Outcome::NetworkError;
    // The HTTP status of the last answer; 0 when none came.
    int status = 0;
    std::string body;
    // A line for the debug log when the outcome is not Completed.
    std::string error;

    bool ok() const { return outcome == Outcome::Completed; }
};

} // namespace platform
