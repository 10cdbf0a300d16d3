#pragma once

#include "games/tabby/util/social/SocialClient.h"

#include <memory>
#include <optional>

namespace tabby {

// ServerSocialClient: the desktop's social service, served by the game's own server under the
// data base URL (SocialSignIn.php, SocialFriends.php, SocialAddFriend.php). The account it signs
// in is the device's game account; friends are the players whose friend codes were exchanged.
// There is no dialog of its own: the screen that shows the invitation installs a presenter.
class ServerSocialClient : public SocialClient, public std::enable_shared_from_this<ServerSocialClient> {
public:
    struct Credentials {
        std::string accountId, sessionId;
    };
    // Answers a sign-in's question for the name: none cancels the sign-in, "" keeps the name the
    // service has (or its default).
    using NameAnswer = std::function<void(std::optional<std::string>)>;
    // What the client asks each time it speaks to the server: the account and its session, and,
    // at sign-in, the player's name (without askName the service's name is kept).
    struct Sources {
        std::function<std::string()> dataBaseUrl;
        std::function<Credentials()> credentials;
        std::function<void(NameAnswer)> askName;
    };
    // Shows the invitation dialog; the screen calls dialogClosed when the player leaves it.
    using DialogPresenter = std::function<void(const std::string& title, const std::string& message)>;

    explicit ServerSocialClient(Sources sources);

    bool isSupported() const override { return true; }
    void init(const std::string& applicationId, const std::string& second) override;
    void subscribe(Listener listener) override { listener_ = std::move(listener); }
    bool isSessionOpen() const override { return me_.has_value(); }
    void login(const std::string& permissions) override;
    void requestMe() override;
    void requestFriends(const std::string& fields) override;
    void showRequestDialog(const std::string& message, const std::string& title) override;
    std::string ownFriendCode() const override { return code_; }
    void addFriendCode(const std::string& code, std::function<void(const FriendCodeAnswer&)> done) override;

    void setDialogPresenter(DialogPresenter presenter) { presenter_ = std::move(presenter); }
    // The invitation dialog was left: finished (with its result as JSON) or cancelled.
    void dialogClosed(bool finished, const std::string& resultJson = "{}");

    // The picture of a person at this service: the web root's "social/<id>/picture".
    static std::string pictureHost(const std::string& dataBaseUrl);

    static constexpr const char* DIALOG_TYPE = "apprequests";

private:
    void emit(SocialEvent event);
    void signIn(const std::string& name);

    Sources sources_;
    Listener listener_;
    DialogPresenter presenter_;
    std::optional<SocialProfile> me_;
    std::string code_;
};

} // namespace tabby
