// The desktop's social service: sign-in, friend codes and the neighbour, over HTTP to a real server.

#include "ServerFixture.h"

namespace servertest {
namespace {

struct Signed {
    std::string id, code, name;
};

Signed signIn(TestServer& server, const Device& device, const std::string& name = "") {
    Fields fields = {{"fbid", device.fbid()}, {"version", "1.0.0"}};
    if (!name.empty()) {
        fields.emplace_back("name", name);
    }
    Answer a = server.post("SocialSignIn.php", fields);
    EXPECT_EQ(a.code, "success");
    pugi::xml_node profile = a.root().child("profile");
    return {profile.child_value("id"), a.root().child_value("code"), profile.child_value("name")};
}

std::string addFriend(Device& device, const std::string& code) {
    Answer a = device.save("SocialAddFriend.php", {{"code", code}});
    EXPECT_EQ(a.code, "success");
    return a.root().child_value("status");
}

std::vector<std::string> socialFriends(Device& device) {
    Answer a = device.save("SocialFriends.php", {});
    EXPECT_EQ(a.code, "success");
    std::vector<std::string> out;
    for (pugi::xml_node f : a.root().child("friends").children("friend")) {
        EXPECT_EQ(std::string(f.child_value("installed")), "1");
        out.push_back(std::string(f.child_value("id")) + ":" + f.child_value("name"));
    }
    return out;
}

// friends.php as the game sends it for a bound player's first opening: "member" first names.
std::vector<std::string> gameFriends(Device& device, const std::string& ids = "") {
    Answer a = device.save("friends.php", {{"bindingMode", "facebook"},
                                           {"bindingId", ""},
                                           {"act", "first"},
                                           {"total", "1"},
                                           {"appUser", "1"},
                                           {"friends", ids}});
    EXPECT_EQ(a.code, "success");
    std::vector<std::string> out;
    for (pugi::xml_node m : a.root().child("Friends").children("member")) {
        out.push_back(m.child_value("firstname"));
    }
    return out;
}

class SocialTest : public ServerTest {};

TEST_P(SocialTest, PlayersWhoExchangeCodesBecomeFriendsOnBothListsAndOneSideAloneChangesNothing) {
    Device alice(*server), bob(*server);
    ASSERT_EQ(alice.login().code, "success");
    ASSERT_EQ(bob.login().code, "success");
    Signed a = signIn(*server, alice, "Alice");
    Signed b = signIn(*server, bob, "Bob");
    ASSERT_EQ(a.code.size(), 8u);
    EXPECT_NE(a.code, b.code);
    EXPECT_EQ(a.name, "Alice");
    // Signing in again keeps the profile.
    EXPECT_EQ(signIn(*server, alice).code, a.code);

    // Alice alone has typed Bob's code (as he might have it, in lower case): no friendship yet,
    // so her visits cannot reach him.
    std::string lower = b.code;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(addFriend(alice, lower), "waiting");
    EXPECT_TRUE(socialFriends(alice).empty());
    EXPECT_TRUE(socialFriends(bob).empty());
    EXPECT_TRUE(gameFriends(alice).empty());
    for (const std::string& host : {b.id, b.code}) {
        EXPECT_EQ(alice.save("VisitFriend.php", {{"roomHost", host}, {"gift", "Coin1"}, {"reward", "Coin1"}}).code,
                  "refused");
    }

    EXPECT_EQ(addFriend(bob, a.code), "friends");
    EXPECT_EQ(socialFriends(alice), std::vector<std::string>{b.id + ":Bob"});
    EXPECT_EQ(socialFriends(bob), std::vector<std::string>{a.id + ":Alice"});
    // The game's list names players by their account's profile, which binding fills.
    EXPECT_EQ(gameFriends(alice).size(), 1u);
    EXPECT_EQ(gameFriends(bob).size(), 1u);
    EXPECT_EQ(addFriend(alice, b.code), "already");
}

TEST_P(SocialTest, ACodeThatNamesNobodyOrOneselfGetsItsOwnAnswerAndChangesNothing) {
    Device alice(*server), bob(*server);
    ASSERT_EQ(alice.login().code, "success");
    ASSERT_EQ(bob.login().code, "success");
    Signed a = signIn(*server, alice, "Alice");
    signIn(*server, bob, "Bob");
    const std::pair<std::string, std::string> cases[] = {
        {a.code, "self"}, {"ZZZZZZZZ", "unknown"}, {"", "unknown"}, {a.id, "unknown"}, {"' OR 1=1 --", "unknown"}};
    for (const auto& [code, status] : cases) {
        EXPECT_EQ(addFriend(alice, code), status) << code;
    }
    EXPECT_TRUE(socialFriends(alice).empty());
    EXPECT_TRUE(gameFriends(alice).empty());
    // A stranger's device cannot sign in or add friends in someone's name.
    EXPECT_EQ(server->post("SocialSignIn.php", {{"fbid", "guest-nobody"}}).code, "relogin");
}

TEST_P(SocialTest, ASocialIdIsBoundToItsOwnerSoNoOtherAccountCanJoinItsFriends) {
    Device alice(*server), bob(*server), mallory(*server);
    for (Device* d : {&alice, &bob, &mallory}) {
        ASSERT_EQ(d->login().code, "success");
    }
    signIn(*server, alice, "Alice");
    Signed b = signIn(*server, bob, "Bob");
    // Mallory has learnt Bob's social id and binds her account to it, so that Bob's friends'
    // lists would link her too.
    Answer bind = mallory.save("bind.php", {{"bindingMode", "facebook"}, {"bindingId", b.id}});
    EXPECT_NE(bind.code, "success");
    EXPECT_EQ(gameFriends(alice, b.id).size(), 1u);
}

class NeighbourTest : public ServerTest {
protected:
    server::ServerSettings settings() override {
        server::ServerSettings s = ServerTest::settings();
        s.neighbour = neighbourOn;
        return s;
    }
    bool neighbourOn = true;
};

TEST_P(NeighbourTest, ALonePlayerHasTheNeighbourToVisitAndGetsItsDailyGift) {
    Device player(*server);
    ASSERT_EQ(player.login().code, "success");
    TestCat kitten;
    raiseKitten(player, kitten);
    Answer list = player.save(
        "friends.php",
        {{"bindingMode", ""}, {"bindingId", ""}, {"act", "first"}, {"total", "1"}, {"appUser", "1"}, {"friends", ""}});
    ASSERT_EQ(list.code, "success");
    pugi::xml_node member = list.root().child("Friends").child("member");
    EXPECT_EQ(std::string(member.child_value("firstname")), "Neighbour");
    std::string neighbour = member.child_value("fbid");
    pugi::xml_node cat = list.root().child("Friends").child("cat");
    EXPECT_EQ(std::string(cat.child_value("fbid")), neighbour);
    EXPECT_EQ(std::string(cat.child_value("phase")), "101");
    EXPECT_EQ(std::string(cat.child_value("catid")), "C0003");

    // The neighbour visited the player once today and left what its cat gives.
    gameFriends(player);
    State s = stateOf(player);
    EXPECT_EQ(s.gifts, std::vector<std::string>{neighbour + ":D0002"});

    // Its room is visited by the same rules as anyone's: once a day, with a gift its cat gives.
    EXPECT_EQ(player.save("VisitFriend.php", {{"roomHost", neighbour}, {"gift", "D0001"}, {"reward", "Coin1"}}).code,
              "refused");
    EXPECT_EQ(player.save("VisitFriend.php", {{"roomHost", neighbour}, {"gift", "D0001"}, {"reward", "D0002"}}).code,
              "success");
    EXPECT_EQ(player.save("VisitFriend.php", {{"roomHost", neighbour}, {"gift", "D0001"}, {"reward", "D0002"}}).code,
              "refused");
}

class NeighbourOffTest : public NeighbourTest {
protected:
    server::ServerSettings settings() override {
        neighbourOn = false;
        return NeighbourTest::settings();
    }
};

TEST_P(NeighbourOffTest, TurnedOffThereIsNoNeighbourAndNoVisit) {
    Device player(*server);
    ASSERT_EQ(player.login().code, "success");
    TestCat kitten;
    raiseKitten(player, kitten);
    EXPECT_TRUE(gameFriends(player).empty());
    EXPECT_TRUE(stateOf(player).gifts.empty());
}

INSTANTIATE_TEST_SUITE_P(Storage, SocialTest, ::testing::ValuesIn(storageKinds()));
INSTANTIATE_TEST_SUITE_P(Storage, NeighbourTest, ::testing::ValuesIn(storageKinds()));
INSTANTIATE_TEST_SUITE_P(Storage, NeighbourOffTest, ::testing::ValuesIn(storageKinds()));

} // namespace
} // namespace servertest
