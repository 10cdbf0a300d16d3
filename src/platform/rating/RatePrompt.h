#pragma once

#include <functional>
#include <string>

namespace platform {

// RatePrompt: what the game needs from a rating prompt: a component that counts launches and
// decides by its own thresholds when to ask the player to rate the game.
class RatePrompt {
public:
    enum class Event { RateChosen, LaterChosen, NeverChosen, NoNetwork, DialogShown };
    // The dialog's title, message and its three buttons.
    struct Texts {
        std::string title;
        std::string message;
        std::string rateNow;
        std::string later;
        std::string never;
    };
    // When the dialog may show: days since the first launch, launches, significant events, and
    // days to wait after "later".
    struct Thresholds {
        int daysUntilPrompt = 3;
        int launchesUntilPrompt = 0;
        int eventsUntilPrompt = 0;
        int daysBeforeReminding = 1;
    };
    using EventHandler = std::function<void(Event)>;

    virtual ~RatePrompt() = default;

    virtual bool isSupported() const = 0;
    // Sets the prompt up; the store id names the game in an application store ("" for none).
    virtual void create(const std::string& storeId, const Texts& texts, const Thresholds& thresholds) = 0;
    // Sets the prompt up so that every launch shows the dialog, whatever the counters say.
    virtual void createInTestMode(const Texts& texts) = 0;
    // The game has been launched or has come back to the foreground.
    virtual void appLaunched() = 0;
    // Something the game counts as worth a rating has happened.
    virtual void significantEvent() = 0;
    virtual void setEventHandler(EventHandler handler) = 0;

    static const char* eventName(Event event);
};

} // namespace platform
