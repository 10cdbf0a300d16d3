#pragma once

#include "platform/rating/RatePrompt.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// LaunchCounterPrompt: the desktop's rating prompt. It keeps its counters in a small file of its
// own (readable by its owner only), asks the game to show the dialog once every threshold is met,
// and opens a web address for "rate now". "Rate now" and "never" end the asking for good; "later"
// waits the reminding days. The desktop cannot tell whether the network is up, so NoNetwork is
// never sent.
class LaunchCounterPrompt : public RatePrompt {
public:
    enum class Choice { RateNow, Later, Never };
    // Shows the dialog; `choose` is called once with the player's choice.
    using Dialog = std::function<void(const Texts& texts, std::function<void(Choice)> choose)>;

    static constexpr std::int64_t DAY_MS = 24LL * 60 * 60 * 1000;

    // Where a counter file that cannot be read or written is reported.
    using Log = std::function<void(const std::string& line)>;

    // Reads the counters from `counterFile` (a missing or unreadable file starts them at zero).
    LaunchCounterPrompt(std::filesystem::path counterFile, std::string rateUrl, Dialog dialog, Log log = nullptr);

    bool isSupported() const override { return true; }
    void create(const std::string& storeId, const Texts& texts, const Thresholds& thresholds) override;
    void createInTestMode(const Texts& texts) override;
    void appLaunched() override;
    void significantEvent() override;
    void setEventHandler(EventHandler handler) override { events_ = std::move(handler); }

    int launches() const { return launches_; }
    bool declined() const { return declined_; }
    bool rated() const { return rated_; }
    bool dialogShown() const { return dialogOpen_; }
    const std::filesystem::path& counterFile() const { return file_; }

private:
    bool due(std::int64_t now) const;
    void showDialog();
    void chosen(Choice choice);
    void load();
    void save() const;
    void emit(Event event) const;

    std::filesystem::path file_;
    std::string rateUrl_;
    Dialog dialog_;
    Log log_;
    EventHandler events_;
    Texts texts_;
    Thresholds thresholds_;
    bool created_ = false;
    bool testMode_ = false;
    bool dialogOpen_ = false;

    int launches_ = 0;
    int significantEvents_ = 0;
    std::int64_t firstLaunchMs_ = 0;
    std::int64_t remindFromMs_ = 0;
    bool declined_ = false;
    bool rated_ = false;
};

} // namespace platform
