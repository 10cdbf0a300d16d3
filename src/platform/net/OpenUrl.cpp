/*
 * Checks an address by its scheme and characters, then passes it to the installed opener or, with
 * none installed, starts xdg-open as a separate process. Both entry points refuse a bad address
 * before an opener sees it, so a replacement opener need not repeat the checks. The opener slot
 * has no lock, so installing and opening belong on one thread.
 */
#include "platform/net/OpenUrl.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace platform {

namespace {

bool startsWithNoCase(const std::string& s, const char* prefix) {
    std::size_t i = 0;
    for (; prefix[i] != '\0'; ++i) {
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

bool acceptable(const std::string& url) {
    const bool web = startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
    if (!web || url.size() <= 8) {
        return false;
    }
    return std::none_of(url.begin(), url.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7F;
    });
}

// True means that the process started, not that a page opened: the opener's exit status is
// collected and dropped.
bool spawnOpener(const std::string& url) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        return false;
    }
    // The opener must not write into our standard output: in headless mode that is the control
    // protocol's channel.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // argv takes writable char pointers, so the program name and the address are copied into local
    // strings.
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        return false;
    }
    // Reaped on the side so that no zombie is left and the game thread never waits.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

UrlOpener& openerSlot() {
    static UrlOpener opener;
    return opener;
}

} // namespace

UrlOpener setUrlOpener(UrlOpener opener) {
    UrlOpener previous = std::move(openerSlot());
    openerSlot() = std::move(opener);
    return previous;
}

bool openUrl(const std::string& url) {
    if (!acceptable(url)) {
        return false;
    }
    const UrlOpener opener = openerSlot(); // a copy: the opener may replace itself
    return opener ? opener(url) : spawnOpener(url);
}

bool openMailTo(const std::string& url) {
    if (!startsWithNoCase(url, "mailto:")) {
        return false;
    }
    const std::string address = url.substr(7);
    const auto at = address.find('@');
    const auto plain = [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return std::isalnum(c) || ch == '.' || ch == '_' || ch == '%' || ch == '+' || ch == '-';
    };
    // The name before the '@' must not be empty or start with '-', and something must follow the
    // '@'. The host's character set has neither '@' nor '?', so a second address or a query fails
    // there.
    if (at == std::string::npos || at == 0 || at + 1 >= address.size() || address.front() == '-' ||
        !std::all_of(address.begin(), address.begin() + static_cast<std::ptrdiff_t>(at), plain) ||
        !std::all_of(address.begin() + static_cast<std::ptrdiff_t>(at) + 1, address.end(),
                     [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-'; })) {
        return false;
    }
    const UrlOpener opener = openerSlot();
    return opener ? opener(url) : spawnOpener(url);
}

} // namespace platform
