#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// AdClient: what the game needs from an advertising client: a banner that is placed, shown and
// hidden, and full-screen interstitials that are loaded ahead and shown when ready.
class AdClient {
public:
    enum class Event {
        Received,
        FailedToReceive,
        FullScreenPresented,
        FullScreenDismissed,
        LeftApplication,
    };
    enum class Position { Top, Bottom, TopRight, SmartTopRight, None };
    // Every event with a line for the debug log.
    using EventHandler = std::function<void(Event, const std::string& detail)>;

    virtual ~AdClient() = default;

    // Whether this device can show advertisements at all.
    virtual bool isSupported() const = 0;
    // Starts the client with the banner's unit id; `events` hears every event from then on.
    virtual void init(const std::string& bannerUnitId, EventHandler events) = 0;
    // Places the banner (None takes it away).
    virtual void showBanner(Position position) = 0;
    // Shows or hides the banner; false when the client refuses because no banner has loaded.
    virtual bool setBannerVisible(bool visible) = 0;
    // Starts loading an interstitial that is shown only when asked for.
    virtual void loadInterstitial(const std::string& unitId) = 0;
    virtual bool isInterstitialReady() const = 0;
    // Shows the loaded interstitial; does nothing when none is ready.
    virtual void showInterstitial() = 0;

    // "TOP", "BOTTOM", "TOPRIGHT", "SMARTTOPRIGHT" or "NONE"; nothing for any other name.
    static std::optional<Position> positionNamed(std::string_view name);
    static const char* eventName(Event event);
};

} // namespace platform
