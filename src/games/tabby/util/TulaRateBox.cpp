/*
 * Builds the rating prompt, gives it its texts and thresholds, and passes launches on to it.
 * createRateBox() has to come first: it takes the prompt from the factory or makes the desktop
 * one, installs the event handler and reports the first launch. While no prompt is held,
 * applicationActivated() does nothing.
 */
#include "games/tabby/util/TulaRateBox.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/ui/GuiRateBox.h"
#include "platform/rating/LaunchCounterPrompt.h"
#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"

#include <filesystem>

namespace tabby {

using util::DebugLog;

namespace {

// Null when there is no storage folder to keep the counters in, which createRateBox() treats like
// an unsupported device.
std::unique_ptr<platform::RatePrompt> desktopPrompt() {
    const std::string storage = util::TulaParameter::root(util::TulaParameter::FILE_TYPE_STORAGE);
    if (storage.empty()) {
        return nullptr;
    }
    const std::filesystem::path file = std::filesystem::path(storage) / Global::pathSave / TulaRateBox::COUNTER_FILE;
    auto dialog = [](const platform::RatePrompt::Texts& texts,
                     std::function<void(platform::LaunchCounterPrompt::Choice)> choose) {
        // The box is made when a dialog is first needed and then kept in Global for later ones.
        if (!Global::uiRateBox) {
            Global::uiRateBox = std::make_shared<GuiRateBox>();
        }
        Global::uiRateBox->openGui(texts, [choose](GuiRateBox::Choice choice) {
            using Choice = platform::LaunchCounterPrompt::Choice;
            // The box and the prompt have separate Choice types, so the answer is translated;
            // whatever is neither RateNow nor Later counts as Never.
            choose(choice == GuiRateBox::Choice::RateNow ? Choice::RateNow
                   : choice == GuiRateBox::Choice::Later ? Choice::Later
                                                         : Choice::Never);
        });
    };
    return std::make_unique<platform::LaunchCounterPrompt>(
        file, TulaRateBox::rateUrl, dialog, [](const std::string& line) { DebugLog::write("TulaRateBox: " + line); });
}

} // namespace

TulaRateBox::TulaRateBox() = default;
TulaRateBox::~TulaRateBox() = default;

void TulaRateBox::createRateBox(const std::string& type, int daysUntilPrompt, int launchesUntilPrompt,
                                int eventsUntilPrompt, int daysBeforeReminding, const std::string& storeId) {
    adType = type;
    auto prompt = promptFactory ? promptFactory() : desktopPrompt();
    if (!prompt || !prompt->isSupported()) {
        DebugLog::write("TulaRateBox: the rating prompt is not supported on this device");
        unsupported_ = true;
        return;
    }
    prompt_ = std::move(prompt);
    const platform::RatePrompt::Texts texts{AllTag::RateTitle, AllTag::RateMessage, AllTag::RateNowLabel,
                                            AllTag::RateDeclineLabel, AllTag::RateNeverAgain};
    // The thresholds and the store id reach the prompt only on this branch. With the defaults they
    // are 3 days, 0 launches, 0 events and 1 day before reminding; test mode gets the texts alone.
    if (type == "Android") {
        prompt_->create(storeId, texts, {daysUntilPrompt, launchesUntilPrompt, eventsUntilPrompt, daysBeforeReminding});
    } else {
        prompt_->createInTestMode(texts);
    }
    // Installed before appLaunched() below, so events raised by the first launch are logged too.
    // The handler captures `this`, and the box owns the prompt that holds it.
    prompt_->setEventHandler([this](platform::RatePrompt::Event event) {
        DebugLog::write(std::string("TulaRateBox: ") + platform::RatePrompt::eventName(event));
        if (event == platform::RatePrompt::Event::LaterChosen) {
            resetRateBox();
        }
    });
    // A desktop run does not begin with an activation, so its start is reported as a launch here.
    prompt_->appLaunched();
}

void TulaRateBox::resetRateBox() {
    if (!unsupported_) {
        DebugLog::write("TulaRateBox: reset: the prompt keeps its counters");
    }
}

void TulaRateBox::applicationActivated() {
    // An activation can arrive before createRateBox(), or after it found no supported prompt.
    if (prompt_) {
        prompt_->appLaunched();
    }
}

} // namespace tabby
