/*
 * Tests signing in and reading the friend list, first against a fake client whose events the test
 * sends by hand, then against a real embedded server over HTTP. A sign-in goes from
 * connectFacebook to the client's login, then to the profile request, and ends by filling Member
 * and BaseSetting and calling the continuation. A friend list ends in the sendFriends hook, which
 * the fixture stores in sent_. Member, BaseSetting and the hook are static, so two players in one
 * test share them and the last sign-in overwrites the one before.
 */
#include "games/tabby/util/TulaFacebook.h"

#include "UiFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/Member.h"
#include "games/tabby/ui/GuiLoading.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/util/social/ServerSocialClient.h"
#include "platform/net/HttpClient.h"
#include "server/EmbeddedServer.h"
#include "util/net/XmlAnswer.h"

#include <filesystem>
#include <httplib.h>
#include <pugixml.hpp>
#include <unistd.h>

using tabby::AllTag;
using tabby::BaseSetting;
using tabby::FriendCodeAnswer;
using tabby::Global;
using tabby::GuiLoading;
using tabby::GuiMessage;
using tabby::Member;
using tabby::ServerSocialClient;
using tabby::SocialEvent;
using tabby::SocialProfile;
using tabby::TulaFacebook;

namespace {

// A total of -1 means that nothing was sent yet, which keeps that case apart from a list of 0
// friends.
struct SentFriends {
    std::string friends;
    int total = -1, appUser = -1;
};

class TulaFacebookTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Set after the base set-up, because that one calls Global::reset.
        Global::uiMessage = std::make_shared<GuiMessage>();
        AllTag::SystemLoginFailSubject = "Sign-in";
        AllTag::SystemLoginFailContent = "Signing in failed.";
        // The hook keeps a pointer to this fixture, so TearDown must clear it before the fixture
        // is gone.
        TulaFacebook::sendFriends = [this](const std::string& friends, int total, int appUser) {
            sent_ = {friends, total, appUser};
        };
    }
    void TearDown() override {
        TulaFacebook::sendFriends = nullptr;
        TulaFacebook::facebook.reset();
        Member::myMember.reset();
        BaseSetting::reset();
        UiFixture::TearDown();
    }

    SentFriends sent_;
};

// A client that records what it is asked and reports what the test tells it.
class FakeClient : public tabby::SocialClient {
public:
    // Nothing finishes by itself here: a request is only noted in calls, and the test must then
    // set open and report the event that a real client would.
    bool isSupported() const override { return true; }
    void init(const std::string&, const std::string&) override {}
    void subscribe(Listener listener) override { listener_ = std::move(listener); }
    bool isSessionOpen() const override { return open; }
    void login(const std::string& permissions) override { calls.push_back("login " + permissions); }
    void requestMe() override { calls.push_back("me"); }
    void requestFriends(const std::string& fields) override { calls.push_back("friends " + fields); }
    void showRequestDialog(const std::string&, const std::string&) override { calls.push_back("dialog"); }
    // The listener must have been set through subscribe first; calling an empty std::function
    // throws.
    void report(SocialEvent event) { listener_(event); }

    bool open = false;
    std::vector<std::string> calls;

private:
    Listener listener_;
};

SocialEvent event(SocialEvent::Type type, const std::string& graph = "", std::vector<SocialProfile> profiles = {}) {
    SocialEvent e;
    e.type = type;
    e.graphPath = graph;
    e.profiles = std::move(profiles);
    // True even for an empty list, so a test that wants an answer with no list at all has to set
    // it to false.
    e.hasProfiles = true;
    return e;
}

TEST_F(TulaFacebookTest, SigningInReadsTheProfileOnceAndAFriendListIsCountedByWhoPlays) {
    auto client = std::make_shared<FakeClient>();
    TulaFacebook facebook(client);
    EXPECT_EQ(GuiLoading::status(), "facebook initialized.");
    // The guest id stays the player's own fbid after binding; the id from the profile goes to
    // bindingId instead.
    BaseSetting::guestId = "guestsecret";
    int continued = 0;
    facebook.connectFacebook([&continued] { ++continued; });
    // Only the login has been asked for at this point; the profile request has to wait for the
    // LoggedIn event.
    EXPECT_EQ(client->calls, std::vector<std::string>{"login public_profile,user_friends"});

    // The session is opened before the event is reported, so code that asks isSessionOpen while
    // handling it gets true.
    client->open = true;
    client->report(event(SocialEvent::Type::LoggedIn));
    SocialProfile me;
    me.id = "pws42";
    me.name = "Mia Moss";
    me.properties = {{"first_name", "Mia"}, {"last_name", "Moss"}, {"email", "mia@example.org"}};
    client->report(event(SocialEvent::Type::RequestResponse, "me", {me}));
    // The continuation runs once the profile is in, not at the LoggedIn event.
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(Global::isLoginFacebook);
    ASSERT_NE(Member::myMember, nullptr);
    EXPECT_EQ(Member::myMember->fbid, "guestsecret");
    EXPECT_EQ(Member::myMember->firstname, "Mia");
    EXPECT_EQ(Member::myMember->fullname, "Mia Moss");
    EXPECT_EQ(BaseSetting::bindingMode, "facebook");
    EXPECT_EQ(BaseSetting::bindingId, "pws42");
    EXPECT_EQ(BaseSetting::firstname, "Mia");

    facebook.getMeFacebook();
    // The one request is the one made after LoggedIn; with the profile known, getMeFacebook sends
    // no second.
    EXPECT_EQ(std::count(client->calls.begin(), client->calls.end(), "me"), 1);

    facebook.getFriendsFacebook();
    std::vector<SocialProfile> five(5);
    for (int i = 0; i < 5; ++i) {
        five[i].id = "f" + std::to_string(i);
        // Friends 1 and 3 of the five have the game. The ids sent are therefore f1,f3 with 2
        // players, while the total still counts all 5.
        five[i].installed = i == 1 || i == 3;
    }
    client->report(event(SocialEvent::Type::RequestResponse, "me/friends", five));
    EXPECT_EQ(sent_.friends, "f1,f3");
    EXPECT_EQ(sent_.total, 5);
    EXPECT_EQ(sent_.appUser, 2);

    SocialEvent none = event(SocialEvent::Type::RequestResponse, "me/friends");
    // An answer without a list is still sent on, as 0 friends and an empty id text, and so
    // replaces the 5 from before.
    none.hasProfiles = false;
    client->report(none);
    EXPECT_EQ(GuiLoading::status(), " 沒有朋友...");
    EXPECT_EQ(sent_.friends, "");
    EXPECT_EQ(sent_.total, 0);
}

TEST_F(TulaFacebookTest, EveryFailureShowsOnTheStatusLineAndSignInFailuresInTheMessageBox) {
    auto client = std::make_shared<FakeClient>();
    TulaFacebook facebook(client);
    struct Case {
        SocialEvent::Type type;
        std::string status;
        bool message;
    };
    const Case cases[] = {
        {SocialEvent::Type::LoginCanceled, "Canceled facebook login.", true},
        {SocialEvent::Type::LoginFailed, "Login failed.", true},
        {SocialEvent::Type::LoggedOut, "Logged out of facebook.", false},
        {SocialEvent::Type::DialogCanceled, "Facebook dialog 'apprequests' canceled.", false},
        {SocialEvent::Type::DialogFailed, "dialog err:no dialog", false},
        {SocialEvent::Type::RequestFailed, "Facebook 'me/friends' failed:down", true},
    };
    for (const Case& c : cases) {
        // Closes the box and changes the status line, so that what the previous row left behind
        // can't satisfy this one.
        Global::uiMessage->closeGui();
        GuiLoading::loadingStatus("Connecting Server......");
        // Every row carries a path, a dialog type and a message, and its type decides which of
        // them show. RequestFailed gives Facebook 'me/friends' failed:down, while LoginFailed
        // shows none of them.
        SocialEvent e = event(c.type, "me/friends");
        e.dialogType = "apprequests";
        e.message = c.type == SocialEvent::Type::DialogFailed ? "no dialog" : "down";
        client->report(e);
        EXPECT_EQ(GuiLoading::status(), c.status);
        EXPECT_FALSE(GuiLoading::isShown()) << c.status;
        EXPECT_EQ(Global::uiMessage->isShown(), c.message) << c.status;
        if (c.message) {
            // The box shows the general text from SetUp; the cause appears only on the status
            // line.
            EXPECT_EQ(Global::uiMessage->content(), "Signing in failed.");
        }
    }
}

// Two players of one real server, each through the desktop client the game uses.
class SocialServerTest : public TulaFacebookTest {
protected:
    struct Account {
        std::string id, session;
    };
    void SetUp() override {
        TulaFacebookTest::SetUp();
        char pattern[] = "/tmp/pw-social-XXXXXX";
        folder_ = mkdtemp(pattern);
        server_ = std::make_unique<server::EmbeddedServer>((folder_ / "server").string(), PAWBURY_APP_DIR);
        // The base set-up resets Global, so the address can be set only after it, and only once
        // the server exists.
        Global::pathData = server_->baseUrl();
    }
    void TearDown() override {
        // The server goes first, because it works in the folder that is removed next.
        server_.reset();
        std::filesystem::remove_all(folder_);
        TulaFacebookTest::TearDown();
    }
    Account login() {
        httplib::Client http("127.0.0.1", server_->port());
        // Logs in with an empty fbid and takes the id and the session from the answer. Both are
        // needed later as the player's credentials.
        auto res = http.Post("/data/member.php", httplib::Params{{"act", "login"}, {"fbid", ""}, {"os", "android"}});
        EXPECT_TRUE(res);
        auto answer = util::XmlAnswer::read(res ? res->body : "");
        EXPECT_TRUE(answer);
        return {answer->root().child("Member").child_value("fbid"), answer->child("sessionId")};
    }
    std::shared_ptr<TulaFacebook> player(const Account& account, const std::string& name) {
        ServerSocialClient::Sources sources;
        sources.dataBaseUrl = [] { return Global::pathData; };
        // The account is captured by value, since the client calls this function after the
        // method's arguments are gone.
        sources.credentials = [account] { return ServerSocialClient::Credentials{account.id, account.session}; };
        // Answers at once with the given name, in place of the dialog a person would fill in.
        sources.askName = [name](const ServerSocialClient::NameAnswer& answer) { answer(name); };
        auto facebook = std::make_shared<TulaFacebook>(std::make_shared<ServerSocialClient>(sources));
        bool signedIn = false;
        facebook->connectFacebook([&signedIn] { signedIn = true; });
        // connectFacebook only starts the sign-in; it finishes while the HTTP client is being
        // pumped.
        pumpUntil([&] { return signedIn; });
        EXPECT_TRUE(signedIn) << GuiLoading::status();
        EXPECT_EQ(Member::myMember->firstname, name);
        return facebook;
    }
    FriendCodeAnswer enter(TulaFacebook& facebook, const std::string& code) {
        // Empty until the callback has run, which is how the wait below knows that an answer came.
        std::optional<FriendCodeAnswer> got;
        facebook.addFriendCode(code, [&got](const FriendCodeAnswer& a) { got = a; });
        pumpUntil([&] { return got.has_value(); });
        EXPECT_TRUE(got);
        EXPECT_FALSE(got->text.empty());
        return got.value_or(FriendCodeAnswer{});
    }
    SentFriends friendsOf(TulaFacebook& facebook) {
        // Puts total back to -1. Without this the count from an earlier call would end the wait at
        // once.
        sent_ = {};
        facebook.getFriendsFacebook();
        pumpUntil([&] { return sent_.total >= 0; });
        return sent_;
    }
    // Checks done before each round and gives up silently after 500, so the caller must test the
    // result itself.
    void pumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            platform::HttpClient::main().waitForActivity(10);
            platform::HttpClient::main().tick();
        }
    }

    std::filesystem::path folder_;
    std::unique_ptr<server::EmbeddedServer> server_;
};

TEST_F(SocialServerTest, TwoPlayersWhoExchangeCodesEachListTheOtherAsPlayingAndABadCodeChangesNothing) {
    Account a = login(), b = login();
    auto alice = player(a, "Alice");
    // Read before Bob signs in, because his sign-in overwrites the same static.
    const std::string aliceId = BaseSetting::bindingId;
    auto bob = player(b, "Bob");
    const std::string bobId = BaseSetting::bindingId;
    ASSERT_NE(aliceId, bobId);
    ASSERT_FALSE(alice->ownFriendCode().empty());

    // Neither the player's own code nor an unknown one makes a friend, so the list still counts 0.
    EXPECT_EQ(enter(*alice, alice->ownFriendCode()).status, FriendCodeAnswer::Status::Own);
    EXPECT_EQ(enter(*alice, "NOBODY42").status, FriendCodeAnswer::Status::Unknown);
    EXPECT_EQ(friendsOf(*alice).total, 0);

    FriendCodeAnswer waiting = enter(*alice, bob->ownFriendCode());
    // One side alone is not enough: Alice learns Bob's name, but his list stays empty until he
    // enters her code too.
    EXPECT_EQ(waiting.status, FriendCodeAnswer::Status::Waiting);
    EXPECT_EQ(waiting.name, "Bob");
    EXPECT_EQ(friendsOf(*bob).total, 0);
    EXPECT_EQ(enter(*bob, alice->ownFriendCode()).status, FriendCodeAnswer::Status::Friends);

    SentFriends ofAlice = friendsOf(*alice);
    // The list holds ids as the sign-in gave them; a single friend has no comma.
    EXPECT_EQ(ofAlice.friends, bobId);
    EXPECT_EQ(ofAlice.total, 1);
    EXPECT_EQ(ofAlice.appUser, 1);
    SentFriends ofBob = friendsOf(*bob);
    EXPECT_EQ(ofBob.friends, aliceId);
    EXPECT_EQ(ofBob.appUser, 1);
}

} // namespace
