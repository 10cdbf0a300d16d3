#pragma once

#include <functional>
#include <string>

namespace tabby {

// LoginRequest: the login of the account the device knows. Its answer holds the player's whole
// state; reading it replaces the own player, then every cat catches up on the time away.
class LoginRequest {
public:
    static constexpr const char* STATUS_INITIALIZING = "Initalizing Memeber Data...";

    // Sends the login; the continuation runs once, after the answer has been read and the
    // catch-up pass has run. A network failure, or an answer that cannot be read, logs out with
    // the connection message instead.
    static void postLogin(std::function<void()> continuation);

    // Reads a login answer (percent-encoded XML) into the model and runs the catch-up pass.
    // False, with nothing read and the reason in error, when the text cannot be decoded or
    // parsed (logged); the login then ends as a network failure does.
    static bool readAnswer(const std::string& answer, std::string* error = nullptr);

    // Where the loading status line goes (the loading overlay); empty: the debug log only.
    static inline std::function<void(const std::string&)> showStatus;
};

} // namespace tabby
