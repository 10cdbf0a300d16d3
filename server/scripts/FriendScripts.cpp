// The friend list and the gifts of visits.

#include "games/tabby/dao/Cat.h"
#include "server/core/Refusal.h"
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

#include <algorithm>
#include <set>
#include <sstream>

namespace server {

namespace {

// Never returns, so code after a failed check can rely on what was checked, as visitGiftScript
// does with its cat.
[[noreturn]] void refuse(const std::string& why) {
    throw Refusal(Refusal::REFUSED, why);
}

// Empty when no cat lives in the leader room. The friend list then leaves the cat out, and a visit
// counts the player's leader as "C0001".
std::optional<CatRecord> leaderCat(Tx& tx, const AccountRecord& account) {
    return tx.catInRoom(account.pid, account.leaderRoom);
}

bool isCoinGift(const std::string& gift) {
    return gift == "Coin1" || gift == "Coin2" || gift == "Coin3" || gift == "Coin4";
}

// The gifts a cat of this kind may leave or give: its toilet row's very-full list, or 1 to 4 coins.
bool isVisitGift(const GameTables& tables, const std::string& catId, const std::string& gift) {
    // A kind without a toilet row, or with a missing or empty list, falls through to the coins. A
    // filled list replaces the coins: "Coin1" then passes only if the list names it.
    if (const tabby::BaseToilet* row = tables.toilet(catId);
        row && row->arrayToiletVeryFull && !row->arrayToiletVeryFull->empty()) {
        const auto& list = *row->arrayToiletVeryFull;
        return std::find(list.begin(), list.end(), gift) != list.end();
    }
    return isCoinGift(gift);
}

// Whether an account has raised a cat beyond its block: one made only to visit has not, and its
// visits neither pay it a reward nor leave a gift.
bool hasPlayed(Tx& tx, const std::string& pid) {
    for (const CatRecord& cat : tx.cats(pid)) {
        if (cat.phase >= tabby::Cat::CAT_PHASE_CHILD_PURE) {
            return true;
        }
    }
    // A player who sold every raised cat has none left in cats(), but the album still shows that
    // one was raised.
    return !tx.album(pid).empty();
}

// A gift the host's cat may have given. The visitor's friend list can be ten minutes old, so the
// cat shown may have grown (it was a kitten), been sold (its kind is in the album) or stopped
// leading since (it is another of the host's cats).
bool isHostGift(Tx& tx, const GameTables& tables, const std::string& host, const std::string& gift) {
    // A set, so that two cats of one kind are checked once.
    std::set<std::string> kinds;
    for (const CatRecord& cat : tx.cats(host)) {
        kinds.insert(cat.catid);
    }
    for (const AlbumRecord& entry : tx.album(host)) {
        kinds.insert(entry.catId);
    }
    // The kitten's gifts are allowed only for a host who has raised a cat, unless the host has a
    // cat with that code now. For a host with no cats and an empty album the set stays empty and
    // any reward is refused.
    if (hasPlayed(tx, host)) {
        kinds.insert("C0001");
    }
    return std::any_of(kinds.begin(), kinds.end(),
                       [&](const std::string& kind) { return isVisitGift(tables, kind, gift); });
}

} // namespace

// Lists the player's friends with their leading cats, then the hosts already visited today. On the
// "first" call of an account bound to Facebook it first turns the sent ids into friendships; any
// other call only reads what is stored.
std::string friendsScript(const ScriptRequest& request, ScriptContext& context) {
    const Form& form = request.form;
    Session::checkService(form, context);
    std::string act = form.text("act", 16);
    std::string list = form.optionalText("friends", context.settings.maxBodyBytes);
    form.optionalText("bindingMode", 16);
    std::vector<std::string> ids;
    std::stringstream in(list);
    std::string id;
    while (std::getline(in, id, ',')) {
        // Empty and overlong pieces are skipped, not refused: "12,,34" gives two ids.
        if (!id.empty() && id.size() <= 64) {
            ids.push_back(id);
        }
        // Checked after each piece, so a list of exactly maxFriendIds passes and the next id stops
        // the loop at once.
        if (ids.size() > context.settings.maxFriendIds) {
            throw Refusal(Refusal::BAD_REQUEST, "friend list too long");
        }
    }
    std::string answer;
    context.storage.transact([&](Tx& tx) {
        AccountRecord account = Session::require(tx, form);
        if (act == "first" && account.bindingMode == "facebook") {
            // Only ids that belong to a bound account come back, so friends who do not play are
            // dropped without an error.
            for (const AccountRecord& other : tx.accountsByBindingIds(ids)) {
                tx.addFriends(account.pid, other.pid);
            }
        }
        XmlAnswer out("success");
        out.open("Friends");
        // Cats are collected while the members are written and go out afterwards, so that all
        // member elements stand before the first cat.
        std::vector<std::pair<std::string, CatRecord>> cats;
        for (const std::string& pid : tx.friends(account.pid)) {
            std::optional<AccountRecord> f = tx.account(pid);
            // A friendship can name an account that is not found; it is left out and the rest of
            // the list still goes out.
            if (!f) {
                continue;
            }
            // Other players see a public profile only: no e-mail, birthday or place.
            out.open("member")
                .leaf("fbid", f->pid)
                .leaf("fullname", f->fullname)
                .leaf("firstname", f->firstname)
                .leaf("lastname", f->lastname)
                .leaf("smallPic", f->smallPic)
                .leaf("gender", "")
                .leaf("gameLanguage", f->gameLanguage)
                .leaf("fbLanguage", f->fbLanguage)
                .leaf("location", "")
                .leaf("birthday", "")
                .leaf("email", "")
                .leaf("isFan", 0)
                .leaf("friendsFb", 0)
                .leaf("friendsGame", 0)
                .leaf("loginChain", 1)
                .leaf("catsCount", f->catsCount)
                .leaf("leaderRoom", f->leaderRoom)
                .close("member");
            if (std::optional<CatRecord> cat = leaderCat(tx, *f)) {
                cats.emplace_back(f->pid, *cat);
            }
        }
        for (const auto& [pid, cat] : cats) {
            out.open("cat").leaf("fbid", pid);
            LoginAnswer::writeCat(out, cat);
            out.close("cat");
        }
        out.close("Friends");
        out.open("VisitedHost");
        for (const std::string& host : tx.visitedOn(account.pid, ServerClock::day(context.clock.nowMs()))) {
            out.leaf("host", host);
        }
        out.close("VisitedHost");
        answer = out.document();
    });
    return answer;
}

// Records one visit to a friend. The reward goes to the visitor and must suit the host's cats; the
// gift waits for the host and must suit the visitor's leading cat.
std::string visitFriendScript(const ScriptRequest& request, ScriptContext& context) {
    const Form& form = request.form;
    Session::checkService(form, context);
    std::string host = form.text("roomHost", 64);
    std::string gift = form.text("gift", 32);
    std::string reward = form.text("reward", 32);
    context.storage.transact([&](Tx& tx) {
        AccountRecord account = Session::require(tx, form);
        if (!tx.areFriends(account.pid, host)) {
            refuse("visit of a player who is not a friend");
        }
        // Both accounts are locked, since the visit credits the visitor and leaves a gift with the
        // host. The cats are read only after this.
        tx.lockAccounts(account.pid, host);
        std::optional<CatRecord> ownLeader = leaderCat(tx, account);
        std::string ownKind = ownLeader ? ownLeader->catid : "C0001";
        if (!isVisitGift(context.tables, ownKind, gift) || !isHostGift(tx, context.tables, host, reward)) {
            refuse("visit gifts that these cats do not give");
        }
        std::int64_t now = context.clock.nowMs();
        // addVisit returns false when this pair already has a visit on that day. It stands before
        // the reward, so a repeated request is refused before anything is credited.
        if (!tx.addVisit(account.pid, host, ServerClock::day(now))) {
            refuse("second visit of the day");
        }
        if (!hasPlayed(tx, account.pid)) {
            context.log.write("visit by " + account.pid + ", who has raised no cat: no reward, no gift");
            // This leaves only the lambda: the visit has been entered, so it counts as the day's
            // visit, and the client still gets a success answer.
            return;
        }
        GameRules::creditReward(tx, context.tables, account.pid, reward);
        // The day of the visit and the stamp of the gift come from the same clock reading, so they
        // agree even around midnight.
        tx.addVisitGift(host, VisitGiftRecord{0, account.pid, gift, ServerClock::stamp(now)});
    });
    return XmlAnswer::success();
}

// Hands a waiting visit gift to the player and stores the friendship that the client reports for
// the cat that picked it up. The report must lie in the range of the tables and may not rise by
// more than one touch allows.
std::string visitGiftScript(const ScriptRequest& request, ScriptContext& context) {
    const Form& form = request.form;
    Session::checkService(form, context);
    std::string visitor = form.text("visitor", 64);
    std::string type = form.text("giftType", 8);
    std::string id = form.text("giftId", 16);
    std::int64_t serial = form.integer("catSerial", 1, 1000000);
    std::int64_t friendship = form.integer("friendship", -1000000, 1000000);
    const auto& p = context.tables.parameters();
    if (friendship < p.FriendshipMin || friendship > p.FriendshipMax) {
        refuse("friendship out of range");
    }
    context.storage.transact([&](Tx& tx) {
        AccountRecord account = Session::require(tx, form);
        // Type and id are joined into the name under which the visit stored the gift: "Coin" and
        // "1" give "Coin1".
        std::string key = type + id;
        // The gift is taken before it is credited, so a name that is not waiting from this visitor
        // pays nothing.
        if (!tx.takeVisitGift(account.pid, visitor, key)) {
            refuse("no such gift waits for the player");
        }
        GameRules::creditReward(tx, context.tables, account.pid, key);
        std::optional<CatRecord> cat = tx.cat(account.pid, serial);
        if (!cat) {
            refuse("gift picked up by a cat that is not the player's");
        }
        const tabby::BaseItemGoods* touch = context.tables.goods("A", "0001");
        // The row of goods "A" "0001" sets the permitted gain; a missing row or a negative value
        // counts as 0.
        std::int64_t gain = touch ? std::max<std::int64_t>(touch->friendship, 0) : 0;
        // With a stored friendship of 40 and a gain of 5, 46 is accepted and 47 refused. A fall is
        // not limited here, only by the range check above.
        if (friendship > cat->friendship + gain + 1) {
            refuse("friendship rose more than a gift gives");
        }
        cat->friendship = friendship;
        tx.updateCat(account.pid, *cat);
    });
    return XmlAnswer::success();
}

} // namespace server
