// The desktop's social service: sign-in with a profile, friend codes, the social friend list, and
// the neighbour account that keeps a lone player company.

#include "games/tabby/dao/AttributeColors.h"
#include "games/tabby/dao/BaseCat.h"
#include "games/tabby/dao/BaseToilet.h"
#include "games/tabby/dao/Cat.h"
#include "server/core/Refusal.h"
#include "server/core/Secrets.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerLog.h"
#include "server/core/ServerSettings.h"
#include "server/core/XmlAnswer.h"
#include "server/rules/GameRules.h"
#include "server/rules/GameTables.h"
#include "server/scripts/Scripts.h"
#include "server/scripts/Session.h"
#include "server/storage/Storage.h"
#include "server/storage/Tx.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace server {

namespace {

const char* const NEIGHBOUR_ROLE = "neighbour";
const char* const NEIGHBOUR_NAME = "Neighbour";
// Friend codes are typed by hand: no 0/O or 1/I/L to confuse.
const char* const CODE_ALPHABET = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
const std::size_t CODE_LENGTH = 8;
const std::size_t NAME_BYTES = 64;

struct SocialProfile {
    std::string pid, socialId, code, name;
};

std::optional<SocialProfile> profileWhere(Tx& tx, const char* column, const std::string& value) {
    std::string sql =
        std::string("SELECT pid, social_id, friend_code, name FROM social_profiles WHERE ") + column + " = ?";
    SqlResult result = tx.session().run(sql, {value});
    if (result.rows.empty()) {
        return std::nullopt;
    }
    const SqlRow& r = result.rows[0];
    return SocialProfile{r[0].asText(), r[1].asText(), r[2].asText(), r[3].asText()};
}

std::string newFriendCode() {
    const std::string alphabet = CODE_ALPHABET;
    std::string hex = Secrets::randomHex(CODE_LENGTH * 2);
    std::string code;
    for (std::size_t i = 0; i < CODE_LENGTH; ++i) {
        code += alphabet[std::stoul(hex.substr(i * 2, 2), nullptr, 16) % alphabet.size()];
    }
    return code;
}

// What a player types: case and blanks are forgiven, anything else is taken as written.
std::string normaliseCode(const std::string& typed) {
    std::string code;
    for (char c : typed) {
        if (c != ' ' && c != '-') {
            code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return code;
}

// The account's profile at the social service, made on its first sign-in. The social id is long
// and random: only the account and its friends ever learn it, since the game's friend list links
// every account bound to a listed id.
SocialProfile ensureProfile(Tx& tx, const AccountRecord& account) {
    if (std::optional<SocialProfile> found = profileWhere(tx, "pid", account.pid)) {
        return *found;
    }
    SocialProfile made{account.pid, "pws" + Secrets::randomHex(12), "", ""};
    for (int attempt = 0; attempt < 8 && made.code.empty(); ++attempt) {
        std::string code = newFriendCode();
        if (!profileWhere(tx, "friend_code", code)) {
            made.code = code;
        }
    }
    if (made.code.empty()) {
        throw std::runtime_error("no free friend code");
    }
    tx.session().run("INSERT INTO social_profiles (pid, social_id, friend_code, name) VALUES (?, ?, ?, ?)",
                     {made.pid, made.socialId, made.code, made.name});
    return made;
}

std::string shownName(const SocialProfile& profile) {
    return profile.name.empty() ? "Player " + profile.code : profile.name;
}

void writeProfile(XmlAnswer& out, const char* element, const SocialProfile& profile) {
    out.open(element)
        .leaf("id", profile.socialId)
        .leaf("name", shownName(profile))
        .leaf("first_name", shownName(profile))
        .leaf("last_name", "")
        .leaf("installed", 1)
        .close(element);
}

// Both sides entered the other's code.
bool codesExchanged(Tx& tx, const std::string& a, const std::string& b) {
    const char* sql = "SELECT 1 FROM social_code_entries WHERE pid = ? AND target_pid = ?";
    return !tx.session().run(sql, {a, b}).rows.empty() && !tx.session().run(sql, {b, a}).rows.empty();
}

// The gifts a cat of this kind leaves: its toilet row's very-full list, or 1 to 4 coins.
std::vector<std::string> giftsOf(const GameTables& tables, const std::string& kind) {
    if (const tabby::BaseToilet* row = tables.toilet(kind);
        row && row->arrayToiletVeryFull && !row->arrayToiletVeryFull->empty()) {
        return *row->arrayToiletVeryFull;
    }
    return {"Coin1", "Coin2", "Coin3", "Coin4"};
}

std::string drawOne(const std::vector<std::string>& list) {
    std::size_t index = std::stoul(Secrets::randomHex(4), nullptr, 16) % list.size();
    return list[index];
}

// A grown cat for the neighbour: the first kind of the table, coloured just enough for its kind.
CatRecord neighbourCat(const GameTables& tables, const std::string& now) {
    CatRecord cat;
    cat.serial = 1;
    cat.room = 1;
    cat.phase = tabby::Cat::CAT_PHASE_ADULD_NORMAL;
    cat.catid = "C0001";
    cat.fullship = 80;
    cat.friendship = 60;
    cat.interactWill = 50;
    cat.eatLatest = now;
    cat.playLatest = now;
    cat.catName = NEIGHBOUR_NAME;
    const auto& kinds = tables.catalogue().cats;
    if (!kinds.empty() && kinds.front()) {
        const tabby::BaseCat& kind = *kinds.front();
        cat.catid = kind.code();
        cat.mainColor = kind.mainColor;
        if (kind.colors) {
            double* channels[] = {&cat.colors.red,   &cat.colors.pink,  &cat.colors.orange, &cat.colors.yellow,
                                  &cat.colors.green, &cat.colors.black, &cat.colors.blue,   &cat.colors.purple};
            for (int i = 0; i < tabby::AttributeColors::COUNT; ++i) {
                *channels[i] = std::max(0.0, kind.colors->at(i));
            }
        }
    }
    return cat;
}

std::optional<std::string> neighbourPid(Tx& tx) {
    SqlResult result = tx.session().run("SELECT pid FROM server_roles WHERE role = ?", {std::string(NEIGHBOUR_ROLE)});
    if (result.rows.empty()) {
        return std::nullopt;
    }
    return result.rows[0][0].asText();
}

// The neighbour: an account nobody can log in to (its id was never kept), with a room and a grown
// cat. The role row is taken first, so two servers starting on one database make one neighbour.
std::string ensureNeighbour(Tx& tx, const ScriptContext& context) {
    if (std::optional<std::string> pid = neighbourPid(tx)) {
        return *pid;
    }
    std::string pid = Secrets::newPublicId();
    SqlResult claimed = tx.session().run("INSERT INTO server_roles (role, pid) VALUES (?, ?) ON CONFLICT (role) DO "
                                         "NOTHING",
                                         {std::string(NEIGHBOUR_ROLE), pid});
    if (claimed.changes != 1) {
        return *neighbourPid(tx);
    }
    std::string now = context.clock.nowStamp();
    AccountRecord a;
    a.pid = pid;
    a.secretHash = Secrets::digest(Secrets::newAccountSecret());
    a.leaderRoom = 1;
    a.catsCount = 1;
    a.createdAt = now;
    tx.insertAccount(a);
    AccountRecord profile;
    profile.pid = pid;
    profile.fullname = profile.firstname = NEIGHBOUR_NAME;
    profile.lastname = "";
    profile.gameLanguage = profile.fbLanguage = "en";
    tx.updateProfile(profile);
    tx.setCatsCount(pid, 1);
    tx.insertRoom(pid, RoomRecord{1, "", "", "", "", 1, 1, 1});
    CatRecord cat = neighbourCat(context.tables, now);
    tx.insertCat(pid, cat);
    tx.putAlbumEntry(pid, AlbumRecord{cat.catid, 1, now});
    context.log.write("neighbour account " + pid + " made");
    return pid;
}

// The neighbour's daily visit to a player, by the rules of anyone's visit: once a day, a gift its
// leader cat leaves, and a reward that one of the host's cats gives (none for a host without a
// cat, who then gets no visit).
void neighbourVisits(Tx& tx, const ScriptContext& context, const std::string& neighbour, const std::string& host) {
    std::vector<CatRecord> cats = tx.cats(host);
    if (cats.empty()) {
        return;
    }
    std::optional<AccountRecord> self = tx.account(neighbour);
    std::optional<CatRecord> leader = self ? tx.catInRoom(neighbour, self->leaderRoom) : std::nullopt;
    std::int64_t now = context.clock.nowMs();
    if (!tx.addVisit(neighbour, host, ServerClock::day(now))) {
        return;
    }
    std::string gift = drawOne(giftsOf(context.tables, leader ? leader->catid : "C0001"));
    const CatRecord& played = cats[std::stoul(Secrets::randomHex(4), nullptr, 16) % cats.size()];
    std::string reward = drawOne(giftsOf(context.tables, played.catid));
    GameRules::creditReward(tx, context.tables, neighbour, reward);
    tx.addVisitGift(host, VisitGiftRecord{0, neighbour, gift, ServerClock::stamp(now)});
}

// Keeps the neighbour among the player's friends while the setting is on, and out of them when an
// operator has turned it off.
void keepNeighbour(Tx& tx, const ScriptContext& context, const std::string& pid) {
    if (context.settings.neighbour) {
        std::string neighbour = ensureNeighbour(tx, context);
        tx.addFriends(pid, neighbour);
        neighbourVisits(tx, context, neighbour, pid);
    } else if (std::optional<std::string> neighbour = neighbourPid(tx)) {
        const char* sql = "DELETE FROM friends WHERE pid = ? AND friend_pid = ?";
        tx.session().run(sql, {pid, *neighbour});
        tx.session().run(sql, {*neighbour, pid});
    }
}

} // namespace

std::string socialSignInScript(const ScriptRequest& request, ScriptContext& context) {
    const Form& form = request.form;
    Session::checkService(form, context);
    // Sign-in comes before the game's login at the start of a bound device, so it cannot carry a
    // session: the account id, the one credential the device holds, is what member.php takes too.
    std::string secret = form.text("fbid", 128);
    std::string name = form.optionalText("name", NAME_BYTES);
    std::string answer;
    context.storage.transact([&](Tx& tx) {
        std::optional<AccountRecord> account = tx.accountBySecret(Secrets::digest(secret));
        if (!account) {
            throw Refusal(Refusal::RELOGIN, "social sign-in of an unknown account");
        }
        tx.lockAccount(account->pid);
        SocialProfile profile = ensureProfile(tx, *account);
        if (!name.empty() && name != profile.name) {
            tx.session().run("UPDATE social_profiles SET name = ? WHERE pid = ?", {name, profile.pid});
            profile.name = name;
        }
        // Bound here, before anyone can learn the id: no other account can then be bound to it.
        tx.setBinding(profile.pid, "facebook", profile.socialId);
        XmlAnswer out("success");
        writeProfile(out, "profile", profile);
        out.leaf("code", profile.code);
        answer = out.document();
    });
    return answer;
}

std::string socialFriendsScript(const ScriptRequest& request, ScriptContext& context) {
    const Form& form = request.form;
    Session::checkService(form, context);
    std::string answer;
    context.storage.transact([&](Tx& tx) {
        AccountRecord account = Session::require(tx, form);
        XmlAnswer out("success");
        out.open("friends");
        SqlResult rows = tx.session().run("SELECT p.pid, p.social_id, p.friend_code, p.name FROM social_code_entries e "
                                          "JOIN social_code_entries back ON back.pid = e.target_pid AND "
                                          "back.target_pid = e.pid JOIN social_profiles p ON p.pid = e.target_pid "
                                          "WHERE e.pid = ? ORDER BY p.social_id",
                                          {account.pid});
        for (const SqlRow& r : rows.rows) {
            writeProfile(out, "friend", SocialProfile{r[0].asText(), r[1].asText(), r[2].asText(), r[3].asText()});
        }
        out.close("friends");
        answer = out.document();
    });
    return answer;
}

std::string socialAddFriendScript(const ScriptRequest& request, ScriptContext& context) {
    const Form& form = request.form;
    Session::checkService(form, context);
    std::string code = normaliseCode(form.text("code", 32));
    std::string answer;
    context.storage.transact([&](Tx& tx) {
        AccountRecord account = Session::require(tx, form);
        // The sender's own code exists from now on, so the other side can answer with it.
        ensureProfile(tx, account);
        std::optional<SocialProfile> target = code.empty() ? std::nullopt : profileWhere(tx, "friend_code", code);
        std::string status;
        if (!target) {
            status = "unknown";
        } else if (target->pid == account.pid) {
            status = "self";
        } else if (codesExchanged(tx, account.pid, target->pid)) {
            status = "already";
        } else {
            tx.lockAccounts(account.pid, target->pid);
            tx.session().run("INSERT INTO social_code_entries (pid, target_pid) VALUES (?, ?) ON CONFLICT (pid, "
                             "target_pid) DO NOTHING",
                             {account.pid, target->pid});
            // One side's entry alone makes no friendship: a code is public, and a friend is someone
            // whose visits and gifts reach the player, so both must have chosen each other.
            if (codesExchanged(tx, account.pid, target->pid)) {
                tx.addFriends(account.pid, target->pid);
                status = "friends";
            } else {
                status = "waiting";
            }
        }
        XmlAnswer out("success");
        out.leaf("status", status);
        if (target && status != "self") {
            out.leaf("name", shownName(*target));
        }
        answer = out.document();
    });
    return answer;
}

std::string friendsWithNeighbourScript(const ScriptRequest& request, ScriptContext& context) {
    Session::checkService(request.form, context);
    context.storage.transact([&](Tx& tx) {
        AccountRecord account = Session::require(tx, request.form);
        keepNeighbour(tx, context, account.pid);
    });
    return friendsScript(request, context);
}

} // namespace server
