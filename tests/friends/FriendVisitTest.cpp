/*
 * Checks that touching the cat in a friend's room sends one visit a day, and that a gift key falls
 * apart into type and id. The fixture builds a host with a cat and opens the host's leader room on
 * the global room screen. The visit test touches the cat twice and compares the recorded requests,
 * the coins and the host cat's friendship. The gift test needs none of this and calls the splitter
 * directly.
 */
#include "games/tabby/ui/FriendVisit.h"

#include "ChannelFixture.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/map/RoleSprite.h"
#include "games/tabby/ui/GuiRoom.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/TulaParameter.h"

namespace channel_test {
namespace {

using tabby::FriendVisit;

// A friend's leader room on the room screen, over the shipped packages.
class FriendVisitTest : public ChannelFixture {
protected:
    void SetUp() override {
        ChannelFixture::SetUp();
        util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, PAWBURY_APP_DIR);
        auto& library = util::SymbolLibrary::main();
        library.clear();
        for (const char* name : {"Common.pkg", "Message.pkg", "PlayerCoin.pkg", "CatParts.pkg", "Room.pkg"}) {
            ASSERT_TRUE(library.loadFile(std::string(PAWBURY_APP_DIR) + "/tabby/images/ui/" + name)) << name;
        }
        // The item carries a friendship value of 2, while the test expects the host's cat to stay
        // at its 30.
        auto touch = std::make_shared<tabby::BaseItemGoods>();
        touch->type = "A";
        touch->id = "0001";
        touch->friendship = 2;
        tabby::BaseItem::arryItems.push_back(touch);

        // The player's own cat differs from the host's in serial and room, so the two cannot be
        // confused.
        auto own = std::make_shared<tabby::Cat>();
        own->serial = 1;
        own->catid = "C0001";
        own->phase = tabby::Cat::CAT_PHASE_ADULD_NORMAL;
        own->room = 2;
        tabby::Player::myPlayer->arryCats = {own};

        host_ = std::make_shared<tabby::Player>();
        host_->fbid = "friend-public";
        host_->leaderRoom = 1;
        host_->addRoom();
        hostCat_ = std::make_shared<tabby::Cat>();
        hostCat_->serial = 7;
        hostCat_->catid = "C0001";
        hostCat_->phase = tabby::Cat::CAT_PHASE_ADULD_NORMAL;
        // Has to match the room opened below, or the screen would have no cat of the host's to
        // touch.
        hostCat_->room = 1;
        hostCat_->friendship = 30;
        host_->arryCats = {hostCat_};
        tabby::Global::uiRoom = std::make_shared<tabby::GuiRoom>();
        tabby::Global::uiRoom->init(host_, 1);
    }
    void TearDown() override {
        tabby::Global::uiRoom->release();
        tabby::Global::uiRoom.reset();
        // Timers and tweens live in global managers, so leftovers are dropped here before they can
        // run in a later test.
        platform::Scheduler::main().clear();
        platform::TweenManager::main().clear();
        util::SymbolLibrary::main().clear();
        ChannelFixture::TearDown();
    }
    int visits() const {
        int n = 0;
        for (const auto& r : server.requests()) {
            n += r.script == "VisitFriend.php" ? 1 : 0;
        }
        return n;
    }

    std::shared_ptr<tabby::Player> host_;
    std::shared_ptr<tabby::Cat> hostCat_;
};

TEST_F(FriendVisitTest, TheFriendsCatPlaysOnceADayAndASecondTouchCostsNothing) {
    ASSERT_TRUE(tabby::Global::uiRoom->getCatData());
    EXPECT_TRUE(FriendVisit::touchCat(*tabby::Global::uiRoom));
    // The visit has to be answered before the flag, the request log and the coins are read.
    settle();
    EXPECT_TRUE(host_->isDailyVisited);
    ASSERT_EQ(visits(), 1);
    const auto fields = server.requests().back().fields;
    // Five common fields come first, so index 5 is the first field of the visit's own, naming the
    // host by public id.
    EXPECT_EQ(fields[5], (std::pair<std::string, std::string>{"roomHost", "friend-public"}));
    // Taken after the first visit, so whatever that visit paid is already included and just the
    // second touch is measured.
    const int coins = tabby::Player::myPlayer->gameCoin;

    EXPECT_FALSE(FriendVisit::touchCat(*tabby::Global::uiRoom));
    settle();
    EXPECT_EQ(visits(), 1);
    EXPECT_EQ(hostCat_->friendship, 30) << "the host's cat is not the visitor's to change";
    EXPECT_EQ(tabby::Player::myPlayer->gameCoin, coins);
    for (const auto& r : server.requests()) {
        EXPECT_NE(r.script, "RoomAddFriendship.php");
    }
}

// The split falls where the digits begin: "Coin12" gives "Coin" and "12", with both digits in the
// id. The id stays text, so "D0041" keeps its leading zeros as "0041".
TEST(FriendVisitGiftTest, AGiftKeySplitsIntoTypeAndId) {
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"Coin3", "Coin", "3"}, {"Coin12", "Coin", "12"}, {"D0041", "D", "0041"}, {"C0001", "C", "0001"}};
    for (const auto& [key, type, id] : cases) {
        std::string t, i;
        FriendVisit::splitGift(key, t, i);
        EXPECT_EQ(t, type) << key;
        EXPECT_EQ(i, id) << key;
    }
}

} // namespace
} // namespace channel_test
