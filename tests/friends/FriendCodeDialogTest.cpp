/*
 * Takes the friend code dialog from its opening to the server's answer, checking what the player
 * reads, which events the client emits and what is sent. The fixture installs the dialog on a
 * client and records its events and the friendship callback. A test prepares the server's answer
 * first, then types a code through the global message box, which also shows the answer. The text
 * table is global too, and setup loads it in English again for each test, so a test may switch the
 * language freely.
 */
#include "games/tabby/util/social/FriendCodeDialog.h"

#include "ChannelFixture.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/util/social/ServerSocialClient.h"
#include "platform/display/TextField.h"
#include "support/TempDir.h"
#include "util/codec/TulaString.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/TulaParameter.h"

#include <pugixml.hpp>

namespace channel_test {
namespace {

using tabby::AllTag;
using tabby::FriendCodeDialog;

// Fills the text table from the shipped table of `lang`, as the game reads it.
void loadTexts(const std::string& lang) {
    // The shipped table is stored encoded and has to be decoded with the data key before it can be
    // parsed as XML.
    const std::string path = std::string(PAWBURY_APP_DIR) + "/tabby/datas/AllTag_" + lang + ".dat";
    const std::string plain = util::TulaString::decode(TempDir::read(path), util::TulaString::dataKey());
    pugi::xml_document doc;
    // A failed assertion returns from this helper before loadXml, so the text table then keeps
    // whatever it held before.
    ASSERT_TRUE(doc.load_buffer(plain.data(), plain.size())) << path;
    AllTag::loadXml(doc.document_element());
}
using tabby::ServerSocialClient;

// The invitation dialog over the message box, speaking to a recording server.
class FriendCodeDialogTest : public ChannelFixture {
protected:
    void SetUp() override {
        ChannelFixture::SetUp();
        util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, PAWBURY_APP_DIR);
        auto& library = util::SymbolLibrary::main();
        // The library is shared by the whole process, so symbols from an earlier test are dropped
        // before the packages load.
        library.clear();
        for (const char* name : {"Common.pkg", "Message.pkg"}) {
            ASSERT_TRUE(library.loadFile(std::string(PAWBURY_APP_DIR) + "/tabby/images/ui/" + name)) << name;
        }
        tabby::Global::uiMessage = std::make_shared<tabby::GuiMessage>();
        ServerSocialClient::Sources sources;
        sources.dataBaseUrl = [this] { return server.baseUrl(); };
        sources.credentials = [] { return ServerSocialClient::Credentials{"guest-abc", "S-1"}; };
        client_ = std::make_shared<ServerSocialClient>(sources);
        client_->subscribe([this](const tabby::SocialEvent& e) { events_.push_back(e.type); });
        // Counts how often the dialog reports a new friendship, which is the signal for refreshing
        // the friends list.
        FriendCodeDialog::install(*client_, [this] { ++friendsMade_; });
        loadTexts("en");
    }
    void TearDown() override {
        // The box is a global and would otherwise outlive the test that made it.
        tabby::Global::uiMessage.reset();
        util::SymbolLibrary::main().clear();
        ChannelFixture::TearDown();
    }
    // Opens the dialog, types the code and presses OK; the answer's message is then shown.
    void enter(const std::string& code) {
        client_->showRequestDialog("Invite", "Friends");
        auto& box = *tabby::Global::uiMessage;
        ASSERT_TRUE(box.isShown());
        auto field = std::dynamic_pointer_cast<platform::TextField>(box.getChildByName(FriendCodeDialog::FIELD_NAME));
        ASSERT_TRUE(field);
        field->setText(code);
        // Button 1 is OK and button 0 is Cancel. On the answer's message that follows, the tests
        // press 0 to dismiss it.
        box.pressButton(1);
        // The answer has to be in before the caller looks at the box, because the same box then
        // shows the message for it.
        settle();
    }

    // Must be called before enter. The result code is success for all statuses, so the status
    // alone decides the message; Bea is the name a message may fill in.
    void answerWith(const std::string& status) {
        server.answer("SocialAddFriend.php", RecordingServer::encoded("<root><resultCode>success</resultCode><status>" +
                                                                      status + "</status><name>Bea</name></root>"));
    }

    std::shared_ptr<ServerSocialClient> client_;
    std::vector<tabby::SocialEvent::Type> events_;
    int friendsMade_ = 0;
};

TEST_F(FriendCodeDialogTest, EachAnswerToACodeIsShownInPlainWordsAndOnlyAFriendshipRefreshes) {
    struct Case {
        std::string status, mustSay;
        int friendsMade;
    };
    const std::vector<Case> cases = {{"unknown", "No player has this code", 0},
                                     {"self", "your own code", 0},
                                     {"waiting", "once they enter your code", 0},
                                     {"already", "is your friend already", 0},
                                     {"friends", "are friends now", 1}};
    for (const Case& c : cases) {
        // Reset for each case, so that a friendship counted in one case cannot hide a missing or
        // extra one in another.
        friendsMade_ = 0;
        answerWith(c.status);
        enter("abcd-efgh");
        auto& box = *tabby::Global::uiMessage;
        EXPECT_TRUE(box.isShown()) << c.status;
        EXPECT_NE(box.content().find(c.mustSay), std::string::npos) << c.status << ": " << box.content();
        // The code travels as the third field, exactly as typed, with its dash and lower case
        // kept.
        EXPECT_EQ(server.requests().back().fields[2].second, "abcd-efgh");
        // The answer is dismissed before the count and the last event are checked, so both are
        // judged with the dialog over.
        box.pressButton(0);
        EXPECT_EQ(friendsMade_, c.friendsMade) << c.status;
        ASSERT_FALSE(events_.empty());
        EXPECT_EQ(events_.back(), tabby::SocialEvent::Type::DialogFinished);
    }
}

TEST_F(FriendCodeDialogTest, TheDialogShowsTheOwnCodeAndCancelOrAnEmptyCodeSendsNothing) {
    EXPECT_NE(FriendCodeDialog::prompt("K7QX-3MPA").find("K7QX-3MPA"), std::string::npos);
    client_->showRequestDialog("Invite", "Friends");
    tabby::Global::uiMessage->pressButton(0);
    // Blanks and a dash hold no code characters, so OK on this input has to end like Cancel: no
    // request and a canceled event.
    enter("  - ");
    for (const auto& r : server.requests()) {
        EXPECT_NE(r.script, "SocialAddFriend.php");
    }
    // One event for the Cancel button and one for the empty code; a third would mean that a dialog
    // ended twice.
    ASSERT_EQ(events_.size(), 2u);
    EXPECT_EQ(events_[0], tabby::SocialEvent::Type::DialogCanceled);
    EXPECT_EQ(events_[1], tabby::SocialEvent::Type::DialogCanceled);
}

// The dialog speaks the player's language, from the text table, and keeps the code and the
// friend's name that it fills in.
TEST_F(FriendCodeDialogTest, TheDialogAndItsAnswersAreInThePlayersLanguage) {
    // Replaces the English texts loaded by setup, and has to come before the first prompt is
    // built.
    loadTexts("ja");
    EXPECT_EQ(FriendCodeDialog::prompt("K7QX-3MPA"),
              "あなたのフレンドコード：K7QX-3MPA\nフレンドのコードを入力してね：");
    // A player without a code of their own gets a phrase saying there is none yet, not a blank
    // after the colon.
    EXPECT_EQ(FriendCodeDialog::prompt(""),
              "あなたのフレンドコード：（まだありません）\nフレンドのコードを入力してね：");
    client_->showRequestDialog("Invite", "");
    EXPECT_EQ(tabby::Global::uiMessage->subject(), "フレンドコード");
    tabby::Global::uiMessage->pressButton(0);
    answerWith("friends");
    enter("abcd-efgh");
    EXPECT_EQ(tabby::Global::uiMessage->subject(), "新しいフレンド");
    // The name comes from the server's answer and is placed inside the translated sentence.
    EXPECT_EQ(tabby::Global::uiMessage->content(), "Beaさんとフレンドになりました。");
    tabby::Global::uiMessage->pressButton(0);
    answerWith("unknown");
    enter("zzzz-zzzz");
    EXPECT_EQ(tabby::Global::uiMessage->subject(), "フレンドコードが使えません");
    EXPECT_EQ(tabby::Global::uiMessage->content(), AllTag::FriendCodeUnknown);
}

} // namespace
} // namespace channel_test
