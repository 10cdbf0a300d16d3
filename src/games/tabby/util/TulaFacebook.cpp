/*
 * Runs the Facebook sign-in over a SocialClient and turns its events into loading texts, messages
 * and player data. connectFacebook stores a continuation and signs in; the client's answers come
 * back through onEvent, where a login leads to a request for the own profile, and that answer
 * fills Member and BaseSetting before the continuation runs. Friend lists take the same route but
 * end in sendFriends. nowGraphic remembers the latest request so that an answer can be told apart.
 */
#include "games/tabby/util/TulaFacebook.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/AssetManager.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/Member.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/ui/GuiLoading.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/util/social/ServerSocialClient.h"
#include "games/tabby/util/social/SocialNameDialog.h"
#include "util/files/DebugLog.h"

#include <exception>

namespace tabby {

namespace {

std::shared_ptr<SocialClient> desktopClient() {
    ServerSocialClient::Sources sources;
    // The sources are functions, not values, so the client sees the address, guest id and session
    // as they are when it asks, even if they change after it was made.
    sources.dataBaseUrl = [] { return Global::pathData; };
    sources.credentials = [] { return ServerSocialClient::Credentials{BaseSetting::guestId, AssetManager::sessionId}; };
    // A device that has signed in before keeps its session, as a phone's client does: no dialog.
    sources.askName = [](ServerSocialClient::NameAnswer answer) {
        // ownProfile sets bindingId, so after one successful sign-in this branch answers with an
        // empty name at once.
        if (!BaseSetting::bindingId.empty()) {
            answer(std::string());
        } else {
            SocialNameDialog::ask(std::move(answer));
        }
    };
    return std::make_shared<ServerSocialClient>(std::move(sources));
}

std::shared_ptr<SocialClient> newClient() {
    return TulaFacebook::makeClient ? TulaFacebook::makeClient() : desktopClient();
}

void showLoginFailure() {
    if (Global::uiMessage) {
        Global::uiMessage->openGui(AllTag::SystemLoginFailSubject, AllTag::SystemLoginFailContent, {"OK"});
    }
}

} // namespace

TulaFacebook::TulaFacebook() : TulaFacebook(newClient()) {}

TulaFacebook::TulaFacebook(std::shared_ptr<SocialClient> client) : client_(std::move(client)) {
    // An unsupported client is neither initialised nor subscribed to, so no events arrive; the
    // login, profile, friends and invite calls check isSupported for the same reason.
    if (!isSupported()) {
        GuiLoading::loadingStatus("Facebook not supported on this device.");
        return;
    }
    client_->init(APPLICATION_ID, "");
    client_->subscribe([this](const SocialEvent& event) { onEvent(event); });
    GuiLoading::loadingStatus("facebook initialized.");
}

bool TulaFacebook::isSupported() const {
    return client_ && client_->isSupported();
}

// Can be asked before the shared object exists: it then makes a temporary client just for the
// question, without initialising it, and drops it on return.
bool TulaFacebook::deviceSupported() {
    if (facebook) {
        return facebook->isSupported();
    }
    auto probe = newClient();
    return probe && probe->isSupported();
}

void TulaFacebook::connectFacebook(std::function<void()> callback) {
    // Stored before the login starts, so it is in place whenever the profile answer comes.
    backFun = std::move(callback);
    loginFacebook();
}

void TulaFacebook::loginFacebook() {
    if (!isSupported()) {
        return;
    }
    // Both branches end in getMeFacebook: directly when a session is open, otherwise through the
    // LoggedIn event.
    if (!client_->isSessionOpen()) {
        client_->login(permissions);
    } else {
        getMeFacebook();
    }
}

void TulaFacebook::getMeFacebook() {
    if (isGottenMe || !isSupported()) {
        return;
    }
    // Raised when the request goes out, not when it is answered, so a repeated login event sends
    // no second request while the flag stands.
    isGottenMe = true;
    nowGraphic = GRAPH_ME;
    client_->requestMe();
}

void TulaFacebook::getFriendsFacebook() {
    if (!isSupported() || !client_->isSessionOpen()) {
        return;
    }
    // Set before the request so that onEvent does not take the friends' answer for the own
    // profile.
    nowGraphic = GRAPH_FRIENDS;
    client_->requestFriends("installed");
}

void TulaFacebook::inviteFriendsFacebook() {
    if (!isSupported() || !client_->isSessionOpen()) {
        return;
    }
    client_->showRequestDialog(AllTag::InviteFriendContent, AllTag::InviteFriendSubject);
}

std::string TulaFacebook::ownFriendCode() const {
    return client_ ? client_->ownFriendCode() : std::string();
}

// The loading display is ended before `done` runs, so `done` may open a screen or start a new
// loading of its own. Without a client, `done` is not called.
void TulaFacebook::addFriendCode(const std::string& code, std::function<void(const FriendCodeAnswer&)> done) {
    if (!client_) {
        return;
    }
    client_->addFriendCode(code, [done](const FriendCodeAnswer& answer) {
        GuiLoading::loadingStatus(answer.text);
        GuiLoading::endLoading();
        if (done) {
            done(answer);
        }
    });
}

void TulaFacebook::failedLogin(const std::string& status) {
    GuiLoading::loadingStatus(status);
    GuiLoading::endLoading();
    showLoginFailure();
}

void TulaFacebook::onEvent(const SocialEvent& event) {
    using Type = SocialEvent::Type;
    switch (event.type) {
    case Type::LoggedIn:
        getMeFacebook();
        break;
    case Type::RequestResponse:
        // Either sign is enough for the own profile: the latest request or the path in the event.
        // Any other answer is read as a friend list.
        if (nowGraphic == GRAPH_ME || event.graphPath == GRAPH_ME) {
            ownProfile(event);
        } else {
            friendList(event);
        }
        break;
    case Type::RequestFailed:
        GuiLoading::loadingStatus("Facebook '" + event.graphPath + "' failed:" + event.message);
        GuiLoading::endLoading();
        // This case does not look at which request failed, so a failed friends request logs the
        // player out too.
        Global::logout();
        showLoginFailure();
        break;
    case Type::LoginCanceled:
        failedLogin("Canceled facebook login.");
        break;
    case Type::LoginFailed:
        util::DebugLog::write("TulaFacebook: sign-in failed: " + event.message);
        failedLogin("Login failed.");
        break;
    case Type::LoggedOut:
        GuiLoading::loadingStatus("Logged out of facebook.");
        GuiLoading::endLoading();
        break;
    case Type::DialogCanceled:
        GuiLoading::loadingStatus("Facebook dialog '" + event.dialogType + "' canceled.");
        GuiLoading::endLoading();
        break;
    case Type::DialogFailed:
        GuiLoading::loadingStatus("dialog err:" + event.message);
        GuiLoading::endLoading();
        break;
    case Type::DialogFinished:
        GuiLoading::loadingStatus("fin dialog '" + event.dialogType + "'=" + event.json);
        GuiLoading::endLoading();
        break;
    }
}

void TulaFacebook::ownProfile(const SocialEvent& event) {
    Global::isLoginFacebook = true;
    try {
        if (event.profiles.empty()) {
            // Caught below in this method: an answer without a profile leaves Member and the
            // binding as they were, yet the continuation still runs.
            throw std::runtime_error("the own profile is missing from the answer");
        }
        const SocialProfile& me = event.profiles.front();
        if (!Member::myMember) {
            Member::myMember = std::make_shared<Member>();
        }
        Member& m = *Member::myMember;
        // The player goes on being known by the guest id; the social id is kept only as the
        // binding.
        m.fbid = BaseSetting::guestId;
        if (Player::myPlayer) {
            Player::myPlayer->fbid = BaseSetting::guestId;
        }
        BaseSetting::bindingMode = "facebook";
        BaseSetting::bindingId = me.id;
        m.fullname = me.name;
        m.firstname = me.property("first_name");
        BaseSetting::firstname = m.firstname;
        m.lastname = me.property("last_name");
        m.gender = me.gender;
        // The language fields are sent as the login's language codes, which a full name would
        // overflow; they carry the language the player plays in.
        m.gameLanguage = m.fbLanguage = Global::lang;
        m.location = me.locationName;
        m.birthday = me.property("birthday");
        m.email = me.property("email");
    } catch (const std::exception& e) {
        util::DebugLog::write(std::string("TulaFacebook: reading the own profile: ") + e.what());
    }
    // Runs whatever happened above; the settings are written by the continuation.
    if (auto next = backFun) {
        // Called through a local copy, so the continuation may itself call connectFacebook and
        // replace backFun while it runs.
        next();
    }
}

// Counts every friend but collects only the ids of those who have the game, joined by commas.
// Friends a, b and c with b not installed give "a,c", a total of 3 and 2 app users.
void TulaFacebook::friendList(const SocialEvent& event) {
    std::string friends;
    int total = 0;
    int appUser = 0;
    if (!event.hasProfiles) {
        GuiLoading::loadingStatus(" 沒有朋友...");
    } else {
        for (const SocialProfile& p : event.profiles) {
            ++total;
            if (p.installed) {
                ++appUser;
                friends += (friends.empty() ? "" : ",") + p.id;
            }
        }
    }
    // Also reached without any profiles, so the receiver then gets an empty string and two zeros.
    if (sendFriends) {
        sendFriends(friends, total, appUser);
    } else {
        util::DebugLog::write("TulaFacebook: a friend list of " + std::to_string(total) +
                              " arrived with no one to send it");
    }
}

} // namespace tabby
