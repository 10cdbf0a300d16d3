/*
 * Counts launches and significant events in a small JSON file and decides at launch whether to
 * show a rating dialog. The constructor restores the counters, and one of the create methods must
 * run before launches or events are counted. Each count and each choice is saved as it happens. A
 * choice of rating or of never being asked ends the prompting outside test mode, while a
 * postponement starts a waiting period.
 */
#include "platform/rating/LaunchCounterPrompt.h"

#include "platform/net/OpenUrl.h"
#include "platform/time/Clock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::size_t MAX_COUNTER_FILE_BYTES = 4096;

} // namespace

LaunchCounterPrompt::LaunchCounterPrompt(std::filesystem::path counterFile, std::string rateUrl, Dialog dialog, Log log)
    : file_(std::move(counterFile)), rateUrl_(std::move(rateUrl)), dialog_(std::move(dialog)), log_(std::move(log)) {
    load();
}

void LaunchCounterPrompt::create(const std::string& /*storeId*/, const Texts& texts, const Thresholds& thresholds) {
    texts_ = texts;
    thresholds_ = thresholds;
    created_ = true;
    testMode_ = false;
}

// The thresholds stay as they were, because in test mode each launch shows the dialog without
// asking due(), even after the user declined or rated, unless one is still open.
void LaunchCounterPrompt::createInTestMode(const Texts& texts) {
    texts_ = texts;
    created_ = true;
    testMode_ = true;
}

void LaunchCounterPrompt::appLaunched() {
    if (!created_) {
        return;
    }
    const std::int64_t now = Clock::device().nowMs();
    // The launch is counted and saved before the check, so it counts towards its own threshold:
    // with launchesUntilPrompt at 5, the fifth launch can already show the dialog.
    ++launches_;
    if (firstLaunchMs_ == 0) {
        firstLaunchMs_ = now;
    }
    save();
    if (!dialogOpen_ && (testMode_ || due(now))) {
        showDialog();
    }
}

void LaunchCounterPrompt::significantEvent() {
    if (!created_) {
        return;
    }
    ++significantEvents_;
    save();
}

// The launch, event and day thresholds must all be met. With daysUntilPrompt at 3, a first launch
// on day 10 keeps this false until three full days later, on day 13.
bool LaunchCounterPrompt::due(std::int64_t now) const {
    if (declined_ || rated_) {
        return false;
    }
    if (launches_ < thresholds_.launchesUntilPrompt || significantEvents_ < thresholds_.eventsUntilPrompt) {
        return false;
    }
    if (now - firstLaunchMs_ < thresholds_.daysUntilPrompt * DAY_MS) {
        return false;
    }
    // Zero means the user has not postponed; otherwise the reminder wait runs from the latest
    // postponement.
    return remindFromMs_ == 0 || now - remindFromMs_ >= thresholds_.daysBeforeReminding * DAY_MS;
}

void LaunchCounterPrompt::showDialog() {
    if (!dialog_) {
        return;
    }
    dialogOpen_ = true;
    emit(Event::DialogShown);
    // The dialog may outlive this prompt (it is the game's screen); a late choice is then dropped.
    auto answered = std::make_shared<bool>(false);
    dialog_(texts_, [this, answered](Choice choice) {
        // Copies of this callback share the one flag, so only the first choice counts, even if the
        // dialog reports twice.
        if (*answered) {
            return;
        }
        *answered = true;
        chosen(choice);
    });
}

void LaunchCounterPrompt::chosen(Choice choice) {
    dialogOpen_ = false;
    switch (choice) {
    case Choice::RateNow:
        // Recorded and saved before the address is opened, so the user is not asked again even
        // when the opening fails.
        rated_ = true;
        save();
        if (!rateUrl_.empty() && !openUrl(rateUrl_) && log_) {
            log_("the rating address " + rateUrl_ + " cannot be opened");
        }
        emit(Event::RateChosen);
        break;
    case Choice::Later:
        remindFromMs_ = Clock::device().nowMs();
        save();
        emit(Event::LaterChosen);
        break;
    case Choice::Never:
        declined_ = true;
        save();
        emit(Event::NeverChosen);
        break;
    }
}

void LaunchCounterPrompt::emit(Event event) const {
    if (events_) {
        events_(event);
    }
}

void LaunchCounterPrompt::load() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        return;
    }
    // One byte more than the limit is asked for, so a file that is too large shows up as 4097
    // bytes read without being loaded whole.
    std::string text(MAX_COUNTER_FILE_BYTES + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so takes the same path as a wrong top-level type.
    const nlohmann::json counters = nlohmann::json::parse(text, nullptr, false);
    if (text.size() > MAX_COUNTER_FILE_BYTES || !counters.is_object()) {
        if (log_) {
            log_("the counter file " + file_.string() + " is unreadable; the counting starts again");
        }
        return;
    }
    // A missing, non-integer, zero or negative entry reads as 0, the same as a counter that was
    // never set, so one bad entry does not spoil the others.
    auto number = [&counters](const char* key) -> std::int64_t {
        const auto it = counters.find(key);
        return it != counters.end() && it->is_number_integer() && it->get<std::int64_t>() > 0 ? it->get<std::int64_t>()
                                                                                              : 0;
    };
    auto flag = [&counters](const char* key) {
        const auto it = counters.find(key);
        return it != counters.end() && it->is_boolean() && it->get<bool>();
    };
    // The cap keeps the value within int before the cast and leaves room for further increments.
    launches_ = static_cast<int>(std::min<std::int64_t>(number("launches"), 1'000'000'000));
    significantEvents_ = static_cast<int>(std::min<std::int64_t>(number("significantEvents"), 1'000'000'000));
    firstLaunchMs_ = number("firstLaunchMs");
    remindFromMs_ = number("remindFromMs");
    declined_ = flag("declined");
    rated_ = flag("rated");
}

void LaunchCounterPrompt::save() const {
    const nlohmann::json counters = {
        {"launches", launches_},           {"significantEvents", significantEvents_},
        {"firstLaunchMs", firstLaunchMs_}, {"remindFromMs", remindFromMs_},
        {"declined", declined_},           {"rated", rated_},
    };
    const std::string text = counters.dump() + "\n";
    auto fail = [this](const std::string& what) {
        if (log_) {
            log_("the counter file " + file_.string() + " cannot be written: " + what);
        }
    };
    std::error_code ec;
    if (file_.has_parent_path() && !std::filesystem::exists(file_.parent_path(), ec)) {
        std::filesystem::create_directories(file_.parent_path(), ec);
        if (ec) {
            fail(ec.message());
            return;
        }
        // Applied only to a directory that was just created; the permissions of an existing one
        // are left alone.
        std::filesystem::permissions(file_.parent_path(), std::filesystem::perms::owner_all, ec);
    }
    // Written beside the file and renamed over it, so a crash never leaves half a file; private
    // like the settings file.
    const std::string temp = file_.string() + ".tmp";
    // O_NOFOLLOW makes the open fail if the temporary name is a symbolic link, so the write cannot
    // land in another file.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        fail(std::strerror(errno));
        return;
    }
    // The mode given to open applies only to a newly created file; this also narrows a temporary
    // file left from an earlier run.
    bool ok = ::fchmod(fd, 0600) == 0;
    const char* at = text.data();
    std::size_t left = text.size();
    while (ok && left > 0) {
        // A write may take only part of the text, so the loop moves on by what was accepted. A
        // result of 0 counts as failure, which keeps it from spinning.
        const ssize_t n = ::write(fd, at, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ok = n > 0;
        at += n > 0 ? n : 0;
        left -= n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    // close stands first in the condition so that it runs even after a failed write; its own
    // failure also keeps the old counter file from being replaced.
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), file_.c_str()) != 0) {
        fail(std::strerror(errno));
        ::unlink(temp.c_str());
    }
}

} // namespace platform
