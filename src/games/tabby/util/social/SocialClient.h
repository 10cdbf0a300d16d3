#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tabby {

// A person as the social service describes them: the own profile, or one of its friends.
struct SocialProfile {
    std::string id, name, gender, locationName;
    // The person plays this game.
    bool installed = false;
    // Named properties ("first_name", "last_name", "full_name", "birthday", "email").
    std::map<std::string, std::string> properties;

    // A named property; the empty text when the service did not give it.
    std::string property(const std::string& key) const;
};

// What the social client reports, one event at a time on the game's thread.
struct SocialEvent {
    enum class Type {
        DialogCanceled,
        DialogFailed,
        DialogFinished,
        LoggedIn,
        LoggedOut,
        LoginCanceled,
        LoginFailed,
        RequestFailed,
        RequestResponse,
    };
    Type type = Type::RequestResponse;
    std::string dialogType;
    // The error message of a failure.
    std::string message;
    // The graph path a request was for ("me", "me/friends").
    std::string graphPath;
    // A finished dialog's result, as JSON text.
    std::string json;
    // A response's profiles; hasProfiles is false for a response without a list.
    std::vector<SocialProfile> profiles;
    bool hasProfiles = false;
};

// The answer to a friend's code typed into the invitation dialog.
struct FriendCodeAnswer {
    enum class Status {
        // Both sides have entered each other's code: friends now.
        Friends,
        // This side's entry is kept until the other enters this player's code.
        Waiting,
        Already,
        // The code names nobody.
        Unknown,
        // The code is the player's own.
        Own,
        // The service could not be reached or did not answer usably.
        Failed,
    };
    Status status = Status::Failed;
    // The name of the player the code names, when it names one.
    std::string name;
    // What to tell the player, in plain words.
    std::string text;
};

// SocialClient: the operations the game needs of a social service on the device: sign-in with
// read permissions, the own profile, the friend list with the installed flag, and the
// invitation dialog. Phones have a vendor's client behind it; the desktop has ServerSocialClient.
class SocialClient {
public:
    using Listener = std::function<void(const SocialEvent&)>;

    virtual ~SocialClient() = default;

    virtual bool isSupported() const = 0;
    virtual void init(const std::string& applicationId, const std::string& second) = 0;
    // Every event goes to this one listener (the last one given).
    virtual void subscribe(Listener listener) = 0;
    virtual bool isSessionOpen() const = 0;
    // Answers with LoggedIn, LoginCanceled or LoginFailed.
    virtual void login(const std::string& permissions) = 0;
    // Answers with RequestResponse or RequestFailed for "me".
    virtual void requestMe() = 0;
    // Answers with RequestResponse or RequestFailed for "me/friends".
    virtual void requestFriends(const std::string& fields) = 0;
    // Answers with DialogFinished, DialogCanceled or DialogFailed.
    virtual void showRequestDialog(const std::string& message, const std::string& title) = 0;

    // Services that make friends by exchanging codes: the own code once signed in ("" where
    // there is none), and taking a friend's code; done runs once.
    virtual std::string ownFriendCode() const { return ""; }
    virtual void addFriendCode(const std::string& code, std::function<void(const FriendCodeAnswer&)> done);
};

} // namespace tabby
