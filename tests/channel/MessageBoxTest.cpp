/*
 * Follows a failed request up to the message box the player sees, using the real GuiMessage and
 * its packaged symbols. SetUp installs a presenter that hands each failure to the box and an
 * opener that records addresses in place of opening them. The tests then send a save that fails,
 * settle, and read the box's subject, content and buttons. Both hooks are process-wide, so
 * TearDown has to take them out before the box and the fixture go away.
 */
#include "ChannelFixture.h"
#include "games/tabby/ui/GuiMessage.h"
#include "platform/net/OpenUrl.h"
#include "platform/tween/TweenManager.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/TulaParameter.h"

namespace channel_test {
namespace {

using tabby::Global;
using tabby::GuiMessage;
using tabby::Save2DB;

// The real message box, installed as the game does at start-up, so a failed request is checked
// where the player sees it.
class MessageBoxTest : public ChannelFixture {
protected:
    void SetUp() override {
        ChannelFixture::SetUp();
        util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, PAWBURY_APP_DIR);
        auto& library = util::SymbolLibrary::main();
        // The symbol library is shared by the process, so symbols from an earlier test are dropped
        // before the two packages are loaded.
        library.clear();
        for (const char* name : {"Common.pkg", "Message.pkg"}) {
            // A fatal failure here keeps the test body from running, so a missing package is
            // reported by name and not as a puzzling failure of the box.
            ASSERT_TRUE(library.loadFile(std::string(PAWBURY_APP_DIR) + "/tabby/images/ui/" + name)) << name;
        }
        // Returning true reports the address as opened, so pressing the button takes its normal
        // path without starting a browser.
        previousOpener_ = platform::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        Global::uiMessage = std::make_shared<GuiMessage>();
        previousPresenter_ = tabby::RequestFailure::setPresenter([](const tabby::RequestFailure::Message& m) {
            Global::uiMessage->openGui(m.subject, m.content, m.buttons);
        });
        screen = std::make_shared<platform::Sprite>();
        // Stands for the screen the player was on, so a test can see whether the logout removed it
        // from the display.
        screen->setName("uiLobby");
        Global::spMain->addChild(screen);
    }
    void TearDown() override {
        // The presenter uses Global::uiMessage and the opener uses this fixture. Both go first
        // because the base TearDown still settles requests, which could fail and call them.
        tabby::RequestFailure::setPresenter(previousPresenter_);
        platform::setUrlOpener(previousOpener_);
        platform::TweenManager::main().clear();
        Global::uiMessage.reset();
        util::SymbolLibrary::main().clear();
        ChannelFixture::TearDown();
    }

    std::vector<std::string> opened;
    std::shared_ptr<platform::Sprite> screen;

private:
    platform::UrlOpener previousOpener_;
    tabby::RequestFailure::Presenter previousPresenter_;
};

TEST_F(MessageBoxTest, AnUpgradeEndsTheSessionUnderTheMessageAndItsButtonOpensTheLink) {
    server.answer("FindCoin.php",
                  RecordingServer::encoded("<x><resultCode>upgrade</resultCode><descript>Get 2.0</descript>"
                                           "<link>https://example.org/get</link></x>"));
    Save2DB::findGameCoin(5);
    settle();
    EXPECT_TRUE(loggedOut());
    // The screen that sent it is gone; the box stands alone on the emptied display.
    EXPECT_EQ(screen->parent(), nullptr);
    ASSERT_TRUE(Global::uiMessage->isShown());
    EXPECT_EQ(Global::uiMessage->subject(), "Upgrade subject");
    EXPECT_EQ(Global::uiMessage->content(), "Get 2.0");
    // The button text carries its action: "L=" followed by the link from the answer. Pressing it
    // opens the part after "L=" and closes the box.
    EXPECT_EQ(Global::uiMessage->arrySelectContent(), std::vector<std::string>{"L=https://example.org/get"});

    Global::uiMessage->pressButton(0);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/get"});
    EXPECT_FALSE(Global::uiMessage->isShown());
}

TEST_F(MessageBoxTest, ANetworkFailureShowsTheConnectionMessageWithItsYesButton) {
    // Nothing listens on this port, so the connection itself fails and the client has no result
    // code to read. The texts must then come from the fixture's "Fail" settings.
    Global::pathData = "http://127.0.0.1:" + std::to_string(RecordingServer::closedPort()) + "/data/";
    Save2DB::addMemberCoinDate(100, -1);
    settle();
    EXPECT_TRUE(loggedOut());
    ASSERT_TRUE(Global::uiMessage->isShown());
    EXPECT_EQ(Global::uiMessage->subject(), "Fail subject");
    EXPECT_EQ(Global::uiMessage->content(), "Fail content");
    EXPECT_EQ(Global::uiMessage->arrySelectContent(), std::vector<std::string>{"Yes"});
}

} // namespace
} // namespace channel_test
