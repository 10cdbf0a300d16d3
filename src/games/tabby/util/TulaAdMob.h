#pragma once

#include "platform/ads/AdClient.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tabby {

// TulaAdMob: the game's thin layer over the advertising client: the banner, placed once and
// shown or hidden by the screens, and the interstitials, loaded one ahead and shown at the moments
// the game chooses. One instance, made by createAd and kept here and in Global's adMob.
class TulaAdMob {
public:
    // Unit ids in the advertising service's own form; the desktop's house advertisements need
    // none, so they only name the two kinds in the log.
    static constexpr const char* BANNER_UNIT_ID = "house-banner";
    static constexpr const char* INTERSTITIAL_UNIT_ID = "house-interstitial";

    // The moments at which the banner changes.
    enum class Moment {
        GoodsMenuOpened,
        ComposeOpened,
        ComposeOpenedWithTutorial,
        CoinExchangeOpened,
        BackPressed,
    };
    // Whether the banner is shown (true) or hidden (false) at a moment; nothing when the moment
    // leaves it as it is.
    static std::optional<bool> bannerAt(Moment moment);
    // Applies bannerAt to the instance, if there is one. The screens call this.
    static void bannerFor(Moment moment);
    // Shows the interstitial that is ready, if any, and loads the next: entering the lobby, the
    // TV of an adult cat.
    static void showInterstitial();

    // Makes the client; the desktop's house advertisements unless a test puts in another.
    static inline std::function<std::unique_ptr<platform::AdClient>()> clientFactory;

    // Makes the one instance and initialises it; later calls change nothing. Returns it.
    static std::shared_ptr<TulaAdMob> createAd(const std::string& os, const std::string& defaultSite = "NONE",
                                               const std::string& androidId = "", const std::string& iosId = "");
    static const std::shared_ptr<TulaAdMob>& instance() { return instance_; }
    // Forgets the instance (tests).
    static void reset();

    // Places the banner: "TOP", "BOTTOM", "TOPRIGHT", "SMARTTOPRIGHT" or "NONE".
    void showAd(const std::string& position);
    void preloadInterstitialAd(const std::string& unitId);
    void showPendingInterstitial();
    // Shows or hides the banner; when the client refuses, the flag keeps its previous value.
    void toggleAdVisibility(bool visible);

    std::string os;
    std::string androidId;
    std::string defaultSite;
    bool adIsVisible = false;

    // False on a device without advertising: every operation then does nothing.
    bool supported() const { return client_ != nullptr; }
    platform::AdClient* client() const { return client_.get(); }

    ~TulaAdMob();

private:
    TulaAdMob() = default;
    void init();

    static inline std::shared_ptr<TulaAdMob> instance_;
    std::unique_ptr<platform::AdClient> client_;
};

} // namespace tabby
