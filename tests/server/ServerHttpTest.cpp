// The HTTP layer: concurrency on one account, limits, the static answers and embedding.

#include "RawHttp.h"
#include "ServerFixture.h"
#include "server/EmbeddedServer.h"
#include "util/codec/TulaString.h"

#include <arpa/inet.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <random>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace servertest {
namespace {

// Drives a live loopback server over HTTP and checks what comes back: exact balances after
// simultaneous purchases, answers to requests it must turn down, a slow client, static files and a
// per-account rate limit. The parameterised tests take their server from the shared fixture, once
// for each storage kind. The plain tests further down need no such server: they load game tables
// from a folder written here, from the shipped one or from the test tables, and one starts an
// embedded server on the written folder and checks that it stops serving once destroyed.
class HttpTest : public ServerTest {};

TEST_P(HttpTest, AHundredPurchasesAtOnceEndExactlyAsIfOneAfterAnother) {
    Device device(*server);
    ASSERT_EQ(device.login().code, "success");
    // 10000 Gcoin buys 66 goods at 150; the other 34 must be refused, none may overdraw.
    std::atomic<int> ok{0}, refused{0}, other{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 100; ++i) {
        threads.emplace_back([&] {
            // The conditional picks one of three atomic counters by reference and increments it,
            // so the threads need no lock. All hundred share one device and therefore one session.
            Answer a = device.save("TradeGoods.php", trade("T", "0003", "buy", -150, 0, 1));
            (a.code == "success" ? ok : a.code == "refused" ? refused : other)++;
            if (a.code != "success" && a.code != "refused") {
                ADD_FAILURE() << "status " << a.status << " code " << a.code;
            }
        });
    }
    // Every thread must have finished before the counters and the account are read, and destroying
    // a joinable thread would end the process.
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(ok, 66);
    EXPECT_EQ(refused, 34);
    EXPECT_EQ(other, 0);
    State s = stateOf(device);
    // 66 purchases at 150 cost 9900, which leaves 100 of the 10000, too little for another. A lost
    // update between two purchases would show up here or in the goods count below.
    EXPECT_EQ(s.gameCoin, 100);
    EXPECT_EQ(s.storage.at("T0003"), 66);
}

TEST_P(HttpTest, UnknownScriptsOversizedBodiesAndWrongMethodsGetNoSuccess) {
    httplib::Client c = server->client();
    auto unknown = c.Post("/data/DropTables.php", "a=1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    EXPECT_EQ(decode(unknown->status, unknown->body).code, "badRequest");

    // With the "x=" in front, the body is 12 bytes over the configured limit, so the test follows
    // the setting if that changes.
    std::string huge(server->settings.maxBodyBytes + 10, 'a');
    auto big = c.Post("/data/FindCoin.php", "x=" + huge, "application/x-www-form-urlencoded");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);

    auto get = c.Get("/data/FindCoin.php");
    ASSERT_TRUE(get);
    // Only success is ruled out, so the test does not depend on which status or code a GET of a
    // save script gets.
    EXPECT_NE(decode(get->status, get->body).code, "success");

    // Still serving.
    Device device(*server);
    EXPECT_EQ(device.login().code, "success");
}

// A phone's request may trail its connection by a good part of a second.
TEST_P(HttpTest, AClientThatSendsItsRequestAWhileAfterConnectingIsServed) {
    // A raw socket separates connecting from sending, which the HTTP client used elsewhere does in
    // one call.
    int sock = RawHttp::connectFrom("127.0.0.1", server->port());
    ASSERT_GE(sock, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // "Connection: close" makes the server end the connection after its answer. The read loop
    // below relies on that, since it stops only when recv returns 0 or an error.
    ASSERT_TRUE(
        RawHttp::sendAll(sock, RawHttp::post("version.php?t=1", RawHttp::VERSION_BODY, "Connection: close\r\n")));
    std::string answer;
    char buffer[4096];
    for (ssize_t got; (got = ::recv(sock, buffer, sizeof buffer, 0)) > 0;) {
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(sock);
    // rfind with position 0 can match only at the very start, so this checks a prefix without
    // searching the whole answer.
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    EXPECT_NE(answer.find("success"), std::string::npos);
}

TEST_P(HttpTest, ThePlaceholderPictureAndTheAdvertisementFilesAreServedPlain) {
    httplib::Client c = server->client();
    auto picture = c.Get("/images/unknown.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    // The eight bytes are the PNG signature, so the body is checked to be an image and not just
    // labelled as one.
    EXPECT_EQ(picture->body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    for (const char* lang : {"en", "zh_CN", "zh_TW", "ja"}) {
        auto ads = c.Get((std::string("/data/AdInfo_") + lang + ".xml?t=1").c_str());
        ASSERT_TRUE(ads);
        EXPECT_EQ(ads->status, 200);
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(ads->body.c_str())) << lang; // plain XML, not percent-encoded
        EXPECT_TRUE(doc.document_element().child("LastVersion"));
    }
    // %2F is an encoded slash, so the name decodes to a path that climbs out of the folder. It
    // must be answered like any unknown file.
    auto traversal = c.Get("/data/AdInfo_..%2F..%2Fetc%2Fpasswd.xml");
    ASSERT_TRUE(traversal);
    EXPECT_EQ(traversal->status, 404);
}

class RateLimitTest : public ServerTest {
protected:
    // Starts from the base settings so that the address limits stay at 0 and only the account
    // limit can come into play.
    server::ServerSettings settings() override {
        server::ServerSettings s = ServerTest::settings();
        s.accountRate = 1;
        s.accountBurst = 5;
        return s;
    }
};

TEST_P(RateLimitTest, AnAccountBeyondItsBurstIsToldItIsBusyAndLaterServedAgain) {
    Device device(*server);
    ASSERT_EQ(device.login().code, "success");
    Fields leader = {{"leaderRoom", "1"}, {"updateType", "leaderRoom"}};
    // Anything but success counts as busy, so the two counts always add up to 8. They are checked
    // as bounds, not exact values, which leaves room for the login to have used part of the burst.
    int ok = 0, busy = 0;
    for (int i = 0; i < 8; ++i) {
        std::string code = device.save("PlayerInfoUpdate.php", leader).code;
        (code == "success" ? ok : busy)++;
    }
    EXPECT_LE(ok, 5);
    EXPECT_GE(busy, 3);
    // At one request a second, 10000 ms is worth ten, more than the burst of 5. Moving the test
    // clock spares a real wait.
    server->nowMs += 10000; // ten seconds later the bucket is full again
    EXPECT_EQ(device.save("PlayerInfoUpdate.php", leader).code, "success");
}

// The TEST_P bodies run only through these lines, once per storage kind, and each fixture class
// needs its own.
INSTANTIATE_TEST_SUITE_P(Storage, HttpTest, ::testing::ValuesIn(storageKinds()));
INSTANTIATE_TEST_SUITE_P(Storage, RateLimitTest, ::testing::ValuesIn(storageKinds()));

// Writes the tables GameTables::load reads, scrambled as the application folder holds them.
std::string writeAppDir() {
    // A random suffix keeps runs at the same time out of each other's folder. The caller removes
    // the folder.
    std::random_device random;
    auto dir = std::filesystem::temp_directory_path() / ("pawbury-app-" + std::to_string(random()));
    std::filesystem::create_directories(dir / "tabby" / "datas");
    auto put = [&](const std::string& name, const std::string& xml) {
        // The stream is a temporary, so the file is flushed and closed when the statement ends and
        // is complete before anything loads it.
        std::ofstream(dir / "tabby" / "datas" / (name + ".dat"), std::ios::binary)
            << util::TulaString::encode(xml, util::TulaString::dataKey());
    };
    put("BaseParameters", "<BaseParameters><Version>1.0.0</Version><StartGameCoin>777</StartGameCoin>"
                          "<StartKirakira>7</StartKirakira><FriendshipMin>20</FriendshipMin>"
                          "<FriendshipMax>100</FriendshipMax><ToiletMax>6</ToiletMax>"
                          "<ToiletIncreaseTime>1800</ToiletIncreaseTime></BaseParameters>");
    put("BaseItemsGoods_en", R"(<items><item type="F" id="0001" isBuy="1" isSell="1" buyCoinType="C" buyCoin="50" )"
                             R"(sellCoin="20" fullship="30" friendship="2" time="0"><color red="20"/>)"
                             R"(<video id="人文">5</video></item></items>)");
    put("BaseItemsComponent_en", R"(<items><item type="D" id="0041" isSell="1" sellCoin="10"/></items>)");
    put("BaseCats_en", R"(<items><item type="C" id="9999" name="Mystery" sellCoin="50"/></items>)");
    put("BaseRooms", R"(<rooms><room id="0001" type="init"/><room id="0002" type="buy" buyCoinType="G" )"
                     R"(buyCoin="1000" unlockSerial="2"/></rooms>)");
    put("BaseToilet", R"(<items><item type="C" id="0001"><veryFull>D0041,Coin3</veryFull><full/><normal/>)"
                      R"(<garbage>Coin1</garbage></item></items>)");
    put("BaseShopGoods_en", R"(<items><item id="1" baseTradeType="Kcoin" baseTradeValue="10" )"
                            R"(tradeIntoType="Gcoin" tradeIntoValue="1000"/></items>)");
    put("BaseCompose", R"(<items><item type="F" id="0001" sortId="1"><component type="D" id="0041">2</component>)"
                       R"(</item></items>)");
    return dir.string();
}

TEST(GameTablesTest, TheScrambledTablesOfTheApplicationFolderAreRead) {
    std::string dir = writeAppDir();
    server::GameTables t = server::GameTables::load(dir);
    EXPECT_EQ(t.parameters().StartGameCoin, 777);
    // The file says 1800 and the loaded value is 1000 times that: seconds become milliseconds on
    // loading.
    EXPECT_EQ(t.parameters().ToiletIncreaseTime, 1800000);
    const auto* food = t.goods("F", "0001");
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->sellCoin, 20);
    EXPECT_DOUBLE_EQ(food->colors.red, 20);
    ASSERT_TRUE(food->arrayVideos);
    EXPECT_EQ(food->arrayVideos->get("人文"), 5);
    EXPECT_EQ(t.goods("D", "0041"), nullptr); // a component is no goods
    EXPECT_NE(t.item("D", "0041"), nullptr);
    // Toilets are looked up by type and id joined, "C0001", and the comma-separated text becomes a
    // list in the same order.
    EXPECT_EQ(t.toilet("C0001")->arrayToiletVeryFull, (std::vector<std::string>{"D0041", "Coin3"}));
    EXPECT_EQ(t.recipe("F", "0001")->vComponents[0].count, 2);
    // With one table gone the load must throw, not hand back a partly filled set.
    std::filesystem::remove(std::filesystem::path(dir) / "tabby" / "datas" / "BaseCompose.dat");
    EXPECT_THROW(server::GameTables::load(dir), std::runtime_error);
    std::filesystem::remove_all(dir);
}

TEST(GameTablesTest, TheShippedTablesHoldEverythingTheServerChecksAndTheStartingKit) {
    server::GameTables t = server::GameTables::load(PAWBURY_APP_DIR);
    EXPECT_GT(t.parameters().StartGameCoin, 0);
    EXPECT_LT(t.parameters().FriendshipMin, t.parameters().FriendshipMax);
    EXPECT_GT(t.parameters().ToiletMax, 0);
    EXPECT_NE(t.goods("A", "0001"), nullptr); // the touch
    EXPECT_NE(t.catKind("C9999"), nullptr);   // the no-result adult
    EXPECT_NE(t.item("D", "0041"), nullptr);  // the first adult's reward
    EXPECT_NE(t.item("D", "9101"), nullptr);  // the first kitten's litter
    EXPECT_NE(t.toilet("C0001"), nullptr);
    EXPECT_NE(t.nextRoom({}), nullptr);
    EXPECT_FALSE(t.catalogue().exchange.empty());
    EXPECT_FALSE(t.catalogue().recipes.empty());
    server::ServerSettings defaults;
    std::stringstream kit(defaults.startKit);
    // An entry such as "B0001:2" is cut at the colon to "B0001", then split into type "B" and id
    // "0001". Without a colon, find gives npos and the whole entry is kept.
    for (std::string entry; std::getline(kit, entry, ',');) {
        std::string code = entry.substr(0, entry.find(':'));
        EXPECT_NE(t.item(code.substr(0, 1), code.substr(1)), nullptr) << code;
    }
}

TEST(GameTablesTest, TheRoomForSaleFollowsTheNewestUnlockWhateverTheLogOrder) {
    server::GameTables t = testTables();
    EXPECT_EQ(t.nextRoom({})->id, "0002");
    // Room 0003 is listed before 0002, yet 0004 is offered: the furthest unlock decides, not the
    // last entry.
    EXPECT_EQ(t.nextRoom({{"0003", "K"}, {"0002", "G"}})->id, "0004");
    EXPECT_EQ(t.nextRoom({{"0004", "G"}}), nullptr); // the table is used up
    EXPECT_EQ(t.nextRoom({{"0042", "G"}}), nullptr); // an unlock the table does not know
}

TEST(EmbeddedServerTest, ServesOnLoopbackWithItsOwnDatabaseUntilDestroyed) {
    std::string app = writeAppDir();
    auto storage =
        std::filesystem::temp_directory_path() / ("pawbury-embedded-" + std::to_string(std::random_device{}()));
    // Declared outside the block because the port is tried again after the server is gone.
    int port = 0;
    {
        server::EmbeddedServer embedded(storage.string(), app);
        port = embedded.port();
        EXPECT_EQ(embedded.baseUrl(), "http://127.0.0.1:" + std::to_string(port) + "/data/");
        httplib::Client c("127.0.0.1", port);
        auto res = c.Post("/data/member.php", "act=login&fbid=", "application/x-www-form-urlencoded");
        ASSERT_TRUE(res);
        Answer login = decode(res->status, res->body);
        EXPECT_EQ(login.code, "success");
        // 777 is the StartGameCoin written by writeAppDir, which shows that the server read its
        // tables from the folder it was given.
        EXPECT_EQ(std::string(login.root().child("Member").child_value("gameCoin")), "777");
    }
    EXPECT_TRUE(std::filesystem::exists(storage / "pawbury.db"));
    // The block's end has destroyed the server, so a request to the old port must fail. The
    // one-second timeout keeps that from taking long.
    httplib::Client after("127.0.0.1", port);
    after.set_connection_timeout(1, 0);
    EXPECT_FALSE(after.Get("/images/unknown.png"));
    std::filesystem::remove_all(storage);
    std::filesystem::remove_all(app);
}

} // namespace
} // namespace servertest
