/*
 * Plays one touch on a friend's cat. touchCat turns away visits that do not count, looks up the
 * gift of the touched cat, cuts its key with splitGift for the gift window and sends both gifts to
 * Save2DB. The daily mark lives on the host player, so it outlasts the call and stops a second
 * touch.
 */
#include "games/tabby/ui/FriendVisit.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/BaseItem.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/BaseToilet.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/Member.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/requests/Save2DB.h"
#include "games/tabby/ui/GuiGetItem.h"
#include "games/tabby/ui/GuiRoom.h"
#include "util/files/DebugLog.h"

namespace tabby {

void FriendVisit::splitGift(const std::string& key, std::string& type, std::string& id) {
    // "Coin50" gives "Coin" and "50", "A0001" gives "A" and "0001"; an empty key gives two empty
    // strings.
    if (key.find(GuiGetItem::TYPE_COIN) != std::string::npos) {
        type = GuiGetItem::TYPE_COIN;
        id = key.size() > 4 ? key.substr(4) : "";
    } else {
        type = key.substr(0, 1);
        id = key.size() > 1 ? key.substr(1) : "";
    }
}

bool FriendVisit::touchCat(GuiRoom& room) {
    const auto& host = room.shownPlayer();
    const auto& cat = room.getCatData();
    if (!host || !cat || host == Player::myPlayer) {
        return false;
    }
    if (host->isDailyVisited) {
        return false;
    }
    // Marked before anything is shown or sent, so a further touch ends at the check above.
    host->isDailyVisited = true;

    std::string type;
    std::string id;
    const std::string reward = BaseToilet::getVisitGift(cat->catid);
    splitGift(reward, type, id);
    // Coins are an amount and not a catalogue item, so the window gets a null item for them.
    const auto item = type == GuiGetItem::TYPE_COIN ? nullptr : BaseItem::getItemById(type, id);
    std::string picture;
    if (const auto member = host->getMember()) {
        picture = member->smallPic;
    }
    if (picture.empty()) {
        picture = host->smallPic;
    }
    // The server pays no reward to a visitor who has raised no cat; crediting one here would
    // show a balance the next login takes back.
    const bool raised = Player::myPlayer && !Player::myPlayer->arryCats.empty();
    if (raised && Global::uiGetItem) {
        Global::uiGetItem->openGui(type, id, item.get(), picture);
    }
    const auto leader = Player::myPlayer ? Player::myPlayer->getLeaderCat() : nullptr;
    const std::string gift = BaseToilet::getVisitGift(leader ? leader->catid : "C0001");
    // Reported even when the window was skipped.
    Save2DB::visitFriend(host->fbid, gift, reward);
    if (BaseItemGoods::getItemById("A", "0001")) {
        room.addToy("A", "0001");
    }
    return true;
}

} // namespace tabby
