/*
 * Draws random bytes from the kernel and writes them as lower-case hex, and hashes and compares
 * texts. The id makers all go through randomHex, which shares toHex with digest, so each byte
 * becomes two characters. Nothing is kept between calls.
 */
#include "server/core/Secrets.h"

#include <cerrno>
#include <openssl/crypto.h>
#include <openssl/sha.h>
#include <stdexcept>
#include <sys/random.h>
#include <vector>

namespace server {

namespace {

std::string toHex(const unsigned char* data, std::size_t size) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0x0f];
    }
    return out;
}

} // namespace

std::string Secrets::randomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    std::size_t filled = 0;
    // getrandom may deliver fewer bytes than asked, so each pass continues where the last one
    // stopped. A signal only causes a retry; another error throws, since the unfilled rest of the
    // buffer would still be zeros.
    while (filled < bytes) {
        ssize_t got = getrandom(buffer.data() + filled, bytes - filled, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error("getrandom failed");
        }
        filled += static_cast<std::size_t>(got);
    }
    return toHex(buffer.data(), bytes);
}

std::string Secrets::newAccountSecret() {
    return "guest" + randomHex(32);
}

std::string Secrets::newPublicId() {
    return "p" + randomHex(12);
}

std::string Secrets::newSessionId() {
    return randomHex(16);
}

std::string Secrets::digest(const std::string& text) {
    unsigned char out[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out);
    return toHex(out, sizeof out);
}

bool Secrets::equalConstantTime(const std::string& a, const std::string& b) {
    // CRYPTO_memcmp reads the same number of bytes from both texts, so unequal lengths must leave
    // first.
    if (a.size() != b.size()) {
        return false;
    }
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace server
