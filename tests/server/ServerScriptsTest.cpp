// Each script, one after another on one account: the request, and what the next login returns.

#include "ServerFixture.h"

#include <cstdio>
#include <ctime>
#include <functional>
#include <random>

namespace servertest {
namespace {

// Fixes what a new account starts with. The other tests count from these figures, so a change to
// the starting balances or the kit has to be carried through their sums too.
TEST_P(ServerTest, NewGuestGetsASecretIdTheServersBalancesItsFirstRoomAndTheStartingKit) {
    Device device(*server);
    Answer login = device.login();
    ASSERT_EQ(login.code, "success");
    // rfind with position 0 can match only at the very start, so this tests for a prefix. The next
    // check then asks for at least 64 characters after the five of "guest", which keeps the id
    // from being guessed.
    EXPECT_EQ(device.fbid().rfind("guest", 0), 0u);
    EXPECT_GE(device.fbid().size(), 5u + 64u);
    EXPECT_GE(device.sessionId().size(), 32u);
    // Times in the answers are 14 digits without separators, such as 20991231235959 for the last
    // second of 2099.
    EXPECT_EQ(std::string(login.root().child_value("sysTime")).size(), 14u);
    // Reads the state out of the login answer already at hand, so nothing has been saved or asked
    // for in between.
    State s = readState(login, device.fbid());
    // The client sends 1 and 1 as start balances; the server's own table decides.
    EXPECT_EQ(s.gameCoin, 10000);
    EXPECT_EQ(s.kirakira, 100);
    ASSERT_EQ(s.rooms.size(), 1u);
    EXPECT_EQ(s.rooms[0]["serial"], "1");
    EXPECT_EQ(s.leaderRoom, 1);
    // The whole map is compared, so an item too many fails as well as one too few. Keys join the
    // type letter and the id: F0001 is type F with id 0001.
    EXPECT_EQ(s.storage, (std::map<std::string, std::int64_t>{
                             {"B0001", 2}, {"D0001", 2}, {"D0002", 1}, {"F0001", 3}, {"T0001", 1}}));

    // Two fresh devices never share an account.
    Device other(*server);
    ASSERT_EQ(other.login().code, "success");
    EXPECT_NE(other.fbid(), device.fbid());
}

TEST_P(ServerTest, AnUnknownAccountIdGetsAFreshAccountNotTheIdItClaimed) {
    // The device starts out claiming an id that the server did not hand out. The login must
    // succeed all the same, but under a new id, so that nobody can choose an account id for
    // themselves.
    Device device(*server, "guest1");
    ASSERT_EQ(device.login().code, "success");
    EXPECT_NE(device.fbid(), "guest1");
    EXPECT_EQ(device.fbid().rfind("guest", 0), 0u);
}

// One save and the check of what it left behind. The check sees a freshly fetched state and not
// the save's own answer.
struct Step {
    const char* name;
    std::function<Answer(Device&, TestCat&, TestServer&)> send;
    std::function<void(const State&)> check;
};

// All steps run on one account and share one cat, so each expected figure is the running total of
// the steps before it. Inserting, removing or moving a step changes the sums of those that follow.
TEST_P(ServerTest, EachSaveIsStoredAndComesBackAtTheNextLogin) {
    Device device(*server);
    ASSERT_EQ(device.login().code, "success");
    TestCat cat;
    cat.colors.red = 10;
    // Mixes a quote and SQL text, the characters XML treats specially, and a character outside
    // ASCII. The name comes back intact only if both the database statement and the XML answer
    // handle it as plain data.
    std::string trickyName = "Tama'); DROP TABLE cats;-- \"<&>\" 玉";

    const std::vector<Step> steps = {
        {"RoomAddBlock places an owned block as the room's new cat",
         [](Device& d, TestCat& c, TestServer&) { return d.save("RoomAddBlock.php", c.blockFields("0001", "C", 100)); },
         [](const State& s) {
             ASSERT_EQ(s.cats.size(), 1u);
             EXPECT_EQ(s.cats[0].at("catid"), "B0001");
             EXPECT_EQ(s.cats[0].at("colors.red"), "10");
             EXPECT_EQ(s.cats[0].at("friendship"), "30");
             // The kit held two of these blocks, and placing one takes it out of the storage.
             EXPECT_EQ(s.storage.at("B0001"), 1);
         }},
        {"RoomAddItem puts an owned food in the bowl",
         [](Device& d, TestCat& c, TestServer&) { return d.save("RoomAddItem.php", c.foodFields("0001")); },
         [](const State& s) {
             EXPECT_EQ(s.rooms[0].at("food"), "0001");
             EXPECT_EQ(s.rooms[0].at("foodPutTime").size(), 14u);
             EXPECT_EQ(s.storage.at("F0001"), 2);
         }},
        {"RoomCaculateItem harvests the food into the cat and empties the bowl",
         [](Device& d, TestCat& c, TestServer&) {
             // Changes the shared cat, not a copy, so that the later harvests build on this one.
             // The food adds 20 red and 2 friendship: 10 becomes 30 and 30 becomes 32.
             c.apply("F", "0001");
             return d.save("RoomCaculateItem.php", c.harvestFields("F", "0001", false));
         },
         [](const State& s) {
             EXPECT_EQ(s.cats[0].at("colors.red"), "30");
             EXPECT_EQ(s.cats[0].at("friendship"), "32");
             EXPECT_EQ(s.cats[0].at("eatLatestTime").size(), 14u);
             EXPECT_EQ(s.videos.at("1").at("人文"), "5");
             // An empty string is how the state shows a bowl with nothing in it. The food itself
             // left the storage when it was put in, so the harvest takes nothing further.
             EXPECT_EQ(s.rooms[0].at("food"), "");
         }},
        {"TradeGoods buy takes the Kcoin price and adds to the storage",
         [](Device& d, TestCat&, TestServer&) { return d.save("TradeGoods.php", trade("T", "0001", "buy", 0, -5, 1)); },
         [](const State& s) {
             // The amounts are seen from the player's side: a negative price is paid and a
             // positive one received. Here 100 - 5 leaves 95 Kcoin, and the kit's single toy
             // becomes two.
             EXPECT_EQ(s.kirakira, 95);
             EXPECT_EQ(s.storage.at("T0001"), 2);
         }},
        {"TradeGoods sell pays the sale value and takes from the storage",
         [](Device& d, TestCat&, TestServer&) {
             return d.save("TradeGoods.php", trade("F", "0001", "sell", 20, 0, 1));
         },
         [](const State& s) {
             // 10000 + 20 gives 10020. Of the kit's three foods, one went into the bowl and one is
             // sold here, so one remains, which the SellCat step at the end uses.
             EXPECT_EQ(s.gameCoin, 10020);
             EXPECT_EQ(s.storage.at("F0001"), 1);
         }},
        {"RoomCaculateItem of an owned toy moves the moods",
         [](Device& d, TestCat& c, TestServer&) {
             // A toy is used straight from the storage, with no RoomAddItem before it. It raises
             // the friendship by 3, from 32 to 35.
             c.apply("T", "0001");
             return d.save("RoomCaculateItem.php", c.harvestFields("T", "0001", false));
         },
         [](const State& s) { EXPECT_EQ(s.cats[0].at("friendship"), "35"); }},
        {"RoomAddFriendship stores a lost point",
         [](Device& d, TestCat& c, TestServer&) {
             // The request carries the new value, not the difference. The shared cat is set to the
             // same 34 so that the next harvest starts from what the server has stored.
             c.friendship = 34;
             return d.save("RoomAddFriendship.php", {{"serial", "1"}, {"friendship", "34"}});
         },
         [](const State& s) { EXPECT_EQ(s.cats[0].at("friendship"), "34"); }},
        {"UpdateCatInfo stores the name exactly as typed",
         [&](Device& d, TestCat&, TestServer&) {
             return d.save("UpdateCatInfo.php", {{"room", "1"}, {"catSerial", "1"}, {"catName", trickyName}});
         },
         [&](const State& s) { EXPECT_EQ(s.cats[0].at("catName"), trickyName); }},
        {"RoomAdd buys the next room of the table",
         [](Device& d, TestCat&, TestServer&) {
             return d.save("RoomAdd.php", {{"unlockType", "buy"},
                                           {"unlockId", "0002"},
                                           {"coinType", "G"},
                                           {"buyCoin", "1000"},
                                           {"unlockSerial", "2"},
                                           {"roomSerialId", "2"}});
         },
         [](const State& s) {
             // The price of 1000 comes off 10020 and leaves 9020. The log keeps the id of the
             // unlocked room, 0002, and not its serial.
             EXPECT_EQ(s.rooms.size(), 2u);
             EXPECT_EQ(s.logs, std::vector<std::string>{"0002"});
             EXPECT_EQ(s.gameCoin, 9020);
         }},
        {"PlayerInfoUpdate leaderRoom moves the leader",
         [](Device& d, TestCat&, TestServer&) {
             return d.save("PlayerInfoUpdate.php", {{"leaderRoom", "2"}, {"updateType", "leaderRoom"}});
         },
         [](const State& s) { EXPECT_EQ(s.leaderRoom, 2); }},
        {"PlayerInfoUpdate coinUpdate exchanges Kcoin for Gcoin at an offered rate",
         [](Device& d, TestCat&, TestServer&) {
             return d.save("PlayerInfoUpdate.php", {{"updateType", "coinUpdate"}, {"gCoin", "1000"}, {"kCoin", "-10"}});
         },
         [](const State& s) {
             // The exchange gives 1000 Gcoin for 10 Kcoin, so 9020 becomes 10020 and 95 becomes
             // 85.
             EXPECT_EQ(s.gameCoin, 10020);
             EXPECT_EQ(s.kirakira, 85);
         }},
        {"PayLogs records a step of the exchange",
         [](Device& d, TestCat&, TestServer&) {
             // The balances sent here, 85 and 10020, are those the exchange has already produced.
             // The step just records them, so the Gcoin balance must not move a second time.
             return d.saveWithoutOs("PayLogs.php", {{"platform", "android"},
                                                    {"itemID", "1"},
                                                    {"coinType", "Kcoin"},
                                                    {"price", "10"},
                                                    {"status", "tradeOk"},
                                                    {"kcoin", "85"},
                                                    {"gcoin", "10020"}});
         },
         [](const State& s) { EXPECT_EQ(s.gameCoin, 10020); }},
        {"ComposeTrade turns the recipe's components into its product",
         [](Device& d, TestCat&, TestServer&) {
             // Lines with a negative count are used up, and the one with a positive count is the
             // product. Server and client must agree on these strings letter by letter.
             return d.saveWithoutOs("ComposeTrade.php",
                                    {{"items", R"([{"isComponent":"fasle","type":"D","id":"0001","cnt":-2},)"
                                               R"({"isComponent":"fasle","type":"D","id":"0002","cnt":-1},)"
                                               R"({"isComponent":"true","type":"F","id":"0003","cnt":1}])"}});
         },
         [](const State& s) {
             // An item whose count reaches zero disappears from the storage and is not listed with
             // 0, so the test asks whether the key is there.
             EXPECT_EQ(s.storage.count("D0001"), 0u);
             EXPECT_EQ(s.storage.count("D0002"), 0u);
             EXPECT_EQ(s.storage.at("F0003"), 1);
         }},
        {"FindCoin adds the coins picked up",
         [](Device& d, TestCat&, TestServer&) {
             return d.save("FindCoin.php", {{"gameCoin", "30"}, {"clickTimes", "0"}});
         },
         [](const State& s) { EXPECT_EQ(s.gameCoin, 10050); }},
        {"TradeGoods useBuy pays for a video that goes straight to the TV",
         [](Device& d, TestCat&, TestServer&) {
             return d.save("TradeGoods.php", trade("V", "0001", "useBuy", -80, 0, 1));
         },
         [](const State& s) {
             // 10000 + 20 - 1000 + 1000 + 30 made 10050, and the video costs 80. With useBuy the
             // item is paid for but must not appear in the storage, because it is placed at once.
             EXPECT_EQ(s.gameCoin, 9970);
             EXPECT_EQ(s.storage.count("V0001"), 0u);
         }},
        {"RoomAddItem puts the bought video on the TV with its end time",
         [](Device& d, TestCat&, TestServer& srv) {
             // The end time is counted from the server's own clock, since the test clock need not
             // agree with the real time. Two hours lie ahead, so the next step pays 2 Kcoin, from
             // 85 down to 83.
             return d.save("RoomAddItem.php", videoFields(srv.nowMs + 7200 * 1000, 50));
         },
         [](const State& s) {
             EXPECT_EQ(s.rooms[0].at("video"), "0001");
             EXPECT_EQ(s.rooms[0].at("videoEndTime").size(), 14u);
         }},
        {"VideoSpeedUp takes one Kcoin per started hour and ends the video now",
         [](Device& d, TestCat&, TestServer&) {
             return d.save("VideoSpeedUp.php", {{"room", "1"}, {"kirakira", "2"}});
         },
         [](const State& s) { EXPECT_EQ(s.kirakira, 83); }},
        {"RoomCaculateItem of the video hatches the block into a kitten",
         [](Device& d, TestCat& c, TestServer&) {
             // The effect is applied first, and the new phase and kind are set on top of it. The
             // request thus describes the finished kitten, and the true at the end declares the
             // change of phase.
             c.apply("V", "0001");
             c.phase = 11;
             c.catid = "C0001";
             c.mainColor = "red";
             return d.save("RoomCaculateItem.php", c.harvestFields("V", "0001", true));
         },
         [](const State& s) {
             EXPECT_EQ(s.cats[0].at("phase"), "11");
             EXPECT_EQ(s.cats[0].at("catid"), "C0001");
             EXPECT_EQ(s.rooms[0].at("video"), "");
             EXPECT_EQ(s.videos.at("1").at("動物"), "12");
             // The first kitten's marker and its one-time litter, which the client makes locally.
             EXPECT_EQ(s.storage.at("Z0002"), 1);
             ASSERT_EQ(s.litters.size(), 1u);
             // Only the beginning is compared, because the last part of the entry is a creation
             // time.
             EXPECT_EQ(s.litters[0].rfind("1:D9101:own:", 0), 0u);
         }},
        {"RoomToilet with clicked litter pays it and stores the new list",
         [](Device& d, TestCat&, TestServer&) {
             // The clicked names join type and id, while the litters field carries the list that
             // replaces the stored one. The client sends its own account id as the owner, and the
             // state shows such litter as "own".
             return d.save("RoomToilet.php", {{"room", "1"},
                                              {"cat", "C0001"},
                                              {"litters", "[{\"litterType\":\"Coin\",\"litterId\":\"3\",\"fbid\":\"" +
                                                              d.fbid() + "\",\"createTime\":\"20991231235959\"}]"},
                                              {"clicked", R"(["D9101","Coin3"])"}});
         },
         [](const State& s) {
             EXPECT_EQ(s.storage.at("D9101"), 1);
             // Coin3 is worth 3 Gcoin, so 9970 becomes 9973. The other clicked piece is an item
             // and goes to the storage instead.
             EXPECT_EQ(s.gameCoin, 9973);
             EXPECT_EQ(s.litters, std::vector<std::string>{"1:Coin3:own:20991231235959"});
         }},
        {"RoomToilet without clicks replaces the planned list",
         [](Device& d, TestCat&, TestServer&) {
             // The list is the JSON value null here, not an empty array, and must be taken as no
             // litter at all.
             return d.save("RoomToilet.php",
                           {{"room", "1"}, {"cat", "C0001"}, {"litters", "null"}, {"itemType", ""}, {"itemId", ""}});
         },
         [](const State& s) { EXPECT_TRUE(s.litters.empty()); }},
        {"SellCat pays the kind's value, gives back the bowl's food and empties the room",
         [](Device& d, TestCat& c, TestServer&) {
             // The last F0001 is put in the bowl so that the sale has something to give back.
             // EXPECT is used because this function returns an Answer, where a fatal assertion
             // would not compile.
             EXPECT_EQ(d.save("RoomAddItem.php", c.foodFields("0001")).code, "success");
             return d.save("SellCat.php", {{"leaderRoom", "2"},
                                           {"sellCoin", "1"},
                                           {"serial", "1"},
                                           {"catid", "C0001"},
                                           {"room", "1"},
                                           {"foodType", "F"},
                                           {"foodId", "0001"}});
         },
         [](const State& s) {
             EXPECT_TRUE(s.cats.empty());
             // The count went from 1 to 0 when the bowl was filled and is back at 1 after the
             // sale. The cat itself brings 1 Gcoin, from 9973 to 9974.
             EXPECT_EQ(s.storage.at("F0001"), 1);
             EXPECT_EQ(s.rooms[0].at("food"), "");
             EXPECT_EQ(s.gameCoin, 9974);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Answer a = step.send(device, cat, *server);
        ASSERT_EQ(a.code, "success") << step.name;
        State s = stateOf(device);
        step.check(s);
        // A fatal assertion inside check() returns from that function alone, not from the test.
        // Stopping here keeps later steps, which build on this one, from adding misleading
        // failures.
        if (HasFatalFailure()) {
            return;
        }
    }
}

// Leads a red cat through block, kitten, tail and adult, one phase for each harvest, with one
// wrong attempt in between. Each reward is checked by its exact count, so a reward paid twice
// would show.
TEST_P(ServerTest, AKittenGrowingIntoAnAdultIsFiledInTheAlbumAndRewardedOnce) {
    Device device(*server);
    ASSERT_EQ(device.login().code, "success");
    // A Kcoin block (red 45): one food hatches it.
    TestCat cat;
    // The wrapper is needed because a fatal failure inside the helper would end only the helper
    // and let this test run on without a cat.
    ASSERT_NO_FATAL_FAILURE(placeRedBlock(device, cat));

    auto feed = [&](const std::string& food, std::int64_t phase, const std::string& catid, const std::string& date) {
        // The kit holds no F0002, so it is bought as it is needed, while F0001 comes from the
        // kit's three.
        if (food == "0002") {
            EXPECT_EQ(device.save("TradeGoods.php", trade("F", "0002", "useBuy", 0, -20, 1)).code, "success");
        }
        EXPECT_EQ(device.save("RoomAddItem.php", cat.foodFields(food)).code, "success");
        // Must be worked out before the cat's phase is overwritten a few lines below. Afterwards
        // the two would be equal and no harvest would be sent as a change of phase.
        bool turning = phase != cat.phase;
        cat.apply("F", food);
        cat.phase = phase;
        cat.catid = catid;
        cat.mainColor = "red";
        return device.save("RoomCaculateItem.php", cat.harvestFields("F", food, turning, date)).code;
    };
    // The first food adds 20 red to 45, and 65 is past the 50 at which a block hatches. The second
    // food adds 160, which makes 225.
    ASSERT_EQ(feed("0001", 11, "C0001", ""), "success"); // red 65: kitten
    ASSERT_EQ(feed("0002", 12, "C0001", ""), "success"); // red 225: tail, one step per harvest
    // Growing into a kind the colours do not give is refused.
    {
        EXPECT_EQ(device.save("RoomAddItem.php", cat.foodFields("0001")).code, "success");
        // The false growth is built on a copy, so the real attempt afterwards starts from the
        // unspoilt cat.
        TestCat wrong = cat;
        wrong.apply("F", "0001");
        wrong.phase = 101;
        wrong.catid = "C0004"; // a blue kind, for a red cat
        EXPECT_EQ(device.save("RoomCaculateItem.php", wrong.harvestFields("F", "0001", true, "2026/12/23")).code,
                  "refused");
        // The bowl still holds the food: the refused harvest changed nothing.
        EXPECT_EQ(stateOf(device).rooms[0].at("food"), "0001");
    }
    // No new RoomAddItem is sent: this harvest uses the very food the refused one had to leave in
    // the bowl. If the refusal had emptied it, this would fail.
    cat.apply("F", "0001");
    cat.phase = 101;
    cat.catid = "C0003";
    ASSERT_EQ(device.save("RoomCaculateItem.php", cat.harvestFields("F", "0001", true, "2026/12/23")).code, "success");

    State s = stateOf(device);
    EXPECT_EQ(s.cats[0].at("catid"), "C0003");
    EXPECT_EQ(s.cats[0].at("catName"), "Ruby");
    // The album entry keeps the date as the client sent it, with slashes, and not in the 14-digit
    // form used for other times.
    EXPECT_EQ(s.album, std::vector<std::string>{"C0003:1:2026/12/23"});
    EXPECT_EQ(s.catsCount, 1);
    EXPECT_EQ(s.storage.at("Z0001"), 1);
    EXPECT_EQ(s.storage.at("D0041"), 1);
    EXPECT_EQ(s.storage.at("Z0002"), 1);
    // 10000 start, 500 reward; 100 - 20 (block) - 20 (food) + 10 (reward).
    EXPECT_EQ(s.gameCoin, 10500);
    EXPECT_EQ(s.kirakira, 70);
}

// Follows two players from binding through the friends list and a visit to picking up the gift.
// The ids shown to others are checked at each stage against the secret ids the accounts log in
// with.
TEST_P(ServerTest, FriendsSeeEachOthersPublicIdLeaderCatAndVisitGifts) {
    Device alice(*server), bob(*server);
    ASSERT_EQ(alice.login().code, "success");
    ASSERT_EQ(bob.login().code, "success");
    TestCat cat;
    cat.colors.red = 10;
    ASSERT_EQ(bob.save("RoomAddBlock.php", cat.blockFields("0001", "C", 100)).code, "success");
    // Facebook ids of this run only: a PostgreSQL database outlives the test.
    const std::string tag = std::to_string(std::random_device{}()) + std::to_string(server->nowMs.load());
    const std::string fbBob = "fb-bob-" + tag, fbAlice = "fb-alice-" + tag;
    Fields bindBob = {
        {"fullname", "Bob B"}, {"firstname", "Bob"},        {"lastname", "B"},   {"email", "bob@example.org"},
        {"gender", "m"},       {"gameLanguage", "en"},      {"locale", "en"},    {"location", "Town"},
        {"birthday", "1/1"},   {"bindingMode", "facebook"}, {"bindingId", fbBob}};
    ASSERT_EQ(bob.save("bind.php", bindBob).code, "success");
    Fields bindAlice = bindBob;
    // Replaces the last pair, so bindingId has to stay at the end of the list above.
    bindAlice.back() = {"bindingId", fbAlice};
    Answer bound = alice.save("bind.php", bindAlice);
    ASSERT_EQ(bound.code, "success");
    EXPECT_EQ(std::string(bound.root().child_value("gameCoin")), "10000");
    EXPECT_EQ(std::string(bound.root().child_value("kirakira")), "100");

    // The friends field is a comma-separated list of Facebook ids. The second one is not bound to
    // an account in this test, so the list must work with an id the server cannot match.
    Answer list = alice.save("friends.php", {{"bindingMode", "facebook"},
                                             {"bindingId", fbAlice},
                                             {"act", "first"},
                                             {"total", "1"},
                                             {"appUser", "1"},
                                             {"friends", fbBob + ",fb-nobody"}});
    ASSERT_EQ(list.code, "success");
    pugi::xml_node member = list.root().child("Friends").child("member");
    std::string bobPublic = member.child_value("fbid");
    EXPECT_FALSE(bobPublic.empty());
    EXPECT_NE(bobPublic, bob.fbid()); // never the secret
    EXPECT_EQ(std::string(member.child_value("firstname")), "Bob");
    // The address was given when binding, but a friend must not get to see it. Only the first name
    // comes through in the check above.
    EXPECT_EQ(std::string(member.child_value("email")), "");
    EXPECT_EQ(std::string(list.root().child("Friends").child("cat").child_value("fbid")), bobPublic);
    EXPECT_EQ(std::string(list.root().child("Friends").child("cat").child_value("catid")), "B0001");

    // Alice, who has raised a kitten, visits: she leaves a kitten's gift and gets the coins Bob's
    // block gives.
    TestCat kitten;
    // What a visitor may leave depends on the cats they have raised. Without this kitten the
    // accepted visit below would lack its basis; with it, D0001 is allowed and D0002 is still
    // refused.
    raiseKitten(alice, kitten);
    EXPECT_EQ(alice.save("VisitFriend.php", {{"roomHost", bobPublic}, {"gift", "D0002"}, {"reward", "Coin4"}}).code,
              "refused"); // not a gift a kitten leaves
    ASSERT_EQ(alice.save("VisitFriend.php", {{"roomHost", bobPublic}, {"gift", "D0001"}, {"reward", "Coin4"}}).code,
              "success");
    EXPECT_EQ(alice.save("VisitFriend.php", {{"roomHost", bobPublic}, {"gift", "D0001"}, {"reward", "Coin4"}}).code,
              "refused"); // once a day
    State a = stateOf(alice);
    // One Coin4 reward was paid, 10000 + 4. The two refused visits, one before and one after,
    // added nothing.
    EXPECT_EQ(a.gameCoin, 10004);
    Answer again = alice.save("friends.php", {{"bindingMode", "facebook"},
                                              {"bindingId", fbAlice},
                                              {"act", "second"},
                                              {"total", "1"},
                                              {"appUser", "1"},
                                              {"friends", ""}});
    // A later call may leave the friends empty, and the answer still names the host visited, by
    // public id.
    EXPECT_EQ(std::string(again.root().child("VisitedHost").child_value("host")), bobPublic);

    State b = stateOf(bob);
    ASSERT_EQ(b.gifts.size(), 1u);
    // A gift is listed as the visitor's public id, a colon and the item. The part before the colon
    // is needed to pick the gift up, and this is where the test learns Alice's public id.
    std::string alicePublic = b.gifts[0].substr(0, b.gifts[0].find(':'));
    EXPECT_EQ(b.gifts[0], alicePublic + ":D0001");
    EXPECT_NE(alicePublic, alice.fbid());
    // The item D0001 is split into type and id here, unlike in the visit. The friendship is again
    // the new value: the block came with 30 and gains 1.
    Fields pick = {
        {"visitor", alicePublic}, {"giftType", "D"}, {"giftId", "0001"}, {"catSerial", "1"}, {"friendship", "31"}};
    ASSERT_EQ(bob.save("VisitGift.php", pick).code, "success");
    EXPECT_EQ(bob.save("VisitGift.php", pick).code, "refused"); // taken already
    b = stateOf(bob);
    EXPECT_TRUE(b.gifts.empty());
    // The kit's two plus the gift make three. The second pick was refused, so it must not have
    // added a fourth or raised the friendship again.
    EXPECT_EQ(b.storage.at("D0001"), 3);
    EXPECT_EQ(b.cats[0].at("friendship"), "31");

    // A stranger's public id is no friend to visit.
    Device carol(*server);
    ASSERT_EQ(carol.login().code, "success");
    EXPECT_EQ(carol.save("VisitFriend.php", {{"roomHost", bobPublic}, {"gift", "Coin1"}, {"reward", "Coin1"}}).code,
              "refused");
}

// Runs the tests written directly on ServerTest once for each storage kind. Suites derived from it
// need an instantiation of their own.
INSTANTIATE_TEST_SUITE_P(Storage, ServerTest, ::testing::ValuesIn(storageKinds()));

} // namespace
} // namespace servertest
