/*
 * Implements the social client on the game's own server: forms are posted to scripts under the
 * data base URL, and the XML answers become events for a single listener. login() leads to
 * signIn(), which stores the profile and friend code; requestMe() then answers from that store
 * without the network. addFriendCode() is different in that it reports through its own callback.
 * Handlers that touch the client hold it weakly, so an answer arriving after its end is dropped.
 */
#include "games/tabby/util/social/ServerSocialClient.h"

#include "util/net/TulaXml.h"
#include "util/net/XmlAnswer.h"

#include <pugixml.hpp>

namespace tabby {

namespace {

using util::TulaXml;

// One request to a script of the service: the answer's document on success, the failure's text
// otherwise. Only a "success" answer is read; anything else (a stale session included) is a
// failure of the service, which ends nothing of the game by itself.
void post(const std::string& address, platform::FormFields fields,
          std::function<void(const util::XmlAnswer&)> onSuccess, std::function<void(const std::string&)> onFailure) {
    auto request = TulaXml::create(address, false, std::move(fields));
    auto failed = [onFailure](TulaXml& r, const std::string& error) {
        // Dropping the listeners before the result is passed on keeps a later event of the same
        // request from reporting a second outcome.
        r.removeAllListeners();
        onFailure(error.empty() ? "the social service cannot be reached" : error);
    };
    request->addXmlListener(TulaXml::Event::Completed, [onSuccess, onFailure](TulaXml& r, const std::string& text) {
        r.removeAllListeners();
        std::string error;
        std::optional<util::XmlAnswer> answer = util::XmlAnswer::read(text, &error);
        if (!answer) {
            // An answer that cannot be parsed is reported apart from one that was read but carries
            // another result code.
            onFailure("unreadable answer: " + error);
        } else if (answer->resultCode() != "success") {
            onFailure("the social service answered " + answer->resultCode());
        } else {
            onSuccess(*answer);
        }
    });
    // Both kinds of error end in the same handler, so callers of post() see one failure path.
    request->addXmlListener(TulaXml::Event::IoError, failed);
    request->addXmlListener(TulaXml::Event::NetworkError, failed);
    request->loadRequest();
}

// A missing element reads as an empty string, so an incomplete profile is accepted with blank
// fields. Only the exact text "1" marks a friend as installed; "true" would not.
SocialProfile readProfile(const pugi::xml_node& node) {
    SocialProfile p;
    p.id = node.child_value("id");
    p.name = node.child_value("name");
    p.installed = std::string(node.child_value("installed")) == "1";
    p.properties["first_name"] = node.child_value("first_name");
    p.properties["last_name"] = node.child_value("last_name");
    p.properties["full_name"] = p.name;
    return p;
}

FriendCodeAnswer codeAnswer(const std::string& status, const std::string& name) {
    using Status = FriendCodeAnswer::Status;
    if (status == "friends") {
        return {Status::Friends, name, "You and " + name + " are friends now."};
    }
    if (status == "waiting") {
        return {Status::Waiting, name, name + " becomes your friend once they enter your code too."};
    }
    if (status == "already") {
        return {Status::Already, name, name + " is your friend already."};
    }
    if (status == "self") {
        return {Status::Own, "", "That is your own code: enter a friend's code."};
    }
    if (status == "unknown") {
        return {Status::Unknown, "", "No player has this code. Check it and try again."};
    }
    // Any other word ends here, the empty one included; addFriendCode() relies on that when the
    // request itself fails.
    return {Status::Failed, "", "The code cannot be checked now."};
}

} // namespace

ServerSocialClient::ServerSocialClient(Sources sources) : sources_(std::move(sources)) {}

void ServerSocialClient::init(const std::string&, const std::string&) {
    // The game's own server needs no application id.
}

// Swaps a trailing "data/" for "social/": "root/data/" gives "root/social/", and "root/" gives
// "root/social/" as well. The base must end in a slash, because the folder name is appended
// directly.
std::string ServerSocialClient::pictureHost(const std::string& dataBaseUrl) {
    std::string root = dataBaseUrl;
    const std::string data = "data/";
    if (root.size() >= data.size() && root.compare(root.size() - data.size(), data.size(), data) == 0) {
        root.resize(root.size() - data.size());
    }
    return root + "social/";
}

void ServerSocialClient::emit(SocialEvent event) {
    // Without a listener the event is lost; nothing is queued for one set later.
    if (listener_) {
        listener_(event);
    }
}

void ServerSocialClient::login(const std::string&) {
    Credentials who = sources_.credentials ? sources_.credentials() : Credentials{};
    // Checked before the name question, so a player without an account is not asked for a name in
    // vain.
    if (who.accountId.empty()) {
        SocialEvent failed;
        failed.type = SocialEvent::Type::LoginFailed;
        failed.message = "this device has no game account to sign in with";
        emit(failed);
        return;
    }
    // With no way to ask, sign-in goes ahead without a name.
    if (!sources_.askName) {
        signIn("");
        return;
    }
    sources_.askName([self = weak_from_this()](std::optional<std::string> name) {
        auto client = self.lock();
        if (!client) {
            return;
        }
        // No value means the player cancelled. An empty string is different: it still signs in,
        // and signIn() then leaves the name field out.
        if (!name) {
            SocialEvent canceled;
            canceled.type = SocialEvent::Type::LoginCanceled;
            client->emit(canceled);
            return;
        }
        client->signIn(*name);
    });
}

void ServerSocialClient::signIn(const std::string& name) {
    // Read afresh, because the name question may have stood open for some time since login()
    // checked the account.
    Credentials who = sources_.credentials ? sources_.credentials() : Credentials{};
    platform::FormFields fields = {{"fbid", who.accountId}};
    if (!name.empty()) {
        fields.emplace_back("name", name);
    }
    // The sources must provide dataBaseUrl, and its result must end in a slash, since the script
    // name is joined on directly.
    post(
        sources_.dataBaseUrl() + "SocialSignIn.php", std::move(fields),
        [self = weak_from_this()](const util::XmlAnswer& answer) {
            auto client = self.lock();
            if (!client) {
                return;
            }
            // Profile and code are stored before LoggedIn goes out, so a listener may call
            // requestMe() or ask for the own code straight from that event.
            client->me_ = readProfile(answer.root().child("profile"));
            client->code_ = answer.child("code");
            SocialEvent in;
            in.type = SocialEvent::Type::LoggedIn;
            client->emit(in);
        },
        [self = weak_from_this()](const std::string& error) {
            SocialEvent failed;
            failed.type = SocialEvent::Type::LoginFailed;
            failed.message = error;
            if (auto client = self.lock()) {
                client->emit(failed);
            }
        });
}

void ServerSocialClient::requestMe() {
    SocialEvent event;
    event.graphPath = "me";
    // me_ is filled by a successful sign-in. Either event goes out before this method returns, so
    // a caller must have its own state ready first.
    if (!me_) {
        event.type = SocialEvent::Type::RequestFailed;
        event.message = "not signed in";
    } else {
        event.type = SocialEvent::Type::RequestResponse;
        event.profiles = {*me_};
        event.hasProfiles = true;
    }
    emit(event);
}

void ServerSocialClient::requestFriends(const std::string&) {
    // Signing in is not checked here: without credentials the two fields are sent empty and the
    // server's answer decides.
    Credentials who = sources_.credentials ? sources_.credentials() : Credentials{};
    post(
        sources_.dataBaseUrl() + "SocialFriends.php", {{"fbid", who.accountId}, {"sessionId", who.sessionId}},
        [self = weak_from_this()](const util::XmlAnswer& answer) {
            SocialEvent event;
            event.type = SocialEvent::Type::RequestResponse;
            event.graphPath = "me/friends";
            pugi::xml_node list = answer.root().child("friends");
            // Tells an empty friend list from an answer without any list: both give no profiles,
            // but only the first sets hasProfiles.
            event.hasProfiles = static_cast<bool>(list);
            for (pugi::xml_node f : list.children("friend")) {
                event.profiles.push_back(readProfile(f));
            }
            if (auto client = self.lock()) {
                client->emit(event);
            }
        },
        [self = weak_from_this()](const std::string& error) {
            SocialEvent failed;
            failed.type = SocialEvent::Type::RequestFailed;
            failed.graphPath = "me/friends";
            failed.message = error;
            if (auto client = self.lock()) {
                client->emit(failed);
            }
        });
}

void ServerSocialClient::showRequestDialog(const std::string& message, const std::string& title) {
    // The presenter comes from setDialogPresenter(), as FriendCodeDialog::install() does it.
    // Without one the listener gets a failure instead of silence.
    if (!presenter_) {
        SocialEvent failed;
        failed.type = SocialEvent::Type::DialogFailed;
        failed.dialogType = DIALOG_TYPE;
        failed.message = "no invitation dialog on this screen";
        emit(failed);
        return;
    }
    // The presenter takes the title first, the reverse of this method's parameters. Both are
    // strings, so the compiler would not notice a swap.
    presenter_(title, message);
}

// The presenter has to call this when its dialog ends, as nothing else tells the listener. False
// gives DialogCanceled, true gives DialogFinished with the result JSON.
void ServerSocialClient::dialogClosed(bool finished, const std::string& resultJson) {
    SocialEvent event;
    event.type = finished ? SocialEvent::Type::DialogFinished : SocialEvent::Type::DialogCanceled;
    event.dialogType = DIALOG_TYPE;
    event.json = resultJson;
    emit(event);
}

// The code is sent exactly as given, with no trimming here. The handlers capture `done` but not
// the client, so the answer is delivered even if the client has gone by then.
void ServerSocialClient::addFriendCode(const std::string& code, std::function<void(const FriendCodeAnswer&)> done) {
    Credentials who = sources_.credentials ? sources_.credentials() : Credentials{};
    post(
        sources_.dataBaseUrl() + "SocialAddFriend.php",
        {{"fbid", who.accountId}, {"sessionId", who.sessionId}, {"code", code}},
        [done](const util::XmlAnswer& answer) {
            if (done) {
                done(codeAnswer(answer.child("status"), answer.child("name")));
            }
        },
        [done](const std::string&) {
            if (done) {
                // The error text is dropped; the empty status makes this a Failed answer, so the
                // caller handles a lost connection like any other reply.
                done(codeAnswer("", ""));
            }
        });
}

} // namespace tabby
