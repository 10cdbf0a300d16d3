/*
 * Turns one account's stored records into the body of the login answer, section by section in a
 * fixed order, reading through the caller's transaction and writing nothing back. The cats are
 * loaded once and feed both their own section and the one for their videos. A litter still owed to
 * the first kitten is added to the answer only, so it appears again at the next login until the
 * toilet save settles it. Ids of the account itself go out as the device's id, while other players
 * keep theirs.
 */
#include "server/scripts/LoginAnswer.h"

#include "server/core/ServerClock.h"
#include "server/core/XmlAnswer.h"
#include "server/rules/GameTables.h"
#include "server/storage/Tx.h"

#include <algorithm>

namespace server {

// Writes only the inner leaves, so the caller must open and close the element around it. The
// videos are left out here and follow in a section of their own.
void LoginAnswer::writeCat(XmlAnswer& out, const CatRecord& c) {
    out.leaf("serial", c.serial)
        .leaf("catid", c.catid)
        .leaf("catName", c.catName)
        .leaf("phase", c.phase)
        .leaf("mainColor", c.mainColor)
        .leaf("room", c.room)
        .leaf("eatLatestTime", c.eatLatest)
        .leaf("fullship", c.fullship)
        .leaf("friendship", c.friendship)
        .leaf("interactWill", c.interactWill)
        .leaf("playLatestTime", c.playLatest)
        .leaf("refuseChain", c.refuseChain)
        .leaf("skill1", c.skill1)
        .leaf("skill1Value", c.skill1Value)
        .leaf("skill2", c.skill2)
        .leaf("skill2Value", c.skill2Value)
        .open("colors")
        .leafReal("red", c.colors.red)
        .leafReal("pink", c.colors.pink)
        .leafReal("orange", c.colors.orange)
        .leafReal("yellow", c.colors.yellow)
        .leafReal("green", c.colors.green)
        .leafReal("black", c.colors.black)
        .leafReal("blue", c.colors.blue)
        .leafReal("purple", c.colors.purple)
        .close("colors");
}

void LoginAnswer::write(XmlAnswer& out, Tx& tx, const GameTables& tables, const AccountRecord& a,
                        const std::string& secret, const std::string& sessionId, const std::string& now) {
    out.leaf("sysTime", now).leaf("sessionId", sessionId);

    out.open("Member")
        .leaf("fbid", secret)
        .leaf("gameCoin", a.gameCoin)
        .leaf("kirakiraCoin", a.kirakira)
        .leaf("catsCount", a.catsCount)
        .leaf("leaderRoom", a.leaderRoom)
        .leaf("smallPic", a.smallPic)
        .close("Member");

    // A player without rooms still gets the section, only empty; the same holds for the other
    // lists below.
    std::vector<RoomRecord> rooms = tx.rooms(a.pid);
    out.open("Rooms");
    for (const RoomRecord& r : rooms) {
        out.open("room")
            .leaf("serial", r.serial)
            .leaf("video", r.video)
            .leaf("videoEndTime", r.videoEnd)
            .leaf("food", r.food)
            .leaf("foodPutTime", r.foodPut)
            .leaf("levelTV", r.levelTv)
            .leaf("levelToilet", r.levelToilet)
            .leaf("levelToy", r.levelToy)
            .close("room");
    }
    out.close("Rooms");

    std::vector<CatRecord> cats = tx.cats(a.pid);
    out.open("Cats");
    for (const CatRecord& c : cats) {
        out.open("cat");
        writeCat(out, c);
        out.close("cat");
    }
    out.close("Cats");

    out.open("CatsVideos");
    // Walks the same cats again and ties each group of videos to its cat by the serial attribute.
    // A cat without videos gets no element at all.
    for (const CatRecord& c : cats) {
        if (c.videos.empty()) {
            continue;
        }
        out.openWithAttribute("cat", "serial", std::to_string(c.serial));
        for (const auto& [key, value] : c.videos) {
            out.leafWithAttribute("video", "id", key, std::to_string(value));
        }
        out.close("cat");
    }
    out.close("CatsVideos");

    out.open("Storages");
    for (const StorageItem& s : tx.storage(a.pid)) {
        out.open("storage").leaf("type", s.type).leaf("id", s.id).leaf("ownCount", s.count).close("storage");
    }
    out.close("Storages");

    std::vector<LitterRecord> litters = tx.litters(a.pid);
    // The first kitten's litter, granted by the server when the kitten hatched, until the client
    // has reported a litter list that holds it.
    if (std::optional<Tally> owed = tx.tally(a.pid, "firstLitter")) {
        // The tally's amount carries a room number, not a quantity: an amount of 2 means the
        // litter lies in room 2.
        std::int64_t room = static_cast<std::int64_t>(owed->amount);
        bool listed = std::any_of(litters.begin(), litters.end(),
                                  [&](const LitterRecord& l) { return l.room == room && l.key() == "D9101"; });
        // Added to the local list only. Without the check, a litter that is already stored would
        // appear twice in the room.
        if (!listed) {
            litters.push_back({room, "D", "9101", a.pid, ServerClock::stamp(owed->at)});
        }
    }
    out.open("Toilets");
    for (const LitterRecord& l : litters) {
        out.open("litter")
            .leaf("room", l.room)
            .leaf("litterId", l.key())
            .leaf("litterFbid", l.owner == a.pid ? secret : l.owner)
            .leaf("cDate", l.createTime)
            .close("litter");
    }
    out.close("Toilets");

    out.open("CatsAlbum");
    for (const AlbumRecord& e : tx.album(a.pid)) {
        out.open("album")
            .leaf("catId", e.catId)
            .leaf("catCount", e.catCount)
            .leaf("findDate", e.findDate)
            .close("album");
    }
    out.close("CatsAlbum");

    out.open("RoomsLogs");
    for (const UnlockLog& log : tx.unlockLogs(a.pid)) {
        out.open("Log").leaf("fbid", secret).leaf("type", log.type).leaf("unlockId", log.unlockId).close("Log");
    }
    out.close("RoomsLogs");

    out.open("VisitGift");
    for (const VisitGiftRecord& g : tx.visitGifts(a.pid)) {
        // The visitor is looked up for each gift. One whose account is no longer found still has
        // the gift listed, with empty binding fields.
        std::optional<AccountRecord> visitor = tx.account(g.visitor);
        out.open("Gift")
            .leaf("fbid", g.visitor)
            .leaf("gift", g.gift)
            .leaf("bindingMode", visitor ? visitor->bindingMode : std::string())
            .leaf("bindingId", visitor ? visitor->bindingId : std::string())
            .close("Gift");
    }
    out.close("VisitGift");
    (void)tables;
}

} // namespace server
