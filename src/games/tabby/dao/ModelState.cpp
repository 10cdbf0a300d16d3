/*
 * Builds a JSON snapshot of the model from the live objects. toJson() writes the own player with
 * its rooms and cats through small helpers, then the storage and the album, which need no player.
 * One instant is handed to all time-dependent values, so the moods and due litters of a snapshot
 * belong to the same moment. The player's id passes through fingerprint() before it is written.
 */
#include "games/tabby/dao/ModelState.h"

#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/CatsAlbum.h"
#include "games/tabby/dao/GameTime.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/RoomLitter.h"
#include "games/tabby/dao/Storage.h"

#include <nlohmann/json.hpp>

namespace tabby {

namespace {
// What every id the game's server hands out starts with; it says nothing of the id.
const char* const GUEST = "guest";

// An unset time becomes JSON null, which stays distinct from any stamp text.
nlohmann::json time(const std::optional<std::int64_t>& ms) {
    return ms ? nlohmann::json(GameTime::formatStamp14(*ms)) : nlohmann::json();
}

nlohmann::json catJson(const Cat& c, std::int64_t now) {
    // Starts as an empty object, so a cat without colours still has the key, as {} and not null.
    nlohmann::json colors = nlohmann::json::object();
    if (c.colors) {
        for (int i = 0; i < AttributeColors::COUNT; ++i) {
            colors[AttributeColors::names()[i]] = c.colors->at(i);
        }
    }
    nlohmann::json videos = nlohmann::json::object();
    for (const auto& [k, v] : c.arrayVideos.entries()) {
        videos[k] = v;
    }
    return {{"serial", c.serial},
            {"catid", c.catid},
            {"catName", c.catName},
            {"phase", c.phase},
            {"mainColor", c.mainColor},
            {"firstColor", c.getFirstColor()},
            {"room", c.room},
            {"fullship", c.fullship},
            {"nowFullship", c.NowFullship(now)},
            {"friendship", c.friendship},
            {"interactWill", c.interactWill},
            {"nowInteractWill", c.NowInteractWill(now)},
            {"eatLatestTime", time(c.eatLatestTime)},
            {"playLatestTime", time(c.playLatestTime)},
            {"colors", colors},
            {"videos", videos}};
}

// littersDue is counted for the given instant, while littersPlanned is the size of the whole list,
// or 0 when the room has none.
nlohmann::json roomJson(const Room& r, std::int64_t now) {
    return {{"serial", r.serial},
            {"video", r.video},
            {"videoEndTime", time(r.videoEndTime)},
            {"food", r.food},
            {"foodPutTime", time(r.foodPutTime)},
            {"isFoodEaten", r.isFoodEaten},
            {"littersDue", r.getLittersNum(now)},
            {"littersPlanned", r.arryLitters ? static_cast<int>(r.arryLitters->size()) : 0}};
}
} // namespace

nlohmann::json ModelState::toJson(std::int64_t now) {
    nlohmann::json out = nlohmann::json::object();
    auto p = Player::myPlayer;
    if (!p) {
        // Without a player the "rooms" and "cats" keys are absent, not empty arrays; storage and
        // album still follow.
        out["player"] = nullptr;
    } else {
        out["player"] = {{"fbid", fingerprint(p->fbid)},
                         {"gameCoin", p->gameCoin},
                         {"kirakiraCoin", p->kirakiraCoin},
                         {"catsCount", p->catsCount},
                         {"leaderRoom", p->leaderRoom}};
        nlohmann::json rooms = nlohmann::json::array();
        for (const auto& r : p->arryRooms) {
            rooms.push_back(roomJson(*r, now));
        }
        out["rooms"] = rooms;
        nlohmann::json cats = nlohmann::json::array();
        for (const auto& c : p->arryCats) {
            cats.push_back(catJson(*c, now));
        }
        out["cats"] = cats;
    }
    nlohmann::json storage = nlohmann::json::array();
    // A missing storage list and an empty one both come out as [].
    if (Storage::arrayStorages) {
        for (const auto& s : *Storage::arrayStorages) {
            storage.push_back({{"type", s->Type()}, {"id", s->Id()}, {"ownCount", s->OwnCount()}});
        }
    }
    out["storage"] = storage;
    nlohmann::json album = nlohmann::json::array();
    for (const auto& a : CatsAlbum::vAllAlbum) {
        album.push_back(
            {{"catId", a->catId}, {"catCount", a->catCount}, {"findDate", a->findDate}, {"isNew", a->isNew}});
    }
    out["album"] = album;
    return out;
}

std::string ModelState::fingerprint(const std::string& secret) {
    if (secret.empty()) {
        return secret;
    }
    // FNV-1a: the fingerprint only has to differ between accounts, and 32 of its bits give
    // nothing of a 256-bit secret away.
    std::uint64_t hash = 14695981039346656037ULL;
    // Reading bytes as unsigned char keeps values above 127 from being sign-extended into the
    // upper bits. The product wraps modulo 2^64, which the hash relies on.
    for (unsigned char c : secret) {
        hash = (hash ^ c) * 1099511628211ULL;
    }
    static constexpr char HEX[] = "0123456789abcdef";
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    std::string out = secret.rfind(GUEST, 0) == 0 ? std::string(GUEST) + "#" : std::string("#");
    // Takes the upper 32 bits, four at a time from the top: shifts 60, 56 and so on to 32 give
    // eight digits. A hash of 0x0123456789abcdef would show as 01234567.
    for (int shift = 60; shift >= 32; shift -= 4) {
        out.push_back(HEX[(hash >> shift) & 0xF]);
    }
    return out;
}

nlohmann::json ModelState::toJson() {
    return toJson(GameTime::nowMs());
}

} // namespace tabby
