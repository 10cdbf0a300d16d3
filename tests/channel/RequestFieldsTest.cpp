/*
 * Pins down the exact form of the client's requests: script, query, field names, their order and
 * their values. SetUp fills the player, cat, room, items and member with fixed values, so every
 * expected field can be traced back to one of them. A table then pairs each call with its expected
 * fields, and one loop sends, settles and compares the calls one at a time. Further tests cover
 * the edges: cats without videos, rooms without litter, and calls that must send nothing. The
 * values in SetUp and in the table belong together, so changing one means changing the other.
 */
#include "ChannelFixture.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/BaseRoom.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/CatsAlbum.h"
#include "games/tabby/dao/RoomLitter.h"
#include "games/tabby/requests/LoginRequest.h"

#include <functional>
#include <nlohmann/json.hpp>

namespace channel_test {
namespace {

using tabby::Save2DB;
using Fields = std::vector<std::pair<std::string, std::string>>;

// JSON values are compared as JSON (object keys in any order); everything else as text.
bool sameValue(const std::string& expected, const std::string& actual) {
    // The expected text decides how to compare: a leading "[" or the word "null" means JSON. The
    // actual text is parsed with exceptions off, so text that is not JSON yields a discarded
    // value, which equals nothing, and the test fails in place of throwing.
    if (!expected.empty() && (expected.front() == '[' || expected == "null")) {
        return nlohmann::json::parse(actual, nullptr, false) == nlohmann::json::parse(expected);
    }
    return expected == actual;
}

// Adds to the logged-in player one cat, one room with litter, and the goods and member data the
// requests draw on.
class RequestFieldsTest : public ChannelFixture {
protected:
    void SetUp() override {
        ChannelFixture::SetUp();
        auto player = tabby::Player::myPlayer;
        block.type = "B";
        block.id = "0003";
        block.buyCoinType = "K";
        block.buyCoin = 30;
        food.type = "F";
        food.id = "0007";
        video.type = "V";
        video.id = "0012";

        cat = std::make_shared<tabby::Cat>();
        cat->serial = 3;
        cat->catid = "C0102";
        // The name holds an "&" on purpose. If the client sent it unescaped, the body would split
        // there, and both the value and the number of fields would be wrong.
        cat->catName = "Mochi & Co";
        // Goes out as the number 12 in the phase field.
        cat->phase = tabby::Cat::CAT_PHASE_CHILD_TAIL;
        cat->room = 2;
        cat->fullship = 55;
        cat->friendship = 40;
        cat->interactWill = 20;
        // 60,000 ms before the clock's 19:33:20 is 19:32:20, the eatLatestTime expected below. The
        // play time is never set, and its field is expected to be empty.
        cat->eatLatestTime = NOW_MS - 60'000;
        cat->mainColor = "red";
        // Orange and black are zero to show that a zero color is sent as "0" and not left out. The
        // other values all differ, so two swapped colors would be noticed.
        tabby::AttributeColors colors;
        colors.red = 52;
        colors.pink = 3;
        colors.orange = 0;
        colors.yellow = 7;
        colors.green = 1;
        colors.black = 0;
        colors.blue = 9;
        colors.purple = 2;
        cat->colors = colors;
        // The keys are outside ASCII, so they also test that UTF-8 text gets through form encoding
        // unchanged. They must come out in the order they were set.
        cat->arrayVideos.set("動物", 12);
        cat->arrayVideos.set("人文", 3);
        player->arryCats = {cat};

        // This room has serial 2, the same number as the cat's room and the leader room, so the
        // three agree in the expected fields.
        room = player->arryRooms[1];
        // 3,600,000 ms after the clock's time is 20:33:20. The end time is expected when a video
        // is added, but not when food is added to the same room.
        room->videoEndTime = NOW_MS + 3'600'000;
        auto coin = std::make_shared<tabby::RoomLitter>();
        coin->litterType = "Coin";
        coin->litterId = "3";
        coin->fbid = "guest-abc";
        // Only the coin gets a creation time. The second litter stays without one, to cover the
        // null that the litter list then contains.
        coin->createTime = NOW_MS;
        auto item = std::make_shared<tabby::RoomLitter>();
        item->litterType = "D";
        item->litterId = "0041";
        item->fbid = "friend-1";
        room->arryLitters = std::vector<std::shared_ptr<tabby::RoomLitter>>{coin, item};
        // The same two litters serve as the clicked ones. They are sent as type joined to id,
        // giving "Coin3" and "D0041".
        clicked = {coin, item};

        album.catId = "C0102";
        // Sent as findDate only by the call that passes the album; the call without it must leave
        // the field out, not send it empty.
        album.findDate = "2025/12/17";
        baseRoom.id = "R3";
        baseRoom.type = "buy";
        baseRoom.buyCoinType = "G";
        baseRoom.buyCoin = 5000;
        baseRoom.unlockSerial = 3;

        // tradeGoods is given only a type and an id, so it has to find the price in this list. Two
        // pieces at 120 G must give a gCoin of -240 and a kCoin of 0.
        auto goods = std::make_shared<tabby::BaseItemGoods>();
        goods->type = "T";
        goods->id = "0002";
        goods->buyCoinType = "G";
        goods->buyCoin = 120;
        tabby::BaseItem::arryItems = {goods};

        auto member = std::make_shared<tabby::Member>();
        member->fbid = "guest-abc";
        member->fullname = "Ann Lee";
        member->firstname = "Ann";
        member->lastname = "Lee";
        member->email = "ann@example.org";
        // The member's texts reach both the binding and the login request, where fbLanguage
        // travels as "locale" and the game's own language as "gameLanguage".
        member->gender = "female";
        member->fbLanguage = "en_GB";
        member->location = "Leeds";
        member->birthday = "01/02/1990";
        tabby::Member::myMember = member;
        tabby::BaseSetting::guestId = "guest-abc";
        tabby::BaseSetting::bindingMode = "facebook";
        tabby::BaseSetting::bindingId = "fb-77";
    }

    tabby::BaseItemGoods block, food, video;
    std::shared_ptr<tabby::Cat> cat;
    std::shared_ptr<tabby::Room> room;
    std::vector<std::shared_ptr<tabby::RoomLitter>> clicked;
    tabby::CatsAlbum album;
    tabby::BaseRoom baseRoom;
};

TEST_F(RequestFieldsTest, EveryRequestSendsItsFieldsInOrderToItsScript) {
    // The five fields that open most of the requests, in the order they are sent. The version
    // check, the binding and the login have an order of their own and are written out in full.
    const Fields common = {
        {"fbid", "guest-abc"}, {"sessionId", "S-1"}, {"version", "2.1.0"}, {"lang", "ja"}, {"os", "android"}};
    // The same list without its last entry, os. The compose request and the exchange log begin
    // with these four.
    const Fields four(common.begin(), common.end() - 1);
    const Fields colors = {{"color_red", "52"},  {"color_pink", "3"},  {"color_orange", "0"}, {"color_yellow", "7"},
                           {"color_green", "1"}, {"color_black", "0"}, {"color_blue", "9"},   {"color_purple", "2"}};
    // Shared by the requests that describe the cat. Friendship and the further values follow
    // separately, because not each of these requests sends them at the same place.
    const Fields catFields = {
        {"catSerial", "3"}, {"catid", "C0102"}, {"phase", "12"}, {"room", "2"}, {"fullship", "55"}};
    // Compared as JSON, so the blank the client writes before "value" makes no difference here.
    // The exact text has its own test further down.
    const std::string videos = R"([{"key":"動物","value":12},{"key":"人文","value":3}])";
    // Litter times use the compact form 20251217193320, unlike the dashed form in eatLatestTime. A
    // litter without a time still has the createTime key, with null as its value.
    const std::string litters =
        R"([{"litterType":"Coin","litterId":"3","fbid":"guest-abc","createTime":"20251217193320"},
                                    {"litterType":"D","litterId":"0041","fbid":"friend-1","createTime":null}])";
    // Puts the parts one after another without sorting or merging, since the order of the fields
    // is part of what is checked.
    auto join = [](std::initializer_list<Fields> parts) {
        Fields out;
        for (const auto& p : parts) {
            out.insert(out.end(), p.begin(), p.end());
        }
        return out;
    };

    // One row of the table: the call to make, and the script and fields it must produce. The name
    // appears in the trace when a check fails.
    struct Case {
        const char* name;
        std::function<void()> send;
        std::string script;
        Fields fields;
    };
    // Calls to the same script appear more than once where an argument changes the fields, as with
    // an album or no album, or food against a video. Rows run from top to bottom on one shared
    // player, so a row that changes the player could affect those after it.
    const std::vector<Case> cases = {
        {"version check",
         [] { Save2DB::checkVersion({}); },
         "version.php",
         {{"version", "2.1.0"}, {"lang", "ja"}, {"os", "android"}}},
        {"binding",
         [] { Save2DB::bindMember({}); },
         "bind.php",
         {{"version", "2.1.0"},
          {"fbid", "guest-abc"},
          {"sessionId", "S-1"},
          {"lang", "ja"},
          {"os", "android"},
          {"fullname", "Ann Lee"},
          {"firstname", "Ann"},
          {"lastname", "Lee"},
          {"email", "ann@example.org"},
          {"gender", "female"},
          {"gameLanguage", "ja"},
          {"locale", "en_GB"},
          {"location", "Leeds"},
          {"birthday", "01/02/1990"},
          {"bindingMode", "facebook"},
          {"bindingId", "fb-77"}}},
        {"block placed", [&] { Save2DB::addRoomBlock(block, *cat); }, "RoomAddBlock.php",
         join({common,
               {{"itemType", "B"}, {"itemId", "0003"}, {"buyCoinType", "K"}, {"buyCoin", "30"}},
               catFields,
               {{"friendship", "40"}, {"interactWill", "20"}},
               colors,
               {{"videos", videos}}})},
        {"item effect with album", [&] { Save2DB::caculateRoomItem(food, *cat, true, &album); }, "RoomCaculateItem.php",
         join({common,
               {{"itemType", "F"}, {"itemId", "0007"}},
               catFields,
               {{"isTurning", "1"},
                {"findDate", "2025/12/17"},
                {"eatLatestTime", "2025-12-17 19:32:20"},
                {"friendship", "40"},
                {"interactWill", "20"},
                {"playLatestTime", ""},
                {"mainColor", "red"}},
               colors,
               {{"videos", videos}}})},
        {"item effect without album", [&] { Save2DB::caculateRoomItem(food, *cat, false); }, "RoomCaculateItem.php",
         join({common,
               {{"itemType", "F"}, {"itemId", "0007"}},
               catFields,
               {{"isTurning", "0"},
                {"eatLatestTime", "2025-12-17 19:32:20"},
                {"friendship", "40"},
                {"interactWill", "20"},
                {"playLatestTime", ""},
                {"mainColor", "red"}},
               colors,
               {{"videos", videos}}})},
        {"food in the bowl", [&] { Save2DB::addRoomItem(food, *room, *cat, "F", "0001"); }, "RoomAddItem.php",
         join({common,
               {{"itemType", "F"},
                {"itemId", "0007"},
                {"room", "2"},
                {"foodType", "F"},
                {"foodId", "0001"},
                {"cat", "3"},
                {"fullship", "55"}}})},
        {"video in the TV", [&] { Save2DB::addRoomItem(video, *room, *cat); }, "RoomAddItem.php",
         join({common,
               {{"itemType", "V"},
                {"itemId", "0012"},
                {"room", "2"},
                {"foodType", ""},
                {"foodId", ""},
                {"cat", "3"},
                {"fullship", "55"},
                {"videoEndTime", "2025-12-17 20:33:20"}}})},
        {"litter replanned", [&] { Save2DB::updateToilet(*room, cat.get()); }, "RoomToilet.php",
         join({common, {{"room", "2"}, {"cat", "C0102"}, {"litters", litters}, {"itemType", ""}, {"itemId", ""}}})},
        {"litter picked up", [&] { Save2DB::updateToiletBack(*room, cat.get(), clicked); }, "RoomToilet.php",
         join({common, {{"room", "2"}, {"cat", "C0102"}, {"litters", litters}, {"clicked", R"(["Coin3","D0041"])"}}})},
        {"friendship", [&] { Save2DB::addCatFriends(*cat); }, "RoomAddFriendship.php",
         join({common, {{"serial", "3"}, {"friendship", "40"}}})},
        {"cat name", [&] { Save2DB::updateCatName(2, *cat); }, "UpdateCatInfo.php",
         join({common, {{"room", "2"}, {"catSerial", "3"}, {"catName", "Mochi & Co"}}})},
        {"cat sent away, empty bowl", [&] { Save2DB::sellCat(*room, *cat, 250); }, "SellCat.php",
         join(
             {common, {{"leaderRoom", "2"}, {"sellCoin", "250"}, {"serial", "3"}, {"catid", "C0102"}, {"room", "2"}}})},
        {"video sped up", [] { Save2DB::speedUpVideo(2, 15); }, "VideoSpeedUp.php",
         join({common, {{"room", "2"}, {"kirakira", "15"}}})},
        {"coins found", [] { Save2DB::findGameCoin(42); }, "FindCoin.php",
         join({common, {{"gameCoin", "42"}, {"clickTimes", "0"}}})},
        {"friend visited", [] { Save2DB::visitFriend("pub-9", "T0002", "F0007"); }, "VisitFriend.php",
         join({common, {{"roomHost", "pub-9"}, {"gift", "T0002"}, {"reward", "F0007"}}})},
        {"visit gift", [] { Save2DB::getVisitGift("pub-9", "T", "0002", 3, 44); }, "VisitGift.php",
         join({common,
               {{"visitor", "pub-9"},
                {"giftType", "T"},
                {"giftId", "0002"},
                {"catSerial", "3"},
                {"friendship", "44"}}})},
        {"goods bought", [] { Save2DB::tradeGoods("T", "0002", "buy", 2); }, "TradeGoods.php",
         join({common,
               {{"goodsType", "T"},
                {"goodsId", "0002"},
                {"tradeType", "buy"},
                {"gCoin", "-240"},
                {"kCoin", "0"},
                {"cnt", "2"}}})},
        {"compose",
         [] {
             // The counts are signed: -2 and -1 for the two D items and 1 for the T item. All
             // three travel as one JSON array in a single field, in the order given here.
             Save2DB::composeTrade({{"fasle", "D", "9101", -2}, {"fasle", "D", "9102", -1}, {"true", "T", "0005", 1}});
         },
         "ComposeTrade.php", join({four, {{"items", R"([{"isComponent":"fasle","type":"D","id":"9101","cnt":-2},
                                    {"isComponent":"fasle","type":"D","id":"9102","cnt":-1},
                                    {"isComponent":"true","type":"T","id":"0005","cnt":1}])"}}})},
        {"room unlocked", [&] { Save2DB::addRoom(baseRoom); }, "RoomAdd.php",
         join({common,
               {{"unlockType", "buy"},
                {"unlockId", "R3"},
                {"coinType", "G"},
                {"buyCoin", "5000"},
                {"unlockSerial", "3"},
                {"roomSerialId", "2"}}})},
        {"leader room", [] { Save2DB::updateLeaderRoom(); }, "PlayerInfoUpdate.php",
         join({common, {{"leaderRoom", "2"}, {"updateType", "leaderRoom"}}})},
        {"coin exchange", [] { Save2DB::addMemberCoinDate(5000, -50); }, "PlayerInfoUpdate.php",
         join({common, {{"updateType", "coinUpdate"}, {"gCoin", "5000"}, {"kCoin", "-50"}}})},
        {"exchange log", [] { Save2DB::addPayLogs("order", "E2", "K", "50"); }, "PayLogs.php",
         join({four,
               {{"platform", "android"},
                {"itemID", "E2"},
                {"coinType", "K"},
                {"price", "50"},
                {"status", "order"},
                {"kcoin", "700"},
                {"gcoin", "1000"}}})},
        // Last: its answer replaces the own player.
        {"login",
         [] { tabby::LoginRequest::postLogin({}); },
         "member.php",
         {{"act", "login"},
          {"os", "android"},
          {"fbid", "guest-abc"},
          {"fullname", "Ann Lee"},
          {"firstname", "Ann"},
          {"lastname", "Lee"},
          {"email", "ann@example.org"},
          {"gender", "female"},
          {"gameLanguage", "ja"},
          {"locale", "en_GB"},
          {"location", "Leeds"},
          {"birthday", "01/02/1990"},
          {"gameCoin", "10000"},
          {"kirakira", "100"},
          {"bindingMode", "facebook"},
          {"bindingId", "fb-77"}}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the request of the previous row, so the count below concerns this row alone.
        server.clear();
        c.send();
        // Settling inside the loop means that a row's answer has been handled before the next row
        // reads the player.
        settle();
        const auto sent = server.requests();
        // A fatal check, because the lines below use sent[0]. It also catches a call that sends
        // twice.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].method, "POST");
        EXPECT_EQ(sent[0].script, c.script);
        // The query carries the device time in full milliseconds, "t=1766000000123". An exact
        // match is possible because the manual clock is not moved while the table runs.
        EXPECT_EQ(sent[0].query, "t=" + std::to_string(NOW_MS));
        // Also fatal: the loop indexes both lists with one counter, and a surplus field at the end
        // would otherwise go unnoticed.
        ASSERT_EQ(sent[0].fields.size(), c.fields.size());
        for (std::size_t i = 0; i < c.fields.size(); ++i) {
            EXPECT_EQ(sent[0].fields[i].first, c.fields[i].first) << "field " << i;
            // The name is compared as plain text and the value through sameValue, so only the JSON
            // fields are free in their blanks and key order.
            EXPECT_TRUE(sameValue(c.fields[i].second, sent[0].fields[i].second))
                << c.fields[i].first << ": " << sent[0].fields[i].second;
        }
        // Every answer was "success": nothing ended the session.
        EXPECT_FALSE(tabby::Global::isLogouted);
        // The purchase spent some, the binding set the totals.
        tabby::Player::myPlayer->gameCoin = 1000;
        tabby::Player::myPlayer->kirakiraCoin = 700;
    }
}

// The server has always read this exact text; a JSON writer would drop the blank or reorder.
TEST_F(RequestFieldsTest, VideosAreWrittenByHandAndACatWithoutVideosSendsAnEmptyArray) {
    // Here the text is compared character by character: a blank stands after the comma inside each
    // pair, and none after the comma between pairs.
    EXPECT_EQ(cat->videosField(), R"([{"key":"動物", "value":12},{"key":"人文", "value":3}])");
    cat->arrayVideos.clear();
    EXPECT_EQ(cat->videosField(), "[]");
    Save2DB::addRoomBlock(block, *cat);
    // Both requests are sent before the client settles, so they may be recorded in either order.
    // The loop below asks the same of both and does not depend on it.
    Save2DB::caculateRoomItem(food, *cat, false);
    settle();
    const auto sent = server.requests();
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& r : sent) {
        // The videos field is last in both requests, which is why back() finds it without an
        // index.
        EXPECT_EQ(r.fields.back(), (std::pair<std::string, std::string>{"videos", "[]"})) << r.script;
    }
}

TEST_F(RequestFieldsTest, LittersAreAnEmptyArrayForAnEmptyListAndNullForARoomThatNeverHadOne) {
    // Present but empty, as for a room whose litter has all been picked up. The reset() further
    // down takes the list itself away, and the request must keep the two apart.
    room->arryLitters.emplace();
    Save2DB::updateToilet(*room, cat.get());
    // Settling between the two calls fixes the order of the records, so sent[0] is the empty list
    // and sent[1] the missing one.
    settle();
    room->arryLitters.reset();
    Save2DB::updateToilet(*room, cat.get());
    settle();
    const auto sent = server.requests();
    ASSERT_EQ(sent.size(), 2u);
    // Index 7 is the litters field: the five common fields take 0 to 4, room is 5 and cat is 6.
    EXPECT_EQ(sent[0].fields[7].second, "[]");
    EXPECT_EQ(sent[1].fields[7].second, "null");
}

TEST_F(RequestFieldsTest, LitterRequestsSendNothingForABlockOrAMissingCat) {
    // In this phase both litter calls must stay silent, even though the cat exists and the room
    // has litter.
    cat->phase = tabby::Cat::CAT_PHASE_BLOCK;
    Save2DB::updateToilet(*room, cat.get());
    Save2DB::updateToiletBack(*room, cat.get(), clicked);
    // The cat is passed as a pointer that may be null, and both calls must accept that without
    // sending or crashing.
    Save2DB::updateToilet(*room, nullptr);
    Save2DB::updateToiletBack(*room, nullptr, clicked);
    // The last call uses the same cat and room with another phase. It must send, which shows that
    // the phase alone kept the first two calls silent.
    cat->phase = tabby::Cat::CAT_PHASE_CHILD_PURE;
    Save2DB::updateToilet(*room, cat.get());
    settle();
    const auto sent = server.requests();
    // Five calls were made and only the last may arrive. Counting after settle() means that a
    // request from the earlier four would have been recorded by now.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].script, "RoomToilet.php");
}

} // namespace
} // namespace channel_test
