// Login-section reading and the catch-up pass for a large account: 100 rooms with a cat each,
// 5,000 storage entries, 2,000 litters (in half of the rooms; the other half plan theirs
// anew), back after two weeks away. Also counts the bytes the
// model holds for the account once read.

#include "games/tabby/dao/BaseCat.h"
#include "games/tabby/dao/BaseItem.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/BaseToilet.h"
#include "games/tabby/dao/GameRandom.h"
#include "games/tabby/dao/GameTime.h"
#include "games/tabby/dao/LoginSections.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "util/files/DebugLog.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <pugixml.hpp>
#include <sstream>
#include <string>

namespace {

using namespace tabby;

// Measures three stages of taking in a large account's login answer: parsing the XML text, reading
// the parsed document into the model, and applying the time spent away. answer() builds the text
// once, and the three benchmarks parse that same text against the fixed NOW. The two model
// benchmarks also need Quiet and loadTables() before their first read. They share the global
// session behind LoginSections, so each iteration pairs its read with an untimed releaseSession().
constexpr int ROOMS = 100;
constexpr int STORAGE = 5000;
constexpr int LITTERS = 2000;
constexpr std::int64_t DAY = 24LL * 3600 * 1000;

// Fills the static game tables from the XML assets once per process; the second benchmark that
// asks returns at once. A file that cannot be read ends the process with status 1, since timings
// taken without its table would describe a different workload. That is also why done can be set
// before the loading: a failed read never returns to a caller.
void loadTables() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // The parser is a generic parameter, so each table's own loadData fits whatever its exact
    // type. The document lives only as long as one call.
    auto load = [](const char* name, auto parser) {
        pugi::xml_document doc;
        std::string path = std::string(PAWBURY_SOURCE_DIR) + "/assets/datas/" + name + ".xml";
        if (!doc.load_file(path.c_str())) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            std::exit(1);
        }
        parser(doc.document_element());
    };
    load("BaseParameters", &BaseParameters::loadData);
    load("BaseToilet", &BaseToilet::loadData);
    load("BaseItemsGoods_en", &BaseItemGoods::loadData);
    load("BaseCats_en", &BaseCat::loadData);
    load("BaseItemsComponent_en", &BaseItem::loadData);
}

// The login answer of the large account; its times lie two weeks before `now`.
const std::string& answer(std::int64_t now) {
    // Kept after the first call, so building the text stays out of the timed loops and the
    // returned reference stays valid for the rest of the run. The cache ignores its argument: a
    // later call with another now would still get the first text, which is why the callers pass
    // the same NOW.
    static std::string text;
    if (!text.empty()) {
        return text;
    }
    // With NOW this is 1,780,000,000,000 - 14 * 86,400,000 = 1,778,790,400,000 ms. The one stamp
    // serves for food, videos, meals, play and litters, so they share the same fourteen-day gap.
    std::string away = GameTime::formatStamp14(now - 14 * DAY);
    std::ostringstream x;
    x << "<root><sysTime>" << GameTime::formatStamp14(now) << "</sysTime><sessionId>s</sessionId>"
      << "<Member><fbid>guest-big</fbid><gameCoin>99999</gameCoin><kirakiraCoin>500</kirakiraCoin>"
      << "<catsCount>26</catsCount><leaderRoom>1</leaderRoom><smallPic></smallPic></Member><Rooms>";
    for (int r = 1; r <= ROOMS; ++r) {
        x << "<room><serial>" << r << "</serial><video>0001</video><videoEndTime>" << away
          << "</videoEndTime><food>0003</food><foodPutTime>" << away
          << "</foodPutTime><levelTV>1</levelTV><levelToilet>1</levelToilet><levelToy>1</levelToy></room>";
    }
    x << "</Rooms><Cats>";
    for (int c = 1; c <= ROOMS; ++c) {
        // Even serials are adults in phase 101 and odd ones are in phase 12, which gives 50 cats
        // of each kind. Cat c lives in room c.
        bool adult = c % 2 == 0;
        x << "<cat><serial>" << c << "</serial><catid>" << (adult ? "C0103" : "C0001") << "</catid><catName>Cat " << c
          << "</catName><phase>" << (adult ? 101 : 12) << "</phase><mainColor>red</mainColor><room>" << c
          << "</room><eatLatestTime>" << away << "</eatLatestTime><fullship>90</fullship><friendship>85</friendship>"
          << "<interactWill>40</interactWill><playLatestTime>" << away
          << "</playLatestTime><refuseChain>0</refuseChain>"
          << "<skill1></skill1><skill1Value>0</skill1Value><skill2></skill2><skill2Value>0</skill2Value>"
          << "<colors><red>180</red><pink>20</pink><orange>40</orange><yellow>5</yellow><green>0</green>"
          << "<black>12</black><blue>3</blue><purple>9</purple></colors></cat>";
    }
    x << "</Cats><CatsVideos>";
    for (int c = 1; c <= ROOMS; ++c) {
        x << "<cat serial=\"" << c << "\"><video id=\"動物\">40</video><video id=\"人文\">25</video>"
          << "<video id=\"信仰\">10</video></cat>";
    }
    x << "</CatsVideos><Storages>";
    for (int s = 0; s < STORAGE; ++s) {
        // Ids run from 10000 to 14999, so no two entries share one. The counts cycle through 1 to
        // 99: s = 98 gives 99 and s = 99 starts again at 1.
        x << "<storage><type>D</type><id>" << 10000 + s << "</id><ownCount>" << 1 + s % 99 << "</ownCount></storage>";
    }
    x << "</Storages><Toilets>";
    for (int l = 0; l < LITTERS; ++l) {
        // The modulo keeps the litters in rooms 1 to 50, 40 in each. One in three is Coin20 and
        // one in seven comes from another player: l = 0 is a Coin20 from friend, l = 1 a D0001
        // from the account itself.
        x << "<litter><room>" << 1 + l % (ROOMS / 2) << "</room><litterId>" << (l % 3 ? "D0001" : "Coin20")
          << "</litterId><litterFbid>" << (l % 7 ? "guest-big" : "friend") << "</litterFbid><cDate>" << away
          << "</cDate></litter>";
    }
    x << "</Toilets><CatsAlbum>";
    for (int a = 0; a < 26; ++a) {
        x << "<album><catId>C0" << 101 + a << "</catId><catCount>3</catCount><findDate>2026/01/01</findDate></album>";
    }
    x << "</CatsAlbum><RoomsLogs>";
    for (int r = 2; r <= 10; ++r) {
        x << "<Log><fbid>guest-big</fbid><type>G</type><unlockId>000" << r << "</unlockId></Log>";
    }
    x << "</RoomsLogs><VisitGift>";
    for (int g = 0; g < 20; ++g) {
        x << "<Gift><fbid>friend" << g
          << "</fbid><gift>Coin3</gift><bindingMode></bindingMode><bindingId></bindingId></Gift>";
    }
    x << "</VisitGift></root>";
    text = x.str();
    return text;
}

// Silences the log and seeds the random source, both process-wide. Each model benchmark has its
// own static instance, so the second one to run starts again from seed 1 instead of from wherever
// the first left the sequence.
struct Quiet {
    Quiet() {
        util::DebugLog::setSink([](std::string_view) {});
        GameRandom::setSource(std::make_shared<StdGameRandom>(1u));
    }
};

// Fixed rather than read from the system clock, so every run works on the same time gap.
constexpr std::int64_t NOW = 1'780'000'000'000;

void BM_ParseLoginAnswer(benchmark::State& state) {
    const std::string& text = answer(NOW);
    for (auto _ : state) {
        // Created and destroyed inside the loop, so the time covers freeing the tree as well as
        // building it.
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_string(text.c_str()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseLoginAnswer)->Unit(benchmark::kMillisecond);

void BM_ReadLoginSections(benchmark::State& state) {
    static Quiet quiet;
    loadTables();
    pugi::xml_document doc;
    doc.load_string(answer(NOW).c_str());
    long long bytes = 0;
    for (auto _ : state) {
        // Heap bytes in use before the read. Subtracted from the same figure afterwards, they
        // leave what the read still holds; temporaries it has freed drop out, and the XML tree,
        // built before the loop, is in both figures.
        auto before = static_cast<long long>(mallinfo2().uordblks);
        LoginSections::read(doc.document_element());
        state.PauseTiming();
        bytes = static_cast<long long>(mallinfo2().uordblks) - before;
        // Has to follow the second heap figure, or the model would be gone before it was counted.
        // It also lets the next read start without the previous session.
        LoginSections::releaseSession();
        state.ResumeTiming();
    }
    state.counters["bytes_held"] = static_cast<double>(bytes);
}
// The fixed count limits the untimed work too; otherwise the library would choose the iterations
// from the timed part alone.
BENCHMARK(BM_ReadLoginSections)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_CatchUpTwoWeeksAway(benchmark::State& state) {
    static Quiet quiet;
    loadTables();
    pugi::xml_document doc;
    doc.load_string(answer(NOW).c_str());
    std::size_t litters = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // catchUp() works on the model in place, so each iteration drops the old session and reads
        // the answer again. Every timed call then starts from the same two weeks away.
        LoginSections::releaseSession();
        LoginSections::read(doc.document_element());
        state.ResumeTiming();
        LoginSections::catchUp(NOW);
        state.PauseTiming();
        // Starts from zero each time, so the counter reports the last iteration and not a sum. A
        // room without a litter list adds nothing.
        litters = 0;
        for (const auto& r : Player::myPlayer->arryRooms) {
            litters += r->arryLitters ? r->arryLitters->size() : 0;
        }
        state.ResumeTiming();
    }
    state.counters["litters_after"] = static_cast<double>(litters);
}
BENCHMARK(BM_CatchUpTwoWeeksAway)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace

// Expands to main(), which needs external linkage and so stands outside the unnamed namespace.
BENCHMARK_MAIN();
