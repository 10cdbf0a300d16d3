/*
 * Runs login answers through LoginSections::read and checks the static model they leave: the own
 * player with rooms, cats and litter, then storage, album, unlock logs and visit gifts. One large
 * answer with deliberate bad values serves most tests, and tiny ones cover absent sections.
 * Reading comes first and LoginSections::catchUp second, since catch-up works on the player that
 * reading put in Player::myPlayer. The model is static, so the fixture clears it before and after
 * each of its tests. The time stamp test at the end stands outside that fixture because it reads
 * no model state.
 */
#include "ModelFixture.h"
#include "games/tabby/dao/ModelState.h"

#include <nlohmann/json.hpp>

namespace tabby::test {
namespace {

// Milliseconds, the unit the game clock counts in.
constexpr std::int64_t MINUTE = 60'000;

class LoginSectionsTest : public ModelTest {};

// The good rows sit beside rows that must be cut short, defaulted or dropped: room 2 has a
// four-digit end time and a levelTV that is no number, the second cat has no usable serial and
// names room 9, which is not listed, and the video counts include a cat 77 that does not exist.
// Two of the four litter rows name a room that cannot be matched. Changing a value here moves
// expectations in several tests, including the catch-up arithmetic.
constexpr const char* ANSWER = R"(<root>
  <sysTime>20260105093005</sysTime><sessionId>s1</sessionId>
  <Member><fbid>guest7</fbid><gameCoin>5000</gameCoin><kirakiraCoin>40</kirakiraCoin><catsCount>1</catsCount>
    <leaderRoom>1</leaderRoom><smallPic></smallPic></Member>
  <Rooms>
    <room><serial>1</serial><video>0001</video><videoEndTime>20260105100000</videoEndTime><food>0003</food>
      <foodPutTime>20260105080000</foodPutTime><levelTV>1</levelTV><levelToilet>2</levelToilet><levelToy>3</levelToy></room>
    <room><serial>2</serial><video></video><videoEndTime>2026</videoEndTime><food></food><levelTV>x</levelTV>
      <levelToy>5</levelToy></room>
  </Rooms>
  <Cats>
    <cat><serial>1</serial><catid>C0001</catid><catName>Mochi</catName><phase>11</phase><mainColor>red</mainColor>
      <room>1</room><eatLatestTime>20260105080000</eatLatestTime><fullship>55</fullship><friendship>50</friendship>
      <interactWill>20</interactWill><playLatestTime>short</playLatestTime><refuseChain>2</refuseChain>
      <skill1>jump</skill1><skill1Value>3</skill1Value>
      <colors><red>80.5</red><pink>4</pink><blue>-3</blue><purple>oops</purple></colors></cat>
    <cat><serial>abc</serial><catid>B0001</catid><phase>0</phase><room>9</room></cat>
  </Cats>
  <CatsVideos>
    <cat serial="1"><video id="動物">40</video><video id="人文">5</video></cat>
    <cat serial="77"><video id="動物">99</video></cat>
  </CatsVideos>
  <Storages><storage><type>F</type><id>0003</id><ownCount>4</ownCount></storage></Storages>
  <Toilets>
    <litter><room>1</room><litterId>Coin4</litterId><litterFbid>guest7</litterFbid><cDate>20260105090000</cDate></litter>
    <litter><room>1</room><litterId>D0041</litterId><litterFbid>friend3</litterFbid><cDate></cDate></litter>
    <litter><room>5</room><litterId>D0001</litterId><litterFbid>guest7</litterFbid></litter>
    <litter><room>one</room><litterId>D0002</litterId></litter>
  </Toilets>
  <CatsAlbum><album><catId>C0103</catId><catCount>2</catCount><findDate>2026/01/01</findDate></album></CatsAlbum>
  <RoomsLogs><Log><fbid>guest7</fbid><type>G</type><unlockId>0002</unlockId></Log></RoomsLogs>
  <VisitGift><Gift><fbid>friend3</fbid><gift>Coin3</gift><bindingMode>facebook</bindingMode><bindingId>fb3</bindingId></Gift></VisitGift>
</root>)";

TEST_F(LoginSectionsTest, EverySectionIsReadInOrderAndMalformedElementsKeepWhatWasRead) {
    Xml answer(ANSWER);
    LoginSections::read(answer.root());

    auto p = Player::myPlayer;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->fbid, "guest7");
    EXPECT_EQ(p->gameCoin, 5000);
    EXPECT_EQ(Member::myMember->fbid, "guest7");

    ASSERT_EQ(p->arryRooms.size(), 2u);
    auto r1 = p->getRoom(1);
    EXPECT_EQ(r1->video, "0001");
    EXPECT_EQ(r1->videoEndTime, GameTime::parseStamp14("20260105100000"));
    EXPECT_EQ(r1->levelToy, 3);
    // Reading alone feeds nobody. The food is still in the bowl until catchUp runs.
    EXPECT_FALSE(r1->isFoodEaten);
    auto r2 = p->getRoom(2);
    EXPECT_FALSE(r2->videoEndTime); // shorter than 14 digits: unset
    EXPECT_EQ(r2->levelToy, 0);     // read stopped at the bad levelTV
    // The bad levelTV is reported through the debug log and does not escape as an exception, so
    // the sections after the rooms are still read.
    EXPECT_TRUE(logged("Room.loadData..."));

    ASSERT_EQ(p->arryCats.size(), 2u);
    auto mochi = p->getCat(1);
    EXPECT_EQ(mochi->catName, "Mochi");
    EXPECT_EQ(mochi->mainColor, "red");
    EXPECT_EQ(mochi->fullship, 55);
    EXPECT_TRUE(mochi->eatLatestTime);
    // Unlike a bad number in a room, a bad stamp does not end the reading: refuseChain, checked
    // next, still arrives.
    EXPECT_FALSE(mochi->playLatestTime);
    EXPECT_EQ(mochi->refuseChain, 2);
    EXPECT_EQ(mochi->skill1, "jump");
    EXPECT_DOUBLE_EQ(mochi->colors->red, 80.5);
    EXPECT_DOUBLE_EQ(mochi->colors->blue, -3);
    EXPECT_DOUBLE_EQ(mochi->colors->purple, 0); // not a number: 0
    EXPECT_EQ(mochi->arrayVideos.get("動物"), 40);
    EXPECT_EQ(mochi->rejectTimes, 0);
    EXPECT_EQ(p->arryCats[1]->serial, 0); // a bad serial reads 0, the cat is still added
    // The counts listed for cat 77 match no cat and must not land on this one, whose serial fell
    // back to 0.
    EXPECT_EQ(p->arryCats[1]->arrayVideos.size(), 0u);

    EXPECT_EQ(Storage::countOf("F", "0003"), 4);

    ASSERT_TRUE(r1->arryLitters);
    // Room 1 has two rows of its own. The rows for room 5 and for room "one" are not attached to
    // any room.
    ASSERT_EQ(r1->arryLitters->size(), 2u);
    // "Coin4" is split into its letters and its digits, giving type "Coin" and id "4".
    EXPECT_EQ(r1->arryLitters->at(0)->litterType, "Coin");
    EXPECT_EQ(r1->arryLitters->at(0)->litterId, "4");
    EXPECT_EQ(r1->arryLitters->at(1)->fbid, "friend3");
    // An empty cDate leaves the time unset, yet the litter itself is kept.
    EXPECT_FALSE(r1->arryLitters->at(1)->createTime);
    EXPECT_FALSE(r2->arryLitters); // no litter of its own
    EXPECT_TRUE(logged("RoomLitter.loadData..."));

    ASSERT_EQ(CatsAlbum::vAllAlbum.size(), 1u);
    // Album entries that come with the login are already known, so they are not flagged as new.
    EXPECT_FALSE(CatsAlbum::vAllAlbum[0]->isNew);
    EXPECT_EQ(RoomsUnlockLogs::allLogs->at(0)->serialId, 2);
    ASSERT_EQ(VisitGift::arryGifts.size(), 1u);
    EXPECT_EQ(VisitGift::arryGifts[0]->gift, "Coin3");
    // The picture address is built from the giver's fbid, friend3, and not from the bindingId fb3
    // that stands in the same row.
    EXPECT_EQ(VisitGift::arryGifts[0]->SmallPic(), Player::graphHost + "friend3/picture");
}

TEST_F(LoginSectionsTest, MissingSectionsReadAsEmpty) {
    Xml answer("<root><Member><fbid>guest8</fbid></Member></root>");
    LoginSections::read(answer.root());
    ASSERT_NE(Player::myPlayer, nullptr);
    EXPECT_TRUE(Player::myPlayer->arryRooms.empty());
    EXPECT_TRUE(Player::myPlayer->arryCats.empty());
    // An absent section gives a list that exists and is empty. A null list means that no session
    // is loaded, which the release test checks.
    EXPECT_TRUE(Storage::arrayStorages && Storage::arrayStorages->empty());
    EXPECT_TRUE(CatsAlbum::vAllAlbum.empty());
    EXPECT_TRUE(RoomsUnlockLogs::allLogs && RoomsUnlockLogs::allLogs->empty());
    EXPECT_TRUE(VisitGift::arryGifts.empty());
    // There is no assertion after this call: it passes if catch-up copes with a player who has no
    // rooms and no cats.
    LoginSections::catchUp(now);
}

TEST_F(LoginSectionsTest, CatchUpFeedsAndPlansEachCatInItsOwnRoomOnly) {
    // A small cap and a short interval let the long absence below fill the box completely.
    BaseParameters::ToiletMax = 6;
    BaseParameters::ToiletIncreaseTime = 10.0 * MINUTE;
    Xml goods(R"(<g><item type="F" id="0003" fullship="40"/></g>)");
    // The food in room 1 needs this goods entry to be eaten. Its 40 is what lifts Mochi from 55 to
    // 95.
    BaseItemGoods::loadData(goods.root());
    Xml toilet(R"(<t><item type="C" id="0001"><veryFull>D0031</veryFull><full>D0021</full><normal>D0001</normal>
                   <garbage>Coin5</garbage></item></t>)");
    // The type and id of this entry together spell C0001, Mochi's catid.
    BaseToilet::loadData(toilet.root());
    Xml answer(ANSWER);
    LoginSections::read(answer.root());
    auto p = Player::myPlayer;
    auto mochi = p->getCat(1);
    // Copied out beforehand, because catchUp moves eatLatestTime when the cat eats.
    std::int64_t ate = *mochi->eatLatestTime;

    // Two weeks are 2016 intervals of ten minutes, far more than the four places left beside the
    // two litters already read, so the cap decides the result. The fixture's clock returns this
    // same variable, so both views of the time agree.
    now = ate + 14LL * 24 * 60 * MINUTE; // two weeks away
    LoginSections::catchUp(now);
    auto r1 = p->getRoom(1);
    EXPECT_TRUE(r1->isFoodEaten); // 55 is under the eating limit
    EXPECT_EQ(mochi->fullship, 95);
    // The meal is dated one second after the food was put down, 08:00:01, and not at the moment of
    // catching up.
    EXPECT_EQ(*mochi->eatLatestTime, *r1->foodPutTime + 1000);
    EXPECT_EQ(r1->arryLitters->size(), 6u); // the box is full
    EXPECT_EQ(r1->getLittersNum(now), 6);
    EXPECT_FALSE(p->getRoom(2)->arryLitters); // the block in room 9 has no room: left out

    auto state = ModelState::toJson(now);
    EXPECT_EQ(state["player"]["fbid"], ModelState::fingerprint("guest7"));
    // The snapshot gives satiety as it stands at the time passed in. The stored value is 95 as of
    // the meal, and two weeks later nothing is left of it.
    EXPECT_EQ(state["cats"][0]["nowFullship"], 0);
    EXPECT_EQ(state["cats"][0]["nowInteractWill"], 20);
    EXPECT_EQ(state["rooms"][0]["littersDue"], 6);
    EXPECT_EQ(state["storage"][0]["ownCount"], 4);
    EXPECT_EQ(state["album"][0]["catId"], "C0103");
}

TEST_F(LoginSectionsTest, ASecondLoginReplacesTheFirstInsteadOfAddingToIt) {
    Xml friends(R"(<Friends><member><fbid>friend3</fbid></member></Friends>)");
    // A friend is loaded first so that the player list holds someone the second login must leave
    // alone.
    Member::loadFriends(friends.root());
    Xml answer(ANSWER);
    LoginSections::read(answer.root());
    // Holding the old player keeps it alive, so the new one cannot reuse its address and the
    // comparison below means something.
    auto first = Player::myPlayer;
    LoginSections::read(answer.root());
    EXPECT_NE(Player::myPlayer, first);
    EXPECT_EQ(Storage::arrayStorages->size(), 1u);
    EXPECT_EQ(RoomsUnlockLogs::allLogs->size(), 1u);
    EXPECT_EQ(CatsAlbum::vAllAlbum.size(), 1u);
    EXPECT_EQ(VisitGift::arryGifts.size(), 1u);
    // A count of three would mean that the first own player had stayed in the list.
    EXPECT_EQ(Player::arryPlayers.size(), 2u); // the friend and the new own player
    EXPECT_EQ(Player::getPlayerById("guest7"), Player::myPlayer);
}

TEST_F(LoginSectionsTest, ReleasingTheSessionDropsEverySessionList) {
    Xml answer(ANSWER);
    LoginSections::read(answer.root());
    LoginSections::releaseSession();
    EXPECT_EQ(Player::myPlayer, nullptr);
    // Storage and unlock logs go back to null, while the album and gift lists are emptied in
    // place.
    EXPECT_FALSE(Storage::arrayStorages);
    EXPECT_TRUE(CatsAlbum::vAllAlbum.empty());
    EXPECT_FALSE(RoomsUnlockLogs::allLogs);
    EXPECT_TRUE(VisitGift::arryGifts.empty());
    // A snapshot can be taken without a session. The player entry is then null.
    EXPECT_TRUE(ModelState::toJson(now)["player"].is_null());
}

TEST(GameTimeTest, StampsReadAndWriteInTheDevicesZone) {
    auto t = GameTime::parseStamp14("20260105093005");
    ASSERT_TRUE(t);
    // Checked as a round trip and not against a fixed number of milliseconds, so the result does
    // not depend on the zone of the machine running it.
    EXPECT_EQ(GameTime::formatStamp14(*t), "20260105093005");
    EXPECT_EQ(GameTime::formatFields(*t + 10'000), "2026-01-05 09:30:15");
    EXPECT_EQ(GameTime::formatFields(std::nullopt), "");
    // Thirteen digits, one short of a full stamp.
    EXPECT_FALSE(GameTime::parseStamp14("2026010509300"));
    // The largest stamp the field can hold is read without overflow (the hour key has ten digits).
    EXPECT_TRUE(GameTime::parseStamp14("99991231235959").has_value());
    EXPECT_GT(*GameTime::parseStamp14("99991231235959"), *GameTime::parseStamp14("20260105093005"));
    // Fourteen characters, but the fifth is a letter O, so the length alone is not enough to be
    // accepted.
    EXPECT_FALSE(GameTime::parseStamp14("2026O105093005"));
}

// The fixture clears through the model's one call, so what a test leaves cannot reach the next.
TEST_F(LoginSectionsTest, ClearingTheModelEmptiesTheCatalogueTheSessionTheMembersTheClockAndThePalette) {
    Xml answer(ANSWER);
    LoginSections::read(answer.root());
    Xml friends(R"(<Friends><member><fbid>friend3</fbid></member></Friends>)");
    Member::loadFriends(friends.root());
    Xml rooms(R"(<BaseRooms><room id="0001" type="free" buyCoinType="G" buyCoin="0" unlockSerial="1"/></BaseRooms>)");
    BaseRoom::loadData(rooms.root());
    // Any value other than the default would do. Clearing must bring back 10000, not zero.
    BaseParameters::StartGameCoin = 1;
    SystemInfo::loadData("20260105093005");
    // A stand-alone palette whose colours do not matter, since the test looks at the registered
    // pointer alone. It lives on the stack, so that pointer must be gone before the test returns.
    struct Palette final : ColorPalette {
        std::uint32_t getPureColor(const std::string&, int) const override { return 0; }
    } palette;
    ColorPalette::setCurrent(&palette);
    // Confirms that there is something to clear. Without it the checks below could pass on a model
    // that was never filled.
    ASSERT_TRUE(Player::myPlayer && !BaseRoom::allRooms.empty() && SystemInfo::started());

    ModelStatics::clearAll();
    EXPECT_EQ(Player::myPlayer, nullptr);
    EXPECT_FALSE(Storage::arrayStorages);
    EXPECT_TRUE(BaseRoom::allRooms.empty());
    EXPECT_TRUE(Member::allFriends.empty());
    EXPECT_EQ(Member::myMember, nullptr);
    EXPECT_EQ(BaseParameters::StartGameCoin, 10000);
    EXPECT_FALSE(SystemInfo::started());
    EXPECT_EQ(ColorPalette::current(), nullptr);
}

} // namespace
} // namespace tabby::test
