#pragma once

#include "PlayerState.h"
#include "platform/net/UrlEncoding.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace loadgen {

// Form fields in the order a client fills them, encoded as the game encodes them.
using FormFields = platform::FormFields;

// One answer of the server, as a client sees it.
struct Answer {
    // False when no HTTP answer came (refused, reset, timed out).
    bool transportOk = false;
    int status = 0;
    // The decoded XML, or empty when the body was not percent-encoded text.
    std::string xml;
    // resultCode of the answer; empty when missing or unreadable.
    std::string resultCode;
    std::string transportError;

    bool success() const { return transportOk && status == 200 && resultCode == "success"; }
};

// GameClient: speaks the game's wire to one server address, as the game would: form-encoded
// POSTs to scripts under /data/, percent-encoded XML answers. Not thread-safe: one per thread.
class GameClient {
public:
    // host must be a loopback address; keepAlive reuses the connection between requests.
    GameClient(std::string host, int port, bool keepAlive, int timeoutMs = 10000);
    ~GameClient();
    GameClient(const GameClient&) = delete;
    GameClient& operator=(const GameClient&) = delete;

    // POST the fields to /data/<script>.
    Answer post(std::string_view script, const FormFields& fields);

    // The login of a guest: an empty fbid asks for a new account. On success fills the state
    // from the answer (replacing it) and returns true.
    Answer login(PlayerState& state, const std::string& firstName = "Loader");

    // The five fields that lead nearly every request.
    static FormFields commonFields(const PlayerState& state);
    // Reads the login answer's sessionId, Member, Rooms, Cats and Storages into the state.
    static bool parseLogin(const std::string& xml, PlayerState& state);

    // True for 127.0.0.0/8 and "localhost": the only targets this tool may load.
    static bool isLoopback(const std::string& host);

    // The `version` field every request carries; a setting of the run, read by all threads.
    static void setClientVersion(std::string version);
    static const std::string& clientVersion();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace loadgen
