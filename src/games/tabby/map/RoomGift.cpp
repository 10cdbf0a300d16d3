/*
 * Scatters one clickable star for each entry of VisitGift::arryGifts and turns a click into a
 * reward pop-up, a friendship gain and a report to the server. Stars and gifts are parallel lists:
 * the star at an index stands for the gift at the same index, so pickUp() erases from both and
 * createVisitGifts() clears the old stars before it adds new ones. The cat is held weakly, so the
 * stars do not keep it alive.
 */
#include "games/tabby/map/RoomGift.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/BaseItem.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/GameRandom.h"
#include "games/tabby/dao/RoomLitter.h"
#include "games/tabby/dao/VisitGift.h"
#include "games/tabby/requests/Save2DB.h"
#include "games/tabby/ui/GuiGetItem.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/files/DebugLog.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace tabby {

void RoomGift::createVisitGifts(platform::Sprite& screen, const std::shared_ptr<Cat>& cat) {
    clearVisitGifts();
    cat_ = cat;
    for (std::size_t i = 0; i < VisitGift::arryGifts.size(); ++i) {
        auto star = util::SymbolLibrary::main().createOrEmpty("BtnLitterStar4");
        star->setName("BtnLitterStar4");
        star->setMouseChildren(false);
        // At least 1 and below 1.5 times its size.
        const float scale = 1.0f + static_cast<float>(GameRandom::below(500)) / 1000.0f;
        star->setScaleX(scale);
        star->setScaleY(scale);
        star->setX(static_cast<float>(GameRandom::between(MIN_X, MAX_X)));
        star->setY(static_cast<float>(GameRandom::between(MIN_Y, MAX_Y)));
        std::weak_ptr<platform::MovieClip> weak = star;
        star->addEventListener(platform::MouseEvent::CLICK, [weak](platform::Event&) {
            // The index is looked up at the click because it shifts: once star 0 is gone, the star
            // made as number 2 sits at 1, and a remembered 2 would pick the wrong gift.
            const auto found = std::find(stars.begin(), stars.end(), weak.lock());
            if (found != stars.end()) {
                pickUp(static_cast<std::size_t>(found - stars.begin()));
            }
        });
        screen.addChild(star);
        stars.push_back(std::move(star));
    }
}

void RoomGift::raiseStars(platform::Sprite& screen) {
    for (const auto& star : stars) {
        // A star that is not on this screen is left alone, since adding it would place it here.
        // Going through the list in order keeps the stars' order among themselves.
        if (star->parent() == &screen) {
            screen.addChild(star);
        }
    }
}

void RoomGift::clearVisitGifts() {
    for (const auto& star : stars) {
        star->removeEventListeners();
        util::TulaDisplay::removeFromParent(star);
    }
    stars.clear();
}

void RoomGift::pickUp(std::size_t index) {
    if (index >= stars.size() || index >= VisitGift::arryGifts.size()) {
        return;
    }
    // Both entries are copied out before the erases below; afterwards the same index would name
    // the next star and gift.
    const auto star = stars[index];
    const auto gift = VisitGift::arryGifts[index];
    star->removeEventListeners();
    util::TulaDisplay::removeFromParent(star);
    stars.erase(stars.begin() + static_cast<std::ptrdiff_t>(index));
    VisitGift::arryGifts.erase(VisitGift::arryGifts.begin() + static_cast<std::ptrdiff_t>(index));

    const auto [type, id] = RoomLitter::splitKey(gift->gift);
    // Coins are not looked up as an item, so the pop-up gets a null item for them and has the
    // type, id and picture to go by.
    const auto item = type == GuiGetItem::TYPE_COIN ? nullptr : BaseItem::getItemById(type, id);
    if (Global::uiGetItem) {
        Global::uiGetItem->openGui(type, id, item.get(), gift->SmallPic());
    }
    const auto cat = cat_.lock();
    if (!cat) {
        return;
    }
    // Without the touch goods in the table the gift still counts, only the cat stays as it was.
    if (const auto touch = BaseItemGoods::getItemById("A", "0001")) {
        cat->addFriendship(touch->friendship);
    } else {
        util::DebugLog::write("RoomGift: no touch goods A0001; friendship unchanged");
    }
    // Sent after the friendship was raised, so the report carries the cat's new value rather than
    // the gain.
    Save2DB::getVisitGift(gift->fbid, type, id, cat->serial, cat->friendship);
}

void RoomGift::writeState(nlohmann::json& out) {
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t i = 0; i < stars.size(); ++i) {
        nlohmann::json star = {{"name", stars[i]->name()}, {"x", stars[i]->x()}, {"y", stars[i]->y()}};
        if (i < VisitGift::arryGifts.size()) {
            star["gift"] = VisitGift::arryGifts[i]->gift;
        }
        list.push_back(star);
    }
    out["gifts"] = list;
}

} // namespace tabby
