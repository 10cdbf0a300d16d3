#pragma once

#include <string>

namespace server {

// Secrets: the random ids and digests that stand between one player's account and another's.
class Secrets {
public:
    // `bytes` random bytes from the kernel's CSPRNG (getrandom), as lower-case hex.
    static std::string randomHex(std::size_t bytes);
    // The id a device keeps for its account: "guest" and 256 random bits.
    static std::string newAccountSecret();
    // The id other players see: "p" and 96 random bits.
    static std::string newPublicId();
    // A session id: 128 random bits.
    static std::string newSessionId();
    // SHA-256 of text, lower-case hex: how secrets are kept in the database.
    static std::string digest(const std::string& text);
    // Comparison whose time does not depend on where the texts differ.
    static bool equalConstantTime(const std::string& a, const std::string& b);
};

} // namespace server
