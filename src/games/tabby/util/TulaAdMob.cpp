/*
 * Turns the screens' moments into calls on a single advertising client and logs the events it
 * reports. createAd builds the instance, whose init obtains the client and places the banner; the
 * static calls used by the screens go through Global::adMob and do nothing while it is null.
 * Without a supported client the object still exists, but its operations reach no client.
 */
#include "games/tabby/util/TulaAdMob.h"

#include "games/tabby/Global.h"
#include "games/tabby/util/HouseAdClient.h"
#include "util/files/DebugLog.h"

namespace tabby {

using util::DebugLog;

std::optional<bool> TulaAdMob::bannerAt(Moment moment) {
    switch (moment) {
    case Moment::GoodsMenuOpened:
    case Moment::ComposeOpened:
    case Moment::CoinExchangeOpened:
        return true;
    case Moment::BackPressed:
        return false;
    case Moment::ComposeOpenedWithTutorial:
        // The tutorial page stands where the banner would.
        return std::nullopt;
    }
    return std::nullopt;
}

void TulaAdMob::bannerFor(Moment moment) {
    const auto shown = bannerAt(moment);
    if (shown && Global::adMob) {
        Global::adMob->toggleAdVisibility(*shown);
    }
}

// Shows what an earlier call asked for, then asks for the next. With HouseAdClient, a first call
// with nothing preloaded only logs and makes the request; the second can show a picture.
void TulaAdMob::showInterstitial() {
    if (const auto& adMob = Global::adMob) {
        adMob->showPendingInterstitial();
        adMob->preloadInterstitialAd(INTERSTITIAL_UNIT_ID);
    }
}

std::shared_ptr<TulaAdMob> TulaAdMob::createAd(const std::string& os, const std::string& defaultSite,
                                               const std::string& androidId, const std::string& /*iosId*/) {
    if (instance_) {
        return instance_;
    }
    // The constructor is private, which std::make_shared could not reach, hence the plain new.
    instance_.reset(new TulaAdMob());
    instance_->os = os;
    instance_->defaultSite = defaultSite;
    instance_->androidId = androidId;
    instance_->init();
    return instance_;
}

void TulaAdMob::reset() {
    instance_.reset();
}

TulaAdMob::~TulaAdMob() = default;

void TulaAdMob::init() {
    adIsVisible = true;
    // The cast gives both branches of the conditional the same pointer type.
    std::unique_ptr<platform::AdClient> client =
        clientFactory ? clientFactory() : std::unique_ptr<platform::AdClient>(std::make_unique<HouseAdClient>());
    if (!client || !client->isSupported()) {
        DebugLog::write("TulaAdMob: advertising is not supported on this device");
        return;
    }
    // Stored only once support is confirmed, because supported() and the other operations judge by
    // this pointer being non-null.
    client_ = std::move(client);
    client_->init(androidId, [](platform::AdClient::Event event, const std::string& detail) {
        DebugLog::write(std::string("TulaAdMob: ") + platform::AdClient::eventName(event) +
                        (detail.empty() ? "" : ": " + detail));
    });
    showAd(defaultSite);
}

void TulaAdMob::showAd(const std::string& position) {
    if (!client_) {
        return;
    }
    const auto where = platform::AdClient::positionNamed(position);
    if (!where) {
        DebugLog::write("TulaAdMob: no banner position \"" + position + "\"");
        return;
    }
    client_->showBanner(*where);
}

void TulaAdMob::preloadInterstitialAd(const std::string& unitId) {
    if (client_) {
        client_->loadInterstitial(unitId);
    }
}

void TulaAdMob::showPendingInterstitial() {
    if (!client_) {
        return;
    }
    if (client_->isInterstitialReady()) {
        client_->showInterstitial();
    } else {
        DebugLog::write("TulaAdMob: no interstitial is ready; none is shown");
    }
}

// The flag takes the wanted value before the client is asked and is put back on refusal. If it is
// false and HouseAdClient has no picture ready, a call with true leaves it false. With no client,
// it keeps the requested value.
void TulaAdMob::toggleAdVisibility(bool visible) {
    const bool previous = adIsVisible;
    adIsVisible = visible;
    if (!client_) {
        return;
    }
    if (!client_->setBannerVisible(visible)) {
        DebugLog::write(std::string("TulaAdMob: the banner cannot be ") + (visible ? "shown" : "hidden") +
                        ": none has loaded");
        adIsVisible = previous;
    }
}

} // namespace tabby
