#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tabby {

// RequestFailure: the message that ends a session after a failed request. The message box shows
// it once one is installed; until then, and in tests, it is written to the debug log and kept.
class RequestFailure {
public:
    struct Message {
        std::string subject;
        std::string content;
        // Button codes as the message box takes them ("L=<address>" for a link button).
        std::vector<std::string> buttons;
        bool operator==(const Message&) const = default;
    };
    using Presenter = std::function<void(const Message&)>;

    // Opens the message (after the caller has logged out, so the emptied display keeps it).
    static void show(const std::string& subject, const std::string& content, std::vector<std::string> buttons = {});

    // Whoever owns the message box installs how a message reaches it; empty: debug log only.
    static Presenter setPresenter(Presenter presenter);

    // The last message shown this run and how many were shown (headless state, tests).
    static const std::optional<Message>& lastMessage();
    static int shownCount();
    static void reset();
};

} // namespace tabby
