#pragma once

#include <stdexcept>
#include <string>

namespace server {

// Refusal: a request that the server will not apply. Thrown from inside a script's transaction, so
// nothing of the request is stored; the answer carries `code` and the log carries `reason`.
// A reason names fields and rules, never a secret (no account id, no session id).
class Refusal : public std::runtime_error {
public:
    Refusal(std::string code, const std::string& reason) : std::runtime_error(reason), code_(std::move(code)) {}

    const std::string& code() const { return code_; }

    // Result codes besides "success" that this server answers with.
    static constexpr const char* RELOGIN = "relogin";
    static constexpr const char* MAINTAIN = "maintain";
    static constexpr const char* UPGRADE = "upgrade";
    static constexpr const char* BAD_REQUEST = "badRequest"; // a field is missing, doubled or malformed
    static constexpr const char* REFUSED = "refused";        // well-formed, but against the game's rules
    static constexpr const char* BUSY = "busy";              // rate limit
    static constexpr const char* ERROR = "error";            // the server failed

private:
    std::string code_;
};

} // namespace server
