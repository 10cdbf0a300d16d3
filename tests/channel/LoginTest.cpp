/*
 * Checks what a login answer does to the client, first with answers written by the test and then
 * against the embedded real server. Each test starts from a device without a player, calls
 * postLogin with a continuation, settles, and looks at the continuation count, the status lines,
 * the own player and the stored guest id. The guest id is the state that links one login to the
 * next: it is sent as fbid, and only an answer that names an account replaces it. The last test
 * sends real requests through two sessions to show that the earlier one stops working.
 */
#include "ChannelFixture.h"
#include "games/tabby/dao/CatsAlbum.h"
#include "games/tabby/dao/RoomsUnlockLogs.h"
#include "games/tabby/dao/VisitGift.h"
#include "games/tabby/requests/LoginRequest.h"
#include "server/EmbeddedServer.h"
#include "util/net/TulaXml.h"
#include "util/net/XmlAnswer.h"

#include <filesystem>

namespace channel_test {
namespace {

using tabby::BaseSetting;
using tabby::LoginRequest;
using tabby::Member;
using tabby::Player;

// Undoes the logged-in state that the base fixture leaves and collects the status lines a login
// shows.
class LoginTest : public ChannelFixture {
protected:
    void SetUp() override {
        ChannelFixture::SetUp();
        // A device that has never logged in.
        Player::releaseAllPlayers();
        Member::myMember.reset();
        BaseSetting::guestId.clear();
        BaseSetting::firstname = "Ann";
        // A static hook that captures this fixture. TearDown clears it before the base class
        // settles, so a late answer cannot write to statuses.
        LoginRequest::showStatus = [this](const std::string& line) { statuses.push_back(line); };
    }
    void TearDown() override {
        LoginRequest::showStatus = nullptr;
        ChannelFixture::TearDown();
    }

    std::vector<std::string> statuses;
};

TEST_F(LoginTest, AnAnswerWithoutTheOptionalSectionsStillCompletes) {
    // No result code either: a login answer is read whatever its code.
    server.answer("member.php",
                  RecordingServer::encoded("<r><sysTime>20251217193320</sysTime><sessionId>S-9</sessionId>"
                                           "<Member><fbid>guest-new</fbid><gameCoin>10000</gameCoin>"
                                           "</Member><Rooms><room><serial>1</serial></room></Rooms></r>"));
    int continued = 0;
    LoginRequest::postLogin([&] { ++continued; });
    settle();
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(statuses, std::vector<std::string>{LoginRequest::STATUS_INITIALIZING});
    // Login fields are checked by position: act, os, fbid, fullname, firstname put fbid at index 2
    // and firstname at index 4. The fbid goes out empty, not left out, when the device knows no
    // account.
    const auto sent = server.requests().at(0).fields;
    EXPECT_EQ(sent.at(2), (std::pair<std::string, std::string>{"fbid", ""}));
    EXPECT_EQ(sent.at(4), (std::pair<std::string, std::string>{"firstname", "Ann"}));

    ASSERT_TRUE(Player::myPlayer);
    EXPECT_EQ(Player::myPlayer->gameCoin, 10000);
    ASSERT_EQ(Player::myPlayer->arryRooms.size(), 1u);
    EXPECT_TRUE(Player::myPlayer->arryCats.empty());
    EXPECT_EQ(BaseSetting::guestId, "guest-new");
    EXPECT_EQ(Member::myMember->fbid, "guest-new");
    EXPECT_EQ(tabby::AssetManager::sessionId, "S-9");
    // The sysTime 20251217193320 is 1,766,000,000 seconds after the epoch. It has no milliseconds,
    // so the division leaves them out of the comparison.
    EXPECT_EQ(tabby::SystemInfo::NowTime() / 1000, 1'766'000'000);
    // The answer has no storage section, yet the list must exist and be empty, so later code can
    // add to it.
    ASSERT_TRUE(tabby::Storage::arrayStorages);
    EXPECT_TRUE(tabby::Storage::arrayStorages->empty());
    EXPECT_TRUE(tabby::CatsAlbum::vAllAlbum.empty());
    // Accepts both forms of "no litter": a list that was never set and one that is set but empty.
    EXPECT_FALSE(Player::myPlayer->arryRooms[0]->arryLitters && !Player::myPlayer->arryRooms[0]->arryLitters->empty());
}

TEST_F(LoginTest, AnAnswerThatCannotBeParsedEndsTheLoginAsAFailedTransferWithNothingRead) {
    // The text decodes well but stops inside an open Member element, so the XML itself is broken.
    // Its valid sysTime comes first and still must not lead to a half-finished login.
    server.answer("member.php", RecordingServer::encoded("<r><sysTime>20251217193320</sysTime><Member>"));
    int continued = 0;
    LoginRequest::postLogin([&] { ++continued; });
    settle();
    // The continuation is reserved for a login that went through; this one ends in the connection
    // failure message and the logged-out state instead.
    EXPECT_EQ(continued, 0);
    EXPECT_EQ(statuses, std::vector<std::string>{LoginRequest::STATUS_INITIALIZING});
    EXPECT_FALSE(Player::myPlayer);
    EXPECT_TRUE(tabby::Global::isLogouted);
    ASSERT_TRUE(tabby::RequestFailure::lastMessage());
    EXPECT_EQ(tabby::RequestFailure::lastMessage()->subject, "Fail subject");
}

// Only the device and the settings file hold the account id; an answer that names no account,
// whatever its code, must not wipe it.
TEST_F(LoginTest, AnAnswerWithoutAnAccountKeepsTheKnownAccountId) {
    const auto enc = RecordingServer::encoded;
    // Four ways to name no account: two refusals with their own codes, an answer without any code,
    // and a success whose fbid is present but empty. The last shows that an empty element counts
    // the same as a missing one.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"maintain", enc("<r><resultCode>maintain</resultCode><descript>Back soon</descript></r>")},
        {"upgrade", enc("<r><resultCode>upgrade</resultCode><descript>New</descript><link>https://x/</link></r>")},
        {"missing code", enc("<r><sysTime>20251217193320</sysTime><sessionId>S-2</sessionId></r>")},
        {"empty fbid", enc("<r><resultCode>success</resultCode><Member><fbid></fbid></Member></r>")},
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        Player::releaseAllPlayers();
        Member::myMember.reset();
        BaseSetting::guestId = "guest-known";
        // Drops the recorded requests only, so at(0) below is the request of this case. The answer
        // of the previous case stays until the next line replaces it.
        server.clear();
        server.answer("member.php", body);
        int continued = 0;
        LoginRequest::postLogin([&] { ++continued; });
        settle();
        EXPECT_EQ(server.requests().at(0).fields.at(2), (std::pair<std::string, std::string>{"fbid", "guest-known"}));
        // Even "maintain" and "upgrade" reach the continuation, so a caller cannot take its being
        // called as a sign of success.
        EXPECT_EQ(continued, 1);
        EXPECT_EQ(BaseSetting::guestId, "guest-known");
        ASSERT_TRUE(Member::myMember);
        // The known id is also copied into the new member and player, although the answer did not
        // supply it.
        EXPECT_EQ(Member::myMember->fbid, "guest-known");
        ASSERT_TRUE(Player::myPlayer);
        EXPECT_EQ(Player::myPlayer->fbid, "guest-known");
    }
    // An account the server names still replaces the one the device had.
    Player::releaseAllPlayers();
    // This answer has no result code either, so the account alone decides that the id is replaced.
    server.answer("member.php", enc("<r><Member><fbid>guest-other</fbid></Member></r>"));
    LoginRequest::postLogin({});
    settle();
    EXPECT_EQ(BaseSetting::guestId, "guest-other");
}

// The real server: a new guest account, then the same account again after a logout; the old
// session is then refused.
TEST_F(LoginTest, AGuestLogsInAgainWithTheAccountTheFirstLoginGave) {
    // The process id keeps test runs that overlap in time from sharing one data folder. Removing
    // the folder first clears what an earlier process with the same id may have left, which would
    // otherwise bring in old accounts.
    const auto folder = std::filesystem::temp_directory_path() / ("pw-channel-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    {
        // Lives in its own block so that it is destroyed before the folder it works in is removed.
        server::EmbeddedServer embedded(folder.string(), PAWBURY_APP_DIR);
        tabby::Global::pathData = embedded.baseUrl();

        // What the server sends is percent-encoded XML with "success".
        std::string raw;
        // Sends a login by hand, past LoginRequest, to see the raw text before the client decodes
        // it.
        auto probe = util::TulaXml::create(embedded.baseUrl() + "member.php", false,
                                           platform::FormFields{{"act", "login"}, {"fbid", ""}});
        probe->addXmlListener(util::TulaXml::Event::Completed,
                              [&](util::TulaXml&, const std::string& text) { raw = text; });
        probe->loadRequest();
        settle();
        ASSERT_FALSE(raw.empty());
        // Percent-encoding turns "<" into "%3C", so a single plain "<" would mean that the server
        // sent bare XML. The message prints just the first 80 characters.
        EXPECT_EQ(raw.find('<'), std::string::npos) << raw.substr(0, 80);
        auto probed = util::XmlAnswer::read(raw);
        ASSERT_TRUE(probed);
        EXPECT_EQ(probed->resultCode(), "success");

        int continued = 0;
        LoginRequest::postLogin([&] { ++continued; });
        settle();
        ASSERT_EQ(continued, 1) << (log.empty() ? "" : log.back());
        const std::string account = BaseSetting::guestId;
        const std::string firstSession = tabby::AssetManager::sessionId;
        // rfind with start position 0 can match only at the beginning, so this asks whether the id
        // starts with "guest".
        EXPECT_EQ(account.rfind("guest", 0), 0u) << account;
        EXPECT_FALSE(firstSession.empty());
        ASSERT_TRUE(Player::myPlayer);
        EXPECT_EQ(Player::myPlayer->fbid, account);
        EXPECT_FALSE(Player::myPlayer->arryRooms.empty());

        tabby::Global::logout();
        ASSERT_FALSE(Player::myPlayer);
        // The logout removed the player but not the guest id, so this login sends the account of
        // the first one.
        LoginRequest::postLogin([&] { ++continued; });
        settle();
        ASSERT_EQ(continued, 2);
        EXPECT_EQ(BaseSetting::guestId, account);
        // Nothing reached the recording server, which shows that the logout left the address of
        // the embedded server in place.
        EXPECT_EQ(server.requests().size(), 0u);
        EXPECT_NE(tabby::AssetManager::sessionId, firstSession);

        // A save on the current session is taken; one with the session the second login
        // replaced is refused with relogin.
        tabby::Save2DB::updateLeaderRoom();
        settle();
        // Success leaves no failure message behind. If there is one, its subject is printed to
        // show which kind of refusal came back.
        ASSERT_FALSE(tabby::RequestFailure::lastMessage()) << tabby::RequestFailure::lastMessage()->subject;
        EXPECT_FALSE(loggedOut());
        // Puts the replaced session id back while the account stays the same, so the refusal that
        // follows can only come from the session.
        tabby::AssetManager::sessionId = firstSession;
        tabby::Save2DB::findGameCoin(0);
        settle();
        EXPECT_TRUE(loggedOut());
        ASSERT_TRUE(tabby::RequestFailure::lastMessage());
        EXPECT_EQ(tabby::RequestFailure::lastMessage()->subject, "Relogin subject");
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace channel_test
