// Recovery codes: a code the player writes down that brings the account to another device.
//
// The database holds neither the code nor the account id in the clear: the code's SHA-256 finds
// the row, the account id is sealed with a key made from the code (so only the code opens it),
// and the code is sealed with a key made from the account id (so the account can be shown its
// code again without the server keeping it readable).

#include "server/core/Refusal.h"
#include "server/core/Secrets.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerLog.h"
#include "server/core/ServerSettings.h"
#include "server/core/XmlAnswer.h"
#include "server/rules/GameRules.h"
#include "server/scripts/Scripts.h"
#include "server/scripts/Session.h"
#include "server/storage/Storage.h"
#include "server/storage/Tx.h"

#include <cctype>
#include <memory>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <optional>
#include <stdexcept>
#include <vector>

namespace server {

namespace {

// Read out and typed by hand: no 0/O or 1/I/L to confuse. 20 of 31 symbols are about 99 bits.
const char* const CODE_ALPHABET = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
const std::size_t CODE_LENGTH = 20;
const std::size_t CODE_GROUP = 5;
const std::size_t NONCE_BYTES = 12;
const std::size_t TAG_BYTES = 16;

using Bytes = std::vector<unsigned char>;

Bytes fromHex(const std::string& hex) {
    if (hex.size() % 2 != 0) {
        throw std::runtime_error("sealed value of odd length");
    }
    Bytes out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        out.push_back(static_cast<unsigned char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

std::string toHex(const Bytes& bytes) {
    static const char* const digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0x0f];
    }
    return out;
}

// Both inputs are long random secrets, so one SHA-256 with the purpose in front is key enough.
Bytes keyFrom(const std::string& purpose, const std::string& material) {
    const std::string text = "pawbury-recovery:" + purpose + ":" + material;
    Bytes key(SHA256_DIGEST_LENGTH);
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), key.data());
    return key;
}

struct CipherContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    CipherContext() {
        if (!ctx) {
            throw std::runtime_error("no cipher context");
        }
    }
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
    CipherContext(const CipherContext&) = delete;
    CipherContext& operator=(const CipherContext&) = delete;
};

// AES-256-GCM under a fresh nonce: hex of nonce, cipher text and tag.
std::string seal(const Bytes& key, const std::string& plain) {
    Bytes nonce = fromHex(Secrets::randomHex(NONCE_BYTES));
    Bytes cipher(plain.size());
    Bytes tag(TAG_BYTES);
    CipherContext c;
    int written = 0;
    if (EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(NONCE_BYTES), nullptr) != 1 ||
        EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, key.data(), nonce.data()) != 1 ||
        EVP_EncryptUpdate(c.ctx, cipher.data(), &written, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(c.ctx, cipher.data() + written, &written) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(TAG_BYTES), tag.data()) != 1) {
        throw std::runtime_error("sealing failed");
    }
    Bytes all = nonce;
    all.insert(all.end(), cipher.begin(), cipher.end());
    all.insert(all.end(), tag.begin(), tag.end());
    return toHex(all);
}

// The plain text, or none when the key is not the one it was sealed with (or the row was altered).
std::optional<std::string> open(const Bytes& key, const std::string& sealed) {
    Bytes all = fromHex(sealed);
    if (all.size() < NONCE_BYTES + TAG_BYTES) {
        return std::nullopt;
    }
    const std::size_t cipherBytes = all.size() - NONCE_BYTES - TAG_BYTES;
    Bytes plain(cipherBytes);
    Bytes tag(all.end() - static_cast<std::ptrdiff_t>(TAG_BYTES), all.end());
    CipherContext c;
    int written = 0;
    if (EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(NONCE_BYTES), nullptr) != 1 ||
        EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, key.data(), all.data()) != 1 ||
        EVP_DecryptUpdate(c.ctx, plain.data(), &written, all.data() + NONCE_BYTES, static_cast<int>(cipherBytes)) !=
            1 ||
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(TAG_BYTES), tag.data()) != 1 ||
        EVP_DecryptFinal_ex(c.ctx, plain.data() + written, &written) != 1) {
        return std::nullopt;
    }
    return std::string(plain.begin(), plain.end());
}

std::string newCode() {
    const std::string alphabet = CODE_ALPHABET;
    // Two random bytes a symbol keep the bias of the remainder below one part in two thousand.
    std::string hex = Secrets::randomHex(CODE_LENGTH * 2);
    std::string code;
    for (std::size_t i = 0; i < CODE_LENGTH; ++i) {
        code += alphabet[std::stoul(hex.substr(i * 4, 4), nullptr, 16) % alphabet.size()];
    }
    return code;
}

// What a player types: case, blanks and dashes are forgiven.
std::string normalise(const std::string& typed) {
    std::string code;
    for (char c : typed) {
        if (c != ' ' && c != '-') {
            code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return code;
}

std::string grouped(const std::string& code) {
    std::string out;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (i > 0 && i % CODE_GROUP == 0) {
            out += '-';
        }
        out += code[i];
    }
    return out;
}

// A new code for the account; the row of the old one goes, so the old code opens nothing from now on.
std::string issue(Tx& tx, const std::string& pid, const std::string& secret) {
    const std::string code = newCode();
    tx.session().run("DELETE FROM recovery_codes WHERE pid = ?", {pid});
    tx.session().run(
        "INSERT INTO recovery_codes (pid, code_hash, code_box, secret_box) VALUES (?, ?, ?, ?)",
        {pid, Secrets::digest(code), seal(keyFrom("code", secret), code), seal(keyFrom("secret", code), secret)});
    return code;
}

std::optional<std::string> shownCode(Tx& tx, const std::string& pid, const std::string& secret) {
    SqlResult rows = tx.session().run("SELECT code_box FROM recovery_codes WHERE pid = ?", {pid});
    if (rows.rows.empty()) {
        return std::nullopt;
    }
    return open(keyFrom("code", secret), rows.rows[0][0].asText());
}

// Every attempt counts, right or wrong, so guessing costs one address a few tries a minute.
void limitAttempts(Tx& tx, const ScriptContext& context, const std::string& address) {
    double perMinute = context.settings.recoveryAttemptsPerMinute;
    if (perMinute <= 0) {
        return;
    }
    if (!GameRules::spendAddressAllowance(tx, Secrets::digest(address), "recovery", perMinute, perMinute / 60.0,
                                          context.clock.nowMs())) {
        throw Refusal(Refusal::BUSY, "more recovery codes from one address than the limit");
    }
}

} // namespace

std::string recoveryCodeScript(const ScriptRequest& request, ScriptContext& context) {
    const Form& form = request.form;
    Session::checkService(form, context);
    const std::string act = form.text("act", 16);
    if (act != "show" && act != "new") {
        throw Refusal(Refusal::BAD_REQUEST, "act is neither show nor new");
    }
    const std::string secret = form.text("fbid", 128);
    std::string answer;
    context.storage.transact([&](Tx& tx) {
        AccountRecord account = Session::require(tx, form);
        std::optional<std::string> code;
        if (act == "show") {
            code = shownCode(tx, account.pid, secret);
        }
        if (!code) {
            code = issue(tx, account.pid, secret);
            if (act == "new") {
                context.log.write("RecoveryCode.php: account " + account.pid + " has a new recovery code");
            }
        }
        answer = XmlAnswer("success").leaf("code", grouped(*code)).document();
    });
    return answer;
}

std::string recoveryRedeemScript(const ScriptRequest& request, ScriptContext& context) {
    const Form& form = request.form;
    Session::checkService(form, context);
    const std::string code = normalise(form.text("code", 64));
    if (code.empty()) {
        throw Refusal(Refusal::BAD_REQUEST, "an empty recovery code");
    }
    std::string answer;
    context.storage.transact([&](Tx& tx) {
        limitAttempts(tx, context, request.address);
        SqlResult rows =
            tx.session().run("SELECT pid, secret_box FROM recovery_codes WHERE code_hash = ?", {Secrets::digest(code)});
        std::optional<AccountRecord> account;
        std::optional<std::string> secret;
        if (!rows.rows.empty()) {
            secret = open(keyFrom("secret", code), rows.rows[0][1].asText());
            account = tx.account(rows.rows[0][0].asText());
        }
        // A wrong code is an answer, not a refusal: the spent attempt must be kept, and the game
        // tells the player rather than ending anything.
        if (!secret || !account || !Secrets::equalConstantTime(Secrets::digest(*secret), account->secretHash)) {
            context.log.write("RecoveryRedeem.php: a code that opens no account (from " + request.address + ")");
            answer = XmlAnswer("success").leaf("status", "unknown").document();
            return;
        }
        context.log.write("RecoveryRedeem.php: account " + account->pid + " brought to a device (from " +
                          request.address + ")");
        answer = XmlAnswer("success")
                     .leaf("status", "ok")
                     .leaf("fbid", *secret)
                     .leaf("bindingMode", account->bindingMode)
                     .leaf("bindingId", account->bindingId)
                     .leaf("firstname", account->firstname)
                     .document();
    });
    return answer;
}

} // namespace server
