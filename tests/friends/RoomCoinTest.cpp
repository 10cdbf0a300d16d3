/*
 * Checks coins dug up in a room, from dropping through pick-up to the report to the server, and
 * the gift stars left by visitors. A coin falls, lies, flies to the coin bar and is then credited;
 * a manual clock and hand-driven tweens move it through these states. Coin values come from a
 * fixed random list, so sums can be worked out in advance. Pool, totals, stars and gifts are
 * static, so setup and teardown reset them around each test.
 */
#include "games/tabby/map/RoomCoin.h"

#include "ChannelFixture.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/GameRandom.h"
#include "games/tabby/dao/VisitGift.h"
#include "games/tabby/map/RoleSprite.h"
#include "games/tabby/map/RoomGift.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/TweenManager.h"

namespace channel_test {
namespace {

using tabby::RoomCoin;
using tabby::RoomGift;

// Draws walk through a fixed list, so each coin's value is known.
class Listed final : public tabby::GameRandom {
public:
    explicit Listed(std::vector<int> values) : values_(std::move(values)) {}
    // Wraps round at the end of the list, which therefore must not be empty. A value too large for
    // the request is cut to n - 1 to stay in range: a listed 5 with n 3 gives 2. All users of the
    // source share one position, so an extra draw elsewhere shifts the coins that follow.
    int nextBelow(int n) override {
        const int v = values_[next_++ % values_.size()];
        return v < n ? v : n - 1;
    }

private:
    std::vector<int> values_;
    std::size_t next_ = 0;
};

class RoomCoinTest : public ChannelFixture {
protected:
    void SetUp() override {
        ChannelFixture::SetUp();
        clock_ = std::make_shared<platform::ManualClock>(NOW_MS);
        outer_ = platform::Clock::setDevice(clock_);
        platform::TweenManager::main().clear();
        // Values 3 + 0..6: 3, 4, 5, ... 9, 3, ...
        previousRandom_ = tabby::GameRandom::setSource(std::make_shared<Listed>(std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
        // Cleared before createRoomCoins, so no coin or count from an earlier test is carried
        // over.
        RoomCoin::pool.clear();
        RoomCoin::coinsTotal = 0;
        RoomCoin::clickTotal = 0;
        RoomCoin::createRoomCoins();
        screen_ = std::make_shared<platform::Sprite>();
    }
    void TearDown() override {
        // Comes before the pool is emptied, while the coins it has to close are still there.
        RoomCoin::closeRoomCoins();
        RoomCoin::pool.clear();
        RoomGift::clearVisitGifts();
        tabby::VisitGift::release();
        platform::TweenManager::main().clear();
        tabby::GameRandom::setSource(previousRandom_);
        platform::Clock::setDevice(outer_);
        ChannelFixture::TearDown();
    }
    // Advances in steps of 16 ms with a tick after each, so tweens see many small moves and not
    // one jump. It rounds up: 1100 takes 69 steps and ends at 1104 ms.
    void runFor(int ms) {
        for (int t = 0; t < ms; t += 16) {
            clock_->advance(16);
            platform::TweenManager::main().tick();
        }
    }
    void drop() { RoomCoin::dropCoin(*screen_, 560, 450, tabby::RoleSprite::CAT_DIR_LEFT, 11); }
    std::vector<RoomCoin::State> states() const {
        std::vector<RoomCoin::State> s;
        for (const auto& c : RoomCoin::pool) {
            s.push_back(c->state());
        }
        return s;
    }
    // Counts the coin reports. When coins is given, it receives the sum from the latest one and is
    // left untouched if there is none.
    int reports(std::string* coins = nullptr) const {
        int n = 0;
        for (const auto& r : server.requests()) {
            if (r.script == "FindCoin.php") {
                ++n;
                if (coins) {
                    *coins = r.fields[5].second;
                }
            }
        }
        return n;
    }

    std::shared_ptr<platform::ManualClock> clock_;
    std::shared_ptr<platform::Clock> outer_;
    std::shared_ptr<tabby::GameRandom> previousRandom_;
    std::shared_ptr<platform::Sprite> screen_;
};

TEST_F(RoomCoinTest, FiveCoinsInTheRoomStopTheDiggingUntilOneHasReachedTheCoinBar) {
    for (int i = 0; i < RoomCoin::MaxCoinCount; ++i) {
        ASSERT_TRUE(RoomCoin::canFindGameCoin());
        drop();
    }
    EXPECT_FALSE(RoomCoin::canFindGameCoin());
    // A drop into a full room is ignored: the two counts below stay at 5.
    drop();
    EXPECT_EQ(RoomCoin::coinsInRoom(), 5);
    EXPECT_EQ(screen_->numChildren(), 5);

    // A falling coin cannot be picked up; a landed one can.
    RoomCoin::pool[0]->pickUp();
    EXPECT_EQ(RoomCoin::pool[0]->state(), RoomCoin::State::Falling);
    runFor(1100);
    EXPECT_EQ(RoomCoin::pool[0]->state(), RoomCoin::State::Lying);
    // A cat facing left throws the coin 95 to the left and 55 up, so it lands at 465, 395.
    EXPECT_FLOAT_EQ(RoomCoin::pool[0]->clip()->x(), 560 - 95);
    EXPECT_FLOAT_EQ(RoomCoin::pool[0]->clip()->y(), 450 - 55);

    const int before = tabby::Player::myPlayer->gameCoin;
    RoomCoin::pool[0]->pickUp();
    // The place is freed when the coin arrives at the bar and not at the click.
    EXPECT_FALSE(RoomCoin::canFindGameCoin()) << "a flying coin is still in the room";
    runFor(1100);
    EXPECT_TRUE(RoomCoin::canFindGameCoin());
    // The first draw is 0, so this coin is worth 3.
    EXPECT_EQ(tabby::Player::myPlayer->gameCoin, before + 3);
    EXPECT_EQ(screen_->numChildren(), 4);
}

// Leaving the room while a picked-up coin flies to the bar: the report counts it, so the bar must too.
TEST_F(RoomCoinTest, ACoinStillFlyingWhenTheRoomGoesIsCreditedOnceAndReported) {
    drop();
    runFor(1100);
    const int before = tabby::Player::myPlayer->gameCoin;
    RoomCoin::pool[0]->pickUp();
    // Long enough to be under way but well short of arrival, so closing the room meets a coin in
    // flight.
    runFor(300);
    RoomCoin::closeRoomCoins();
    RoomCoin::sendCoinResult();
    // Time runs on past the normal arrival. If the flight had survived the closing, the coin would
    // be credited a second time here.
    runFor(1100);
    settle();
    std::string sum;
    ASSERT_EQ(reports(&sum), 1);
    EXPECT_EQ(sum, "3");
    EXPECT_EQ(tabby::Player::myPlayer->gameCoin, before + 3);
    EXPECT_EQ(RoomCoin::pool[0]->state(), RoomCoin::State::Off);
}

TEST_F(RoomCoinTest, TheTenthPickUpSendsOneReportWithTheSumAndLeavingSendsTheRest) {
    int expected = 0;
    for (int i = 0; i < 13; ++i) {
        drop();
        runFor(1100);
        // The list has seven values, so the eighth coin is worth 3 again. The first ten add up to
        // 3 + 4 + ... + 9 = 42, then 3 + 4 + 5 = 12, together 54.
        const int value = 3 + (i % 7);
        if (i < 10) {
            expected += value;
        }
        // Looks for the lying coin, because which pool entry a drop reuses is not assumed.
        for (const auto& c : RoomCoin::pool) {
            if (c->state() == RoomCoin::State::Lying) {
                c->pickUp();
                break;
            }
        }
        runFor(1100);
        settle();
        // The tenth pick-up, at i 9, sends the report; the three after it must not send another.
        EXPECT_EQ(reports(), i < 9 ? 0 : 1) << "after pick-up " << i + 1;
    }
    std::string sum;
    ASSERT_EQ(reports(&sum), 1);
    EXPECT_EQ(sum, std::to_string(expected));
    // The count started again after the report, so pick-ups 11 to 13 are what is left.
    EXPECT_EQ(RoomCoin::clickTotal, 3);

    RoomCoin::sendCoinResult();
    settle();
    ASSERT_EQ(reports(&sum), 2);
    // Draws 3, 4 and 5 give the last three coins the values 6, 7 and 8, so the second report holds
    // 21 and repeats nothing from the first.
    EXPECT_EQ(sum, std::to_string(6 + 7 + 8));
    RoomCoin::sendCoinResult();
    settle();
    EXPECT_EQ(reports(), 2) << "nothing picked up, nothing sent";
}

TEST_F(RoomCoinTest, AGiftStarPickedUpCreditsTheGiftRaisesFriendshipAndIsGoneNextTime) {
    auto cat = std::make_shared<tabby::Cat>();
    cat->serial = 4;
    cat->friendship = 20;
    // One coin gift and one item gift, so the remaining list shows which of them was taken.
    for (const char* key : {"Coin3", "D0041"}) {
        auto gift = std::make_shared<tabby::VisitGift>();
        gift->fbid = std::string("visitor-") + key;
        gift->gift = key;
        tabby::VisitGift::arryGifts.push_back(gift);
    }
    RoomGift::createVisitGifts(*screen_, cat);
    ASSERT_EQ(RoomGift::stars.size(), 2u);
    for (const auto& star : RoomGift::stars) {
        EXPECT_GE(star->x(), 350);
        EXPECT_LE(star->x(), 749);
        EXPECT_GE(star->scaleX(), 1.0f);
        EXPECT_LT(star->scaleX(), 1.5f);
    }
    RoomGift::pickUp(0);
    settle();
    // The gift leaves the global list as well as the room, which keeps it from coming back when
    // stars are created again.
    ASSERT_EQ(tabby::VisitGift::arryGifts.size(), 1u);
    EXPECT_EQ(tabby::VisitGift::arryGifts[0]->gift, "D0041");
    bool sent = false;
    for (const auto& r : server.requests()) {
        if (r.script == "VisitGift.php") {
            sent = true;
            // Skips the five common fields and compares the rest in order. The key "Coin3" arrives
            // split into type and id, and the serial is that of the cat passed to
            // createVisitGifts.
            const std::vector<std::pair<std::string, std::string>> own(r.fields.begin() + 5, r.fields.end());
            const std::vector<std::pair<std::string, std::string>> expected = {{"visitor", "visitor-Coin3"},
                                                                               {"giftType", "Coin"},
                                                                               {"giftId", "3"},
                                                                               {"catSerial", "4"},
                                                                               {"friendship", "20"}};
            EXPECT_EQ(own, expected);
        }
    }
    EXPECT_TRUE(sent);

    // Clearing takes the stars off the screen but leaves untouched gifts in the list, so creating
    // them again brings back the one not picked up.
    RoomGift::clearVisitGifts();
    EXPECT_EQ(screen_->numChildren(), 0);
    RoomGift::createVisitGifts(*screen_, cat);
    EXPECT_EQ(RoomGift::stars.size(), 1u);
}

} // namespace
} // namespace channel_test
