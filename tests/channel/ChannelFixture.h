/*
 * Puts the client into a known state before each channel test: a player already logged in,
 * requests directed at a loopback server, a manual clock and a list that collects the debug log.
 * The client keeps its state in globals, so SetUp fills them and remembers the audio backend,
 * clock and log sink it replaces, and TearDown puts those back and resets the rest. A test sets an
 * answer, sends a request, calls settle() to drive the client until the answer is handled, and
 * then reads the server's records and the globals. Derived fixtures run this SetUp before their
 * own steps and this TearDown after them.
 */
#pragma once

#include "RecordingServer.h"
#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/AssetManager.h"
#include "games/tabby/dao/BaseItem.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/Member.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/dao/SystemInfo.h"
#include "games/tabby/requests/RequestFailure.h"
#include "games/tabby/requests/Save2DB.h"
#include "platform/display/Sprite.h"
#include "platform/net/HttpClient.h"
#include "platform/time/Clock.h"
#include "util/files/DebugLog.h"
#include "util/sound/RecordingAudioBackend.h"
#include "util/sound/TulaMusic.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace channel_test {

// A logged-in own player against a recording server, with known texts, a manual device clock
// and the debug log collected.
class ChannelFixture : public ::testing::Test {
protected:
    static constexpr std::int64_t NOW_MS = 1'766'000'000'123; // 2025-12-17 19:33:20.123 UTC

    void SetUp() override {
        // Tests compare formatted times such as "2025-12-17 19:32:20" with fixed text, so the time
        // zone of the machine must not matter. tzset() makes the C library read the changed
        // variable.
        setenv("TZ", "UTC", 1);
        tzset();
        tabby::Global::reset();
        tabby::Global::spMain = std::make_shared<platform::Sprite>();
        tabby::Global::pathData = server.baseUrl();
        tabby::Global::lang = "ja";
        tabby::BaseParameters::Version = "2.1.0";
        tabby::AssetManager::sessionId = "S-1";
        tabby::AllTag::SystemReloginSubject = "Relogin subject";
        tabby::AllTag::SystemReloginContent = "Relogin content";
        tabby::AllTag::SystemConnectFailSubject = "Fail subject";
        tabby::AllTag::SystemConnectFailContent = "Fail content";
        tabby::AllTag::SystemMaintainSubject = "Maintain subject";
        tabby::AllTag::SystemUpgradeSubject = "Upgrade subject";
        tabby::AllTag::SystemButtonGo = "Go";
        tabby::AllTag::MsgYes = "Yes";
        tabby::RequestFailure::reset();
        tabby::Save2DB::updatePlayerCoin = nullptr;
        tabby::Save2DB::refreshCoinBar = nullptr;
        audio_ = std::make_shared<util::RecordingAudioBackend>();
        previousAudio_ = util::AudioBackend::install(audio_);
        util::TulaMusic::reset();
        previousClock_ = platform::Clock::setDevice(std::make_shared<platform::ManualClock>(NOW_MS));
        // The sink captures this fixture, so TearDown has to put the earlier sink back before log
        // is destroyed.
        previousSink_ = util::DebugLog::setSink([this](std::string_view line) { log.emplace_back(line); });
        logIn();
    }

    void TearDown() override {
        // Requests still under way are finished first, because their handlers use the players,
        // storages and settings that the next lines release.
        settle();
        util::DebugLog::setSink(previousSink_);
        platform::Clock::setDevice(previousClock_);
        util::TulaMusic::reset();
        util::AudioBackend::install(previousAudio_);
        tabby::Player::releaseAllPlayers();
        tabby::Member::myMember.reset();
        tabby::Storage::release();
        tabby::BaseItem::arryItems.clear();
        tabby::BaseSetting::reset();
        // A login starts the game clock; its timer must go before the scheduler does at exit.
        tabby::SystemInfo::reset();
        tabby::RequestFailure::reset();
        tabby::Global::reset();
    }

    // An own player with two rooms, as a login leaves it.
    static void logIn() {
        auto player = std::make_shared<tabby::Player>();
        player->fbid = "guest-abc";
        player->gameCoin = 1000;
        player->kirakiraCoin = 700;
        // Matches the serial of the second room below, so requests that send the leader room carry
        // "2".
        player->leaderRoom = 2;
        player->arryRooms = {std::make_shared<tabby::Room>(), std::make_shared<tabby::Room>()};
        player->arryRooms[0]->serial = 1;
        player->arryRooms[1]->serial = 2;
        tabby::Player::arryPlayers = {player};
        tabby::Player::myPlayer = player;
        // The storage list is optional: emplace() makes it present but empty, which differs from a
        // list that was never loaded.
        tabby::Storage::arrayStorages.emplace();
        tabby::Global::isLogouted = false;
    }

    // Runs the client until every request has been answered and handled.
    static void settle(int maxMs = 10'000) {
        auto& client = platform::HttpClient::main();
        // The limit runs on the real steady clock, since the manual device clock would not move it
        // forward. When it passes, the loop ends without an error and the test's own expectations
        // have to notice the unanswered request.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
        while (client.inFlight() > 0 && std::chrono::steady_clock::now() < until) {
            client.waitForActivity(20);
            client.tick();
        }
        // Runs even when nothing was in flight at the start, so a call to settle() gives the
        // client at least one turn.
        client.tick();
    }

    // Both halves are needed: the flag alone would also hold while a player object was still left
    // behind.
    bool loggedOut() const { return tabby::Global::isLogouted && !tabby::Player::myPlayer; }

    RecordingServer server;
    std::vector<std::string> log;

private:
    std::shared_ptr<util::RecordingAudioBackend> audio_;
    std::shared_ptr<util::AudioBackend> previousAudio_;
    std::shared_ptr<platform::Clock> previousClock_;
    util::DebugLog::Sink previousSink_;
};

} // namespace channel_test
