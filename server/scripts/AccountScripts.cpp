// The scripts of the account itself: version check, login, binding, player settings, exchange log.

#include "server/core/Refusal.h"
#include "server/core/Secrets.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerLog.h"
#include "server/core/ServerSettings.h"
#include "server/core/XmlAnswer.h"
#include "server/rules/GameRules.h"
#include "server/rules/GameTables.h"
#include "server/scripts/LoginAnswer.h"
#include "server/scripts/Scripts.h"
#include "server/scripts/Session.h"
#include "server/storage/Storage.h"
#include "server/storage/Tx.h"

#include <cmath>
#include <sstream>

namespace server {

namespace {

const std::size_t PROFILE_BYTES = 256;

// Leaves the pid empty, so a caller must set it before handing the record to tx.updateProfile().
void readProfile(const Form& form, AccountRecord& a) {
    a.fullname = form.optionalText("fullname", PROFILE_BYTES);
    a.firstname = form.optionalText("firstname", PROFILE_BYTES);
    a.lastname = form.optionalText("lastname", PROFILE_BYTES);
    a.email = form.optionalText("email", PROFILE_BYTES);
    a.gender = form.optionalText("gender", PROFILE_BYTES);
    a.gameLanguage = form.optionalText("gameLanguage", 16);
    a.fbLanguage = form.optionalText("locale", 16);
    a.location = form.optionalText("location", PROFILE_BYTES);
    a.birthday = form.optionalText("birthday", 64);
}

// The items of a new account, from the start-kit setting; items the tables do not know are left
// out, so a kit written for other tables cannot hand out things the game cannot show.
std::vector<StorageItem> startKit(const ScriptContext& context) {
    // Entries are separated by commas and have the form code:count. "A0001:3" gives type "A", id
    // "0001" and count 3, and "A0001" alone gives count 1.
    std::vector<StorageItem> kit;
    std::stringstream in(context.settings.startKit);
    std::string entry;
    while (std::getline(in, entry, ',')) {
        auto colon = entry.find(':');
        std::string code = entry.substr(0, colon);
        long count = colon == std::string::npos ? 1 : std::atol(entry.substr(colon + 1).c_str());
        // A code needs one character for the type and at least one for the id. Count text that
        // atol cannot read becomes 0, so that entry is dropped here as well.
        if (code.size() < 2 || count <= 0) {
            continue;
        }
        std::string type = code.substr(0, 1), id = code.substr(1);
        if (context.tables.item(type, id)) {
            // A larger count is cut to ITEM_MAX_SIZE; the entry is not refused.
            kit.push_back({type, id, std::min<long>(count, GameRules::ITEM_MAX_SIZE)});
        }
    }
    return kit;
}

// Accounts cost nothing to make, and each one is another visitor for the daily visit rewards:
// one address makes a few a minute, enough for a household behind one router.
void limitNewAccounts(Tx& tx, const ScriptContext& context, const std::string& address) {
    double perMinute = context.settings.accountsPerAddressPerMinute;
    // A setting of zero or less turns the limit off.
    if (perMinute <= 0) {
        return;
    }
    // The address is passed on only as a digest. The setting goes in twice, whole and as a rate
    // per second: 6 a minute becomes 6 and 0.1.
    if (!GameRules::spendAddressAllowance(tx, Secrets::digest(address), "accounts", perMinute, perMinute / 60.0,
                                          context.clock.nowMs())) {
        throw Refusal(Refusal::BUSY, "more new accounts from one address than the limit");
    }
}

// Stores only the digest of the secret; the caller keeps the plain text, since the login answer
// needs it. The account is inserted first, then room 1, which leaderRoom already points at, then
// the start kit, all under the new pid. It must run inside the caller's transaction.
AccountRecord createAccount(Tx& tx, const ScriptContext& context, const std::string& secret, const std::string& now) {
    AccountRecord a;
    a.pid = Secrets::newPublicId();
    a.secretHash = Secrets::digest(secret);
    a.gameCoin = context.tables.parameters().StartGameCoin;
    a.kirakira = context.tables.parameters().StartKirakira;
    a.leaderRoom = 1;
    a.createdAt = now;
    tx.insertAccount(a);
    tx.insertRoom(a.pid, RoomRecord{1, "", "", "", "", 1, 1, 1});
    for (const StorageItem& item : startKit(context)) {
        tx.addItem(a.pid, item.type, item.id, item.count);
    }
    return a;
}

} // namespace

// Turns a refusal by Session::checkService into a normal answer with the same code, so that a text
// can go with it: the maintenance text, or the upgrade text and its link. Other codes go out
// without further fields.
std::string versionScript(const ScriptRequest& request, ScriptContext& context) {
    try {
        Session::checkService(request.form, context);
    } catch (const Refusal& refusal) {
        XmlAnswer out(refusal.code());
        if (refusal.code() == Refusal::MAINTAIN) {
            out.leaf("descript", context.settings.maintainText);
        } else if (refusal.code() == Refusal::UPGRADE) {
            out.leaf("descript", context.settings.upgradeText).leaf("link", context.settings.upgradeLink);
        }
        return out.document();
    }
    return XmlAnswer::success();
}

// Logs a device in by the secret it sends as fbid, or makes an account when the secret is empty or
// unknown. Maintenance is tested here and not through Session::checkService, because this answer
// must also carry the Member element.
std::string memberScript(const ScriptRequest& request, ScriptContext& context) {
    const Form& form = request.form;
    std::string secret = form.optionalText("fbid", 128);
    if (form.optionalText("act", 16) != "login") {
        throw Refusal(Refusal::BAD_REQUEST, "member.php without act=login");
    }
    if (context.settings.maintain) {
        // The client reads a login answer whatever its code: echoing the id keeps the device's
        // account id in its settings file instead of an empty one.
        XmlAnswer out(Refusal::MAINTAIN);
        out.leaf("descript", context.settings.maintainText);
        out.open("Member").leaf("fbid", secret).close("Member");
        return out.document();
    }
    AccountRecord profile;
    readProfile(form, profile);

    std::string answer;
    std::string sessionId = Secrets::newSessionId();
    context.storage.transact([&](Tx& tx) {
        std::string now = context.clock.nowStamp();
        // A working copy: for a new account it is replaced by the secret made below, and
        // LoginAnswer::write must get the one that is valid afterwards.
        std::string deviceSecret = secret;
        std::optional<AccountRecord> account;
        if (!deviceSecret.empty()) {
            account = tx.accountBySecret(Secrets::digest(deviceSecret));
        }
        if (account) {
            // The pid to lock is known only after the lookup by secret. The account is therefore
            // read a second time under the lock, as the first reading may be out of date by then.
            tx.lockAccount(account->pid);
            account = tx.account(account->pid);
        } else {
            // An unknown id is not taken over: the device gets an account of its own, under an
            // id that only the server makes.
            if (!deviceSecret.empty()) {
                context.log.write("login with an unknown account id; new account made");
            }
            // The allowance is spent before anything is inserted, so a refused address leaves no
            // account behind. Known devices do not come through here and spend nothing.
            limitNewAccounts(tx, context, request.address);
            deviceSecret = Secrets::newAccountSecret();
            account = createAccount(tx, context, deviceSecret, now);
            context.log.write("new account " + account->pid);
        }
        // The form's profile fields go to the account just found or made. The record given to
        // LoginAnswer::write below was read or built before this update.
        profile.pid = account->pid;
        tx.updateProfile(profile);
        // Only the digest of the session id is stored; the plain id goes into the answer.
        tx.setSession(account->pid, Secrets::digest(sessionId), now);
        XmlAnswer out("success");
        LoginAnswer::write(out, tx, context.tables, *account, deviceSecret, sessionId, now);
        answer = out.document();
    });
    return answer;
}

// Attaches a Facebook id to the account of the current session and refreshes its profile in the
// same transaction. The answer returns the balances as Session::require read them, since binding
// changes neither.
std::string bindScript(const ScriptRequest& request, ScriptContext& context) {
    const Form& form = request.form;
    Session::checkService(form, context);
    std::string mode = form.text("bindingMode", 16);
    std::string id = form.text("bindingId", 64);
    if (mode != "facebook" || id.empty()) {
        throw Refusal(Refusal::BAD_REQUEST, "binding without a Facebook id");
    }
    AccountRecord profile;
    readProfile(form, profile);
    std::string answer;
    context.storage.transact([&](Tx& tx) {
        AccountRecord account = Session::require(tx, form);
        profile.pid = account.pid;
        tx.updateProfile(profile);
        tx.setBinding(account.pid, mode, id);
        XmlAnswer out("success");
        out.leaf("gameCoin", account.gameCoin).leaf("kirakira", account.kirakira);
        answer = out.document();
    });
    return answer;
}

// Handles two unrelated changes, chosen by updateType: the leader room, or a coin exchange. The
// session is checked before the type, so an unknown type is reported only to a logged-in player.
std::string playerInfoUpdateScript(const ScriptRequest& request, ScriptContext& context) {
    const Form& form = request.form;
    Session::checkService(form, context);
    std::string type = form.text("updateType", 32);
    context.storage.transact([&](Tx& tx) {
        AccountRecord account = Session::require(tx, form);
        if (type == "leaderRoom") {
            std::int64_t serial = form.integer("leaderRoom", 1, 1000000);
            // The room must exist because the friend scripts look for the player's leading cat in
            // it.
            if (!tx.room(account.pid, serial)) {
                throw Refusal(Refusal::REFUSED, "leader room is not a room of the player");
            }
            tx.setLeaderRoom(account.pid, serial);
        } else if (type == "coinUpdate") {
            std::int64_t g = form.integer("gCoin", -1000000000, 1000000000);
            std::int64_t k = form.integer("kCoin", -1000000000, 1000000000);
            // Only an exchange row of the shipped table may move the two balances.
            bool offered = false;
            for (const auto& row : context.tables.catalogue().exchange) {
                // The client turns the table's reals into integers; either way of doing so counts.
                auto is = [](std::int64_t v, double table) {
                    // A table value of 12.5 is matched by 13 (rounded) and by 12 (cut off).
                    return v == std::llround(table) || v == static_cast<std::int64_t>(table);
                };
                // The form carries signed changes, the table plain amounts. A row that trades 10
                // Kcoin into 1000 Gcoin is matched by kCoin -10 with gCoin 1000; both halves must
                // fit the same row.
                if (row->BaseTradeType() == "Kcoin" && row->TradeIntoType() == "Gcoin" &&
                    is(-k, row->BaseTradeValue()) && is(g, row->TradeIntoValue())) {
                    offered = true;
                }
            }
            if (!offered) {
                throw Refusal(Refusal::REFUSED, "coin change matches no exchange offer");
            }
            // A matching offer is not enough: addCoins returns false when the balance cannot bear
            // the change, and the exchange is then refused.
            if (!tx.addCoins(account.pid, g, k)) {
                throw Refusal(Refusal::REFUSED, "exchange beyond the balance");
            }
        } else {
            throw Refusal(Refusal::BAD_REQUEST, "unknown updateType");
        }
    });
    return XmlAnswer::success();
}

// Keeps a log of what the client reports about a purchase. The kcoin and gcoin figures are only
// recorded; no balance changes here.
std::string payLogsScript(const ScriptRequest& request, ScriptContext& context) {
    const Form& form = request.form;
    Session::checkService(form, context);
    PayLogRecord log;
    log.platform = form.optionalText("platform", 32);
    log.itemId = form.text("itemID", 64);
    log.coinType = form.optionalText("coinType", 32);
    log.price = form.optionalText("price", 32);
    log.status = form.text("status", 32);
    log.kcoin = form.integer("kcoin", -1000000000000, 1000000000000);
    log.gcoin = form.integer("gcoin", -1000000000000, 1000000000000);
    // Checked before the transaction, so a log with another status never reaches the storage.
    if (log.status != "order" && log.status != "tradeCancel" && log.status != "tradeOk") {
        throw Refusal(Refusal::BAD_REQUEST, "unknown pay log status");
    }
    context.storage.transact([&](Tx& tx) {
        AccountRecord account = Session::require(tx, form);
        // The time comes from the server's clock, not from the form.
        log.createdAt = context.clock.nowStamp();
        tx.addPayLog(account.pid, log);
    });
    return XmlAnswer::success();
}

} // namespace server
