#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tabby {

// LastSeen: the game-clock instant each account was last seen playing on this device, kept in the
// private storage, so a login can tell how long the player was away. Accounts are kept by
// fingerprint: the file never holds an account id.
class LastSeen {
public:
    static constexpr const char* FILE_NAME = "LastSeen.json";
    // How often, in game time, the instant is written while the player plays.
    static constexpr std::int64_t WRITE_EVERY_MS = 60'000;

    // The instant `account` was last seen, or none (never seen here, no storage, unreadable file).
    static std::optional<std::int64_t> read(const std::string& account);
    // Records `account` as seen at `atMs`; false (logged) when the file cannot be written.
    static bool write(const std::string& account, std::int64_t atMs);
    // From now on the own player is recorded as seen once every WRITE_EVERY_MS of the game clock.
    static void watch();

private:
    static inline int refreshId_ = -1;
    static inline std::int64_t lastWrite_ = 0;
};

} // namespace tabby
