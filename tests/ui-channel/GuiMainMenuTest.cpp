/*
 * Runs the title screen from start-up to the lobby and back through logout, on a device that has
 * no social client. The tests call the menu or dispatch mouse events to its parts, move the
 * fixture's clock with at(), and compare the names on the display from bottom to top. Player,
 * member, settings, message box and account panel are static state, so what one call leaves behind
 * decides what the next one does.
 */
#include "games/tabby/ui/GuiMainMenu.h"

#include "UiFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/Member.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/ui/ButtonMessage.h"
#include "games/tabby/ui/GuiLoading.h"
#include "games/tabby/ui/GuiLoginUser.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/GuiPlayerCoin.h"
#include "games/tabby/util/TulaFacebook.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "util/codec/TulaString.h"
#include "util/files/TulaParameter.h"
#include "util/widgets/GraphicNumber.h"

#include <filesystem>
#include <unistd.h>

using tabby::AllTag;
using tabby::BaseSetting;
using tabby::Global;
using tabby::GuiLoading;
using tabby::GuiMainMenu;
using tabby::GuiMessage;
using tabby::Member;
using tabby::Player;

namespace {

// A device without a social client.
class NoSocialClient : public tabby::SocialClient {
public:
    // This answer sends the menu down its not-available path; the empty overrides below just
    // complete the interface.
    bool isSupported() const override { return false; }
    void init(const std::string&, const std::string&) override {}
    void subscribe(Listener) override {}
    bool isSessionOpen() const override { return false; }
    void login(const std::string&) override {}
    void requestMe() override {}
    void requestFriends(const std::string&) override {}
    void showRequestDialog(const std::string&, const std::string&) override {}
};

// Gives each test a new menu and message box in Global, a temporary storage folder, and texts set
// to known words so that exact strings can be compared.
class GuiMainMenuTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The factory is static and outlives the test, so TearDown has to clear it again.
        tabby::TulaFacebook::makeClient = [] { return std::make_shared<NoSocialClient>(); };
        // mkdtemp writes the final name over the X's, so it needs a writable array and not a
        // string literal.
        char pattern[] = "/tmp/pw-ui-XXXXXX";
        storage_ = mkdtemp(pattern);
        util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_STORAGE, storage_.string());
        Global::uiMessage = std::make_shared<GuiMessage>();
        menu_ = std::make_shared<GuiMainMenu>();
        Global::uiMainMenu = menu_;
        AllTag::LoginFacebookSubject = "Facebook";
        AllTag::LoginFacebookContent1 = "Link your account?";
        AllTag::LoginFacebookContent4 = "Facebook is not available.";
        AllTag::SystemBoundSubject = "Linked";
        // The bound message replaces #name# with the first name and #id# with the displayed player
        // id.
        AllTag::SystemBoundContent = "Hello #name#! Your ID: #id#";
    }
    void TearDown() override {
        tabby::TulaFacebook::makeClient = nullptr;
        menu_.reset();
        UiFixture::TearDown();
        std::filesystem::remove_all(storage_);
    }
    void mouse(platform::DisplayObject& object, const char* type) {
        platform::MouseEvent e(type, 0, 0);
        object.dispatchEvent(e);
    }
    void pressMessageButton(int position) {
        platform::MouseEvent e(platform::MouseEvent::CLICK, 0, 0);
        Global::uiMessage->arryButtons()[static_cast<std::size_t>(position)]->dispatchEvent(e);
    }

    std::filesystem::path storage_;
    std::shared_ptr<GuiMainMenu> menu_;
};

TEST_F(GuiMainMenuTest, TheVersionTextIsTheApplicationVersionOrEmptyWithoutOne) {
    ASSERT_NE(menu_->txtVersion(), nullptr);
    EXPECT_EQ(menu_->txtVersion()->text(), std::string("ver : ") + PAWBURY_VERSION);
    // The application folder now points at one that holds no version, so the menu built next finds
    // none.
    util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, storage_.string());
    GuiMainMenu bare;
    EXPECT_EQ(bare.txtVersion()->text(), "ver : ");
}

TEST_F(GuiMainMenuTest, InitPutsTheStartButtonOnTopAndSlidesTheAccountPanelToItsPlace) {
    Global::spMain->addChild(menu_);
    menu_->init();
    EXPECT_FLOAT_EQ(menu_->btnStart().y(), 510.f);
    const auto* holder = menu_->btnStart().parent();
    EXPECT_EQ(holder->getChildIndex(&menu_->btnStart()), holder->numChildren() - 1);
    const auto& panel = Global::uiLoginUser;
    ASSERT_EQ(panel->parent(), menu_.get());
    // 960×640: the screen's corner is (88, 40) in the title screen's own coordinates.
    EXPECT_FLOAT_EQ(panel->x(), 88 + 63 - 100);
    EXPECT_FLOAT_EQ(panel->y(), 40 + 65);
    at(800);
    // At rest the panel stands at 63, 65 on the screen; the menu's own offset takes the 88 and 40
    // away again.
    const auto onScreen = panel->localToGlobal({0, 0});
    EXPECT_FLOAT_EQ(onScreen.x, 63.f);
    EXPECT_FLOAT_EQ(onScreen.y, 65.f);
    EXPECT_EQ(menu_->btnStart().currentLabel(), "en");
}

TEST_F(GuiMainMenuTest, TheStartUpLoginRestsOnTheTitleAndEveryLaterOneOpensTheLobby) {
    Global::spMain->addChild(menu_);
    Player::myPlayer = std::make_shared<Player>();
    Player::myPlayer->gameCoin = 300;
    GuiLoading::loadingStatus("Connecting Server.");
    // The first confirmation closes the loading overlay, saves the settings and stays on the
    // title, with isLogouted left true.
    menu_->confirmServer();
    EXPECT_EQ(display(), std::vector<std::string>{"uiMainMenu"});
    EXPECT_TRUE(Global::isLogouted);
    EXPECT_TRUE(std::filesystem::exists(storage_ / "save" / "BaseSetting.dat") ||
                std::filesystem::exists(storage_ / "BaseSetting.dat"));

    GuiLoading::loadingStatus("Connecting Server.");
    // The same call again: just the state left by the first one sends it on to the lobby.
    menu_->confirmServer();
    // The lobby beneath the two bars, the first entry's story over them, and a guest's question
    // whether to bind above everything.
    EXPECT_EQ(display(), (std::vector<std::string>{"uiLobby", "uiPlayerCoin", "uiMenu", "uiStory", "uiMessage"}));
    const auto& bar = Global::uiPlayerCoin;
    // The coin bar begins 30 above its place and has slid down to 0 after half a second.
    EXPECT_FLOAT_EQ(bar->x(), -88.f);
    EXPECT_FLOAT_EQ(bar->y(), -30.f);
    at(500);
    EXPECT_FLOAT_EQ(bar->y(), 0.f);
    EXPECT_EQ(bar->gameCoinNumber().shownText(), "300");
}

TEST_F(GuiMainMenuTest, StartWithAnOwnPlayerGoesToTheLobbyWithoutAnotherLogin) {
    Global::spMain->addChild(menu_);
    Player::myPlayer = std::make_shared<Player>();
    mouse(menu_->btnStart(), platform::MouseEvent::MOUSE_DOWN);
    EXPECT_EQ(display(), (std::vector<std::string>{"uiLobby", "uiPlayerCoin", "uiMenu", "uiStory", "uiMessage"}));
    EXPECT_FALSE(GuiLoading::isShown());
    EXPECT_EQ(clicks(), 1);
}

TEST_F(GuiMainMenuTest, AGuestGetsAMemberRecordOnceAndABoundAccountWithoutFacebookGetsAMessage) {
    BaseSetting::guestId = "guest0123456789";
    BaseSetting::firstname = "Mia";
    int continued = 0;
    // A guest's record takes its id and first name from the settings, and the fixed words "Me" and
    // "guest" for full name and email; the callback is how the caller goes on.
    menu_->initMemeberData([&continued] { ++continued; });
    ASSERT_NE(Member::myMember, nullptr);
    const auto first = Member::myMember;
    EXPECT_EQ(first->fbid, "guest0123456789");
    EXPECT_EQ(first->firstname, "Mia");
    EXPECT_EQ(first->fullname, "Me");
    EXPECT_EQ(first->email, "guest");
    // A second call keeps the same record but still calls back, so the count goes to 2.
    menu_->initMemeberData([&continued] { ++continued; });
    EXPECT_EQ(Member::myMember, first);
    EXPECT_EQ(continued, 2);

    BaseSetting::bindingMode = "facebook";
    // A bound account needs the social client, so here the callback is withheld: the count stays
    // 2, the message opens and the overlay stays up with the reason as its status.
    menu_->initMemeberData([&continued] { ++continued; });
    EXPECT_EQ(continued, 2);
    EXPECT_TRUE(Global::uiMessage->isShown());
    EXPECT_EQ(Global::uiMessage->content(), "Facebook is not available.");
    EXPECT_EQ(GuiLoading::status(), "Facebook not supported on this device.");
    EXPECT_TRUE(GuiLoading::isShown());
}

TEST_F(GuiMainMenuTest, TheAccountPanelOffersBindingAndCancelOrANoFacebookDeviceKeepTheGuest) {
    auto& panel = *Global::uiLoginUser;
    // Cancel is answered first and OK last, because the checks after the loop look at the message
    // that OK leaves open.
    for (int answer : {0, 1}) {
        mouse(panel, platform::MouseEvent::CLICK);
        ASSERT_TRUE(Global::uiMessage->isShown());
        EXPECT_EQ(Global::uiMessage->content(), "Link your account?");
        EXPECT_EQ(Global::uiMessage->arrySelectContent(), (std::vector<std::string>{"Cancel", "OK"}));
        pressMessageButton(answer);
        EXPECT_EQ(BaseSetting::bindingMode, "") << answer;
    }
    // The OK on a device without Facebook ends in the message that it is not available.
    EXPECT_TRUE(Global::uiMessage->isShown());
    EXPECT_EQ(Global::uiMessage->content(), "Facebook is not available.");
}

TEST_F(GuiMainMenuTest, ABoundPlayerNamedMeSeesTheBoundMessageWithoutAName) {
    BaseSetting::bindingMode = "facebook";
    BaseSetting::guestId = "guestabcdef123";
    const std::string id = util::TulaString::displayPlayerId(BaseSetting::guestId);
    // A first name of "Me" counts as no name and leaves its place empty: "Hello ! Your ID: ..."
    // against "Hello Mia! Your ID: ...".
    for (const auto& [name, shown] : {std::pair{"Me", ""}, std::pair{"Mia", "Mia"}}) {
        BaseSetting::firstname = name;
        mouse(*Global::uiLoginUser, platform::MouseEvent::CLICK);
        EXPECT_EQ(Global::uiMessage->subject(), "Linked");
        EXPECT_EQ(Global::uiMessage->content(), std::string("Hello ") + shown + "! Your ID: " + id) << name;
        EXPECT_EQ(Global::uiMessage->arrySelectContent(), std::vector<std::string>{"OK"});
    }
}

TEST_F(GuiMainMenuTest, EveryLanguageHasItsFrameOnTheLetteredClips) {
    for (const char* lang : {"en", "zh_CN", "zh_TW", "ja"}) {
        Global::lang = lang;
        menu_->updateLangSet();
        EXPECT_EQ(menu_->btnStart().currentFrameLabel(), lang);
        auto option = menu_->btnStart().parent()->getChild<platform::MovieClip>("_mcTxtOption");
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->currentFrameLabel(), lang);
    }
}

TEST_F(GuiMainMenuTest, LogoutTwiceEndsOnTheTitleWithItsPanelAndNothingElse) {
    Player::myPlayer = std::make_shared<Player>();
    Global::spMain->addChild(menu_);
    menu_->openLobby();
    // Lobby, message and overlay are all up, so that the logout has each of them to clear.
    Global::uiMessage->openGui("Error", "", {"OK"});
    GuiLoading::loadingStatus("Connecting......");
    // The second round logs out with nothing left open and must end in the same state.
    for (int i = 0; i < 2; ++i) {
        Global::logout();
        EXPECT_EQ(display(), std::vector<std::string>{"uiMainMenu"});
        EXPECT_EQ(Global::uiLoginUser->parent(), menu_.get());
        EXPECT_FALSE(Global::uiMessage->isShown());
        EXPECT_FALSE(GuiLoading::isShown());
    }
    // A failure's message opens after the logout and stays above the title screen.
    Global::uiMessage->openGui("Error", "Try again", {"OK"});
    EXPECT_EQ(display(), (std::vector<std::string>{"uiMainMenu", "uiMessage"}));
}

} // namespace
