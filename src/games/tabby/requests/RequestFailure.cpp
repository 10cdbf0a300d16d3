/*
 * Writes a session-ending message to the debug log, keeps it with a running count in
 * function-local statics, and hands it to the presenter if one is installed.
 */
#include "games/tabby/requests/RequestFailure.h"

#include "util/files/DebugLog.h"

namespace tabby {

namespace {

RequestFailure::Presenter& presenter() {
    static RequestFailure::Presenter p;
    return p;
}

std::optional<RequestFailure::Message>& last() {
    static std::optional<RequestFailure::Message> m;
    return m;
}

int& count() {
    static int n = 0;
    return n;
}

} // namespace

void RequestFailure::show(const std::string& subject, const std::string& content, std::vector<std::string> buttons) {
    Message message{subject, content, std::move(buttons)};
    util::DebugLog::write("request failed, session ended: " + subject + " / " + content);
    // Kept and counted before the presenter runs, so a presenter that asks for lastMessage or
    // shownCount already finds this message there.
    last() = message;
    ++count();
    if (presenter()) {
        presenter()(message);
    }
}

// Hands back the replaced presenter, so a caller can reinstall it later.
RequestFailure::Presenter RequestFailure::setPresenter(Presenter p) {
    Presenter old = std::move(presenter());
    presenter() = std::move(p);
    return old;
}

const std::optional<RequestFailure::Message>& RequestFailure::lastMessage() {
    return last();
}

int RequestFailure::shownCount() {
    return count();
}

void RequestFailure::reset() {
    last().reset();
    count() = 0;
}

} // namespace tabby
