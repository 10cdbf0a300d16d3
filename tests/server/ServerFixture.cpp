/*
 * Runs a real game server inside the test process on a loopback port and plays the client against
 * it over HTTP. A test builds a TestServer, then a Device whose login stores the account id and
 * session that its later saves send; readState turns a login answer into plain values to compare.
 * TestCat holds the client's own copy of a cat and moves its moods with the game's model class.
 * The clock of the newest server drives both sides, so a test passes time by raising nowMs. Change
 * the cat with apply or eat before building the harvest fields that report it.
 */
#include "ServerFixture.h"

#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/GameTime.h"
#include "server/core/Refusal.h"
#include "server/storage/Storage.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <pugixml.hpp>
#include <random>
#include <sstream>

namespace servertest {

namespace {
// The clock of the newest test server, which the test cats keep their moods by.
std::atomic<const std::atomic<std::int64_t>*> newestClock{nullptr};
} // namespace

// Built afresh for a server given no tables of its own, and once more for the test cats, so both
// sides calculate from equal rows. Expected numbers in the tests rest on these values: 10000
// starting coins less 99 and again 99 of toy T0002 at 15 leave 7030.
server::GameTables testTables() {
    tabby::CatalogueSet t;
    t.lang = "en";
    t.parameters.Version = "1.0.0";
    t.parameters.StartGameCoin = 10000;
    t.parameters.StartKirakira = 100;
    t.parameters.Z0001Coin = 500;
    t.parameters.Z0001Kirakira = 10;
    t.parameters.FriendshipMin = 20;
    t.parameters.FriendshipMax = 100;
    t.parameters.ToiletMax = 6;
    t.parameters.ToiletIncreaseTime = 1800000;

    // The two flags follow from the prices, so a price of 0 closes that direction: F0003, with buy
    // 0 and sell 30, can be sold but not bought.
    auto fill = [](tabby::BaseItem& item, std::string type, std::string id, std::string coinType, int buy, int sell) {
        item.type = std::move(type);
        item.id = std::move(id);
        item.isBuy = buy > 0;
        item.isSell = sell > 0;
        item.buyCoinType = std::move(coinType);
        item.buyCoin = buy;
        item.sellCoin = sell;
    };
    // The list and the caller share one object, so effects set on the returned pointer after the
    // push still reach the table.
    auto goods = [&](std::string type, std::string id, std::string coinType, int buy, int sell) {
        auto item = std::make_shared<tabby::BaseItemGoods>();
        fill(*item, std::move(type), std::move(id), std::move(coinType), buy, sell);
        t.items.push_back(item);
        return item;
    };
    auto videos = [](std::initializer_list<std::pair<const char*, int>> entries) {
        tabby::VideoMap map;
        for (const auto& [key, value] : entries) {
            map.set(key, value);
        }
        return map;
    };
    auto block = goods("B", "0001", "C", 100, 0);
    block->fullship = 50;
    block->friendship = 30;
    block->colors.red = 10;
    // placeRedBlock repeats these effects by hand as the starting values of its cat, so a change
    // here needs the same change there.
    auto redBlock = goods("B", "0002", "K", 20, 0);
    redBlock->fullship = 40;
    redBlock->friendship = 25;
    redBlock->colors.red = 45;
    redBlock->arrayVideos = videos({{"人文", 3}});
    auto food = goods("F", "0001", "C", 50, 20);
    food->fullship = 30;
    food->friendship = 2;
    food->colors.red = 20;
    food->arrayVideos = videos({{"人文", 5}});
    auto richFood = goods("F", "0002", "K", 20, 0);
    richFood->fullship = 60;
    richFood->friendship = 5;
    richFood->colors.red = 160;
    goods("F", "0003", "C", 0, 30)->fullship = 10;
    auto toy = goods("T", "0001", "K", 5, 2);
    toy->friendship = 3;
    toy->interactWill = 5;
    auto video = goods("V", "0001", "C", 80, 10);
    video->playTime = 7200;
    video->colors.red = 30;
    video->arrayVideos = videos({{"動物", 12}});
    auto touch = goods("A", "0001", "C", 0, 0);
    touch->friendship = 1;
    touch->interactWill = 2;
    goods("T", "0002", "C", 15, 0);
    // A plain meal: satiety without colours, so a cat may eat it for hours without growing.
    auto plain = goods("F", "0004", "C", 10, 0);
    plain->fullship = 50;
    plain->friendship = 1;
    // A toy that tires the cat as the shipped yarn ball does: a play costs 22 points of will.
    auto yarn = goods("T", "0004", "C", 80, 15);
    yarn->friendship = 3;
    yarn->interactWill = -25;
    yarn->colors.red = 1;
    goods("T", "0003", "C", 150, 0);
    // Components have no effects of their own, so the plain base row is enough; with a buying
    // price of 0 they can only be sold.
    for (const char* id : {"0001", "0002", "0041", "9101"}) {
        auto component = std::make_shared<tabby::BaseItem>();
        fill(*component, "D", id, "C", 0, 10);
        t.items.push_back(component);
    }

    auto adult = std::make_shared<tabby::BaseCat>();
    adult->type = "C";
    adult->id = "0003";
    adult->name = "Ruby";
    adult->mainColor = "red";
    adult->sellCoin = 300;
    adult->colors.emplace().red = 100;
    t.cats.push_back(adult);
    // The copy keeps the type and the selling price of 300. Its colours are replaced as a whole,
    // since setting blue alone would leave the copied red of 100 in place.
    auto blue = std::make_shared<tabby::BaseCat>(*adult);
    blue->id = "0004";
    blue->name = "Sapphire";
    blue->mainColor = "blue";
    blue->colors = tabby::AttributeColors{};
    blue->colors->blue = 100;
    t.cats.push_back(blue);
    // Unlike the two cats before it, this one is given neither a main colour nor colours.
    auto none = std::make_shared<tabby::BaseCat>();
    none->type = "C";
    none->id = "9999";
    none->name = "Mystery";
    none->sellCoin = 50;
    t.cats.push_back(none);

    auto room = [](const char* id, const char* type, const char* coinType, int price, int serial) {
        auto row = std::make_shared<tabby::BaseRoom>();
        row->id = id;
        row->type = type;
        row->buyCoinType = coinType;
        row->buyCoin = price;
        row->unlockSerial = serial;
        return row;
    };
    t.rooms = {room("0001", "init", "G", 0, 1), room("0002", "buy", "G", 1000, 2), room("0003", "buy", "K", 30, 3),
               room("0004", "buy", "G", 5000, 4)};
    auto toilet = [](const char* type, const char* id, std::vector<std::string> veryFull, std::vector<std::string> full,
                     std::vector<std::string> normal, std::vector<std::string> garbage) {
        auto row = std::make_shared<tabby::BaseToilet>();
        row->type = type;
        row->id = id;
        row->arrayToiletVeryFull = std::move(veryFull);
        row->arrayToiletFull = std::move(full);
        row->arrayToiletNormal = std::move(normal);
        row->arryGarbage = std::move(garbage);
        return row;
    };
    // The two rows hold D0001 and D0002 the other way round, so a reward shows which cat's row was
    // used. The cat from raiseKitten has catid C0001 and so uses the first.
    t.toilets = {toilet("C", "0001", {"D0001"}, {"D0002"}, {"Coin3"}, {"Coin1"}),
                 toilet("C", "0003", {"D0002"}, {"D0001"}, {"Coin5"}, {"Coin1"})};
    // The exchange rows come from their table only; read two rows as the table holds them.
    pugi::xml_document exchange;
    exchange.load_string(R"(<items><item id="1" baseTradeType="Kcoin" baseTradeValue="10" tradeIntoType="Gcoin" )"
                         R"(tradeIntoValue="1000"/><item id="2" baseTradeType="Kcoin" baseTradeValue="50" )"
                         R"(tradeIntoType="Gcoin" tradeIntoValue="6000"/></items>)");
    t.exchange = tabby::BaseShopGoods::parse(exchange.document_element());
    // Two of D0001 and one of D0002 make one F0003, the food that has no buying price.
    auto recipe = std::make_shared<tabby::BaseCompose>();
    recipe->type = "F";
    recipe->id = "0003";
    recipe->vComponents = {{"D", "0001", 2}, {"D", "0002", 1}};
    t.recipes = {recipe};
    return server::GameTables(std::move(t));
}

std::vector<std::string> storageKinds() {
    // The list is fixed when CTest discovers the tests, before a test cluster is started: the
    // PostgreSQL cases are always listed and skip themselves when no cluster is named.
    std::vector<std::string> kinds = {"sqlite"};
    // The bare scheme names no database; it only asks whether the storage code can handle this
    // kind of URL.
    if (server::Storage::supports("postgresql://")) {
        kinds.push_back("postgres");
    }
    return kinds;
}

// An unset and an empty variable both count as not named. Ask this before building a TestServer of
// kind postgres, because the constructor reads the variable as a string without checking it.
bool postgresNamed() {
    const char* pg = std::getenv("PAWBURY_TEST_PG_URL");
    return pg && *pg;
}

// The clock starts at the real time and then stands still until a test changes nowMs, so waiting
// periods can be tested to the millisecond. The clock and log callbacks capture this object, which
// must therefore stay at its address while the server lives.
TestServer::TestServer(const std::string& kind, server::ServerSettings s, StorageOpener open,
                       std::optional<server::GameTables> tables)
    : nowMs(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count()),
      settings(std::move(s)), clock_([this] { return nowMs.load(); }), serverLog_([this](const std::string& line) {
          // Log lines come from the server's side while a test may be reading them, so log_ is
          // touched only under this lock.
          std::lock_guard lock(logMutex_);
          log_.push_back(line);
      }) {
    // With two servers alive, the test cats follow the one built last.
    newestClock = &nowMs;
    std::string url;
    if (kind == "postgres") {
        url = std::getenv("PAWBURY_TEST_PG_URL");
    } else {
        // A random folder name gives each SQLite server a database of its own, even when several
        // test processes run at once.
        std::random_device random;
        folder_ = (std::filesystem::temp_directory_path() /
                   ("pawbury-server-test-" + std::to_string(random()) + std::to_string(random())))
                      .string();
        std::filesystem::create_directories(folder_);
        url = "sqlite:" + folder_ + "/test.db";
    }
    // These two override whatever the test's settings said. Port 0 lets the system pick a free
    // port, and bind returns the one it got.
    settings.listenHost = "127.0.0.1";
    settings.listenPort = 0;
    server::StorageOptions options;
    options.synchronousFull = false;
    // A test can pass its own opener, for example to wrap the storage; it receives the same URL
    // and options as the normal path.
    std::unique_ptr<server::Storage> storage = open ? open(url, options) : server::Storage::open(url, options);
    server_ = std::make_unique<server::GameServer>(settings, std::move(storage),
                                                   tables ? std::move(*tables) : testTables(), clock_, serverLog_);
    // Binding happens here and not in the server thread, so the port is known before any client is
    // made. The throw also has to come before the thread starts, because destroying a joinable
    // std::thread while unwinding would end the process.
    port_ = server_->bind();
    if (port_ <= 0) {
        throw std::runtime_error("test server cannot bind");
    }
    thread_ = std::thread([this] { server_->run(); });
    // Without this wait the first request of a test could arrive before the server is serving.
    server_->waitUntilReady();
}

TestServer::~TestServer() {
    const std::atomic<std::int64_t>* mine = &nowMs;
    // Clears the shared pointer only if it still points at this server's clock, so a newer server
    // keeps its own and the test cats are not left with a dead one.
    newestClock.compare_exchange_strong(mine, nullptr);
    // The order matters: stop lets run return, join waits for that, and only then is the server
    // destroyed. The folder goes last, once nothing uses the database in it.
    server_->stop();
    thread_.join();
    server_.reset();
    if (!folder_.empty()) {
        // The error_code form reports a failed removal instead of throwing, which would end the
        // process from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

// Each call makes a new client, so threads that race requests against one server share no
// connection.
httplib::Client TestServer::client() const {
    httplib::Client c("127.0.0.1", port_);
    c.set_read_timeout(30, 0);
    return c;
}

// Returns a copy taken under the lock, so a test can walk through it while the server goes on
// logging.
std::vector<std::string> TestServer::logLines() {
    std::lock_guard lock(logMutex_);
    return log_;
}

// The body arrives percent-encoded, and false keeps a plus sign as a plus instead of a blank. If
// the text is not valid XML, code stays empty and matches no result code, while the HTTP status is
// still there to inspect.
Answer decode(int status, const std::string& body) {
    Answer a;
    a.status = status;
    a.doc = std::make_shared<pugi::xml_document>();
    std::string text = httplib::detail::decode_url(body, false);
    if (a.doc->load_string(text.c_str())) {
        a.code = a.root().child_value("resultCode");
    }
    return a;
}

Answer TestServer::post(const std::string& script, const Fields& fields) {
    httplib::Params params;
    for (const auto& [k, v] : fields) {
        params.emplace(k, v);
    }
    httplib::Client c = client();
    httplib::Headers headers;
    // The limit tests set this together with trustForwardedFor, so that each counts attempts
    // against an address of its own.
    if (!forwardedFor.empty()) {
        headers.emplace("X-Forwarded-For", forwardedFor);
    }
    auto res = c.Post(("/data/" + script + "?t=1700000000000").c_str(), headers, params);
    if (!res) {
        // A failed connection becomes an answer with status 0 and the reason in code, so a failed
        // comparison prints it. The empty document is there so that the answer still has one to
        // look into.
        return Answer{0, "client error " + httplib::to_string(res.error()), std::make_shared<pugi::xml_document>()};
    }
    return decode(res->status, res->body);
}

// On success the id and session from the answer replace the device's own, and every later save
// sends them; on failure both keep their old values. The single coin of each kind sent here is a
// mere claim: the tests see a new account start with 10000.
Answer Device::login() {
    Fields f = {{"act", "login"},        {"os", "android"},   {"fbid", fbid_},       {"fullname", "Me"},
                {"firstname", "Tester"}, {"lastname", "Me"},  {"email", "guest"},    {"gender", "guest"},
                {"gameLanguage", "en"},  {"locale", "guest"}, {"location", "guest"}, {"birthday", "guest"},
                {"gameCoin", "1"},       {"kirakira", "1"},   {"bindingMode", ""},   {"bindingId", ""}};
    Answer a = server_.post("member.php", f);
    if (a.code == "success") {
        fbid_ = a.root().child("Member").child_value("fbid");
        sessionId_ = a.root().child_value("sessionId");
    }
    return a;
}

// The script's own fields are added to the common ones and do not replace them, so a name given in
// both is sent twice.
Answer Device::save(const std::string& script, const Fields& own) {
    Fields f = {{"fbid", fbid_}, {"sessionId", sessionId_}, {"version", "1.0.0"}, {"lang", "en"}, {"os", "android"}};
    f.insert(f.end(), own.begin(), own.end());
    return server_.post(script, f);
}

// The same request as save but for the absent os field; a change to the common fields belongs in
// both.
Answer Device::saveWithoutOs(const std::string& script, const Fields& own) {
    Fields f = {{"fbid", fbid_}, {"sessionId", sessionId_}, {"version", "1.0.0"}, {"lang", "en"}};
    f.insert(f.end(), own.begin(), own.end());
    return server_.post(script, f);
}

// Amounts are signed totals, not unit prices, and a negative one is paid: ten of T0002 at 15 send
// a gCoin of -150. The kind "buy" puts goods into storage, while "useBuy" pays for goods that are
// placed directly.
Fields trade(const std::string& type, const std::string& id, const std::string& kind, std::int64_t gCoin,
             std::int64_t kCoin, std::int64_t count) {
    return {{"goodsType", type},
            {"goodsId", id},
            {"tradeType", kind},
            {"gCoin", std::to_string(gCoin)},
            {"kCoin", std::to_string(kCoin)},
            {"cnt", std::to_string(count)}};
}

Fields videoFields(std::int64_t endMs, std::int64_t fullship) {
    std::time_t s = static_cast<std::time_t>(endMs / 1000);
    std::tm t{};
    // The end time is sent as local time in whole seconds, so milliseconds are dropped. The server
    // runs in this same process and therefore has the same time zone.
    localtime_r(&s, &t);
    char end[32];
    std::strftime(end, sizeof end, "%Y-%m-%d %H:%M:%S", &t);
    return {{"itemType", "V"},
            {"itemId", "0001"},
            {"room", "1"},
            {"foodType", ""},
            {"foodId", ""},
            {"cat", "1"},
            {"fullship", std::to_string(fullship)},
            {"videoEndTime", end}};
}

// A missing element gives an empty text, which atoll turns into 0, so an absent number cannot be
// told from a real zero.
State readState(const Answer& login, const std::string& fbid) {
    State s;
    pugi::xml_node root = login.root();
    pugi::xml_node member = root.child("Member");
    s.gameCoin = std::atoll(member.child_value("gameCoin"));
    s.kirakira = std::atoll(member.child_value("kirakiraCoin"));
    s.catsCount = std::atoll(member.child_value("catsCount"));
    s.leaderRoom = std::atoll(member.child_value("leaderRoom"));
    for (pugi::xml_node n : root.child("Storages").children("storage")) {
        // Type and id are joined into one key, so ten toys of type T and id 0002 appear as T0002
        // with the value 10.
        s.storage[std::string(n.child_value("type")) + n.child_value("id")] = std::atoll(n.child_value("ownCount"));
    }
    for (pugi::xml_node n : root.child("Rooms").children("room")) {
        std::map<std::string, std::string> room;
        for (pugi::xml_node c : n.children()) {
            room[c.name()] = c.child_value();
        }
        s.rooms.push_back(room);
    }
    for (pugi::xml_node n : root.child("Cats").children("cat")) {
        std::map<std::string, std::string> cat;
        for (pugi::xml_node c : n.children()) {
            // Colours are nested one level deeper than the other values and are flattened into
            // keys such as colors.red.
            if (std::string(c.name()) == "colors") {
                for (pugi::xml_node k : c.children()) {
                    cat[std::string("colors.") + k.name()] = k.child_value();
                }
            } else {
                cat[c.name()] = c.child_value();
            }
        }
        s.cats.push_back(cat);
    }
    for (pugi::xml_node n : root.child("CatsVideos").children("cat")) {
        for (pugi::xml_node v : n.children("video")) {
            s.videos[n.attribute("serial").value()][v.attribute("id").value()] = v.child_value();
        }
    }
    for (pugi::xml_node n : root.child("Toilets").children("litter")) {
        // The account's own id is written as "own", so an expected value need not know the id the
        // server handed out.
        bool own = std::string(n.child_value("litterFbid")) == fbid;
        s.litters.push_back(std::string(n.child_value("room")) + ":" + n.child_value("litterId") + ":" +
                            (own ? "own" : n.child_value("litterFbid")) + ":" + n.child_value("cDate"));
    }
    for (pugi::xml_node n : root.child("CatsAlbum").children("album")) {
        s.album.push_back(std::string(n.child_value("catId")) + ":" + n.child_value("catCount") + ":" +
                          n.child_value("findDate"));
    }
    for (pugi::xml_node n : root.child("RoomsLogs").children("Log")) {
        s.logs.push_back(n.child_value("unlockId"));
    }
    for (pugi::xml_node n : root.child("VisitGift").children("Gift")) {
        s.gifts.push_back(std::string(n.child_value("fbid")) + ":" + n.child_value("gift"));
    }
    return s;
}

// Reads the state by logging in again, so the device continues with the session of that login. A
// failed login is recorded with EXPECT, since ASSERT cannot be used in a function that returns a
// value, and the caller then gets a mostly zero state.
State stateOf(Device& device) {
    Answer a = device.login();
    EXPECT_EQ(a.code, "success");
    return readState(a, device.fbid());
}

// Takes a cat as readState stores it, and a key it lacks becomes an empty field. Moods other than
// fullship, and colours, are left for the caller to add.
Fields catFields(const std::map<std::string, std::string>& cat, const std::string& videosJson) {
    auto get = [&](const std::string& k) {
        auto f = cat.find(k);
        return f == cat.end() ? std::string() : f->second;
    };
    return {{"catSerial", get("serial")},
            {"catid", get("catid")},
            {"phase", get("phase")},
            {"room", get("room")},
            {"fullship", get("fullship")}};
}

} // namespace servertest

namespace servertest {

// Keys are written without escaping, so they must contain no quotes or backslashes. A cat without
// videos gives an empty array.
std::string TestCat::videosJson() const {
    std::string out = "[";
    bool first = true;
    for (const auto& [k, v] : videos) {
        out += (first ? "" : ",") + std::string("{\"key\":\"") + k + "\", \"value\":" + std::to_string(v) + "}";
        first = false;
    }
    return out + "]";
}

Fields TestCat::colorFields() const {
    // A stream prints a whole number without decimals, 45 and not the 45.000000 that
    // std::to_string would give for a double.
    auto text = [](double d) {
        std::ostringstream s;
        s << d;
        return s.str();
    };
    return {{"color_red", text(colors.red)},       {"color_pink", text(colors.pink)},
            {"color_orange", text(colors.orange)}, {"color_yellow", text(colors.yellow)},
            {"color_green", text(colors.green)},   {"color_black", text(colors.black)},
            {"color_blue", text(colors.blue)},     {"color_purple", text(colors.purple)}};
}

namespace {

// An unset time becomes an empty text, so the field is still sent.
std::string timeField(const std::optional<std::int64_t>& ms) {
    return ms ? tabby::GameTime::formatFields(ms) : std::string();
}

// Hands over only phase, moods and times; colours and videos stay with the TestCat, which adds
// them up itself in apply.
tabby::Cat modelCat(const TestCat& c) {
    tabby::Cat cat;
    cat.phase = static_cast<int>(c.phase);
    cat.fullship = static_cast<int>(c.fullship);
    cat.friendship = static_cast<int>(c.friendship);
    cat.interactWill = static_cast<int>(c.will);
    cat.eatLatestTime = c.eatMs;
    cat.playLatestTime = c.playMs;
    return cat;
}

// The counterpart of modelCat, except that phase is not taken back: a test changes that itself, as
// raiseKitten does.
void takeMoods(TestCat& c, const tabby::Cat& cat) {
    c.fullship = cat.fullship;
    c.friendship = cat.friendship;
    c.will = cat.interactWill;
    c.eatMs = cat.eatLatestTime;
    c.playMs = cat.playLatestTime;
}

// Built once on first use and kept until the process ends, so row pointers taken from it stay
// valid. A server given other tables does not change what the test cats calculate with.
const server::GameTables& fixtureTables() {
    static const server::GameTables tables = testTables();
    return tables;
}

} // namespace

// Falls back to the real time when no test server is alive.
std::int64_t testNowMs() {
    const std::atomic<std::int64_t>* clock = newestClock.load();
    return clock ? clock->load()
                 : std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
}

// Also sets the cat's play time to now, which is why it is not const. That time is not among these
// fields, but later harvest reports send it.
Fields TestCat::blockFields(const std::string& blockId, const std::string& coinType, std::int64_t price) {
    playMs = testNowMs();
    Fields f = {{"itemType", "B"},
                {"itemId", blockId},
                {"buyCoinType", coinType},
                {"buyCoin", std::to_string(price)},
                {"catSerial", std::to_string(serial)},
                {"catid", catid},
                {"phase", std::to_string(phase)},
                {"room", std::to_string(room)},
                {"fullship", std::to_string(fullship)},
                {"friendship", std::to_string(friendship)},
                {"interactWill", std::to_string(will)}};
    for (auto& c : colorFields()) {
        f.push_back(c);
    }
    f.emplace_back("videos", videosJson());
    return f;
}

// Reports the cat exactly as it stands, so apply must come first; a test lies by altering a copy
// before calling this. An empty findDate is left out altogether, while unset eating and playing
// times are sent empty.
Fields TestCat::harvestFields(const std::string& type, const std::string& id, bool turning,
                              const std::string& findDate) const {
    Fields f = {{"itemType", type},
                {"itemId", id},
                {"catSerial", std::to_string(serial)},
                {"catid", catid},
                {"phase", std::to_string(phase)},
                {"room", std::to_string(room)},
                {"fullship", std::to_string(fullship)},
                {"isTurning", turning ? "1" : "0"}};
    if (!findDate.empty()) {
        f.emplace_back("findDate", findDate);
    }
    f.emplace_back("eatLatestTime", timeField(eatMs));
    f.emplace_back("friendship", std::to_string(friendship));
    f.emplace_back("interactWill", std::to_string(will));
    f.emplace_back("playLatestTime", timeField(playMs));
    f.emplace_back("mainColor", mainColor);
    for (auto& c : colorFields()) {
        f.push_back(c);
    }
    f.emplace_back("videos", videosJson());
    return f;
}

Fields TestCat::foodFields(const std::string& id, const std::string& returned) {
    std::int64_t now = testNowMs();
    // The satiety is brought up to date before eatMs moves to now; the other way round, the time
    // since the last meal would be lost. The new food's own satiety is not added here, that is
    // left to eat. With "0001" and "0002" the fields report F0001 put in and F0002 taken out.
    fullship = modelCat(*this).getFullshipAt(now);
    eatMs = now;
    return {{"itemType", "F"},
            {"itemId", id},
            {"room", std::to_string(room)},
            {"foodType", returned.empty() ? "" : "F"},
            {"foodId", returned},
            {"cat", std::to_string(serial)},
            {"fullship", std::to_string(fullship)}};
}

// The type and id must name a row of testTables, as the result is used unchecked. From phase 101
// on only moods change. Red is the only colour added because no goods row there has another; a row
// with a new colour needs its line here.
void TestCat::apply(const std::string& type, const std::string& id) {
    const tabby::BaseItemGoods* item = fixtureTables().goods(type, id);
    if (phase < 101) {
        colors.red += item->colors.red;
        if (item->arrayVideos) {
            for (const auto& [k, v] : item->arrayVideos->entries()) {
                auto f = videos.find(k);
                if (f == videos.end()) {
                    videos[k] = v;
                } else {
                    // Only sums are clamped, so 190 plus 12 becomes 199, while a first entry is
                    // stored as it is.
                    f->second = std::clamp<std::int64_t>(f->second + v, 0, 199);
                }
            }
        }
    }
    tabby::Cat cat = modelCat(*this);
    cat.caculateItem(*item, testNowMs());
    takeMoods(*this, cat);
}

// Adds the satiety of a meal, which apply with type F does not: two meals of F0001 at 30 each,
// eaten and then applied, bring a kitten from 0 to 60.
void TestCat::eat(const std::string& id) {
    tabby::Cat cat = modelCat(*this);
    cat.eatFood(fixtureTables().goods("F", id), testNowMs());
    takeMoods(*this, cat);
}

// The stored will is the value at the last play; this adds what has come back since without
// changing the cat. A will of 0 is above 0 again after 61 seconds.
int TestCat::willNow() const {
    return modelCat(*this).NowInteractWill(testNowMs());
}

// The purchase spends 20 of the 100 starting Kcoin, so a device has 80 left afterwards, which
// tests that count Kcoin rely on. The cat keeps its serial and room.
void placeRedBlock(Device& device, TestCat& cat) {
    ASSERT_EQ(device.save("TradeGoods.php", trade("B", "0002", "useBuy", 0, -20, 1)).code, "success");
    cat.catid = "B0002";
    cat.fullship = 40;
    cat.friendship = cat.will = 25;
    cat.colors.red = 45;
    cat.videos = {{"人文", 3}};
    ASSERT_EQ(device.save("RoomAddBlock.php", cat.blockFields("0002", "K", 20)).code, "success");
}

void raiseKitten(Device& device, TestCat& cat) {
    placeRedBlock(device, cat);
    // A failed ASSERT leaves only the function it stands in, so without this check the steps below
    // would run on a cat that was never placed.
    if (::testing::Test::HasFatalFailure()) {
        return;
    }
    ASSERT_EQ(device.save("RoomAddItem.php", cat.foodFields("0001")).code, "success");
    // Adds the food to the block's values, red 45 + 20 = 65 and video 3 + 5 = 8, before the
    // turning report sends them along with the new phase and catid. The cat has not called eat, so
    // this meal gives it no satiety.
    cat.apply("F", "0001");
    cat.phase = 11;
    cat.catid = "C0001";
    cat.mainColor = "red";
    ASSERT_EQ(device.save("RoomCaculateItem.php", cat.harvestFields("F", "0001", true)).code, "success");
}

} // namespace servertest
