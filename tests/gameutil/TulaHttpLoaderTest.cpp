/*
 * Runs the picture loader against a real HTTP server on the loopback interface and checks when it
 * calls back, what it shows and how it resolves addresses. The server listens on a second thread,
 * while the tests drive the client from their own by ticking HttpClient::main(). Global::pathData
 * and TulaHttpLoader::webHost are process-wide, so TearDown clears them for the next test.
 */
#include "games/tabby/util/TulaHttpLoader.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/Member.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/VisitGift.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/net/HttpClient.h"
#include "platform/render/ImageCodec.h"
#include "support/TempDir.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <pugixml.hpp>
#include <sstream>
#include <thread>

using tabby::TulaHttpLoader;

namespace {

// A loopback server with one picture and one missing address.
class TulaHttpLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::BitmapData pic(3, 2, true, 0xff336699);
        const TempDir dir;
        const auto path = dir.path() / "picture.png";
        ASSERT_TRUE(platform::ImageCodec::savePng(pic, path.string()));
        // The handlers answer from this copy in memory, not from the temporary file.
        png = TempDir::read(path);
        server.Get("/me.png",
                   [this](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
        server.Get("/images/unknown.png",
                   [this](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
        server.Get("/junk.png",
                   [](const httplib::Request&, httplib::Response& res) { res.set_content("nope", "image/png"); });
        // One request per connection, so stopping does not wait on a kept-alive client.
        server.set_keep_alive_max_count(1);
        // Any free port will do, which avoids clashes with other processes; url() is usable only
        // once port is set.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void TearDown() override {
        tabby::Global::pathData.clear();
        TulaHttpLoader::webHost.clear();
        // stop() makes listen_after_bind return; joining before it would block forever.
        server.stop();
        thread.join();
    }
    // Ticks the HTTP client until the loader is done (bounded).
    void waitFor(const TulaHttpLoader& loader) {
        // Running out of rounds is not reported here, so callers check Loaded() or Content()
        // afterwards.
        for (int i = 0; i < 500 && !loader.Loaded(); ++i) {
            platform::HttpClient::main().waitForActivity(10);
            platform::HttpClient::main().tick();
        }
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Written before the server thread starts and only read by the handlers after that.
    std::string png;
};

} // namespace

TEST_F(TulaHttpLoaderTest, EveryEndCallsBackOnceAndOnlyAPictureShows) {
    struct Case {
        const char* path;
        bool picture;
    };
    // The second path has no handler and gets a 404; the third answers with success and an image
    // type, but its body is no picture. Loaded() therefore means finished, and Content() tells
    // whether there is a picture.
    for (const Case& c : {Case{"/me.png", true}, Case{"/missing.png", false}, Case{"/junk.png", false}}) {
        int calls = 0;
        TulaHttpLoader loader(url(c.path), [&] { ++calls; });
        EXPECT_FALSE(loader.Loaded());
        waitFor(loader);
        EXPECT_TRUE(loader.Loaded()) << c.path;
        EXPECT_EQ(calls, 1) << c.path;
        ASSERT_EQ(loader.Content() != nullptr, c.picture) << c.path;
        if (c.picture) {
            EXPECT_EQ(loader.Content()->bitmapData()->width(), 3);
            EXPECT_EQ(loader.Content()->bitmapData()->getPixel32(1, 1), 0xff336699u);
        }
    }
}

TEST_F(TulaHttpLoaderTest, AnEmptyAddressCallsBackAtOnceAndAReleasedOneNever) {
    int calls = 0;
    // The callback runs inside the constructor, so the count is already 1 without a single tick.
    TulaHttpLoader empty("", [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(empty.Loaded());

    int released = 0;
    {
        TulaHttpLoader loader(url("/me.png"), [&] { ++released; });
        loader.release();
        // These rounds give the answer time to arrive, so a release that only delayed the callback
        // would be caught.
        for (int i = 0; i < 20; ++i) {
            platform::HttpClient::main().waitForActivity(5);
            platform::HttpClient::main().tick();
        }
    }
    EXPECT_EQ(released, 0);
}

TEST_F(TulaHttpLoaderTest, RelativeAddressesAreReadFromTheWebHost) {
    tabby::Global::pathData = "https://game.example:8443/data/";
    struct Case {
        const char* webHost;
        const char* url;
        const char* resolved;
    };
    // Without a web host, a relative address goes to the root of the pathData host and "/data/" is
    // dropped. A web host keeps its own path, as "/game/" shows, and gains a slash where it ends
    // without one. Absolute and empty addresses come back unchanged.
    for (const Case& c :
         {Case{"", "images/unknown.png", "https://game.example:8443/images/unknown.png"},
          Case{"", "/images/unknown.png", "https://game.example:8443/images/unknown.png"},
          Case{"http://pics.example/game/", "images/unknown.png", "http://pics.example/game/images/unknown.png"},
          Case{"http://pics.example", "images/unknown.png", "http://pics.example/images/unknown.png"},
          Case{"", "http://elsewhere/me.png", "http://elsewhere/me.png"}, Case{"", "", ""}}) {
        TulaHttpLoader::webHost = c.webHost;
        EXPECT_EQ(TulaHttpLoader::resolve(c.url), c.resolved) << c.webHost << " + " << c.url;
    }
}

TEST_F(TulaHttpLoaderTest, FriendsAndGuestVisitorsWithoutAPictureShowThePlaceholderOfTheGameServer) {
    // The data base URL of the game server that also serves the placeholder at its root.
    tabby::Global::pathData = url("/data/");
    pugi::xml_document doc;
    doc.load_string("<member><fbid>pal1</fbid><smallPic></smallPic></member>");
    tabby::Member friendRecord;
    friendRecord.readFriend(doc.child("member"));
    tabby::VisitGift guest;
    guest.fbid = "guest9";
    guest.bindingMode = "guest";
    // Neither record names a picture, so both addresses are fallbacks, and they must resolve
    // through pathData to a route the fixture serves.
    for (const std::string& address : {friendRecord.smallPic, guest.SmallPic()}) {
        TulaHttpLoader loader(address);
        waitFor(loader);
        ASSERT_NE(loader.Content(), nullptr) << address << " read as " << loader.FileName();
        EXPECT_EQ(loader.Content()->bitmapData()->getPixel32(1, 1), 0xff336699u);
    }
    tabby::Player::releaseAllPlayers();
}
