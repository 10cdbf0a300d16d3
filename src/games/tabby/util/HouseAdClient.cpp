/*
 * Feeds ready pictures from AdInfo's list into two shared widgets, a banner and an interstitial
 * page, and reports what happens to them through one event handler. init comes first: it stores
 * the handler, makes the widgets if needed and hooks their callbacks. A request to show then looks
 * for a ready entry, hands its bitmap, id and link to the widget and moves a cursor on. Banner and
 * interstitial have separate cursors, so showing one does not use up a turn of the other.
 */
#include "games/tabby/util/HouseAdClient.h"

#include "games/tabby/Global.h"
#include "games/tabby/ui/GuiAdBanner.h"
#include "games/tabby/ui/GuiHouseAd.h"
#include "games/tabby/util/AdInfo.h"
#include "games/tabby/util/AdInfoList.h"
#include "platform/display/Bitmap.h"
#include "util/display/TulaDisplay.h"

namespace tabby {

HouseAdClient::HouseAdClient() = default;

HouseAdClient::~HouseAdClient() = default;

void HouseAdClient::init(const std::string& /*bannerUnitId*/, EventHandler events) {
    events_ = std::move(events);
    if (!Global::uiAdBanner) {
        Global::uiAdBanner = std::make_shared<GuiAdBanner>();
    }
    if (!Global::uiHouseAd) {
        Global::uiHouseAd = std::make_shared<GuiHouseAd>();
    }
    // The slots and the list live in statics that may outlive the client (and are torn down in
    // any order at exit), so the handlers ask whether it still exists instead of the client
    // unhooking them.
    const std::weak_ptr<int> alive = alive_;
    // alive_ is the only strong owner of its int, so the weak copy expires with the client, and
    // `this` is touched only after the lock succeeds.
    auto event = [this, alive](Event e, const char* detail) {
        return [this, alive, e, detail] {
            if (alive.lock()) {
                emit(e, detail);
            }
        };
    };
    Global::uiAdBanner->setPressed(event(Event::LeftApplication, "banner pressed"));
    Global::uiHouseAd->setHandlers(event(Event::LeftApplication, "interstitial pressed"),
                                   event(Event::FullScreenDismissed, "interstitial closed"));
    AdInfo::onPicture = [this, alive](const AdInfoList& entry, bool loaded) {
        if (alive.lock()) {
            emit(loaded ? Event::Received : Event::FailedToReceive, entry.imgId);
        }
    };
}

// Searches one full turn of the list from the cursor and leaves the cursor just past the entry
// found. With 3 entries, a cursor of 3 and only entry 1 ready, it tries 0, then 1, returns entry 1
// and sets the cursor to 2. On an empty list the loop body, and so the modulo by the size, never
// runs.
std::shared_ptr<AdInfoList> HouseAdClient::nextReady(std::size_t& from) {
    const auto& list = AdInfo::arryAdInfo;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::size_t at = (from + i) % list.size();
        if (list[at]->ready()) {
            from = at + 1;
            return list[at];
        }
    }
    return nullptr;
}

void HouseAdClient::showBanner(Position position) {
    position_ = position;
    if (!Global::uiAdBanner) {
        return;
    }
    Global::uiAdBanner->place(position);
    if (position == Position::None) {
        util::TulaDisplay::removeFromParent(Global::uiAdBanner);
    }
}

bool HouseAdClient::setBannerVisible(bool visible) {
    const auto& banner = Global::uiAdBanner;
    if (!banner) {
        return false;
    }
    if (!visible) {
        util::TulaDisplay::removeFromParent(banner);
        return true;
    }
    if (position_ == Position::None) {
        return false;
    }
    // A banner already on show keeps its entry, so repeated calls do not advance the cursor; the
    // next entry comes only after a hide.
    if (banner->isShown()) {
        return true;
    }
    const auto entry = nextReady(nextBanner_);
    if (!entry) {
        return false;
    }
    banner->fill(entry->adLoder->Content()->bitmapData(), entry->imgId, entry->LinkUrl);
    banner->place(position_);
    if (Global::spMain) {
        Global::spMain->addChild(banner);
    }
    return true;
}

void HouseAdClient::loadInterstitial(const std::string& /*unitId*/) {
    // The pictures are loaded with the list; an interstitial is ready once one of them is.
    interstitialWanted_ = true;
}

bool HouseAdClient::isInterstitialReady() const {
    if (!interstitialWanted_ || !Global::uiHouseAd || Global::uiHouseAd->isShown()) {
        return false;
    }
    for (const auto& entry : AdInfo::arryAdInfo) {
        if (entry->ready()) {
            return true;
        }
    }
    return false;
}

void HouseAdClient::showInterstitial() {
    if (!isInterstitialReady()) {
        return;
    }
    // Cannot be null here: the readiness check has just found a ready entry in the same list.
    const auto entry = nextReady(nextInterstitial_);
    // The request is used up, so loadInterstitial must be called again before another can show.
    interstitialWanted_ = false;
    Global::uiHouseAd->open(entry->adLoder->Content()->bitmapData(), entry->imgId, entry->LinkUrl);
    emit(Event::FullScreenPresented, entry->imgId);
}

void HouseAdClient::emit(Event event, const std::string& detail) const {
    if (events_) {
        events_(event, detail);
    }
}

} // namespace tabby
