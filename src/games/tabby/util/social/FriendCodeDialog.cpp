/*
 * Runs the exchange of a friend code in the shared message box. install() gives the client a
 * presenter that leads to ask(); OK there sends the typed code through the client, and
 * showAnswer() puts the reply in the same box. The client learns of the end through
 * dialogClosed(), at once on a cancel and otherwise when the answer is closed. The callbacks hold
 * the client weakly and check it before use.
 */
#include "games/tabby/util/social/FriendCodeDialog.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/MessageTextEntry.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/util/TulaFacebook.h"
#include "games/tabby/util/social/ServerSocialClient.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "util/display/TulaDisplay.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace tabby {

namespace {

// Replaces the first occurrence only; a text without the key comes back unchanged.
std::string named(std::string text, const std::string& key, const std::string& value) {
    if (const auto at = text.find(key); at != std::string::npos) {
        text.replace(at, key.size(), value);
    }
    return text;
}

// These words go into the dialog's result JSON. The first five are the same ones
// ServerSocialClient reads from the server's answer.
const char* statusName(FriendCodeAnswer::Status status) {
    switch (status) {
    case FriendCodeAnswer::Status::Friends:
        return "friends";
    case FriendCodeAnswer::Status::Waiting:
        return "waiting";
    case FriendCodeAnswer::Status::Already:
        return "already";
    case FriendCodeAnswer::Status::Unknown:
        return "unknown";
    case FriendCodeAnswer::Status::Own:
        return "self";
    default:
        return "failed";
    }
}

void showAnswer(const std::weak_ptr<ServerSocialClient>& client, const FriendCodeAnswer& answer,
                const std::function<void()>& friendsMade) {
    const bool made = answer.status == FriendCodeAnswer::Status::Friends;
    auto closed = [client, answer, made, friendsMade](int) {
        if (auto c = client.lock()) {
            // The dialog counts as finished for every answer, even a refused code; the status in
            // the JSON tells them apart.
            c->dialogClosed(true, nlohmann::json{{"status", statusName(answer.status)}}.dump());
        }
        // Runs after the client has been told, and also when the client no longer exists.
        if (made && friendsMade) {
            friendsMade();
        }
    };
    // Without a message box the closing steps run at once, so the client still gets its event.
    if (!Global::uiMessage) {
        closed(0);
        return;
    }
    Global::uiMessage->openGui(FriendCodeDialog::answerTitle(answer), FriendCodeDialog::answerText(answer), {"OK"},
                               closed);
}

void ask(const std::weak_ptr<ServerSocialClient>& client, const std::string& title,
         const std::function<void()>& friendsMade) {
    const auto& box = Global::uiMessage;
    auto shownClient = client.lock();
    // With no box the dialog is reported as cancelled; with no client there is nobody to report
    // to.
    if (!box || !shownClient) {
        if (shownClient) {
            shownClient->dialogClosed(false);
        }
        return;
    }
    const MessageTextEntry entry = MessageTextEntry::make(
        *box, {FriendCodeDialog::FIELD_NAME, FriendCodeDialog::FRAME_NAME, FriendCodeDialog::MAX_CHARS, 90});
    const auto& field = entry.field;
    const auto& frame = entry.frame;
    // The box's callback keeps only weak references, so it does not keep the field and the frame
    // alive.
    std::weak_ptr<platform::TextField> typed = field;
    std::weak_ptr<platform::Shape> drawn = frame;
    box->openGui(title.empty() ? AllTag::FriendCodeSubject : title,
                 FriendCodeDialog::prompt(shownClient->ownFriendCode()), {"Cancel", "OK"},
                 [client, typed, drawn, friendsMade](int button) {
                     auto shown = typed.lock();
                     // If the field is already gone the code is empty, which ends as a cancel
                     // below.
                     const std::string code = shown ? shown->text() : "";
                     // Field and frame are taken off on every outcome, before the same box is used
                     // again for the answer.
                     util::TulaDisplay::removeFromParent(shown);
                     util::TulaDisplay::removeFromParent(drawn.lock());
                     auto c = client.lock();
                     if (!c) {
                         return;
                     }
                     // Button 1 is OK, the second label. A code of nothing but spaces, tabs and
                     // hyphens, such as " - ", counts as a cancel; any other text is sent as
                     // typed.
                     if (button != 1 || code.find_first_not_of(" \t-") == std::string::npos) {
                         c->dialogClosed(false);
                         return;
                     }
                     // dialogClosed() is not called yet: showAnswer() does that once the player
                     // has seen the reply.
                     c->addFriendCode(code, [client, friendsMade](const FriendCodeAnswer& answer) {
                         showAnswer(client, answer, friendsMade);
                     });
                 });
    entry.show(*box);
}

} // namespace

void FriendCodeDialog::install(ServerSocialClient& client, std::function<void()> friendsMade) {
    // The client must already be owned by a shared_ptr, or this reference is empty and the dialog
    // never opens. It is weak because the client keeps the presenter, and a strong one would hold
    // the client alive through itself.
    std::weak_ptr<ServerSocialClient> weak = client.weak_from_this();
    // The client's message text is ignored, since ask() builds its own from the player's code.
    client.setDialogPresenter(
        [weak, friendsMade](const std::string& title, const std::string&) { ask(weak, title, friendsMade); });
}

std::string FriendCodeDialog::prompt(const std::string& ownCode) {
    // The table writes the line break as a backslash and n.
    return named(named(AllTag::FriendCodePrompt, "\\n", "\n"), "#code#",
                 ownCode.empty() ? AllTag::FriendCodeNone : ownCode);
}

std::string FriendCodeDialog::answerTitle(const FriendCodeAnswer& answer) {
    switch (answer.status) {
    case FriendCodeAnswer::Status::Friends:
        return AllTag::FriendCodeNewSubject;
    case FriendCodeAnswer::Status::Waiting:
    case FriendCodeAnswer::Status::Already:
        return AllTag::FriendCodeSubject;
    // An unknown code, the player's own code and a failed check share the refusal title;
    // answerText() tells them apart.
    default:
        return AllTag::FriendCodeRefusedSubject;
    }
}

std::string FriendCodeDialog::answerText(const FriendCodeAnswer& answer) {
    switch (answer.status) {
    case FriendCodeAnswer::Status::Friends:
        return named(AllTag::FriendCodeFriends, "#name#", answer.name);
    case FriendCodeAnswer::Status::Waiting:
        return named(AllTag::FriendCodeWaiting, "#name#", answer.name);
    case FriendCodeAnswer::Status::Already:
        return named(AllTag::FriendCodeAlready, "#name#", answer.name);
    case FriendCodeAnswer::Status::Own:
        return AllTag::FriendCodeOwn;
    case FriendCodeAnswer::Status::Unknown:
        return AllTag::FriendCodeUnknown;
    default:
        return AllTag::FriendCodeFailed;
    }
}

} // namespace tabby
