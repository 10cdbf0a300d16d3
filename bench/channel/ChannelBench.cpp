// What the request channel costs the frame: reading an answer through its envelope, and a burst
// of save requests sent side by side and handled as they come back.

#include "channel/RecordingServer.h"
#include "games/tabby/Global.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/requests/RequestFailure.h"
#include "games/tabby/requests/Save2DB.h"
#include "platform/net/HttpClient.h"
#include "platform/net/UrlEncoding.h"
#include "util/files/DebugLog.h"
#include "util/net/XmlAnswer.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// A login answer of the size a long-played account gives: cats with colours and videos.
std::string loginAnswer(int cats) {
    std::string xml = "<root><resultCode>success</resultCode><sysTime>20251217193320</sysTime>"
                      "<sessionId>0123456789abcdef0123456789abcdef</sessionId><Member><fbid>guest0123</fbid>"
                      "<gameCoin>10000</gameCoin><kirakiraCoin>100</kirakiraCoin></Member><Cats>";
    for (int i = 1; i <= cats; ++i) {
        xml += "<cat><serial>" + std::to_string(i) +
               "</serial><catid>C0102</catid><catName>Mochi 日本</catName>"
               "<phase>101</phase><room>" +
               std::to_string(i) +
               "</room><fullship>55</fullship>"
               "<colors><red>52</red><pink>3</pink><orange>0</orange><yellow>7</yellow><green>1</green>"
               "<black>0</black><blue>9</blue><purple>2</purple></colors></cat>";
    }
    return platform::urlEncode(xml + "</Cats></root>");
}

void BM_ReadEnvelope(benchmark::State& state) {
    const std::string answer = loginAnswer(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto read = util::XmlAnswer::read(answer);
        benchmark::DoNotOptimize(read->resultCode());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer.size()));
    state.counters["answer_bytes"] = static_cast<double>(answer.size());
}
BENCHMARK(BM_ReadEnvelope)->Arg(1)->Arg(16)->Arg(128)->Unit(benchmark::kMicrosecond);

void settle() {
    auto& client = platform::HttpClient::main();
    while (client.inFlight() > 0) {
        client.waitForActivity(20);
        client.tick();
    }
}

// A burst of saves as a screen sends them in one step, sent side by side and all handled, against
// a loopback stand-in that answers "success" at once (the real server limits each account's rate).
void BM_SaveBurst(benchmark::State& state) {
    util::DebugLog::setSink([](std::string_view) {});
    channel_test::RecordingServer server;
    tabby::Global::pathData = server.baseUrl();
    tabby::Global::lang = "en";
    tabby::BaseParameters::Version = "0.1.0";
    auto player = std::make_shared<tabby::Player>();
    player->fbid = "guest0123";
    player->leaderRoom = 1;
    tabby::Player::myPlayer = player;
    const int burst = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < burst; ++i) {
            tabby::Save2DB::updateLeaderRoom();
        }
        settle();
        state.PauseTiming();
        server.clear();
        state.ResumeTiming();
    }
    if (tabby::RequestFailure::shownCount() > 0) {
        state.SkipWithError("a save failed");
    }
    state.SetItemsProcessed(state.iterations() * burst);
    tabby::Player::myPlayer.reset();
    util::DebugLog::setSink(nullptr);
}
BENCHMARK(BM_SaveBurst)->Arg(1)->Arg(3)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
