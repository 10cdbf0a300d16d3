// The saves of the rooms and their cats.

#include "games/tabby/dao/Cat.h"
#include "server/core/Refusal.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerSettings.h"
#include "server/core/XmlAnswer.h"
#include "server/rules/CatRules.h"
#include "server/rules/CoinRules.h"
#include "server/rules/GameRules.h"
#include "server/rules/GameTables.h"
#include "server/scripts/CatFields.h"
#include "server/scripts/Scripts.h"
#include "server/scripts/Session.h"
#include "server/storage/Storage.h"
#include "server/storage/Tx.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace server {

namespace {

// Upper bound for the room and cat serials taken from a form; the lower bound is 1 where they are
// read.
const std::int64_t MAX_SERIAL = 1000000;
// How far the client's clock may stand from the server's: it starts from the server's time at
// login and then counts on its own.
const std::int64_t CLOCK_SLACK_MS = 5 * 60 * 1000;

// Marked as not returning, so callers may use an optional or a pointer right after the test that
// refuses its empty case. Several scripts refuse after they have already taken goods or coins, and
// so depend on the transaction dropping those writes together with the refusal.
[[noreturn]] void refuse(const std::string& why) {
    throw Refusal(Refusal::REFUSED, why);
}

// Looks the room up under the player's own pid, so another player's serial finds nothing. The
// result is a copy: changes to it are kept only once the caller passes it to updateRoom.
RoomRecord ownRoom(Tx& tx, const std::string& pid, std::int64_t serial) {
    std::optional<RoomRecord> room = tx.room(pid, serial);
    if (!room) {
        refuse("room " + std::to_string(serial) + " is not the player's");
    }
    return *room;
}

// Like ownRoom, but the cat must also live in the room the client named. A cat stored in room 2 is
// refused when the form says room 3, so a save can't mix one room's bowl with another room's cat.
CatRecord ownCat(Tx& tx, const std::string& pid, std::int64_t serial, std::int64_t room) {
    std::optional<CatRecord> cat = tx.cat(pid, serial);
    if (!cat) {
        refuse("cat " + std::to_string(serial) + " is not the player's");
    }
    if (cat->room != room) {
        refuse("cat " + std::to_string(serial) + " does not live in room " + std::to_string(room));
    }
    return *cat;
}

// Tells only whether the number is a known phase. Whether this cat may be in it is decided in the
// harvest, against the stored phase and the colours.
bool validPhase(std::int64_t phase) {
    using tabby::Cat;
    return phase == Cat::CAT_PHASE_BLOCK || phase == Cat::CAT_PHASE_CHILD_PURE || phase == Cat::CAT_PHASE_CHILD_TAIL ||
           phase == Cat::CAT_PHASE_ADULD_NORMAL || phase == Cat::CAT_PHASE_ADULD_CHANGE;
}

// Whether an adult of kind `code` may come out of these colours and videos: the first kind of the
// table whose main colour is the cat's first colour and whose requirements hold, or the no-result
// kind when none holds. The colours arrive rounded, so a requirement that holds within one point
// counts; the no-result kind, which no player would cheat towards, is always possible.
bool possibleAdult(const GameTables& tables, const CatRecord& cat, const std::string& code) {
    // Answered before the table is searched, because the loop below skips this kind.
    if (code == std::string("C") + tabby::BaseCat::CAT_NO_RESULT_ID) {
        return true;
    }
    const std::string first = GameRules::firstColor(cat);
    for (const auto& kind : tables.catalogue().cats) {
        // Passes over rows that aren't adult kinds with colour requirements, and those whose main
        // colour is neither the cat's first colour nor its stored main colour. Either colour will
        // do.
        if (kind->type != "C" || kind->id == tabby::BaseCat::CAT_NO_RESULT_ID || !kind->colors ||
            (kind->mainColor != first && kind->mainColor != cat.mainColor)) {
            continue;
        }
        // Only the row of the reported kind has its requirements tested; whether the cat would
        // also fit some other kind plays no part. The last argument is the one point allowed for
        // rounding.
        if (kind->code() == code &&
            kind->meetsRequirements(GameRules::toModel(cat.colors), GameRules::toModel(cat.videos), 1)) {
            return true;
        }
    }
    return false;
}

// The catid a cat may report for a litter list: its own, or the one it grows into next.
std::set<std::string> plausibleKinds(const GameTables& tables, const CatRecord& stored, const std::string& reported) {
    // The kitten's kind is always included, so litter laid before the cat grew up stays acceptable
    // afterwards.
    std::set<std::string> kinds = {stored.catid, "C0001"};
    // Three reports pass: the stored kind, the kitten for a cat still stored as a block, and any
    // catalogue kind for a cat in the tail phase. The last two let a litter list through when it
    // names the next kind before the stored cat has changed.
    if (reported == stored.catid || (stored.phase == tabby::Cat::CAT_PHASE_BLOCK && reported == "C0001") ||
        (stored.phase == tabby::Cat::CAT_PHASE_CHILD_TAIL && tables.catKind(reported))) {
        kinds.insert(reported);
    } else {
        refuse("litter list for a cat kind the cat is not");
    }
    return kinds;
}

// Joins all the litter a set of kinds can make, whatever the fullness of the box. A kind without a
// toilet row adds nothing, and a list that is missing from a row is skipped.
std::set<std::string> litterKeys(const GameTables& tables, const std::set<std::string>& kinds) {
    std::set<std::string> keys;
    for (const std::string& kind : kinds) {
        if (const tabby::BaseToilet* row = tables.toilet(kind)) {
            for (const auto* list :
                 {&row->arrayToiletVeryFull, &row->arrayToiletFull, &row->arrayToiletNormal, &row->arryGarbage}) {
                if (*list) {
                    keys.insert((*list)->begin(), (*list)->end());
                }
            }
        }
    }
    return keys;
}

// Checks the plain ranges, which need no stored cat, so the harvest can call it before its
// transaction. Whether the values follow from the cat's earlier ones is left to
// CatRules::checkHarvest.
void checkMoods(const ScriptContext& context, std::int64_t fullship, std::int64_t friendship,
                std::int64_t interactWill) {
    const auto& p = context.tables.parameters();
    if (fullship < 0 || fullship > 100) {
        refuse("satiety out of range");
    }
    // A block may start below the lowest friendship that items can bring a cat down to.
    if (friendship < 0 || friendship > p.FriendshipMax) {
        refuse("friendship out of range");
    }
    // Friendship is already known to be at most FriendshipMax here, so that maximum is the
    // effective limit. The will to play may therefore stand above the cat's current friendship.
    if (interactWill < 0 || interactWill > std::max<std::int64_t>(friendship, p.FriendshipMax)) {
        refuse("will to play out of range");
    }
}

} // namespace

// Puts a new block into an empty room. Everything the client says about the cat is first compared
// with the goods table, which leaves only the serial and the room to be checked against the
// account inside the transaction.
std::string roomAddBlockScript(const ScriptRequest& request, ScriptContext& context) {
    const Form& form = request.form;
    Session::checkService(form, context);
    std::string type = form.text("itemType", 4);
    std::string id = form.text("itemId", 16);
    std::string coinType = form.text("buyCoinType", 4);
    std::int64_t coin = form.integer("buyCoin", 0, 1000000000);
    CatRecord cat;
    cat.serial = form.integer("catSerial", 1, MAX_SERIAL);
    cat.catid = form.text("catid", 16);
    cat.phase = form.integer("phase", 0, 1000);
    cat.room = form.integer("room", 1, MAX_SERIAL);
    cat.fullship = form.integer("fullship", -1000000, 1000000);
    cat.friendship = form.integer("friendship", -1000000, 1000000);
    cat.interactWill = form.integer("interactWill", -1000000, 1000000);
    cat.colors = CatFields::colors(form);
    cat.videos = CatFields::videos(form);
    // The reported type and id find the row that all later comparisons use. An unknown id gives a
    // null pointer, which must be refused before the price is read.
    const tabby::BaseItemGoods* block = context.tables.goods(type, id);
    if (type != "B" || !block) {
        refuse("not a block of the goods table");
    }
    // The reported price is only compared. The payment below is given the table row, so a client
    // with an outdated table is refused instead of being charged a price it did not show.
    if (coinType != block->buyCoinType || coin != block->buyCoin) {
        refuse("block price differs from the table");
    }
    // A new cat is exactly the block: its kind, satiety, friendship, full will, colours, videos.
    if (cat.catid != "B" + id || cat.phase != tabby::Cat::CAT_PHASE_BLOCK || cat.fullship != block->fullship ||
        cat.friendship != block->friendship || cat.interactWill != block->friendship ||
        !GameRules::sameColors(cat.colors, GameRules::fromModel(block->colors)) ||
        cat.videos != GameRules::fromModel(block->arrayVideos)) {
        refuse("new cat differs from its block");
    }
    context.storage.transact([&](Tx& tx) {
        AccountRecord account = Session::require(tx, form);
        RoomRecord room = ownRoom(tx, account.pid, cat.room);
        // A room holds at most one cat. The toilet save looks its cat up by room alone and relies
        // on this.
        if (tx.catInRoom(account.pid, room.serial)) {
            refuse("room already has a cat");
        }
        // The client chooses the serial, and the later saves find the cat by it, so it must be
        // free within the account.
        if (tx.cat(account.pid, cat.serial)) {
            refuse("cat serial already in use");
        }
        GameRules::takeOwnedOrBought(tx, *block, account.pid);
        // A serial can come back after its cat was sold. What CatRules keeps under it is cleared
        // first, so the new cat does not start with the old one's history.
        CatRules::forget(tx, account.pid, cat.serial);
        // These three values are set by the server and not taken from the form. The name stays
        // empty until the player gives one or the cat grows up, and the main colour stays unset
        // until it hatches.
        cat.catName = "";
        cat.mainColor = tabby::Cat::CAT_COLOR_NONE;
        cat.playLatest = context.clock.nowStamp();
        tx.insertCat(account.pid, cat);
        // The room starts over with the new cat: no video is running and no food is in the bowl.
        // The put time of the last food is left as it was.
        room.video = "";
        room.videoEnd = "";
        room.food = "";
        tx.updateRoom(account.pid, room);
    });
    return XmlAnswer::success();
}

// Applies one food, video, toy or touch to a cat. The script works out the effect from the stored
// cat and the goods table, requires the reported cat to agree, then checks any growth, and only
// after that copies the reported values into the stored record. First-time rewards and the album
// follow from the growth.
std::string roomCaculateItemScript(const ScriptRequest& request, ScriptContext& context) {
    const Form& form = request.form;
    Session::checkService(form, context);
    const auto& tables = context.tables;
    std::string type = form.text("itemType", 4);
    std::string id = form.text("itemId", 16);
    std::int64_t serial = form.integer("catSerial", 1, MAX_SERIAL);
    std::string catid = form.text("catid", 16);
    std::int64_t phase = form.integer("phase", 0, 1000);
    std::int64_t roomSerial = form.integer("room", 1, MAX_SERIAL);
    std::int64_t fullship = form.integer("fullship", -1000000, 1000000);
    bool turning = form.flag("isTurning");
    std::string findDate = form.optionalText("findDate", 32);
    std::string eatLatest = form.time("eatLatestTime");
    std::int64_t friendship = form.integer("friendship", -1000000, 1000000);
    std::int64_t will = form.integer("interactWill", -1000000, 1000000);
    std::string playLatest = form.time("playLatestTime");
    std::string mainColor = form.text("mainColor", 16);
    Colors colors = CatFields::colors(form);
    std::map<std::string, std::int64_t> videos = CatFields::videos(form);

    const tabby::BaseItemGoods* goods = tables.goods(type, id);
    // Blocks and decorations are in the goods table too, or may be, so finding a row isn't enough;
    // only these four types can be harvested.
    if (!goods || (type != "F" && type != "T" && type != "V" && type != "A")) {
        refuse("harvest of an item that is not a food, toy, video or touch");
    }
    if (!validPhase(phase) || !GameRules::isColorName(mainColor)) {
        refuse("unknown phase or colour");
    }
    checkMoods(context, fullship, friendship, will);

    context.storage.transact([&](Tx& tx) {
        AccountRecord account = Session::require(tx, form);
        std::int64_t now = context.clock.nowMs();
        RoomRecord room = ownRoom(tx, account.pid, roomSerial);
        CatRecord cat = ownCat(tx, account.pid, serial, roomSerial);
        // The bowl or the TV is emptied below, but checkHarvest needs the room as it was, with its
        // food and put time, so a copy is kept.
        const RoomRecord roomBefore = room;

        if (type == "F") {
            if (room.food != id) {
                refuse("harvest of a food that is not in the bowl");
            }
            room.food = ""; // the put time stays, as on the client
        } else if (type == "V") {
            if (room.video != id) {
                refuse("harvest of a video that is not on the TV");
            }
            // An empty or unreadable end time gives no value and counts as finished, so nothing is
            // charged for it.
            std::optional<std::int64_t> end = ServerClock::parseStamp(room.videoEnd);
            if (end && *end > now) {
                // Sped up: the payment is sent just before the harvest and may come after it.
                // Take it now; the speed-up then settles only a difference of an hour boundary.
                // Within the clocks' slack the harvest may be an ordinary one: nothing is taken.
                std::int64_t cost = *end > now + CLOCK_SLACK_MS ? (*end - now + 3599999) / 3600000 : 0;
                // Kcoin is the third argument and is taken as a negative amount. A false result
                // means the balance does not cover it.
                if (!tx.addCoins(account.pid, 0, -cost)) {
                    refuse("video harvested early without the Kcoin to speed it up");
                }
                // Remembers the price taken and the video's end for the speed-up message that may
                // still arrive. It is noted even when the cost was 0, so that message finds the
                // harvest it belongs to.
                tx.setTally(account.pid, "spedUp:" + std::to_string(roomSerial),
                            Tally{static_cast<double>(cost), *end});
            }
            // Both go together: an empty video is how videoSpeedUpScript recognises that the
            // harvest came first.
            room.video = "";
            room.videoEnd = "";
        } else if (type == "T") {
            // A toy is never placed in the room, so it is settled here. Food and videos were
            // already settled in roomAddItemScript when they were put in.
            GameRules::useOwnedOrBought(tx, *goods, account.pid);
        } else if (id != "0001") {
            refuse("unknown touch");
        }

        // The item's effect, as the client applies it; the reported cat must match.
        CatRecord expected = cat;
        // Only a cat that is not yet adult gains colours and videos. For an adult the reported
        // ones must equal what is stored, whatever the item would give.
        if (cat.phase < tabby::Cat::CAT_PHASE_ADULD_NORMAL) {
            expected.colors = GameRules::addColors(cat.colors, goods->colors);
            expected.videos = GameRules::addVideos(cat.videos, goods->arrayVideos);
        }
        // Colours go through sameColors because they arrive rounded; the video counts must match
        // exactly.
        if (!GameRules::sameColors(colors, expected.colors) || videos != expected.videos) {
            refuse("colours or videos differ from the stored cat and the item");
        }
        // Has to run while `cat` still holds the stored moods and times, since it is given both
        // the old cat and the reported values.
        CatRules::checkHarvest(tx, tables, account.pid, cat, roomBefore, *goods,
                               CatRules::Moods{fullship, eatLatest, friendship, will, playLatest}, now);

        // At most one step of growth, and only the one the colours reach.
        const int grownTo =
            tabby::Cat::grownPhase(static_cast<int>(cat.phase), cat.mainColor, GameRules::toModel(colors));
        bool grew = phase != cat.phase;
        // The turning flag must agree with the phase change, and a changed phase must be the one
        // computed. A cat that could grow but is reported in its old phase, with the flag off,
        // passes and can grow at a later harvest.
        if (grew != turning || (grew && phase != grownTo)) {
            refuse("phase change that growth does not allow");
        }
        if (!grew && (catid != cat.catid || mainColor != cat.mainColor)) {
            refuse("kind or main colour changed without growth");
        }
        // The checks below use the reported colours, since those are the ones that will be stored.
        expected.colors = colors;
        // Hatching turns the block into the kitten kind and fixes its main colour, which the next
        // two growth steps must leave alone.
        if (grew && phase == tabby::Cat::CAT_PHASE_CHILD_PURE) {
            if (catid != "C0001" || mainColor != GameRules::firstColor(expected)) {
                refuse("hatching that the colours do not allow");
            }
        } else if (grew && phase == tabby::Cat::CAT_PHASE_CHILD_TAIL) {
            if (catid != cat.catid || mainColor != cat.mainColor) {
                refuse("tail growth that the colours do not allow");
            }
        } else if (grew && phase == tabby::Cat::CAT_PHASE_ADULD_NORMAL) {
            if (mainColor != cat.mainColor || !possibleAdult(tables, expected, catid)) {
                refuse("adult kind that the colours and videos do not give");
            }
        }

        // Every check that can refuse the cat's values is behind this point. From here on the
        // record is the new cat, so code that needs the old values belongs above.
        cat.catid = catid;
        cat.phase = phase;
        cat.mainColor = mainColor;
        cat.fullship = fullship;
        cat.friendship = friendship;
        cat.interactWill = will;
        cat.eatLatest = eatLatest;
        cat.playLatest = playLatest;
        cat.colors = colors;
        cat.videos = videos;

        // The item Z0002 marks that the account has had its first kitten. It is added below, so a
        // second hatching finds a count of 1 and lays nothing.
        if (grew && phase == tabby::Cat::CAT_PHASE_CHILD_PURE && tx.itemCount(account.pid, "Z", "0002") <= 0) {
            // The first kitten lays a one-time litter; the client makes it locally after the
            // growth scene, so the server keeps it until a reported litter list holds it.
            GameRules::changeStorage(tx, account.pid, "Z", "0002", 1);
            // The room number is stored as the tally's amount. The login answer and the toilet
            // save both read it back from there.
            tx.setTally(account.pid, "firstLitter", Tally{static_cast<double>(roomSerial), now});
        }
        if (grew && phase == tabby::Cat::CAT_PHASE_ADULD_NORMAL) {
            const tabby::BaseCat* kind = tables.catKind(catid);
            // The no-result kind replaces the name even when the player had given one. Any other
            // kind only fills an empty name. A kind missing from the catalogue leaves the name
            // alone.
            if (catid == std::string("C") + tabby::BaseCat::CAT_NO_RESULT_ID) {
                cat.catName = kind ? kind->name : cat.catName;
            } else if (cat.catName.empty() && kind) {
                cat.catName = kind->name;
            }
            // The album has one entry for each kind. The find date is kept from the first cat of
            // that kind, and later ones only raise the count.
            std::optional<AlbumRecord> entry = tx.albumEntry(account.pid, catid);
            if (entry) {
                entry->catCount += 1;
            } else {
                entry = AlbumRecord{catid, 1, findDate};
            }
            tx.putAlbumEntry(account.pid, *entry);
            // Counted after the entry is stored, so a new kind is included. It counts kinds, not
            // cats: with three kinds in the album, a second cat of one of them leaves it at 3.
            tx.setCatsCount(account.pid, static_cast<std::int64_t>(tx.album(account.pid).size()));
            // Z0001 works like Z0002 above: holding it means the reward was paid, so it is paid
            // once for each account.
            if (tx.itemCount(account.pid, "Z", "0001") <= 0) {
                // The first adult's reward, which the client credits when its scene is closed.
                GameRules::changeStorage(tx, account.pid, "Z", "0001", 1);
                GameRules::changeStorage(tx, account.pid, "D", "0041", 1);
                tx.addCoins(account.pid, tables.parameters().Z0001Coin, tables.parameters().Z0001Kirakira);
            }
        }
        // Cat and room are stored together at the end, whichever item it was, so a branch above
        // only has to change the local copies.
        tx.updateCat(account.pid, cat);
        tx.updateRoom(account.pid, room);
    });
    return XmlAnswer::success();
}

// Puts a food into the bowl or a video on the TV. Food changes the cat's satiety at once, while a
// video only starts running, and its colours come with the harvest.
std::string roomAddItemScript(const ScriptRequest& request, ScriptContext& context) {
    const Form& form = request.form;
    Session::checkService(form, context);
    std::string type = form.text("itemType", 4);
    std::string id = form.text("itemId", 16);
    std::int64_t roomSerial = form.integer("room", 1, MAX_SERIAL);
    std::string foodType = form.optionalText("foodType", 4);
    std::string foodId = form.optionalText("foodId", 16);
    std::int64_t catSerial = form.integer("cat", 1, MAX_SERIAL);
    std::int64_t fullship = form.integer("fullship", 0, 100);
    std::string videoEnd = form.optionalTime("videoEndTime");
    const tabby::BaseItemGoods* goods = context.tables.goods(type, id);
    if (!goods || (type != "F" && type != "V")) {
        refuse("only a food or a video goes into a room");
    }
    context.storage.transact([&](Tx& tx) {
        AccountRecord account = Session::require(tx, form);
        std::int64_t now = context.clock.nowMs();
        RoomRecord room = ownRoom(tx, account.pid, roomSerial);
        CatRecord cat = ownCat(tx, account.pid, catSerial, roomSerial);
        if (type == "F") {
            // The bowl holds one food by id, so putting in the same one again would spend an item
            // without any change to see.
            if (room.food == id) {
                refuse("the same food is already in the bowl");
            }
            // When the client swaps foods it names the one it takes back. It must be the food the
            // server has in the bowl, or any food could be claimed into storage. Without a food id
            // the old food is simply replaced and nothing returns.
            if (!foodId.empty()) {
                if (foodType != "F" || foodId != room.food) {
                    refuse("returned food is not the bowl's");
                }
                GameRules::changeStorage(tx, account.pid, "F", foodId, 1);
            }
            GameRules::takeOwnedOrBought(tx, *goods, account.pid);
            // Compares the new satiety with the stored cat, so it has to come before the cat is
            // changed below.
            CatRules::checkFoodPut(tx, context.tables, account.pid, cat, fullship, now);
            room.food = id;
            // The server's time is used for the put time and again for the cat's last meal, so the
            // two agree exactly.
            room.foodPut = ServerClock::stamp(now);
            cat.fullship = fullship;
            cat.eatLatest = room.foodPut;
            tx.updateCat(account.pid, cat);
        } else {
            std::optional<std::int64_t> end = ServerClock::parseStamp(videoEnd);
            // The running time is in seconds and the clock in milliseconds. A video of 3600
            // seconds must end 3,600,000 ms from now, give or take the 300,000 ms of slack. A
            // missing or unreadable end time is refused.
            if (!end || std::llabs(*end - (now + goods->playTime * 1000)) > CLOCK_SLACK_MS) {
                refuse("video end time differs from its running time");
            }
            GameRules::takeOwnedOrBought(tx, *goods, account.pid);
            room.video = id;
            // The client's own end time is kept, not the server's, which is why later checks
            // against it allow for the clock slack.
            room.videoEnd = videoEnd;
            // A price noted for the room's previous video must not be settled against this one.
            tx.dropTally(account.pid, "spedUp:" + std::to_string(roomSerial));
        }
        tx.updateRoom(account.pid, room);
    });
    return XmlAnswer::success();
}

// Replaces the litter list of a room and pays for litter picked up. The same request serves both:
// with a `clicked` field it is a pickup, without one it is a plain update. The accepted litter is
// gathered first, then the list and the pickups are checked against it.
std::string roomToiletScript(const ScriptRequest& request, ScriptContext& context) {
    const Form& form = request.form;
    Session::checkService(form, context);
    const auto& tables = context.tables;
    std::int64_t roomSerial = form.integer("room", 1, MAX_SERIAL);
    std::string catid = form.text("cat", 16);
    bool pickup = form.has("clicked");
    std::vector<std::string> clicked = pickup ? CatFields::clicked(form) : std::vector<std::string>();
    if (!pickup && (!form.optionalText("itemType", 4).empty() || !form.optionalText("itemId", 16).empty())) {
        refuse("litter update with an item");
    }
    // The client names its own litter by this id, as the login answer sent it, so the list is read
    // with both this id and the pid.
    std::string secret = form.text("fbid", 128);
    context.storage.transact([&](Tx& tx) {
        AccountRecord account = Session::require(tx, form);
        std::int64_t now = context.clock.nowMs();
        std::vector<LitterRecord> list = CatFields::litters(form, roomSerial, secret, account.pid);
        // Called only for its refusal; the room's record isn't needed.
        ownRoom(tx, account.pid, roomSerial);
        std::optional<CatRecord> cat = tx.catInRoom(account.pid, roomSerial);
        if (!cat) {
            refuse("litter of a room without a cat");
        }
        std::set<std::string> keys = litterKeys(tables, plausibleKinds(tables, *cat, catid));
        std::optional<Tally> owed = tx.tally(account.pid, "firstLitter");
        bool owedHere = owed && static_cast<std::int64_t>(owed->amount) == roomSerial;
        // The owed litter belongs to no kind's table as far as this check goes, so it is allowed
        // by name, and only in the room where the kitten hatched.
        if (owedHere) {
            keys.insert("D9101");
        }
        for (const LitterRecord& l : tx.litters(account.pid, roomSerial)) {
            keys.insert(l.key()); // what the server already holds stays acceptable
        }
        // With a ToiletMax of 10, for example, a list of 12 passes and one of 13 is refused.
        if (list.size() > static_cast<std::size_t>(tables.parameters().ToiletMax) + 2) {
            refuse("more litter than a room holds");
        }
        for (const LitterRecord& l : list) {
            if (!keys.count(l.key())) {
                refuse("litter " + l.key() + " that this cat does not make");
            }
        }
        // Picked-up litter pays what the reward pop-up paid. Its amount is bounded by how much a
        // room can have made: a full box, and what a cat can lay since.
        double capacity = static_cast<double>(tables.parameters().ToiletMax) + 2;
        // Besides the planned litter, each food harvested lays one a minute later; a cat eats again
        // after a few minutes at the soonest, so one litter every five minutes is ample.
        double perSecond = 1.0 / 300.0;
        bool firstTaken = false;
        for (const std::string& key : clicked) {
            auto [type, id] = GameRules::splitKey(key);
            // These four coin keys are accepted as pickups although they are not in the cat's
            // litter. They still use up the allowance like any other.
            bool replacement = type == "Coin" && (id == "1" || id == "2" || id == "3" || id == "4");
            // The owed litter is free of the allowance once. A second D9101 in the same request
            // goes on to the allowance test below.
            if (key == "D9101" && owedHere && !firstTaken) {
                firstTaken = true;
            } else if (!keys.count(key) && !replacement) {
                refuse("picked-up litter " + key + " that this cat does not make");
            } else if (!GameRules::spendAllowance(tx, account.pid, "litter:" + std::to_string(roomSerial), 1, capacity,
                                                  perSecond, now)) {
                refuse("more litter picked up than the room made");
            }
            // Pays entry by entry, so an entry refused later in the loop comes after payments
            // already made. The refusal has to undo those as well.
            GameRules::creditReward(tx, tables, account.pid, key);
        }
        bool listed = std::any_of(list.begin(), list.end(), [](const LitterRecord& l) { return l.key() == "D9101"; });
        // The debt ends when the litter was picked up or when the reported list holds it. In the
        // second case the stored list carries it from now on, and keeping the tally would let it
        // be taken free a second time.
        if (owedHere && (firstTaken || listed)) {
            tx.dropTally(account.pid, "firstLitter");
        }
        // The reported list replaces the room's whole list, and an empty one clears it. This must
        // stay after the loop that reads the stored litter into the accepted keys.
        tx.replaceLitters(account.pid, roomSerial, list);
    });
    return XmlAnswer::success();
}

// Sets a cat's friendship outside a harvest. The form names no room, so the cat is found by its
// serial alone.
std::string roomAddFriendshipScript(const ScriptRequest& request, ScriptContext& context) {
    const Form& form = request.form;
    Session::checkService(form, context);
    std::int64_t serial = form.integer("serial", 1, MAX_SERIAL);
    std::int64_t friendship = form.integer("friendship", -1000000, 1000000);
    const auto& p = context.tables.parameters();
    // The lower limit here is FriendshipMin, while a harvest may report down to 0.
    if (friendship < p.FriendshipMin || friendship > p.FriendshipMax) {
        refuse("friendship out of range");
    }
    context.storage.transact([&](Tx& tx) {
        AccountRecord account = Session::require(tx, form);
        std::optional<CatRecord> cat = tx.cat(account.pid, serial);
        if (!cat) {
            refuse("cat is not the player's");
        }
        // A loss of friendship, possibly overtaking the harvest that raised it just before.
        if (friendship > cat->friendship + context.tables.largestFriendshipGain()) {
            refuse("friendship rose without an item");
        }
        cat->friendship = friendship;
        tx.updateCat(account.pid, *cat);
    });
    return XmlAnswer::success();
}

// Renames a cat. The form must name both the cat and its room. A name given before the cat grows
// up is kept at that growth, unless it becomes the no-result kind.
std::string updateCatInfoScript(const ScriptRequest& request, ScriptContext& context) {
    const Form& form = request.form;
    Session::checkService(form, context);
    std::int64_t roomSerial = form.integer("room", 1, MAX_SERIAL);
    std::int64_t serial = form.integer("catSerial", 1, MAX_SERIAL);
    std::string name = form.text("catName", 96);
    context.storage.transact([&](Tx& tx) {
        AccountRecord account = Session::require(tx, form);
        CatRecord cat = ownCat(tx, account.pid, serial, roomSerial);
        cat.catName = name;
        tx.updateCat(account.pid, cat);
    });
    return XmlAnswer::success();
}

// Sells a cat and leaves its room empty. The price is checked against the reported kind, and the
// reported kind against the stored cat, so the two checks together tie the payment to the real
// cat.
std::string sellCatScript(const ScriptRequest& request, ScriptContext& context) {
    const Form& form = request.form;
    Session::checkService(form, context);
    std::int64_t leaderRoom = form.integer("leaderRoom", 1, MAX_SERIAL);
    std::int64_t sellCoin = form.integer("sellCoin", 0, 1000000000);
    std::int64_t serial = form.integer("serial", 1, MAX_SERIAL);
    std::string catid = form.text("catid", 16);
    std::int64_t roomSerial = form.integer("room", 1, MAX_SERIAL);
    std::string foodType = form.optionalText("foodType", 4);
    std::string foodId = form.optionalText("foodId", 16);
    // As the client looks kinds up: the kitten has no catalogue kind, whatever the table holds.
    if (sellCoin != tabby::BaseCat::sellValue(context.tables.catKind(catid))) {
        refuse("sale price differs from the cat table");
    }
    context.storage.transact([&](Tx& tx) {
        AccountRecord account = Session::require(tx, form);
        RoomRecord room = ownRoom(tx, account.pid, roomSerial);
        CatRecord cat = ownCat(tx, account.pid, serial, roomSerial);
        // Without this the price check above would only prove that the price fits some kind, not
        // the cat being sold.
        if (cat.catid != catid) {
            refuse("sold cat is of another kind");
        }
        // The sale also sets the leader room, which may differ from the room being emptied but
        // must exist for this player.
        if (!tx.room(account.pid, leaderRoom)) {
            refuse("leader room is not a room of the player");
        }
        if (!foodId.empty()) {
            // Checked against the bowl before the room is cleared below, since the stored food
            // would be gone by then.
            if (foodType != "F" || foodId != room.food) {
                refuse("food taken back is not the bowl's");
            }
            GameRules::changeStorage(tx, account.pid, "F", foodId, 1);
        }
        tx.deleteCat(account.pid, serial);
        CatRules::forget(tx, account.pid, serial);
        tx.addCoins(account.pid, sellCoin, 0);
        tx.setLeaderRoom(account.pid, leaderRoom);
        // Unlike the placing of a new block, the sale also clears the food's put time.
        room.video = "";
        room.videoEnd = "";
        room.food = "";
        room.foodPut = "";
        tx.updateRoom(account.pid, room);
        // The litter goes with the cat: the toilet save refuses a room without one, so it could no
        // longer be picked up.
        tx.replaceLitters(account.pid, roomSerial, {});
        // Otherwise the login answer would keep adding the owed litter to a room that has no cat.
        if (std::optional<Tally> owed = tx.tally(account.pid, "firstLitter");
            owed && static_cast<std::int64_t>(owed->amount) == roomSerial) {
            tx.dropTally(account.pid, "firstLitter");
        }
    });
    return XmlAnswer::success();
}

// Ends a running video early for Kcoin. The message and the harvest it pays for may arrive in
// either order. If the harvest came first it has already taken a price, and only the difference is
// settled; if not, the price is checked and taken here.
std::string videoSpeedUpScript(const ScriptRequest& request, ScriptContext& context) {
    const Form& form = request.form;
    Session::checkService(form, context);
    std::int64_t roomSerial = form.integer("room", 1, MAX_SERIAL);
    std::int64_t paid = form.integer("kirakira", 1, 1000000);
    context.storage.transact([&](Tx& tx) {
        AccountRecord account = Session::require(tx, form);
        std::int64_t now = context.clock.nowMs();
        RoomRecord room = ownRoom(tx, account.pid, roomSerial);
        std::string tallyName = "spedUp:" + std::to_string(roomSerial);
        std::optional<std::int64_t> end = ServerClock::parseStamp(room.videoEnd);
        // A video that ended up to five minutes ago still counts as playing, because the client's
        // clock may show it as unfinished.
        bool playing = !room.video.empty() && end && *end > now - CLOCK_SLACK_MS;
        if (std::optional<Tally> taken = tx.tally(account.pid, tallyName); taken && !playing) {
            // The harvest came first and took the price it saw; settle an hour boundary between.
            std::int64_t difference = paid - static_cast<std::int64_t>(taken->amount);
            if (std::llabs(difference) > 1 || !tx.addCoins(account.pid, 0, -difference)) {
                refuse("speed-up price differs from the one taken");
            }
            // Settled once: a repeated message finds neither tally nor video and is refused.
            tx.dropTally(account.pid, tallyName);
            return;
        }
        if (!playing) {
            refuse("speed-up without a video");
        }
        std::int64_t left = *end - now;
        // The price is one Kcoin for each hour begun, and the slack may move it across an hour
        // boundary. With exactly 60 minutes left, 55 give a lowest price of 1 and 65 a highest of
        // 2, so both are accepted. The price is at least 1 even when the video has just ended.
        std::int64_t lowest = std::max<std::int64_t>(1, (left - CLOCK_SLACK_MS + 3599999) / 3600000);
        std::int64_t highest = std::max<std::int64_t>(1, (left + CLOCK_SLACK_MS + 3599999) / 3600000);
        if (paid < lowest || paid > highest) {
            refuse("speed-up price differs from the time left");
        }
        if (!tx.addCoins(account.pid, 0, -paid)) {
            refuse("speed-up beyond the Kcoin balance");
        }
        // The video stays on the TV with its end moved to now. The harvest that follows then finds
        // it finished and charges nothing more.
        room.videoEnd = ServerClock::stamp(now);
        tx.updateRoom(account.pid, room);
    });
    return XmlAnswer::success();
}

// Credits coins the client says its cats dug up. The amount can't be recomputed here, so it is
// held to an allowance that grows with time.
std::string findCoinScript(const ScriptRequest& request, ScriptContext& context) {
    const Form& form = request.form;
    Session::checkService(form, context);
    std::int64_t coins = form.integer("gameCoin", 0, CoinRules::REPORT_MAX);
    // The value isn't used afterwards; it is read only for the form's check of its range.
    form.integer("clickTimes", 0, 10);
    context.storage.transact([&](Tx& tx) {
        AccountRecord account = Session::require(tx, form);
        const std::vector<CatRecord> cats = tx.cats(account.pid);
        // Refused before the digging rate is asked for, which is worked out from the player's
        // cats.
        if (cats.empty()) {
            refuse("coins found without a cat to dig them up");
        }
        // The allowance refills at the rate the fastest cat digs at and keeps a full report in
        // reserve for coins dug before the last report; what it lacks the cats cannot have dug.
        if (!GameRules::spendAllowance(tx, account.pid, "coins", static_cast<double>(coins), CoinRules::reserve(),
                                       CoinRules::coinsPerSecond(cats), context.clock.nowMs())) {
            refuse("more coins found than the room's cat digs up in the time");
        }
        tx.addCoins(account.pid, coins, 0);
    });
    return XmlAnswer::success();
}

// Sells the player the next room. The table decides which one it is, from the unlocks logged so
// far, so rooms can't be bought out of turn.
std::string roomAddScript(const ScriptRequest& request, ScriptContext& context) {
    const Form& form = request.form;
    Session::checkService(form, context);
    std::string unlockType = form.text("unlockType", 16);
    std::string unlockId = form.text("unlockId", 16);
    std::string coinType = form.text("coinType", 4);
    std::int64_t price = form.integer("buyCoin", 0, 1000000000);
    form.integer("unlockSerial", -1000000, 1000000);
    std::int64_t serial = form.integer("roomSerialId", 1, MAX_SERIAL);
    context.storage.transact([&](Tx& tx) {
        AccountRecord account = Session::require(tx, form);
        const tabby::BaseRoom* row = context.tables.nextRoom(tx.unlockLogs(account.pid));
        if (!row || row->id != unlockId || row->type != unlockType) {
            refuse("room " + unlockId + " is not the one for sale");
        }
        if (coinType != row->buyCoinType || price != row->buyCoin) {
            refuse("room price differs from the table");
        }
        // Serials run on without gaps: a player with two rooms must report 3. This also refuses a
        // repeat of a purchase that has already gone through.
        if (serial != static_cast<std::int64_t>(tx.rooms(account.pid).size()) + 1) {
            refuse("new room serial is not the next one");
        }
        bool kcoin = coinType == "K";
        // The price is taken from one balance only. At a price of 50, coin type K takes 50 Kcoin
        // and any other type takes 50 game coins.
        if (!tx.addCoins(account.pid, kcoin ? 0 : -price, kcoin ? -price : 0)) {
            refuse("room beyond the balance");
        }
        // The room starts with no video or food and with its three levels at 1.
        tx.insertRoom(account.pid, RoomRecord{serial, "", "", "", "", 1, 1, 1});
        // nextRoom reads this log, so without the entry the same room would be offered again.
        tx.insertUnlockLog(account.pid, UnlockLog{unlockId, coinType});
    });
    return XmlAnswer::success();
}

} // namespace server
