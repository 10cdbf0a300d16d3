/*
 * Builds the world the care tests run in and drives it by hand. SetUp resets shared statics, adds
 * one kitten to the player and creates the room screen, which shows nothing until it is given a
 * player and a room. From then on two kinds of time apply: frame and runFor move the manual clock
 * and everything ticking on it, while settle waits in real time for the recording server's answers
 * and leaves the manual clock alone. A test therefore usually acts, runs frames, settles and then
 * reads the recorded requests.
 */
#include "CareFixture.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseItem.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/ModelStatics.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/dao/SystemInfo.h"
#include "games/tabby/requests/RequestFailure.h"
#include "games/tabby/requests/Save2DB.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/GuiRoom.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/net/HttpClient.h"
#include "platform/render/ImageCodec.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"
#include "util/sound/RecordingAudioBackend.h"
#include "util/sound/TulaSound.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace care_test {

using namespace tabby;

int CareFixture::Draws::nextBelow(int n) {
    int value = fallback;
    if (!queue.empty()) {
        value = queue.front();
        queue.pop_front();
    }
    // With n = 4 a queued 9 becomes 3 and a queued -1 becomes 0. n has to be at least 1, since the
    // upper bound is applied last.
    return std::min(std::max(value, 0), n - 1);
}

void CareFixture::SetUp() {
    // The start clock below falls on 19:33:20 in UTC, the same time of day as in the string given
    // to SystemInfo, so local time has to be UTC for the two to agree.
    setenv("TZ", "UTC", 1);
    tzset();
    setUpStage({1'766'000'000'000,
                draws,
                {"Common.pkg", "Message.pkg", "PlayerCoin.pkg", "CatParts.pkg", "Room.pkg", "Care.pkg"},
                "guest-care"});
    // These are statics that outlive a test, so hooks and failure state from an earlier one are
    // dropped first.
    RequestFailure::reset();
    Save2DB::updatePlayerCoin = nullptr;
    Save2DB::refreshCoinBar = nullptr;
    Global::pathData = server.baseUrl();
    AllTag::NowVideoSpeedUpSubject = "Speed up";
    AllTag::NowVideoSpeedNoContent = "Too few Kcoin";
    AllTag::NowVideoStopSubject = "Stop";
    Global::uiMessage = std::make_shared<GuiMessage>();
    BaseParameters::FriendshipAskFood = 3;
    Player::arryPlayers = {me};
    // The game clock of a login at the device clock's start, ticking every second.
    SystemInfo::loadData("20251217193320");
    Global::isLogouted = false;
    cat = std::make_shared<Cat>();
    cat->serial = 1;
    cat->room = 1;
    cat->phase = Cat::CAT_PHASE_CHILD_PURE;
    cat->catid = "C0001";
    cat->fullship = 100;
    cat->friendship = 50;
    cat->interactWill = 50;
    // Both times start at the present, so no hunger or idle time has built up when a test begins.
    cat->eatLatestTime = now();
    cat->playLatestTime = now();
    me->arryCats.push_back(cat);
    Global::uiRoom = std::make_shared<GuiRoom>();
}

void CareFixture::TearDown() {
    // Comes first, so that late answers arrive while the players and screens they may touch still
    // exist.
    settle();
    Player::arryPlayers.clear();
    SystemInfo::reset();
    RequestFailure::reset();
    RoomStageFixture::TearDown();
}

void CareFixture::frame() {
    // The clock moves before anything ticks, so timers, replies and tweens all work with the new
    // time, and the stage's frame event comes after their changes.
    clock_->advance(16);
    platform::Scheduler::main().tick();
    platform::HttpClient::main().tick();
    platform::TweenManager::main().tick();
    stage_->enterFrame();
}

void CareFixture::runFor(int ms) {
    // Rounds up to whole frames: 700 ms takes 44 frames, which is 704 ms on the clock.
    for (int t = 0; t < ms; t += 16) {
        frame();
    }
}

void CareFixture::settle() {
    auto& client = platform::HttpClient::main();
    // The limit is real time, because the manual clock stands still here. When it runs out nothing
    // fails at this point; the missing report shows in the caller's own expectation.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (client.inFlight() > 0 && std::chrono::steady_clock::now() < until) {
        client.waitForActivity(20);
        client.tick();
    }
    client.tick();
}

void CareFixture::openRoom() {
    Global::uiRoom->init(me, 1);
    runFor(1200);
}

std::shared_ptr<BaseItemGoods> CareFixture::addGoods(const std::string& type, const std::string& id, int fullship,
                                                     int friendship, int interactWill, int playTime) {
    auto goods = std::make_shared<BaseItemGoods>();
    goods->type = type;
    goods->id = id;
    goods->name = type + id;
    goods->fullship = fullship;
    goods->friendship = friendship;
    goods->interactWill = interactWill;
    goods->playTime = playTime;
    BaseItem::arryItems.push_back(goods);
    return goods;
}

std::vector<channel_test::RecordingServer::Request> CareFixture::sent(const std::string& script) const {
    std::vector<channel_test::RecordingServer::Request> out;
    for (const auto& request : server.requests()) {
        if (request.script == script) {
            out.push_back(request);
        }
    }
    return out;
}

std::string CareFixture::field(const channel_test::RecordingServer::Request& request, const std::string& name) {
    for (const auto& [key, value] : request.fields) {
        if (key == name) {
            return value;
        }
    }
    // Keeps an absent field apart from one sent empty, which some tests expect.
    return "<missing>";
}

bool CareFixture::shot(const std::string& file) {
    // The size is read at the time of the shot, so a test can change the screen size after SetUp.
    platform::BitmapData picture(Global::screenWidth, Global::screenHeight, false, 0xFF000000);
    picture.draw(*Global::spMain);
    return platform::ImageCodec::savePng(picture, file);
}

std::int64_t CareFixture::now() const {
    return clock_->nowMs();
}

} // namespace care_test
