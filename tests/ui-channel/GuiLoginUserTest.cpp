/*
 * Serves one small PNG from an HTTP server on a thread of its own and checks when the account
 * panel asks for the player's picture. The server is up before a test body starts; the test then
 * points the player's picture address at its port and pumps the HTTP client by hand to have the
 * reply delivered. The request counter tells how often the picture was fetched.
 */
#include "games/tabby/ui/GuiLoginUser.h"

#include "UiFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/Player.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/net/HttpClient.h"
#include "platform/render/ImageCodec.h"
#include "support/TempDir.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <sstream>
#include <thread>

using tabby::BaseSetting;
using tabby::GuiLoginUser;
using tabby::Player;

namespace {

// A small picture as PNG bytes.
std::string pngBytes() {
    const TempDir dir;
    const auto path = dir.path() / "picture.png";
    platform::BitmapData picture(50, 50, false, 0xFF3B82C0);
    EXPECT_TRUE(platform::ImageCodec::savePng(picture, path.string()));
    return TempDir::read(path);
}

class GuiLoginUserTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        const std::string png = pngBytes();
        server_.Get("/pic.png", [this, png](const httplib::Request&, httplib::Response& res) {
            ++requests_;
            res.set_content(png, "image/png");
        });
        // Binding apart from listening makes the port known before the thread starts; the wait
        // below then holds the test back until the server runs.
        port_ = server_.bind_to_any_port("127.0.0.1");
        serving_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    void TearDown() override {
        // Stopping the server makes the listening call return; joining first would wait forever.
        server_.stop();
        serving_.join();
        UiFixture::TearDown();
    }
    // Lets the HTTP client deliver what has come in, for up to two seconds of real time.
    void pump(const platform::MovieClip& demo) {
        for (int i = 0; i < 200 && demo.numChildren() < 2; ++i) {
            platform::HttpClient::main().waitForActivity(10);
            platform::HttpClient::main().tick();
        }
    }

    httplib::Server server_;
    std::thread serving_;
    int port_ = 0;
    // Atomic because the server's thread counts while the test's thread reads.
    std::atomic<int> requests_{0};
};

TEST_F(GuiLoginUserTest, ABoundPlayersPictureIsLoadedOnceAndAGuestKeepsTheDrawnOne) {
    GuiLoginUser panel;
    Player::myPlayer = std::make_shared<Player>();
    Player::myPlayer->smallPic = "http://127.0.0.1:" + std::to_string(port_) + "/pic.png";
    const int drawn = panel.mcDemo().numChildren();

    panel.openGui();
    // A picture address alone is not enough: without a binding mode the panel treats the player as
    // a guest.
    EXPECT_FALSE(panel.pictureRequested());
    EXPECT_EQ(requests_, 0);

    BaseSetting::bindingMode = "facebook";
    panel.openGui();
    pump(panel.mcDemo());
    ASSERT_EQ(panel.mcDemo().numChildren(), drawn + 1);
    const auto picture = panel.mcDemo().getChildByName("_mcPicture");
    ASSERT_NE(picture, nullptr);
    // The 50-pixel picture is shown 60 wide with its left edge at -30, which centres it on the
    // clip's origin.
    EXPECT_FLOAT_EQ(picture->x(), -30.f);
    EXPECT_FLOAT_EQ(picture->y(), -30.f);
    EXPECT_FLOAT_EQ(picture->width(), 60.f);

    panel.openGui();
    pump(panel.mcDemo());
    EXPECT_EQ(requests_, 1);
    EXPECT_EQ(panel.mcDemo().numChildren(), drawn + 1);
}

} // namespace
