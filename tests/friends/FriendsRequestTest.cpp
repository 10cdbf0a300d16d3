/*
 * Checks when the friends list is requested, what the request carries and how its answer or
 * failure is handled. The due rule is first tested alone as a table of stamps and times, then
 * through real requests to a recording server under a manual clock. Tests move that clock and
 * count two things: requests for friends.php and runs of the continuation. The two can differ,
 * since a request that is held back still continues.
 */
#include "ChannelFixture.h"
#include "games/tabby/dao/Cat.h"

#include <tuple>

namespace channel_test {
namespace {

using tabby::Global;
using tabby::Save2DB;

// Taken from the code under test, so the boundary cases follow if the interval is changed.
const std::int64_t TEN_MINUTES = Save2DB::FRIENDS_REFRESH_MS;

// The rule looks at the distance between stamp and now in either direction, and it must be
// strictly greater than the interval. A clock set far back therefore cannot block refreshes until
// it has caught up with the old stamp.
TEST(FriendsDueTest, AStampYoungerThanTenMinutesEitherWayHoldsBackAllButFirstRequests) {
    const std::int64_t stamp = 5'000'000;
    const std::vector<std::tuple<bool, std::optional<std::int64_t>, std::int64_t, bool>> cases = {
        {true, stamp, stamp, true},                    // first always goes
        {false, std::nullopt, stamp, true},            // no stamp yet
        {false, stamp, stamp + TEN_MINUTES, false},    // exactly ten minutes is not more
        {false, stamp, stamp + TEN_MINUTES + 1, true}, // forward past ten minutes
        {false, stamp, stamp - TEN_MINUTES, false},    // clock set back ten minutes
        {false, stamp, stamp - TEN_MINUTES - 1, true}, // set back further
        {false, stamp, stamp + 1000, false},
    };
    for (const auto& [first, when, now, due] : cases) {
        EXPECT_EQ(Save2DB::friendsDue(first, when, now), due) << first << " " << now - stamp;
    }
}

class FriendsRequestTest : public ChannelFixture {
protected:
    void SetUp() override {
        ChannelFixture::SetUp();
        clock_ = std::make_shared<platform::ManualClock>(NOW_MS);
        // setDevice hands back the clock it replaces; it is kept so that teardown can put it back
        // for other tests.
        outer_ = platform::Clock::setDevice(clock_);
        tabby::Member::myMember = std::make_shared<tabby::Member>();
        tabby::Member::myMember->fbid = "guest-abc";
        tabby::Member::allFriends.clear();
        // The binding values are sent with the request, where the field test finds them again.
        tabby::BaseSetting::bindingMode = "facebook";
        tabby::BaseSetting::bindingId = "pws-me";
    }
    void TearDown() override {
        tabby::Member::allFriends.clear();
        platform::Clock::setDevice(outer_);
        ChannelFixture::TearDown();
    }
    int friendsRequests() const {
        int n = 0;
        for (const auto& r : server.requests()) {
            n += r.script == "friends.php" ? 1 : 0;
        }
        return n;
    }

    std::shared_ptr<platform::ManualClock> clock_;
    std::shared_ptr<platform::Clock> outer_;
};

TEST_F(FriendsRequestTest, SendsTheFieldsInOrderAndReadsFriendsAndVisitsBeforeContinuing) {
    // The answer gives B2 before a1, includes a cat whose owner is not among the members, and
    // marks B2 as visited today. These cover ordering, stray cats and the visit flag in one reply.
    server.answer("friends.php",
                  RecordingServer::encoded("<root><resultCode>success</resultCode><Friends>"
                                           "<member><fbid>B2</fbid><firstname>Bea</firstname><catsCount>3</catsCount>"
                                           "<leaderRoom>1</leaderRoom></member>"
                                           "<member><fbid>a1</fbid><firstname>Al</firstname></member>"
                                           "<cat><fbid>B2</fbid><serial>1</serial><catid>C0001</catid>"
                                           "<phase>101</phase><room>1</room></cat>"
                                           "<cat><fbid>nobody</fbid><serial>1</serial><catid>C0001</catid></cat>"
                                           "</Friends><VisitedHost><host>B2</host></VisitedHost></root>"));
    int continued = 0;
    Save2DB::postFriends(true, "pws-1,pws-2", 5, 2, [&] { ++continued; });
    settle();
    ASSERT_EQ(friendsRequests(), 1);
    const auto fields = server.requests().back().fields;
    // The first five fields are common to requests of this kind; those after them belong to the
    // friends request. The whole list is compared, so order matters as well as content.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"fbid", "guest-abc"},       {"sessionId", "S-1"},    {"version", "2.1.0"}, {"lang", "ja"}, {"os", "android"},
        {"bindingMode", "facebook"}, {"bindingId", "pws-me"}, {"act", "first"},     {"total", "5"}, {"appUser", "2"},
        {"friends", "pws-1,pws-2"}};
    EXPECT_EQ(fields, expected);
    EXPECT_EQ(continued, 1);
    ASSERT_EQ(tabby::Member::allFriends.size(), 2u);
    // The stored list is sorted: a1 comes first although the answer named B2 first.
    EXPECT_EQ(tabby::Member::allFriends[0]->fbid, "a1");
    const auto bea = tabby::Member::allFriends[1];
    ASSERT_TRUE(bea->player);
    EXPECT_TRUE(bea->player->isDailyVisited);
    // The cat owned by "nobody" is dropped. It neither lands with Bea nor adds a third member.
    ASSERT_EQ(bea->player->arryCats.size(), 1u);
    EXPECT_EQ(bea->player->arryCats[0]->catid, "C0001");
    EXPECT_FALSE(tabby::Member::allFriends[0]->player->isDailyVisited);
}

TEST_F(FriendsRequestTest, WithinTenMinutesTheListIsNotFetchedAgainInEitherDirectionOfTheClock) {
    int continued = 0;
    auto next = [&] { ++continued; };
    Save2DB::postFriends(false, "", 1, 1, next);
    settle();
    EXPECT_EQ(friendsRequests(), 1);

    // Exactly the interval is not yet more than it, so this call is held back. No settling is
    // needed, because the continuation runs inside the call.
    clock_->advance(TEN_MINUTES);
    Save2DB::postFriends(false, "", 1, 1, next);
    EXPECT_EQ(continued, 2) << "held back: the continuation runs at once";
    EXPECT_EQ(friendsRequests(), 1);

    // One millisecond past the interval is enough for the second request.
    clock_->advance(1);
    Save2DB::postFriends(false, "", 1, 1, next);
    settle();
    EXPECT_EQ(friendsRequests(), 2);
    // Index 7 is the act field, which turns from "first" to "second" when the first argument is
    // false.
    EXPECT_EQ(server.requests().back().fields[7].second, "second");

    // A clock set back by more than ten minutes counts as well.
    clock_->set(NOW_MS - 1);
    // The last request went out at NOW_MS plus the interval plus 1, so this time lies the interval
    // plus 2 behind it and is due.
    Save2DB::postFriends(false, "", 1, 1, next);
    settle();
    EXPECT_EQ(friendsRequests(), 3);
    clock_->advance(60'000);
    Save2DB::postFriends(false, "", 1, 1, next);
    settle();
    EXPECT_EQ(friendsRequests(), 3);

    // A first request always goes, and logout clears the stamp.
    Save2DB::postFriends(true, "", 1, 1, next);
    settle();
    EXPECT_EQ(friendsRequests(), 4);
    // Without a stamp the call is due, although a request was sent at this very time.
    Global::lasterGetFriend.reset();
    Save2DB::postFriends(false, "", 1, 1, next);
    settle();
    EXPECT_EQ(friendsRequests(), 5);
    // Seven calls were made: five sent a request and two were held back, and all of them
    // continued.
    EXPECT_EQ(continued, 7);
}

TEST_F(FriendsRequestTest, AFailedCodeLogsOutWithoutContinuingButANetworkFailureContinuesInTheSession) {
    server.answer("friends.php", RecordingServer::encoded("<root><resultCode>relogin</resultCode></root>"));
    int continued = 0;
    Save2DB::postFriends(true, "", 1, 1, [&] { ++continued; });
    settle();
    // A refused session must not go on to the next step, since the player is being logged out.
    EXPECT_EQ(continued, 0);
    EXPECT_TRUE(loggedOut());

    // The first half ended the session, so a new one is needed to show that a network failure
    // leaves it intact.
    logIn();
    // Leads requests away from the recording server, so the next one fails as a connection and not
    // through a result code.
    Global::pathData = "http://127.0.0.1:9/data/";
    Save2DB::postFriends(true, "", 1, 1, [&] { ++continued; });
    settle();
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(loggedOut());
}

// The call has to return quietly when there is no member to send for, even though a first request
// is otherwise due at once.
TEST_F(FriendsRequestTest, NothingIsSentWithoutAnOwnMember) {
    tabby::Member::myMember.reset();
    Save2DB::postFriends(true, "", 1, 1, [] {});
    settle();
    EXPECT_EQ(friendsRequests(), 0);
}

} // namespace
} // namespace channel_test
