#pragma once

#include "platform/ads/AdClient.h"

#include <cstddef>
#include <memory>
#include <string>

namespace tabby {

class AdInfoList;

// HouseAdClient: the desktop's advertising client. There is no advertising network here: its
// inventory is the house advertisements of the game server's list (AdInfo), shown in the banner
// slot (Global's uiAdBanner) and as interstitials (uiHouseAd). Nothing is sent anywhere but the
// game server. A banner or interstitial is ready only once a picture of the list has loaded, so
// with an empty list nothing shows. Banners and interstitials go through the list in its order.
class HouseAdClient : public platform::AdClient {
public:
    HouseAdClient();
    ~HouseAdClient() override;

    bool isSupported() const override { return true; }
    // Makes the two slots; the unit id names nothing on the desktop.
    void init(const std::string& bannerUnitId, EventHandler events) override;
    void showBanner(Position position) override;
    // Showing is refused while no picture of the list has loaded; hiding always works.
    bool setBannerVisible(bool visible) override;
    void loadInterstitial(const std::string& unitId) override;
    bool isInterstitialReady() const override;
    void showInterstitial() override;

private:
    // The next entry from `from` on, in list order, whose picture has loaded; null when none.
    static std::shared_ptr<AdInfoList> nextReady(std::size_t& from);
    void emit(Event event, const std::string& detail) const;

    EventHandler events_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    Position position_ = Position::None;
    bool interstitialWanted_ = false;
    std::size_t nextBanner_ = 0;
    std::size_t nextInterstitial_ = 0;
};

} // namespace tabby
