/*
 * Sends the game's requests to a local recording server and checks what different answers do to
 * the session. A test sets the answer of a script, sends through Save2DB or LoginRequest and calls
 * settle() to have the answer handled. Then it reads its own record of the continuations,
 * loggedOut() and RequestFailure::lastMessage(). The failure state is static and outlives a case,
 * so the loops that send requests log in and reset it at the start of a round. The last two tests
 * work on TulaXml directly: the time it adds to an address, its listeners and its lifetime.
 */
#include "ChannelFixture.h"
#include "games/tabby/requests/LoginRequest.h"
#include "util/net/TulaXml.h"

namespace channel_test {
namespace {

using tabby::RequestFailure;
using tabby::Save2DB;
using Message = RequestFailure::Message;

class ResultCodeTest : public ChannelFixture {};

TEST_F(ResultCodeTest, EveryCodeButSuccessLogsOutAndShowsItsMessage) {
    // The third member is empty here. An answer that can be read but has no known code shows the
    // connection text without the "Yes" entry that an unreadable answer brings in the next test;
    // the two expected messages differ in nothing else.
    const Message connectFail{"Fail subject", "Fail content", {}};
    struct Case {
        const char* name;
        std::string body;               // as the server sends it
        std::optional<Message> message; // none: success
    };
    // Answers travel percent-encoded. The last case joins encoded pieces around a raw plus sign,
    // so that encoded() does not touch it.
    const auto enc = RecordingServer::encoded;
    // What becomes of the descript depends on the code: relogin ignores it for a text of its own,
    // maintain and upgrade show it as the content. Upgrade also passes its link on as an "L="
    // entry.
    const std::vector<Case> cases = {
        {"success and nothing else", enc("<root><resultCode>success</resultCode></root>"), std::nullopt},
        {"relogin", enc("<x><resultCode>relogin</resultCode><descript>ignored</descript></x>"),
         Message{"Relogin subject", "Relogin content", {}}},
        {"maintain", enc("<x><resultCode>maintain</resultCode><descript>Back at 6 + a bit</descript></x>"),
         Message{"Maintain subject", "Back at 6 + a bit", {}}},
        {"upgrade",
         enc("<x><resultCode>upgrade</resultCode><descript>New version</descript>"
             "<link>https://example.org/get?v=2</link></x>"),
         Message{"Upgrade subject", "New version", {"L=https://example.org/get?v=2"}}},
        {"missing code", enc("<x><descript>no code</descript></x>"), connectFail},
        {"empty code", enc("<x><resultCode></resultCode></x>"), connectFail},
        {"unknown code", enc("<x><resultCode>banned</resultCode></x>"), connectFail},
        // Only "%XX" is decoded: a plus sign as sent stays a plus sign.
        {"maintain, plus sign as sent",
         enc("<x><resultCode>maintain</resultCode><descript>") + "Back+soon" + enc("</descript></x>"),
         Message{"Maintain subject", "Back+soon", {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failing case leaves the player logged out and its message stored. Without a fresh
        // login the logout check would prove nothing, and without the reset the shown count would
        // add up, giving 2 instead of 1 at the second failing case.
        logIn();
        RequestFailure::reset();
        server.answer("version.php", c.body);
        // Counted rather than flagged, so that a continuation run twice fails the test too.
        int continued = 0;
        Save2DB::checkVersion([&] { ++continued; });
        settle();
        if (!c.message) {
            EXPECT_EQ(continued, 1);
            EXPECT_FALSE(loggedOut());
            EXPECT_FALSE(RequestFailure::lastMessage());
        } else {
            EXPECT_EQ(continued, 0);
            EXPECT_TRUE(loggedOut());
            // ASSERT leaves the test when there is no message, because the next line dereferences
            // it.
            ASSERT_TRUE(RequestFailure::lastMessage());
            EXPECT_EQ(*RequestFailure::lastMessage(), *c.message);
            EXPECT_EQ(RequestFailure::shownCount(), 1);
        }
    }
}

// An answer nothing can be read from ends the session as a failed transfer does, whichever
// request it answers: a cut or garbled one, and bytes that are not UTF-8 once percent-decoded.
TEST_F(ResultCodeTest, AnAnswerThatCannotBeReadLogsOutWithTheConnectionMessage) {
    const Message expected{"Fail subject", "Fail content", {"Yes"}};
    // The last three bodies carry a success code and are spoiled by their bytes alone: FF occurs
    // in no UTF-8 text, C0 AF is a two-byte spelling of the slash 2F, and ED A0 80 would be the
    // surrogate D800. Expecting a failure for them shows that the whole answer is refused before
    // its code is acted on.
    const std::vector<std::pair<const char*, std::string>> bodies = {
        {"cut", "%3Croot%3E%3CresultCode%3Erelogin"},
        {"bad escape", "%zz%3Croot/%3E"},
        {"not XML", "not xml at all"},
        {"empty", ""},
        {"a stray byte, percent-encoded", RecordingServer::encoded("<r><resultCode>success</resultCode><descript>") +
                                              "%FF" + RecordingServer::encoded("</descript></r>")},
        {"an overlong slash", RecordingServer::encoded("<r><resultCode>success</resultCode><d>") + "%C0%AF" +
                                  RecordingServer::encoded("</d></r>")},
        {"a lone surrogate, sent raw", RecordingServer::encoded("<r><resultCode>success</resultCode><d>") +
                                           "\xED\xA0\x80" + RecordingServer::encoded("</d></r>")},
    };
    struct Request {
        const char* name;
        const char* script;
        // Gets the round's counter to raise from its continuation. The plain save takes no
        // continuation and ignores the counter, so what counts for it is the logout, the message
        // and the log.
        std::function<void(int&)> send;
    };
    const std::vector<Request> requests = {
        {"version check", "version.php", [](int& continued) { Save2DB::checkVersion([&continued] { ++continued; }); }},
        {"plain save", "FindCoin.php", [](int&) { Save2DB::findGameCoin(3); }},
        {"login", "member.php", [](int& continued) { tabby::LoginRequest::postLogin([&continued] { ++continued; }); }},
    };
    // Seven bodies by three requests make 21 rounds, told apart in a failure by the trace.
    for (const auto& [bodyName, body] : bodies) {
        for (const Request& request : requests) {
            SCOPED_TRACE(std::string(bodyName) + ", " + request.name);
            logIn();
            RequestFailure::reset();
            // Cleared after the login, so that the log check at the end of the round can be met
            // just by lines this failure wrote, not by those of an earlier round.
            log.clear();
            server.answer(request.script, body);
            int continued = 0;
            request.send(continued);
            settle();
            EXPECT_EQ(continued, 0);
            EXPECT_TRUE(loggedOut());
            ASSERT_TRUE(RequestFailure::lastMessage());
            EXPECT_EQ(*RequestFailure::lastMessage(), expected);
            EXPECT_EQ(RequestFailure::shownCount(), 1);
            EXPECT_FALSE(log.empty());
        }
    }
}

// Text outside ASCII that is UTF-8 is still read as it is.
TEST_F(ResultCodeTest, AMaintenanceTextInJapaneseIsShownAsSent) {
    server.answer("version.php", RecordingServer::encoded("<r><resultCode>maintain</resultCode><descript>メンテナンス中"
                                                          "</descript></r>"));
    // The continuation can be empty, as a maintain answer does not run it.
    Save2DB::checkVersion({});
    settle();
    ASSERT_TRUE(RequestFailure::lastMessage());
    EXPECT_EQ(RequestFailure::lastMessage()->content, "メンテナンス中");
}

TEST_F(ResultCodeTest, NetworkAndInputOutputFailuresLogOutWithTheConnectionMessageAndAYesButton) {
    const Message expected{"Fail subject", "Fail content", {"Yes"}};
    struct Case {
        const char* name;
        std::string pathData;
    };
    // The requests take their base address from pathData, so pointing it elsewhere makes all three
    // fail: at a port where nothing listens, or at a folder beside the one the server answers for.
    const std::vector<Case> cases = {
        {"nothing listens", "http://127.0.0.1:" + std::to_string(RecordingServer::closedPort()) + "/data/"},
        {"not found", server.baseUrl() + "../elsewhere/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logIn();
        RequestFailure::reset();
        tabby::Global::pathData = c.pathData;
        int continued = 0;
        // All three requests are sent before settle() handles the first failure. A logout caused
        // by one therefore must not keep the others from reporting theirs, which is what the count
        // of 3 below checks.
        Save2DB::checkVersion([&] { ++continued; });
        Save2DB::findGameCoin(3);
        tabby::LoginRequest::postLogin([&] { ++continued; });
        settle();
        EXPECT_EQ(continued, 0);
        EXPECT_TRUE(loggedOut());
        ASSERT_TRUE(RequestFailure::lastMessage());
        EXPECT_EQ(*RequestFailure::lastMessage(), expected);
        // Each failing request logs out and opens its message; the last one stays.
        EXPECT_EQ(RequestFailure::shownCount(), 3);
    }
}

// The answer of the first request is held until the second one has been handled; each is
// handled by its own request, continuation included.
TEST_F(ResultCodeTest, TwoRequestsAnsweredInReverseOrderAreBothHandled) {
    struct Case {
        const char* name;
        std::string versionCode; // the request sent first, answered last
        std::string bindCode;
        // In the order they ran: "bind" stands before "version" although it is sent second,
        // because its answer is handled first. A request answered with relogin is missing from the
        // list.
        std::vector<std::string> continued;
        bool loggedOut;
    };
    const std::vector<Case> cases = {
        {"both succeed", "success", "success", {"bind", "version"}, false},
        {"the late one says relogin", "relogin", "success", {"bind"}, true},
        {"the early one says relogin", "success", "relogin", {"version"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logIn();
        RequestFailure::reset();
        auto answer = [](const std::string& code) {
            return RecordingServer::encoded("<r><resultCode>" + code + "</resultCode><gameCoin>5</gameCoin></r>");
        };
        server.answer("version.php", answer(c.versionCode));
        server.answer("bind.php", answer(c.bindCode));
        // Set before the request is sent, so that its answer cannot get through early.
        server.hold("version.php");
        std::vector<std::string> continued;
        Save2DB::checkVersion([&] { continued.push_back("version"); });
        Save2DB::bindMember([&] { continued.push_back("bind"); });
        auto& client = platform::HttpClient::main();
        // Moves the client along by hand until just the held request is left. The 500 rounds bound
        // the wait: if the bind answer does not come, the check after the loop fails instead of
        // the test hanging.
        for (int i = 0; i < 500 && client.inFlight() > 1; ++i) {
            client.waitForActivity(20);
            client.tick();
        }
        EXPECT_EQ(client.inFlight(), 1u); // the bind answer is handled, the version one held
        server.release("version.php");
        settle();
        EXPECT_EQ(continued, c.continued);
        EXPECT_EQ(loggedOut(), c.loggedOut);
        // In both failing cases one answer says relogin and the other success. The message has to
        // be there in either order, so a success handled after the failure must not wipe it.
        if (c.loggedOut) {
            ASSERT_TRUE(RequestFailure::lastMessage());
            EXPECT_EQ(RequestFailure::lastMessage()->subject, "Relogin subject");
        }
    }
}

TEST_F(ResultCodeTest, ASuccessfulBindingSetsTheCoinTotalsRefreshesTheCoinBarThenContinues) {
    server.answer("bind.php",
                  RecordingServer::encoded(
                      "<r><resultCode>success</resultCode><gameCoin>500</gameCoin><kirakira>20</kirakira></r>"));
    std::vector<std::string> calls;
    // Notes the totals it finds rather than the bare call. The text "coin bar 500/20" thus shows
    // that the player already had the new totals when the bar was refreshed, and the order of the
    // list shows that the continuation came afterwards.
    Save2DB::refreshCoinBar = [&] {
        calls.push_back("coin bar " + std::to_string(tabby::Player::myPlayer->gameCoin) + "/" +
                        std::to_string(tabby::Player::myPlayer->kirakiraCoin));
    };
    Save2DB::bindMember([&] { calls.push_back("continued"); });
    settle();
    EXPECT_EQ(calls, (std::vector<std::string>{"coin bar 500/20", "continued"}));
}

TEST_F(ResultCodeTest, TheCacheBreakerFollowsAnyQueryAndTheDeviceClock) {
    using util::TulaXml;
    struct Case {
        std::string address;
        std::string expected;
    };
    // A question mark counts as the start of a query only after the first character:
    // "ad.xml?lang=en" goes on with "&t=42", while "?x" and the empty address get "?t=42".
    const std::vector<Case> cases = {
        {"http://h/data/member.php", "http://h/data/member.php?t=42"},
        {"http://h/data/ad.xml?lang=en", "http://h/data/ad.xml?lang=en&t=42"},
        {"?x", "?x?t=42"},
        {"", "?t=42"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TulaXml::withCacheBreaker(c.address, 42), c.expected) << c.address;
    }
    // Requests made in the same millisecond carry the same time; a buffered one none.
    EXPECT_EQ(TulaXml::create("http://h/a.php", false)->address(), "http://h/a.php?t=" + std::to_string(NOW_MS));
    EXPECT_EQ(TulaXml::create("http://h/b.php", false)->address(), "http://h/b.php?t=" + std::to_string(NOW_MS));
    // Leaving the second argument out makes the request a buffered one.
    EXPECT_EQ(TulaXml::create("http://h/c.php")->address(), "http://h/c.php");
    EXPECT_FALSE(TulaXml::create("http://h/c.php")->isPost());
}

TEST_F(ResultCodeTest, AHandlerDetachedFromOneRequestStillRunsOnAnother) {
    using util::TulaXml;
    auto first = TulaXml::create(server.baseUrl() + "a.php", false);
    auto second = TulaXml::create(server.baseUrl() + "b.php", false);
    std::vector<std::string> seen;
    auto handler = [&](TulaXml& r, const std::string&) {
        // Cuts off the host and port, which belong to the server of this run. The time added to
        // the address is still at the end, so the check below compares the first 11 characters,
        // the length of "/data/b.php".
        seen.push_back(r.address().substr(r.address().find("/data/")));
    };
    // The id stands for this handler on this request. The second request is given the same
    // handler, and taking the first one off must not reach it.
    const auto id = first->addXmlListener(TulaXml::Event::Completed, handler);
    second->addXmlListener(TulaXml::Event::Completed, handler);
    first->removeXmlListener(TulaXml::Event::Completed, id);
    first->removeXmlListener(TulaXml::Event::Completed, id); // twice: nothing happens
    first->loadRequest();
    second->loadRequest();
    // The callers let go; the requests live on until answered.
    first.reset();
    second.reset();
    settle();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].substr(0, 11), "/data/b.php");
    // The first request was sent and answered as well; what it lost was its handler.
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[0].method, "GET");
}

} // namespace
} // namespace channel_test
