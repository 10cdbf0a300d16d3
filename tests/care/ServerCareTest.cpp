#include "CareFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/dao/AssetManager.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/Member.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/requests/LoginRequest.h"
#include "games/tabby/requests/RequestFailure.h"
#include "games/tabby/requests/Save2DB.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/GuiNowTv.h"
#include "games/tabby/ui/GuiRoom.h"
#include "platform/time/Clock.h"
#include "server/EmbeddedServer.h"
#include "server/rules/GameTables.h"

#include <filesystem>
#include <unistd.h>

namespace {

using namespace tabby;

// A new player on the game's own server: every report the room's care makes from the model is
// one the server's checks take, and a fresh login shows what the client worked out.
class ServerCareTest : public care_test::CareFixture {
protected:
    void SetUp() override {
        CareFixture::SetUp();
        folder_ = std::filesystem::temp_directory_path() / ("pw-care-server-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
        server::GameTables::load(PAWBURY_APP_DIR).catalogue().install();
        // The server keeps the test's manual time, as the game's own embedded server keeps the
        // game's: the moods it checks the reports against then run on the same clock.
        embedded_ = std::make_unique<server::EmbeddedServer>(folder_.string(), PAWBURY_APP_DIR,
                                                             [clock = clock_] { return clock->nowMs(); });
        Global::pathData = embedded_->baseUrl();
        logIn();
    }
    void TearDown() override {
        CareFixture::TearDown();
        embedded_.reset();
        std::filesystem::remove_all(folder_);
    }
    void logIn() {
        Global::uiRoom->release();
        Player::releaseAllPlayers();
        Member::myMember.reset();
        Storage::release();
        int done = 0;
        LoginRequest::postLogin([&] { ++done; });
        settle();
        ASSERT_EQ(done, 1);
        ASSERT_TRUE(Player::myPlayer);
        me = Player::myPlayer;
    }
    bool loggedOut() const { return Global::isLogouted || !Player::myPlayer; }

    std::filesystem::path folder_;
    std::unique_ptr<server::EmbeddedServer> embedded_;
};

TEST_F(ServerCareTest, AFirstBlockWithASpedUpVideoAToyAndTouchesIsKeptAsTheClientWorkedItOut) {
    const std::string guest = BaseSetting::guestId;
    auto& room = *Global::uiRoom;
    room.init(me, 1);
    runFor(1'200);
    room.addBlock("B", "0001");
    runFor(2'000);
    settle();
    ASSERT_FALSE(loggedOut());
    ASSERT_EQ(me->arryCats.size(), 1u);

    // A video bought, put on the TV and sped up with Kcoin, then collected.
    const auto videos = BaseItemGoods::goodsOfType("V");
    ASSERT_FALSE(videos.empty());
    const auto video = videos.front();
    Save2DB::tradeGoods("V", video->id, "buy");
    settle();
    room.addVideo("V", video->id);
    runFor(500);
    settle();
    room.clickTV();
    ASSERT_TRUE(Global::uiNowTv && Global::uiNowTv->parent());
    const int kcoin = me->kirakiraCoin;
    Global::uiNowTv->clickSpeedUp();
    Global::uiMessage->pressButton(1);
    runFor(4'000);
    settle();
    ASSERT_FALSE(loggedOut()) << "the speed-up and the video's harvest are taken";
    EXPECT_LT(me->kirakiraCoin, kcoin);
    const auto cat = me->arryCats.front();

    // The starting kit's toy, played with.
    runFor(6'000);
    room.addToy("T", "0001");
    runFor(8'000);
    settle();
    ASSERT_FALSE(loggedOut()) << "the toy's harvest is taken";

    // Strokes and refusals alike are reported.
    for (int touch = 0; touch < 3; ++touch) {
        runFor(6'000);
        if (!room.pausedAI() && !room.turning()) {
            room.clickRole();
        }
    }
    runFor(6'000);
    settle();
    ASSERT_FALSE(loggedOut());

    const int friendship = cat->friendship;
    const int gcoin = me->gameCoin;
    const int kcoinAfter = me->kirakiraCoin;
    const int phase = cat->phase;
    logIn();
    EXPECT_EQ(BaseSetting::guestId, guest);
    ASSERT_EQ(me->arryCats.size(), 1u);
    EXPECT_EQ(me->arryCats.front()->friendship, friendship);
    EXPECT_EQ(me->arryCats.front()->phase, phase);
    EXPECT_EQ(me->gameCoin, gcoin);
    EXPECT_EQ(me->kirakiraCoin, kcoinAfter);
}

} // namespace

namespace {

using namespace tabby;

// A speed-up of a TV with no video: the client has already taken the Kcoin, the server refuses
// the report and the session ends; the next login shows the balance the server kept.
TEST_F(ServerCareTest, AReportTheServerRefusesLeavesTheServersBalanceAndStorageAtTheNextLogin) {
    const int kcoin = me->kirakiraCoin;
    const int toys = Storage::countOf("T", "0001");
    ASSERT_GT(kcoin, 5);
    if (Save2DB::updatePlayerCoin) {
        Save2DB::updatePlayerCoin(0, -5);
    } else {
        me->changeCoins(0, -5);
    }
    Storage::updateStorageCount("T", "0001", -1);
    Save2DB::speedUpVideo(1, 5);
    settle();
    ASSERT_TRUE(loggedOut()) << "the refusal ends the session";
    logIn();
    EXPECT_EQ(me->kirakiraCoin, kcoin);
    EXPECT_EQ(Storage::countOf("T", "0001"), toys);
}

} // namespace
