// A visitor's session against the host's record: whatever a visit report claims, the host keeps
// its cats, storage and coins, and gets only the one gift a day that a visit leaves.

#include "ServerFixture.h"

#include <algorithm>
#include <thread>

namespace servertest {
namespace {

std::string friendCode(TestServer& server, const Device& device) {
    Answer a = server.post("SocialSignIn.php", {{"fbid", device.fbid()}, {"version", "1.0.0"}});
    EXPECT_EQ(a.code, "success");
    return a.root().child_value("code");
}

void exchangeCodes(TestServer& server, Device& a, Device& b) {
    const std::string codeA = friendCode(server, a), codeB = friendCode(server, b);
    EXPECT_EQ(a.save("SocialAddFriend.php", {{"code", codeB}}).code, "success");
    EXPECT_EQ(b.save("SocialAddFriend.php", {{"code", codeA}}).code, "success");
}

// The public ids of the player's friends, as the friends screen gets them.
std::vector<std::string> friendIds(Device& device) {
    Answer a = device.save("friends.php", {{"bindingMode", "facebook"},
                                           {"bindingId", ""},
                                           {"act", "first"},
                                           {"total", "1"},
                                           {"appUser", "1"},
                                           {"friends", ""}});
    EXPECT_EQ(a.code, "success");
    std::vector<std::string> out;
    for (pugi::xml_node m : a.root().child("Friends").children("member")) {
        out.push_back(m.child_value("fbid"));
    }
    return out;
}

Fields visit(const std::string& host, const std::string& gift, const std::string& reward) {
    return {{"roomHost", host}, {"gift", gift}, {"reward", reward}};
}

class VisitTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        host = std::make_unique<Device>(*server);
        visitor = std::make_unique<Device>(*server);
        stranger = std::make_unique<Device>(*server);
        for (Device* d : {host.get(), visitor.get(), stranger.get()}) {
            ASSERT_EQ(d->login().code, "success");
        }
        // The host's kitten has a serial the visitor's cat does not, so a report that names it
        // cannot land on a cat of the visitor's by chance.
        hostCat.serial = 5;
        raiseKitten(*host, hostCat);
        raiseKitten(*visitor, visitorCat);
        raiseKitten(*stranger, strangerCat);
        exchangeCodes(*server, *host, *visitor);
        const std::vector<std::string> ofVisitor = friendIds(*visitor);
        std::vector<std::string> ofHost = friendIds(*host);
        ASSERT_EQ(ofVisitor.size(), 1u);
        ASSERT_EQ(ofHost.size(), 1u);
        hostId = ofVisitor[0];
        visitorId = ofHost[0];
        // The stranger is the host's friend, not the visitor's.
        exchangeCodes(*server, *host, *stranger);
        ofHost = friendIds(*host);
        ASSERT_EQ(ofHost.size(), 2u);
        strangerId = ofHost[0] == visitorId ? ofHost[1] : ofHost[0];
        hostBefore = stateOf(*host);
        strangerBefore = stateOf(*stranger);
    }

    std::unique_ptr<Device> host, visitor, stranger;
    TestCat hostCat, visitorCat, strangerCat;
    std::string hostId, visitorId, strangerId;
    State hostBefore, strangerBefore;
};

TEST_P(VisitTest, NoReportOfTheVisitorsSessionReachesTheHostsCatsStorageOrCoins) {
    // Both kittens lay D0001 as a visit gift (their toilet row's very-full list).
    TestCat claimed = hostCat;
    claimed.friendship = claimed.will = 100;
    claimed.fullship = 100;
    TestCat grown = hostCat;
    grown.phase = 12;
    const struct {
        const char* what;
        std::string script;
        Fields fields;
    } attempts[] = {
        {"the host's cat's moods after a stroke", "RoomCaculateItem.php", claimed.harvestFields("A", "0001", false)},
        {"the host's cat grown a tail", "RoomCaculateItem.php", grown.harvestFields("A", "0001", true)},
        {"the host's cat's friendship", "RoomAddFriendship.php", {{"serial", "5"}, {"friendship", "100"}}},
        {"the host's cat renamed", "UpdateCatInfo.php", {{"room", "1"}, {"catSerial", "5"}, {"catName", "Mine"}}},
        {"the host's cat sold",
         "SellCat.php",
         {{"leaderRoom", "1"}, {"sellCoin", "1"}, {"serial", "5"}, {"catid", "C0001"}, {"room", "1"}}},
        {"the gift left at the host picked up by its giver",
         "VisitGift.php",
         {{"visitor", visitorId}, {"giftType", "D"}, {"giftId", "0001"}, {"catSerial", "1"}, {"friendship", "28"}}},
        {"a visit to oneself", "VisitFriend.php", visit(visitorId, "D0001", "D0001")},
        {"a visit to a player who is not a friend", "VisitFriend.php", visit(strangerId, "D0001", "D0001")},
        {"a gift the visitor's cat does not leave", "VisitFriend.php", visit(hostId, "D0041", "D0001")},
        {"a sum of coins no cat leaves", "VisitFriend.php", visit(hostId, "Coin9", "D0001")},
        {"a reward the host's cat does not give", "VisitFriend.php", visit(hostId, "D0001", "D0041")},
    };
    for (const auto& attempt : attempts) {
        EXPECT_EQ(visitor->save(attempt.script, attempt.fields).code, "refused") << attempt.what;
    }
    // A save in the host's name with the visitor's session: the public id is not the account.
    Fields asHost = {{"fbid", hostId},     {"sessionId", visitor->sessionId()},
                     {"version", "1.0.0"}, {"lang", "en"},
                     {"os", "android"},    {"serial", "5"},
                     {"friendship", "100"}};
    EXPECT_EQ(server->post("RoomAddFriendship.php", asHost).code, "relogin");
    EXPECT_EQ(stateOf(*host), hostBefore);
    EXPECT_EQ(stateOf(*stranger), strangerBefore);
}

TEST_P(VisitTest, AVisitLeavesTheHostOneGiftADayWhichAloneChangesTheHostsRecordWhenPickedUp) {
    // Two plays at once, as a double tap or a resent request would send them: one visit counts.
    std::string codes[2];
    {
        std::thread other([&] { codes[1] = visitor->save("VisitFriend.php", visit(hostId, "D0001", "D0001")).code; });
        codes[0] = visitor->save("VisitFriend.php", visit(hostId, "D0001", "D0001")).code;
        other.join();
    }
    std::sort(std::begin(codes), std::end(codes));
    EXPECT_EQ(codes[0], "refused");
    EXPECT_EQ(codes[1], "success");
    // A second play the same day, with any gift, is refused and pays nothing.
    const State visitorPaid = stateOf(*visitor);
    EXPECT_EQ(visitor->save("VisitFriend.php", visit(hostId, "Coin1", "D0001")).code, "refused");
    EXPECT_EQ(stateOf(*visitor), visitorPaid);

    State expected = hostBefore;
    expected.gifts = {visitorId + ":D0001"};
    EXPECT_EQ(stateOf(*host), expected);

    // Picking it up raises the cat's friendship by the stroke's point at most, and credits the
    // gift once.
    Fields pick = {{"visitor", visitorId}, {"giftType", "D"}, {"giftId", "0001"}, {"catSerial", "5"}};
    Fields tooFriendly = pick;
    tooFriendly.emplace_back("friendship", std::to_string(hostCat.friendship + 5));
    EXPECT_EQ(host->save("VisitGift.php", tooFriendly).code, "refused");
    pick.emplace_back("friendship", std::to_string(hostCat.friendship + 1));
    ASSERT_EQ(host->save("VisitGift.php", pick).code, "success");
    EXPECT_EQ(host->save("VisitGift.php", pick).code, "refused");
    expected.gifts.clear();
    expected.storage["D0001"] += 1;
    expected.cats[0]["friendship"] = std::to_string(hostCat.friendship + 1);
    EXPECT_EQ(stateOf(*host), expected);

    // The next day brings the next visit.
    server->nowMs += 24LL * 3600 * 1000;
    EXPECT_EQ(visitor->save("VisitFriend.php", visit(hostId, "D0001", "D0001")).code, "success");
    EXPECT_EQ(stateOf(*host).gifts, std::vector<std::string>{visitorId + ":D0001"});
}

INSTANTIATE_TEST_SUITE_P(Storage, VisitTest, ::testing::ValuesIn(storageKinds()));

} // namespace
} // namespace servertest
