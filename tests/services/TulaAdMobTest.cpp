/*
 * Runs the house advertisements inside the test process, fetching their list and pictures over
 * HTTP from a small loopback server. SetUp writes the files, starts the server, points
 * Global::pathData at it and puts Global::spMain on a stage. startUp then creates the advertising
 * client and pumps the shared HTTP client until list and pictures have arrived. From there the
 * tests announce moments or show interstitials, and read the result from the display objects in
 * Global and from the links collected in opened_. Much of this state is static, so TearDown has to
 * reset it before the next test.
 */
#include "games/tabby/util/TulaAdMob.h"

#include "UiFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/ui/GuiAdBanner.h"
#include "games/tabby/ui/GuiHouseAd.h"
#include "games/tabby/util/AdInfo.h"
#include "games/tabby/util/AdInfoList.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/net/HttpClient.h"
#include "platform/render/ImageCodec.h"
#include "server/scripts/AdsFiles.h"

#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <thread>
#include <unistd.h>

using tabby::AdInfo;
using tabby::Global;
using tabby::TulaAdMob;
using Moment = tabby::TulaAdMob::Moment;

namespace {

// The advertising layer as start-up makes it, over a game server's ads folder served on a
// loopback port, on a stage so that presses are hit-tested as a player's would be.
class TulaAdMobTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The name carries the process id and no test name, so the tests of one program reuse the
        // folder and each has to empty it first.
        folder_ = std::filesystem::temp_directory_path() / ("pw-houseads-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        picture("wide.png", 640, 100, 0xFFE07040);
        picture("tall.png", 300, 400, 0xFF40A0E0);
        // The order matters: the tests expect wide.png as the first interstitial and tall.png as
        // the second.
        list("en", {{"data/ads/wide.png", "https://pawbury.example/one"},
                    {"data/ads/tall.png", "https://pawbury.example/two"}});
        list("ja", {{"data/ads/tall.png", "https://pawbury.example/ja"}});
        // One request a connection, so that stopping the server does not wait out a keep-alive.
        server_.set_keep_alive_max_count(1);
        // This handler runs on the server's thread. It reads folder_, which must therefore stay
        // unchanged until that thread is joined.
        server_.Get(server::AdsFiles::ROUTE, [this](const httplib::Request& req, httplib::Response& res) {
            const auto file = server::AdsFiles::answer(folder_.string(), req.path);
            res.status = file.status;
            res.set_content(file.body, file.contentType);
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        serving_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits for the accept loop, so that neither a request nor a stop comes before the server
        // is running.
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        Global::pathData = "http://127.0.0.1:" + std::to_string(port_) + "/data/";
        stage_ = std::make_shared<platform::Stage>(960, 640);
        stage_->addChild(Global::spMain);
        // An ordinary screen for the advertisements to compete with. Tests add it again to imitate
        // a screen that opens later.
        screen_ = std::make_shared<platform::Sprite>();
        screen_->setName("screen");
        Global::spMain->addChild(screen_);
    }
    void TearDown() override {
        // The advertising objects go first, while stage and server still exist. The server must be
        // stopped before the join, which would otherwise wait without end, and the folder goes
        // after the thread that reads it.
        TulaAdMob::reset();
        // Drops the factory a test may have set, so that the next test gets the usual client.
        TulaAdMob::clientFactory = nullptr;
        AdInfo::reset();
        server_.stop();
        serving_.join();
        std::filesystem::remove_all(folder_);
        UiFixture::TearDown();
    }

    void picture(const char* name, int w, int h, std::uint32_t colour) {
        ASSERT_TRUE(
            platform::ImageCodec::savePng(platform::BitmapData(w, h, false, colour), (folder_ / name).string()));
    }
    // Texts are written into the XML as they are, without escaping, so a caller must not pass
    // names or links containing & or <. The file is complete once the function returns and the
    // stream closes.
    void list(const char* lang, const std::vector<std::pair<std::string, std::string>>& ads) {
        std::ofstream out(folder_ / (std::string("AdInfo_") + lang + ".xml"));
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<AdInfoList>\n  <LastVersion>4</LastVersion>\n";
        for (const auto& [img, link] : ads) {
            out << "  <AdInfo>\n    <imgId>" << img << "</imgId>\n    <LinkUrl>" << link << "</LinkUrl>\n  </AdInfo>\n";
        }
        out << "</AdInfoList>\n";
    }
    // Start-up: the client, a preloaded interstitial, no banner; then the list of the language
    // with every picture of it.
    void startUp(bool withList = true) {
        // The list has to be gone before loadXml asks for it below.
        if (!withList) {
            std::filesystem::remove(folder_ / "AdInfo_en.xml");
        }
        Global::adMob = TulaAdMob::createAd("ANDROID", "BOTTOM", TulaAdMob::BANNER_UNIT_ID);
        Global::adMob->preloadInterstitialAd(TulaAdMob::INTERSTITIAL_UNIT_ID);
        Global::adMob->toggleAdVisibility(false);
        bool read = false;
        AdInfo::loadXml([&read] { read = true; });
        // Waits for two things: the list's completion call and every entry's picture. An empty
        // list is done as soon as it is read. Entries must have a loader here, and one with a
        // picture from a foreign host has none, so lists used with startUp name the game's own
        // pictures.
        pump([&] {
            if (!read) {
                return false;
            }
            for (const auto& entry : AdInfo::arryAdInfo) {
                if (!entry->adLoder->Loaded()) {
                    return false;
                }
            }
            return true;
        });
        ASSERT_TRUE(read);
    }
    template <class Done> void pump(Done done) {
        // The condition is asked before each round, so one already met costs no waiting. After 300
        // rounds the loop gives up without reporting it; callers check the outcome themselves.
        for (int i = 0; i < 300 && !done(); ++i) {
            platform::HttpClient::main().waitForActivity(10);
            platform::HttpClient::main().tick();
        }
    }
    // The banner object may not have been made yet, which counts as not shown.
    bool bannerShown() const { return Global::uiAdBanner && Global::uiAdBanner->isShown(); }
    // Goes through the stage, so whatever lies on top at that point takes the press.
    void tap(float x, float y) {
        stage_->pointerDown(x, y);
        stage_->pointerUp(x, y);
    }
    std::string topName() const { return Global::spMain->getChildAt(Global::spMain->numChildren() - 1)->name(); }

    std::filesystem::path folder_;
    httplib::Server server_;
    std::thread serving_;
    int port_ = 0;
    std::shared_ptr<platform::Stage> stage_;
    std::shared_ptr<platform::Sprite> screen_;
};

TEST_F(TulaAdMobTest, TheBannerShowsOnTheMenuScreensAndGoesWithTheBackButton) {
    // The optional has three meanings: true shows the banner, false hides it, and no value leaves
    // it as it is.
    const std::pair<Moment, std::optional<bool>> rule[] = {
        {Moment::GoodsMenuOpened, true},
        {Moment::ComposeOpened, true},
        {Moment::ComposeOpenedWithTutorial, std::nullopt},
        {Moment::CoinExchangeOpened, true},
        {Moment::BackPressed, false},
    };
    for (const auto& [moment, shown] : rule) {
        // bannerAt gives the bare rule and can be asked before any client exists; bannerFor, used
        // below, carries it out.
        EXPECT_EQ(TulaAdMob::bannerAt(moment), shown) << static_cast<int>(moment);
    }

    startUp();
    ASSERT_EQ(AdInfo::arryAdInfo.size(), 2u);
    EXPECT_EQ(AdInfo::LastVersion, "4");
    EXPECT_FALSE(bannerShown());
    EXPECT_FALSE(Global::adMob->adIsVisible);

    // A player's way through the screens: each step and whether the banner is up after it.
    const std::pair<Moment, bool> walk[] = {
        {Moment::BackPressed, false}, // where none was shown
        {Moment::GoodsMenuOpened, true},
        {Moment::BackPressed, false},
        {Moment::ComposeOpenedWithTutorial, false},
        {Moment::BackPressed, false},
        {Moment::ComposeOpened, true},
        {Moment::BackPressed, false},
        {Moment::CoinExchangeOpened, true},
        {Moment::ComposeOpenedWithTutorial, true}, // leaves a banner that is up as it is
        {Moment::BackPressed, false},
    };
    for (const auto& [moment, shown] : walk) {
        // The state runs on from step to step. ComposeOpenedWithTutorial shows why that matters:
        // after a back press the banner stays down, after CoinExchangeOpened it stays up.
        TulaAdMob::bannerFor(moment);
        EXPECT_EQ(bannerShown(), shown) << static_cast<int>(moment);
        EXPECT_EQ(Global::adMob->adIsVisible, shown);
    }

    // Bottom centre, above a screen opened after it.
    TulaAdMob::bannerFor(Moment::GoodsMenuOpened);
    const auto& banner = *Global::uiAdBanner;
    EXPECT_FLOAT_EQ(banner.x(), (960 - tabby::GuiAdBanner::WIDTH) / 2);
    EXPECT_FLOAT_EQ(banner.y(), 640 - tabby::GuiAdBanner::HEIGHT);
    // Adding a child again moves it to the end of the list, in front of the banner. The frame that
    // follows lets the banner return to the top.
    Global::spMain->addChild(screen_);
    stage_->enterFrame();
    EXPECT_EQ(topName(), "uiAdBanner");

    // Halfway across the stage and 40 above its lower edge, which is on the banner.
    tap(480, 600);
    EXPECT_EQ(opened_, std::vector<std::string>{banner.link()});

    // Each showing takes the list's next advertisement.
    const std::string before = banner.imgId();
    TulaAdMob::bannerFor(Moment::BackPressed);
    TulaAdMob::bannerFor(Moment::CoinExchangeOpened);
    // With two entries the next one must differ; a list of one would show the same picture again.
    EXPECT_NE(banner.imgId(), before);
}

TEST_F(TulaAdMobTest, WithAnEmptyListNoBannerAndNoInterstitialEverShow) {
    // The completion call has to come even though the list file is missing, because startUp
    // asserts that it did.
    startUp(false);
    EXPECT_TRUE(AdInfo::arryAdInfo.empty());
    for (Moment moment : {Moment::GoodsMenuOpened, Moment::ComposeOpened, Moment::CoinExchangeOpened}) {
        TulaAdMob::bannerFor(moment);
        EXPECT_FALSE(bannerShown());
        // The client refused: the flag keeps the hidden state.
        EXPECT_FALSE(Global::adMob->adIsVisible);
    }
    TulaAdMob::showInterstitial();
    // The interstitial's object exists here, unlike on a device without advertising, but it stays
    // hidden because no picture is ready.
    EXPECT_FALSE(Global::uiHouseAd->isShown());
    EXPECT_EQ(topName(), "screen");
}

TEST_F(TulaAdMobTest, AnInterstitialStaysOnTopUntilItsClosingButtonAndTheNextIsReadyAfterIt) {
    startUp();
    TulaAdMob::showInterstitial();
    // One object serves all showings, so this reference stays good through the whole test.
    auto& ad = *Global::uiHouseAd;
    ASSERT_TRUE(ad.isShown());
    EXPECT_EQ(ad.imgId(), "data/ads/wide.png");
    // What opens after it (the lobby, the bars) does not cover it.
    Global::spMain->addChild(screen_);
    stage_->enterFrame();
    EXPECT_EQ(topName(), "uiHouseAd");
    // The banner does not climb over it either.
    TulaAdMob::bannerFor(Moment::GoodsMenuOpened);
    stage_->enterFrame();
    EXPECT_EQ(topName(), "uiHouseAd");

    // A press beside the picture and its button is taken by the advertisement's backdrop.
    tap(20, 20);
    EXPECT_TRUE(ad.isShown());
    EXPECT_TRUE(opened_.empty());
    tap(480, 320);
    EXPECT_EQ(opened_, std::vector<std::string>{"https://pawbury.example/one"});
    EXPECT_TRUE(ad.isShown());

    const auto button = ad.getChildByName("_btnClose");
    ASSERT_NE(button, nullptr);
    // Asks for the bounds in stage coordinates, since the button's own position is relative to its
    // parent while hitTest and tap expect stage points.
    const auto bounds = button->getBounds(stage_.get());
    ASSERT_GT(bounds.width, 0);
    const float x = bounds.x + bounds.width / 2;
    const float y = bounds.y + bounds.height / 2;
    // Checked before the press, so that something covering the button shows up as such and not
    // just as an advertisement that fails to close.
    auto* hit = stage_->hitTest(x, y);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "_btnClose") << x << "," << y;
    tap(x, y);
    EXPECT_FALSE(ad.isShown());
    // The closing press alone raised the count; the one on the picture did not.
    EXPECT_EQ(clicks(), 1);

    // Showing loads the next one ahead; it is the list's next advertisement.
    TulaAdMob::showInterstitial();
    ASSERT_TRUE(ad.isShown());
    EXPECT_EQ(ad.imgId(), "data/ads/tall.png");
    // Measured again because the second picture is 300 by 400 instead of 640 by 100, and the
    // button moves with it.
    const auto moved = ad.getChildByName("_btnClose")->getBounds(stage_.get());
    tap(moved.x + moved.width / 2, moved.y + moved.height / 2);
    EXPECT_FALSE(ad.isShown());
    // That showing loaded one more ahead; showing it without loading another leaves none ready.
    Global::adMob->showPendingInterstitial();
    ASSERT_TRUE(ad.isShown());
    // The list starts over after its last entry: wide, tall, then wide again.
    EXPECT_EQ(ad.imgId(), "data/ads/wide.png");
    ad.close();
    Global::adMob->showPendingInterstitial();
    EXPECT_FALSE(ad.isShown());
}

TEST_F(TulaAdMobTest, ChoosingALanguageTwiceKeepsOnlyTheSecondList) {
    startUp();
    // Asks for the English list and leaves the answer outstanding. Switching the language and
    // asking again must make that answer void.
    AdInfo::loadXml();
    Global::lang = "ja";
    int completions = 0;
    AdInfo::loadXml([&completions] { ++completions; });
    pump([&] { return completions > 0; });
    // Give the first answer time to arrive too, should it be let through.
    for (int i = 0; i < 20; ++i) {
        platform::HttpClient::main().waitForActivity(5);
        platform::HttpClient::main().tick();
    }
    // Had both answers been let in, the two English entries and the Japanese one would make three.
    ASSERT_EQ(AdInfo::arryAdInfo.size(), 1u);
    EXPECT_EQ(AdInfo::arryAdInfo[0]->LinkUrl, "https://pawbury.example/ja");
    EXPECT_EQ(completions, 1);
}

TEST_F(TulaAdMobTest, PicturesOffTheGamesOwnHostAreNeverFetched) {
    AdInfo::readXml(
        "<AdInfoList>"
        "<AdInfo><imgId>https://tracker.example/pixel.png</imgId><LinkUrl>https://a.example/</LinkUrl></AdInfo>"
        "<AdInfo><imgId>data/ads/wide.png</imgId><LinkUrl>https://pawbury.example/</LinkUrl></AdInfo>"
        "<AdInfo><imgId>" +
        Global::pathData +
        "ads/tall.png</imgId><LinkUrl>https://pawbury.example/</LinkUrl></AdInfo>"
        "</AdInfoList>");
    ASSERT_EQ(AdInfo::arryAdInfo.size(), 3u);
    // The foreign entry stays in the list but gets no loader, so no request can go out for it. The
    // other two count as the game's own: one path is relative, the other begins with
    // Global::pathData.
    EXPECT_EQ(AdInfo::arryAdInfo[0]->adLoder, nullptr);
    EXPECT_NE(AdInfo::arryAdInfo[1]->adLoder, nullptr);
    EXPECT_NE(AdInfo::arryAdInfo[2]->adLoder, nullptr);
    // The host matches but the port does not, so port 1 counts as a different place from the test
    // server.
    EXPECT_FALSE(AdInfo::isOwnPicture("http://127.0.0.1:1/x.png"));
    EXPECT_TRUE(AdInfo::isOwnPicture("/data/ads/x.png"));
}

TEST_F(TulaAdMobTest, AListCutShortKeepsTheEntriesReadBeforeTheFault) {
    // The text breaks off inside a tag of the second entry, after the first has been closed.
    AdInfo::readXml("<AdInfoList><LastVersion>9</LastVersion>"
                    "<AdInfo><imgId>a.png</imgId><LinkUrl>https://pawbury.example/a</LinkUrl></AdInfo>"
                    "<AdInfo><imgId>b.png</imgId><Link");
    // At least one, not exactly one: whether the half-read second entry is kept is left open.
    ASSERT_GE(AdInfo::arryAdInfo.size(), 1u);
    EXPECT_EQ(AdInfo::arryAdInfo[0]->imgId, "a.png");
    EXPECT_EQ(AdInfo::arryAdInfo[0]->LinkUrl, "https://pawbury.example/a");
    EXPECT_EQ(AdInfo::LastVersion, "9");
}

// A device without advertising.
class NoAdvertising : public platform::AdClient {
public:
    // This answer alone should hold the callers back. The operations below report a failure when
    // reached, while isInterstitialReady may be asked freely.
    bool isSupported() const override { return false; }
    void init(const std::string&, EventHandler) override { ADD_FAILURE() << "init on an unsupported client"; }
    void showBanner(Position) override { ADD_FAILURE(); }
    bool setBannerVisible(bool) override {
        ADD_FAILURE();
        // ADD_FAILURE does not leave the function, so a value must still be returned.
        return false;
    }
    void loadInterstitial(const std::string&) override { ADD_FAILURE(); }
    bool isInterstitialReady() const override { return false; }
    void showInterstitial() override { ADD_FAILURE(); }
};

TEST_F(TulaAdMobTest, WithoutAdvertisingOnTheDeviceEveryOperationDoesNothing) {
    // Has to be set before createAd, which obtains its client from the factory.
    TulaAdMob::clientFactory = [] { return std::make_unique<NoAdvertising>(); };
    Global::adMob = TulaAdMob::createAd("ANDROID", "BOTTOM", TulaAdMob::BANNER_UNIT_ID);
    EXPECT_FALSE(Global::adMob->supported());
    Global::adMob->preloadInterstitialAd(TulaAdMob::INTERSTITIAL_UNIT_ID);
    Global::adMob->toggleAdVisibility(false);
    TulaAdMob::bannerFor(Moment::GoodsMenuOpened);
    TulaAdMob::showInterstitial();
    // Neither display object was even created, so code using them must expect null on such a
    // device.
    EXPECT_EQ(Global::uiAdBanner, nullptr);
    EXPECT_EQ(Global::uiHouseAd, nullptr);
    // A second creation changes nothing.
    EXPECT_EQ(TulaAdMob::createAd("IOS"), Global::adMob);
    EXPECT_EQ(Global::adMob->os, "ANDROID");
}

} // namespace
