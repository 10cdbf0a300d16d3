#pragma once

#include "platform/rating/RatePrompt.h"

#include <functional>
#include <memory>
#include <string>

namespace tabby {

// TulaRateBox: the game's thin layer over the rating prompt: it creates the prompt once at
// start-up with the game's texts and thresholds and reports every launch to it; the prompt
// decides when its dialog shows. One instance, Global's rateBox.
class TulaRateBox {
public:
    // The page "rate now" opens on the desktop: the --rate-url setting.
    static inline std::string rateUrl;
    // The file in the storage folder where the desktop prompt keeps its counters.
    static constexpr const char* COUNTER_FILE = "RatePrompt.json";
    // Makes the prompt; the desktop's launch counter (dialog: Global's uiRateBox) unless a test
    // puts in another.
    static inline std::function<std::unique_ptr<platform::RatePrompt>()> promptFactory;

    TulaRateBox();
    ~TulaRateBox();

    // "Android" creates the prompt with the five texts of the text table and the four
    // thresholds, in this order; any other platform name puts it into its test mode. The
    // store id names the game in a store elsewhere; the desktop has none.
    void createRateBox(const std::string& type, int daysUntilPrompt = 3, int launchesUntilPrompt = 0,
                       int eventsUntilPrompt = 0, int daysBeforeReminding = 1, const std::string& storeId = "");
    // Only a note in the debug log: whether a new version should start the counting again is
    // left to the prompt.
    void resetRateBox();
    // The application came back to the foreground: a launch for the prompt.
    void applicationActivated();

    std::string adType;
    platform::RatePrompt* prompt() const { return prompt_.get(); }

private:
    std::unique_ptr<platform::RatePrompt> prompt_;
    bool unsupported_ = false;
};

} // namespace tabby
