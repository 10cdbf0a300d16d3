#pragma once

// A real game server on a loopback port, over the storage a test names, and the devices that talk
// to it over HTTP as the game does.

#include "server/GameServer.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerLog.h"
#include "server/rules/GameTables.h"
#include "server/storage/Storage.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <httplib.h>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <thread>
#include <vector>

namespace servertest {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Small tables made for the tests, so that prices and rules are known here and do not move when
// the shipped tables change.
server::GameTables testTables();

// Every storage the suite runs against: SQLite always, PostgreSQL when PAWBURY_TEST_PG_URL is set.
std::vector<std::string> storageKinds();
// Whether PAWBURY_TEST_PG_URL names a cluster.
bool postgresNamed();

// The answer of one request: HTTP status, result code and the decoded document.
struct Answer {
    int status = 0;
    std::string code;
    std::shared_ptr<pugi::xml_document> doc;
    pugi::xml_node root() const { return doc->document_element(); }
};

class TestServer {
public:
    // Opens the storage of a URL; a test may put a storage of its own in front of the real one.
    using StorageOpener =
        std::function<std::unique_ptr<server::Storage>(const std::string& url, const server::StorageOptions& options)>;

    // kind: "sqlite" or "postgres"; tables: testTables() when none are given.
    explicit TestServer(const std::string& kind, server::ServerSettings settings = {}, StorageOpener open = {},
                        std::optional<server::GameTables> tables = std::nullopt);
    ~TestServer();

    Answer post(const std::string& script, const Fields& fields);
    httplib::Client client() const;
    int port() const { return port_; }
    std::vector<std::string> logLines();

    std::atomic<std::int64_t> nowMs;
    server::ServerSettings settings;
    // Sent as X-Forwarded-For when set (for a server that trusts it): a client address of the
    // test's own, where limits per address live in a database that outlives the test.
    std::string forwardedFor;

private:
    std::string folder_;
    server::ServerClock clock_;
    std::mutex logMutex_;
    std::vector<std::string> log_;
    server::ServerLog serverLog_;
    std::unique_ptr<server::GameServer> server_;
    std::thread thread_;
    int port_ = 0;
};

Answer decode(int status, const std::string& body);

// One device of one account: logs in, then sends saves with the common fields.
class Device {
public:
    explicit Device(TestServer& server, std::string fbid = "") : server_(server), fbid_(std::move(fbid)) {}

    Answer login();
    Answer save(const std::string& script, const Fields& own);
    // The saves that carry only four common fields.
    Answer saveWithoutOs(const std::string& script, const Fields& own);

    const std::string& fbid() const { return fbid_; }
    const std::string& sessionId() const { return sessionId_; }
    void setSession(std::string s) { sessionId_ = std::move(s); }

private:
    TestServer& server_;
    std::string fbid_;
    std::string sessionId_;
};

// What a login shows of an account, section by section, as comparable text.
struct State {
    std::int64_t gameCoin = 0, kirakira = 0, catsCount = 0, leaderRoom = 0;
    std::map<std::string, std::int64_t> storage;           // "F0001" -> count
    std::vector<std::map<std::string, std::string>> rooms; // per room, child name -> text
    std::vector<std::map<std::string, std::string>> cats;  // per cat, child name -> text (colours as colors.red)
    std::map<std::string, std::map<std::string, std::string>> videos; // serial -> key -> value
    std::vector<std::string> litters;                                 // "room:key:owner-is-self:cDate"
    std::vector<std::string> album;                                   // "catId:count:findDate"
    std::vector<std::string> logs;                                    // unlockId
    std::vector<std::string> gifts;                                   // "visitor:gift"
    bool operator==(const State&) const = default;
};

State readState(const Answer& login, const std::string& fbid);
// Logs in again and reads the state (the device gets the new session).
State stateOf(Device& device);

// TradeGoods' fields: goods type and id, the trade ("buy", "sell", "useBuy", "use"), the change of
// each balance as the client sends it (negative for a price) and the count.
Fields trade(const std::string& type, const std::string& id, const std::string& kind, std::int64_t gCoin,
             std::int64_t kCoin, std::int64_t count);

// RoomAddItem's fields for video V0001 put on room 1's TV, ending at endMs, with the cat's satiety.
Fields videoFields(std::int64_t endMs, std::int64_t fullship);

// The fields of a cat as RoomCaculateItem and RoomAddBlock send them.
Fields catFields(const std::map<std::string, std::string>& cat, const std::string& videosJson);

class ServerTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "postgres" && !postgresNamed()) {
            GTEST_SKIP() << "PAWBURY_TEST_PG_URL is not set (scripts/pg-cluster start DIR)";
        }
        server = std::make_unique<TestServer>(GetParam(), settings());
    }
    void TearDown() override { server.reset(); }
    virtual server::ServerSettings settings() {
        server::ServerSettings s;
        s.accountRate = 0;
        s.addressRate = 0;
        s.accountsPerAddressPerMinute = 0;
        s.startKit = "B0001:2,F0001:3,T0001:1,D0001:2,D0002:1";
        return s;
    }

    std::unique_ptr<TestServer> server;
};

} // namespace servertest

namespace servertest {

// The time of the newest test server's clock (the cats below keep their moods by it).
std::int64_t testNowMs();

// The cat as the client holds it, so a test can send what the client would send: its moods
// move with the test server's clock by the model's own rules.
struct TestCat {
    std::int64_t serial = 1, room = 1, phase = 0, fullship = 50, friendship = 30, will = 30;
    std::string catid = "B0001", mainColor = "none";
    server::Colors colors;
    std::map<std::string, std::int64_t> videos;
    std::optional<std::int64_t> eatMs, playMs;

    std::string videosJson() const;
    Fields colorFields() const;
    // RoomAddBlock's fields for this new cat of block `blockId` (the cat is placed now).
    Fields blockFields(const std::string& blockId, const std::string& coinType, std::int64_t price);
    // RoomCaculateItem's fields after the harvest of an item.
    Fields harvestFields(const std::string& type, const std::string& id, bool turning,
                         const std::string& findDate = "") const;
    // RoomAddItem's fields for a food put in the bowl now, the satiety rebased as the client does;
    // returned: the food taken back out of the bowl ("" for none).
    Fields foodFields(const std::string& id, const std::string& returned = "");
    // Applies an item of the test tables as the client does (colours, videos, moods) now.
    void apply(const std::string& type, const std::string& id);
    // The cat eats food `id` of the test tables now.
    void eat(const std::string& id);
    int willNow() const;
};

// A kitten raised in room 1 from a bought red block (B0002) and one food of the starting kit, so
// that the account has played.
void raiseKitten(Device& device, TestCat& cat);
// The first half of it: the red block bought and placed in room 1 (a kitten after one food).
void placeRedBlock(Device& device, TestCat& cat);

} // namespace servertest
