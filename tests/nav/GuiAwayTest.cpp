#include "games/tabby/ui/GuiAway.h"

#include "NavFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/BaseToilet.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/LoginSections.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/RoomAway.h"
#include "games/tabby/dao/RoomLitter.h"
#include "games/tabby/dao/VisitGift.h"
#include "games/tabby/ui/GuiMenu.h"
#include "games/tabby/util/LastSeen.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "support/TempDir.h"
#include "util/files/TulaParameter.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sys/stat.h>

using namespace tabby;

namespace {

constexpr std::int64_t MINUTE = 60'000;
constexpr std::int64_t HOUR = 60 * MINUTE;
// The instant the player was last seen.
constexpr std::int64_t SEEN = 1'767'600'000'000;

// Three rooms with known timers: Mochi hungry before a full bowl with one old litter in the box,
// an unnamed cat whose video ends two hours into the absence, and an empty room; two visitors'
// gifts wait in the leader room 1.
class GuiAwayTest : public NavFixture {
protected:
    void SetUp() override {
        NavFixture::SetUp();
        BaseParameters::FullshipEatting = 60;
        BaseParameters::FullshipDecTime = static_cast<int>(MINUTE);
        BaseParameters::ToiletMax = 4;
        BaseParameters::ToiletIncreaseTime = 10.0 * MINUTE;
        load(R"(<g><item type="F" id="0003" name="tuna" fullship="40"/><item type="V" id="0002" name="Birds"/></g>)",
             [](const pugi::xml_node& root) { BaseItemGoods::loadData(root); });
        load(R"(<t><item type="C" id="0001"><veryFull>D0031</veryFull><full>D0021</full><normal>D0001</normal>
                 <garbage>Coin5</garbage></item></t>)",
             [](const pugi::xml_node& root) { BaseToilet::loadData(root); });
        texts();
        ownRooms(3);
        auto& me = *Player::myPlayer;
        auto mochi = cat(1, 1, "Mochi", 55);
        auto& r1 = *me.getRoom(1);
        r1.food = "0003";
        r1.foodPutTime = SEEN - 30 * MINUTE;
        r1.arryLitters.emplace();
        auto old = std::make_shared<RoomLitter>();
        old->litterType = "D";
        old->litterId = "0001";
        old->fbid = me.fbid;
        old->createTime = SEEN - HOUR;
        r1.arryLitters->push_back(old);
        cat(2, 2, "", 90);
        auto& r2 = *me.getRoom(2);
        r2.video = "0002";
        r2.videoEndTime = SEEN + 2 * HOUR;
        for (const char* gift : {"Coin3", "D0031"}) {
            auto g = std::make_shared<VisitGift>();
            g->fbid = "friend";
            g->gift = gift;
            VisitGift::arryGifts.push_back(g);
        }
    }
    void TearDown() override {
        VisitGift::release();
        NavFixture::TearDown();
    }
    static void load(const char* xml, const std::function<void(const pugi::xml_node&)>& into) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(xml));
        into(doc.document_element());
    }
    static void texts() {
        AllTag::AwayTime = "Away for #name#.";
        AllTag::AwayDaysHours = "#num#d #id#h";
        AllTag::AwayHoursMinutes = "#num#h #id#min";
        AllTag::AwayRoom = "Room #num# #name#";
        AllTag::AwayYourCat = "Your cat";
        AllTag::AwayAte = "#name# ate #id#.";
        AllTag::AwayLitter = "Litter #num#.";
        AllTag::AwayLitterFull = "Litter #num#, full.";
        AllTag::AwayVideo = "#name# watched #id#.";
        AllTag::AwayGifts = "Gifts #num#.";
        AllTag::AwayHungry = "#name# hungry #num#.";
        AllTag::AwayPlayful = "#name# playful #num#.";
        AllTag::AwayContent = "#name# content #num#.";
        AllTag::AwayNext = "Next";
        AllTag::AwayOk = "OK";
        AllTag::AwaySkip = "Skip";
    }
    static std::shared_ptr<Cat> cat(int serial, int room, const std::string& name, int fullship) {
        auto c = std::make_shared<Cat>();
        c->serial = serial;
        c->catid = "C0001";
        c->catName = name;
        c->phase = Cat::CAT_PHASE_CHILD_PURE;
        c->room = room;
        c->fullship = fullship;
        c->friendship = 40;
        c->eatLatestTime = SEEN - 40 * MINUTE;
        Player::myPlayer->arryCats.push_back(c);
        return c;
    }
    static void press(platform::DisplayObject& button) {
        platform::MouseEvent e(platform::MouseEvent::CLICK, 0, 0);
        button.dispatchEvent(e);
    }
    static nlohmann::json state() {
        nlohmann::json out;
        Global::uiAway->writeState(out);
        return out;
    }
    static std::vector<std::string> texts(const nlohmann::json& page) {
        std::vector<std::string> out;
        for (const auto& line : page["lines"]) {
            out.push_back(line["icon"].get<std::string>() + ": " + line["text"].get<std::string>());
        }
        return out;
    }
};

// Five hours away: the page tells, room by room, exactly what the catch-up did.
TEST_F(GuiAwayTest, AfterFiveHoursAwayThePagesTellWhatTheCatchUpDidRoomByRoom) {
    const std::int64_t now = SEEN + 5 * HOUR + 12 * MINUTE;
    LoginSections::catchUp(now, SEEN);
    auto& me = *Player::myPlayer;
    const auto mochi = me.getCat(1);
    // The pass itself: Mochi (55, under the eating limit) ate the bowl; both boxes filled up.
    ASSERT_TRUE(me.getRoom(1)->isFoodEaten);
    ASSERT_EQ(mochi->fullship, 95);
    // Planning starts from the last meal, so some new litter has instants before the last visit:
    // all of it is news, but the litter that lay there before is not.
    ASSERT_EQ(me.getRoom(1)->getLittersNum(now), 4);
    ASSERT_EQ(me.getRoom(2)->getLittersNum(now), 4);

    ASSERT_TRUE(GuiAway::openAfterLogin());
    EXPECT_EQ(Global::popUps().back(), Global::uiAway);
    auto page = state();
    EXPECT_EQ(page["pages"], 2) << "the empty room has nothing to tell";
    EXPECT_EQ(page["away"], "Away for 5h 12min.");
    EXPECT_EQ(page["room"], 1);
    EXPECT_EQ(page["roomText"], "Room 1 Mochi");
    // 95 after the meal, a point a minute for five hours: nothing left.
    ASSERT_EQ(mochi->NowFullship(now), 0);
    EXPECT_EQ(texts(page), (std::vector<std::string>{"food: Mochi ate tuna.", "litter: Litter 3, full.",
                                                     "gift: Gifts 2.", "hungry: Mochi hungry 0."}));
    EXPECT_EQ(page["next"], "Next");
    EXPECT_EQ(page["skip"], true);

    press(Global::uiAway->btnNext());
    page = state();
    EXPECT_EQ(page["room"], 2);
    const auto second = me.getCat(2);
    const int satiety = second->NowFullship(now);
    ASSERT_LE(satiety, BaseParameters::FullshipEatting) << "90 less five hours of a point a minute";
    EXPECT_EQ(texts(page), (std::vector<std::string>{"litter: Litter 4, full.", "tv: Your cat watched Birds.",
                                                     "hungry: Your cat hungry " + std::to_string(satiety) + "."}));
    EXPECT_EQ(page["next"], "OK");
    EXPECT_EQ(page["skip"], false);
    press(Global::uiAway->btnNext());
    EXPECT_FALSE(Global::uiAway->isShown());
    EXPECT_TRUE(Global::popUps().empty());

    EXPECT_FALSE(GuiAway::openAfterLogin()) << "once per login";
}

TEST_F(GuiAwayTest, OnePressOfSkipClosesEveryPage) {
    LoginSections::catchUp(SEEN + 3 * 24 * HOUR + 2 * HOUR, SEEN);
    ASSERT_TRUE(GuiAway::openAfterLogin());
    EXPECT_EQ(state()["away"], "Away for 3d 2h.");
    press(Global::uiAway->btnSkip());
    EXPECT_FALSE(Global::uiAway->isShown());
    EXPECT_TRUE(Global::popUps().empty());
}

// The page belongs to the room: going back to the lobby takes it along.
TEST_F(GuiAwayTest, BackFromTheRoomTakesThePageAlong) {
    showBar();
    Global::uiMenu->nowPage = "Room";
    LoginSections::catchUp(SEEN + 5 * HOUR, SEEN);
    ASSERT_TRUE(GuiAway::openAfterLogin());
    Global::uiMenu->back();
    EXPECT_EQ(Global::uiMenu->nowPage, "Lobby");
    EXPECT_FALSE(Global::uiAway->isShown());
    EXPECT_TRUE(Global::popUps().empty());
}

// Under an hour away, or with no record of when the player was last here, nothing shows, though
// the catch-up runs the same.
TEST_F(GuiAwayTest, NoPageUnderAnHourOrWithoutAKnownLastVisit) {
    for (const std::int64_t from : {SEEN + 5 * HOUR - 59 * MINUTE, std::int64_t{0}}) {
        Player::myPlayer->getRoom(1)->isFoodEaten = false;
        Player::myPlayer->getCat(1)->fullship = 55;
        LoginSections::catchUp(SEEN + 5 * HOUR, from);
        EXPECT_TRUE(Player::myPlayer->getRoom(1)->isFoodEaten);
        EXPECT_FALSE(GuiAway::openAfterLogin()) << from;
        EXPECT_FALSE(Global::uiAway && Global::uiAway->isShown());
    }
}

// The device remembers each account's last visit by fingerprint only, in a private file, and
// a damaged file reads as no visit instead of stopping the login.
TEST(LastSeenTest, EachAccountKeepsItsOwnInstantAndTheFileHoldsNoAccountId) {
    TempDir storage;
    util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_STORAGE, storage.str());
    const std::string first = "guest_5b2f0c9e7a1d44c3b8e6f0a2d9c1e7b4";
    const std::string second = "guest_0e4d7c2b9a8f41e6a3c5b7d9e1f20a6c";
    EXPECT_FALSE(LastSeen::read(first));
    ASSERT_TRUE(LastSeen::write(first, 1'000));
    ASSERT_TRUE(LastSeen::write(second, 2'000));
    ASSERT_TRUE(LastSeen::write(first, 3'000));
    EXPECT_EQ(LastSeen::read(first), 3'000);
    EXPECT_EQ(LastSeen::read(second), 2'000);

    const auto file = storage.path() / Global::pathSave / LastSeen::FILE_NAME;
    const std::string text = TempDir::read(file);
    EXPECT_EQ(text.find(first), std::string::npos);
    EXPECT_EQ(text.find("5b2f0c9e"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    std::ofstream(file) << "{\"half";
    EXPECT_FALSE(LastSeen::read(first));
    EXPECT_TRUE(LastSeen::write(first, 4'000));
    EXPECT_EQ(LastSeen::read(first), 4'000);
    util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_STORAGE, "");
}

} // namespace
