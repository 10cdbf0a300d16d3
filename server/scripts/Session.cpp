/*
 * Decides whether a request may go on: whether the service takes this client at all, and which
 * account is sending. Both checks say no by throwing a Refusal, so callers have no result to test.
 * The account check needs the caller's open transaction, since the row lock it takes must outlast
 * it.
 */
#include "server/scripts/Session.h"

#include "server/core/Form.h"
#include "server/core/Refusal.h"
#include "server/core/Secrets.h"
#include "server/core/ServerSettings.h"
#include "server/scripts/Scripts.h"
#include "server/storage/Tx.h"

#include <sstream>
#include <vector>

namespace server {

AccountRecord Session::require(Tx& tx, const Form& form) {
    std::string secret = form.text("fbid", 128);
    std::string session = form.text("sessionId", 128);
    std::optional<AccountRecord> account = tx.accountBySecret(Secrets::digest(secret));
    if (!account) {
        throw Refusal(Refusal::RELOGIN, "unknown account");
    }
    tx.lockAccount(account->pid);
    // Read again under the lock: the balances must be the ones this transaction changes.
    account = tx.account(account->pid);
    // The account may have gone between the first read and the lock. An empty stored hash means no
    // current session, so nothing sent can match it.
    if (!account || account->sessionHash.empty() ||
        !Secrets::equalConstantTime(Secrets::digest(session), account->sessionHash)) {
        throw Refusal(Refusal::RELOGIN, "stale session of " + (account ? account->pid : std::string("?")));
    }
    return *account;
}

// Maintenance is tested first, so an outdated client hears of it before any upgrade. An empty
// minimum turns the version check off.
void Session::checkService(const Form& form, const ScriptContext& context) {
    if (context.settings.maintain) {
        throw Refusal(Refusal::MAINTAIN, "maintenance");
    }
    if (!context.settings.minimumVersion.empty()) {
        // A missing version counts as all zeros: against a minimum of "1.2", 0 < 1 refuses it.
        std::string version = form.has("version") ? form.text("version", 32) : std::string();
        if (compareVersions(version, context.settings.minimumVersion) < 0) {
            throw Refusal(Refusal::UPGRADE, "client version " + version + " below the minimum");
        }
    }
}

int Session::compareVersions(const std::string& a, const std::string& b) {
    auto parts = [](const std::string& text) {
        std::vector<long> out;
        std::stringstream in(text);
        std::string part;
        while (std::getline(in, part, '.')) {
            long value = 0;
            for (char c : part) {
                if (c < '0' || c > '9') {
                    break;
                }
                // Parts from 1000000000 up all compare equal.
                value = std::min(value * 10 + (c - '0'), 1000000000L);
            }
            out.push_back(value);
        }
        return out;
    };
    std::vector<long> x = parts(a), y = parts(b);
    for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        // The shorter version is padded with zeros, so "1.2" equals "1.2.0".
        long p = i < x.size() ? x[i] : 0;
        long q = i < y.size() ? y[i] : 0;
        if (p != q) {
            return p < q ? -1 : 1;
        }
    }
    return 0;
}

} // namespace server
