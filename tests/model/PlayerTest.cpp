/*
 * Checks how a Player hands out serials, picks the leader's room and finds rooms and cats, and how
 * the static player and member lists are filled from XML. The serial and leader tests build a bare
 * Player with cats added by hand, so they touch no static list. The others load the own player,
 * friends or visited hosts through the real readers, where each friend Member owns a Player that
 * is also entered in Player::arryPlayers. Those lists outlive a test body and are emptied by the
 * fixture.
 */
#include "ModelFixture.h"
#include "games/tabby/dao/BaseSetting.h"

namespace tabby::test {
namespace {

class PlayerTest : public ModelTest {
protected:
    // Appends straight to arryCats with the serial the caller chose, so a test controls both list
    // order and gaps. The cat is returned for tests that need to look at it after it is removed.
    std::shared_ptr<Cat> addCat(Player& p, int serial, int room, int phase) {
        auto c = std::make_shared<Cat>();
        c->serial = serial;
        c->room = room;
        c->phase = phase;
        p.arryCats.push_back(c);
        return c;
    }
};

TEST_F(PlayerTest, NewCatSerialIsOneAboveTheLargest) {
    Player p;
    EXPECT_EQ(p.getNewCatSerial(), 1);
    addCat(p, 1, 1, 0);
    addCat(p, 5, 2, 0);
    addCat(p, 2, 3, 0);
    // The largest serial stands in the middle, so neither the last cat (giving 3) nor the number
    // of cats (giving 4) leads to the right answer of 6.
    EXPECT_EQ(p.getNewCatSerial(), 6);
}

// One arrangement of the cats that remain when the leader's cat leaves room 3, and the room that
// should lead afterwards.
struct LeaderCase {
    const char* name;
    std::vector<std::pair<int, int>> others; // (room, phase) of the other cats, in list order
    int leaderAfter;
};

class LeaderRoomTest : public PlayerTest, public ::testing::WithParamInterface<LeaderCase> {};

TEST_P(LeaderRoomTest, LeaderMovesToAnAdultFirstThenAnyCat) {
    Player p;
    p.leaderRoom = 3;
    int serial = 1;
    // This cat stays in the list during the call, stands first and is an adult. The reset has to
    // skip serial 7, or it would pick the room being emptied.
    addCat(p, 7, 3, Cat::CAT_PHASE_ADULD_NORMAL); // the one leaving
    // Serials count from 1, so they stay clear of 7 as long as a case lists fewer than seven cats.
    for (auto [room, phase] : GetParam().others) {
        addCat(p, serial++, room, phase);
    }
    p.resetLeaderRoom(3, 7);
    EXPECT_EQ(p.leaderRoom, GetParam().leaderAfter);
}

// Phases 11 and 12 count as kittens here, 101 and 102 as adults. In the first case the kitten in
// room 1 comes earlier, but the adult in room 2 wins; with a lone kitten its room is taken, and
// with nobody left the value stays 3. GoogleTest builds test names from the case names, so these
// must be unique and hold letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LeaderRoomTest,
                         ::testing::Values(LeaderCase{"AdultWinsOverAnEarlierKitten", {{1, 11}, {2, 101}}, 2},
                                           LeaderCase{"ChangedAdultCountsAsAdult", {{1, 12}, {4, 102}}, 4},
                                           LeaderCase{"OnlyAKitten", {{1, 11}}, 1},
                                           LeaderCase{"NoOtherCatKeepsTheRoom", {}, 3}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PlayerTest, LeaderStaysWhenAnotherRoomIsEmptied) {
    Player p;
    p.leaderRoom = 2;
    addCat(p, 1, 1, 101);
    addCat(p, 2, 2, 101);
    // Room 1 is emptied while room 2 leads, so there is nothing to move even though the leaving
    // cat is an adult.
    p.resetLeaderRoom(1, 1);
    EXPECT_EQ(p.leaderRoom, 2);
    EXPECT_EQ(p.getLeaderCat()->serial, 2);
}

TEST_F(PlayerTest, RoomsAndCatsAreFoundBySerial) {
    auto p = ownPlayer();
    EXPECT_EQ(p->addRoom()->serial, 1);
    EXPECT_EQ(p->addRoom()->serial, 2);
    auto a = addCat(*p, 4, 2, 11);
    addCat(*p, 5, 2, 11);
    EXPECT_EQ(p->getRoom(2)->serial, 2);
    EXPECT_EQ(p->getRoom(3), nullptr);
    EXPECT_EQ(p->getCatByRoom(2), a); // the first one
    EXPECT_EQ(p->getCat(9), nullptr);
    // Removal also releases the cat's colours. The test still holds the cat, which is why the
    // field can be checked below.
    p->removeCat(a);
    EXPECT_EQ(p->getCat(4), nullptr);
    EXPECT_FALSE(a->colors); // released
    p->removeCat(a);         // not there any more: nothing
    EXPECT_EQ(p->arryCats.size(), 1u);
}

TEST_F(PlayerTest, OwnPlayerFromTheMemberSectionNamesTheOwnMember) {
    Xml m(R"(<Member><fbid>guest42</fbid><gameCoin>900</gameCoin><kirakiraCoin>12</kirakiraCoin>
              <catsCount>3</catsCount><leaderRoom>2</leaderRoom></Member>)");
    // The flag marks the own player. Besides returning it, the call sets Player::myPlayer, the own
    // Member and the guest id in BaseSetting, which the next lines check together.
    auto p = Player::loadData(true, m.root());
    EXPECT_EQ(Player::myPlayer, p);
    EXPECT_EQ(Member::myMember->fbid, "guest42");
    EXPECT_EQ(BaseSetting::guestId, "guest42");
    EXPECT_EQ(p->kirakiraCoin, 12);
    EXPECT_EQ(p->leaderRoom, 2);
    // The own player's missing picture stays empty, whereas a friend without one gets the
    // placeholder.
    EXPECT_EQ(p->smallPic, "");
    EXPECT_EQ(Player::getPlayerById("guest42"), p);

    // Passing a mode and an id stores the choice in the player, so a later call with empty
    // arguments gives the same address.
    std::string graph = p->SmallPic("facebook", "fb777");
    EXPECT_EQ(graph, Player::graphHost + "fb777/picture");
    EXPECT_EQ(p->SmallPic("", ""), graph); // the choice is kept
    Player other;
    // An id without a mode is not enough: a player with no stored choice falls back to the
    // placeholder.
    EXPECT_EQ(other.SmallPic("", "fb777"), Player::placeholderPicture);

    Player::releaseAllPlayers();
    EXPECT_EQ(Player::myPlayer, nullptr);
    EXPECT_TRUE(Player::arryPlayers.empty());
}

// Bea is listed before Ann so that sorting is visible. Ann has two cats although one is kept per
// friend, and the last cat belongs to nobody in the list.
constexpr const char* FRIENDS_1 = R"(<Friends>
  <member><fbid>guestB2</fbid><firstname>Bea</firstname><catsCount>4</catsCount><leaderRoom>1</leaderRoom></member>
  <member><fbid>a1</fbid><firstname>Ann</firstname><smallPic>http://pic/a1.png</smallPic><leaderRoom>2</leaderRoom></member>
  <cat><fbid>a1</fbid><serial>1</serial><catid>C0103</catid><phase>101</phase><room>2</room></cat>
  <cat><fbid>a1</fbid><serial>2</serial><catid>C0202</catid><phase>101</phase><room>2</room></cat>
  <cat><fbid>nobody</fbid><serial>3</serial><catid>C0303</catid></cat>
</Friends>)";

// Repeats a1 with new values, adds c3 and leaves out guestB2, which covers update, insert and
// absence in one merge.
constexpr const char* FRIENDS_2 = R"(<Friends>
  <member><fbid>a1</fbid><firstname>Annie</firstname><catsCount>9</catsCount><leaderRoom>3</leaderRoom></member>
  <member><fbid>c3</fbid><firstname>Cy</firstname></member>
  <cat><fbid>a1</fbid><serial>8</serial><catid>C0501</catid><phase>101</phase><room>3</room></cat>
</Friends>)";

TEST_F(PlayerTest, FriendListsMergeKeepOneCatPerFriendAndSortIgnoringCase) {
    // The own player takes one place in Player::arryPlayers, which the final count of four
    // includes.
    ownPlayer("guest1");
    Xml first(FRIENDS_1);
    // An empty string means that the list was read without an error. A failure returns text naming
    // the field.
    EXPECT_EQ(Member::loadFriends(first.root()), "");
    ASSERT_EQ(Member::allFriends.size(), 2u);
    EXPECT_EQ(Member::allFriends[0]->fbid, "a1"); // "a1" before "guestB2"
    auto ann = Member::getMemberById("a1");
    ASSERT_EQ(ann->player->arryCats.size(), 1u);
    EXPECT_EQ(ann->player->arryCats[0]->catid, "C0202"); // the last one listed
    EXPECT_EQ(Member::getMemberById("guestB2")->smallPic, Player::placeholderPicture);
    EXPECT_EQ(Member::getMemberById("guestB2")->player->smallPic, Player::placeholderPicture);
    EXPECT_EQ(Member::getMemberById("guestB2")->player->catsCount, 4);

    Xml second(FRIENDS_2);
    Member::loadFriends(second.root());
    ASSERT_EQ(Member::allFriends.size(), 3u); // Bea stays, Cy is added
    EXPECT_EQ(Member::allFriends[1]->fbid, "c3");
    // Compares pointers: the record is updated in place, so anyone holding a friend from the first
    // list sees the new values.
    EXPECT_EQ(Member::getMemberById("a1"), ann); // the same record, read again
    EXPECT_EQ(ann->firstname, "Annie");
    EXPECT_EQ(ann->player->catsCount, 9);
    EXPECT_EQ(ann->player->leaderRoom, 3);
    // The cat from the second list replaces the one kept from the first.
    ASSERT_EQ(ann->player->arryCats.size(), 1u);
    EXPECT_EQ(ann->player->arryCats[0]->serial, 8);
    // One player per friend, plus the own one.
    EXPECT_EQ(Player::arryPlayers.size(), 4u);
}

TEST_F(PlayerTest, SortIsCaseInsensitive) {
    Xml list(R"(<Friends><member><fbid>B2</fbid></member><member><fbid>a1</fbid></member>
                 <member><fbid>C3</fbid></member></Friends>)");
    Member::loadFriends(list.root());
    // Capitals come before small letters in plain character order, which would put a1 last.
    EXPECT_EQ(Member::allFriends[0]->fbid, "a1");
    EXPECT_EQ(Member::allFriends[1]->fbid, "B2");
    EXPECT_EQ(Member::allFriends[2]->fbid, "C3");
}

TEST_F(PlayerTest, AMalformedMemberKeepsWhatWasReadAndTheListIsStillSorted) {
    Xml list(R"(<Friends><member><fbid>z9</fbid><firstname>Zed</firstname><friendsFb>many</friendsFb></member>
                 <member><fbid>b2</fbid></member></Friends>)");
    EXPECT_NE(Member::loadFriends(list.root()).find("friendsFb"), std::string::npos);
    // The bad friendsFb ends the whole list, not just that member: b2 comes after it and is not
    // added, while Zed keeps the fields read before the failure.
    ASSERT_EQ(Member::allFriends.size(), 1u);
    EXPECT_EQ(Member::allFriends[0]->firstname, "Zed");
    EXPECT_TRUE(logged("Member.loadFriends..."));
}

TEST_F(PlayerTest, DailyVisitsMarkOnlyKnownPlayers) {
    ownPlayer("guest1");
    Xml list(FRIENDS_1);
    // Hosts are matched against players already in the list, so the friends have to be loaded
    // before the visits.
    Member::loadFriends(list.root());
    Xml hosts("<VisitedHost><host>a1</host><host>stranger</host></VisitedHost>");
    Player::loadDailyVisited(hosts.root());
    EXPECT_TRUE(Player::getPlayerById("a1")->isDailyVisited);
    EXPECT_FALSE(Player::getPlayerById("guestB2")->isDailyVisited);
    // An unknown host is skipped and does not create a player.
    EXPECT_EQ(Player::getPlayerById("stranger"), nullptr);
}

} // namespace
} // namespace tabby::test
