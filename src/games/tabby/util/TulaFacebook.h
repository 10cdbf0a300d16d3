#pragma once

#include "games/tabby/util/social/SocialClient.h"

#include <functional>
#include <memory>
#include <string>

namespace tabby {

// TulaFacebook: the game's thin layer over the social client of the device: signing in and
// reading the own profile into the member record, reading the friend list for the friends
// request, and the invitation dialog. Every outcome shows on the loading overlay's status line;
// failures of sign-in and of requests also in the message box.
class TulaFacebook {
public:
    // The service's application id: 15 digits; the desktop's service needs none.
    static constexpr const char* APPLICATION_ID = "100000000000001";
    static constexpr const char* GRAPH_ME = "me";
    static constexpr const char* GRAPH_FRIENDS = "me/friends";

    // The one instance, made on first need by the title screen's account choice and the friends
    // screen; it lives for the run.
    static inline std::shared_ptr<TulaFacebook> facebook;
    // Makes the client a new instance speaks through; the desktop's, served by the game's own
    // server, unless a test puts in another.
    static inline std::function<std::shared_ptr<SocialClient>()> makeClient;
    // Where the friend list goes: the friends request with act "first", the ids of the friends
    // who play joined by ",", the number of friends and of those who play. The friends screen
    // sets it; without it the list only reaches the debug log.
    static inline std::function<void(const std::string& friends, int total, int appUser)> sendFriends;

    std::string permissions = "public_profile,user_friends";
    // The own profile has been asked for (at most once per instance).
    bool isGottenMe = false;
    // The friend list has been asked for in this run; the friends screen sets and reads it.
    bool isGottenFriends = false;
    std::function<void()> backFun;
    // The graph path of the last request: "me" or "me/friends".
    std::string nowGraphic;

    TulaFacebook();
    explicit TulaFacebook(std::shared_ptr<SocialClient> client);

    bool isSupported() const;
    // Signs in; callback runs once the own profile has been read into the member record.
    void connectFacebook(std::function<void()> callback);
    void loginFacebook();
    void getMeFacebook();
    // Signed in only: the friend list, which then goes to sendFriends.
    void getFriendsFacebook();
    // Signed in only: the invitation dialog with the texts of the language.
    void inviteFriendsFacebook();

    // The player's own friend code ("" before sign-in, or on a service without codes).
    std::string ownFriendCode() const;
    // Takes a friend's code; done gets the answer to show, once.
    void addFriendCode(const std::string& code, std::function<void(const FriendCodeAnswer&)> done);

    SocialClient* client() const { return client_.get(); }
    // Whether a new instance could sign in on this device.
    static bool deviceSupported();

private:
    void onEvent(const SocialEvent& event);
    void ownProfile(const SocialEvent& event);
    void friendList(const SocialEvent& event);
    void failedLogin(const std::string& status);

    std::shared_ptr<SocialClient> client_;
};

} // namespace tabby
