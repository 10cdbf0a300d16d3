#pragma once

#include <functional>
#include <string>

namespace tabby {

class ServerSocialClient;
struct FriendCodeAnswer;

// FriendCodeDialog: the desktop social service's invitation dialog: the message box shows the
// player's own friend code and takes a friend's in a field laid over its panel; the service's
// answer (friends, waiting, already, unknown, own) follows as a message of its own.
class FriendCodeDialog {
public:
    static constexpr const char* FIELD_NAME = "_txtFriendCode";
    static constexpr const char* FRAME_NAME = "_mcFriendCodeFrame";
    static constexpr int MAX_CHARS = 16;

    // Makes this dialog the client's invitation dialog; `friendsMade` runs when a code just
    // made a friendship.
    static void install(ServerSocialClient& client, std::function<void()> friendsMade);
    // The message box's text for the own code.
    static std::string prompt(const std::string& ownCode);
    // The title of the message that answers a code.
    static std::string answerTitle(const FriendCodeAnswer& answer);
    // Its text, in the player's language, with the other player's name filled in.
    static std::string answerText(const FriendCodeAnswer& answer);
};

} // namespace tabby
