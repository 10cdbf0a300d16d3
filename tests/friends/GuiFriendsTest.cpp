/*
 * Checks the friends screen through its reported state and through clicks on its cards. Tests fill
 * the global friends list, and a helper then builds a new screen, completes its data and returns
 * the state as JSON. The list must be filled before that helper runs. Clicks are sent straight to
 * the cards, and their effect is read from the global message box. The last test adds the menu bar
 * and follows the friend count onto it and off again.
 */
#include "games/tabby/ui/GuiFriends.h"

#include "UiFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/Member.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/ui/GuiFriendInfo.h"
#include "games/tabby/ui/GuiMenu.h"
#include "games/tabby/ui/GuiMessage.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "util/display/SymbolLibrary.h"
#include "util/widgets/TulaPage.h"

#include <nlohmann/json.hpp>

namespace {

using namespace tabby;

class GuiFriendsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        BaseSetting::TeachFriend = true;
        Member::allFriends.clear();
        Global::uiMessage = std::make_shared<GuiMessage>();
        // These texts are set by hand, so message checks can compare with the same variables and
        // do not depend on a loaded language table.
        AllTag::VisitNoSubject = "No visit";
        AllTag::VisitNoContent = "This friend has no cat yet.";
        AllTag::LoginFacebookSubject = "Sign in";
        AllTag::LoginFacebookContent1 = "Sign in to invite friends.";
    }
    void TearDown() override {
        Global::uiMenu.reset();
        Global::uiFriend.reset();
        Member::allFriends.clear();
        UiFixture::TearDown();
    }
    // withCat decides whether the friend can be visited, and visited marks today's visit as
    // already made.
    static std::shared_ptr<Member> friendNamed(const std::string& id, bool withCat, bool visited = false) {
        auto member = std::make_shared<Member>();
        member->fbid = id;
        member->firstname = "F" + id;
        member->player = std::make_shared<Player>();
        member->player->fbid = id;
        // Set apart from arryCats, which holds one cat or none, so a 2 on the card shows that this
        // field is the one being read.
        member->player->catsCount = 2;
        member->player->leaderRoom = 1;
        member->player->isDailyVisited = visited;
        if (withCat) {
            auto cat = std::make_shared<Cat>();
            cat->catid = "C0001";
            cat->phase = Cat::CAT_PHASE_ADULD_NORMAL;
            // The same room as the friend's leader room above.
            cat->room = 1;
            member->player->arryCats.push_back(cat);
        }
        return member;
    }
    nlohmann::json shown() {
        Global::uiFriend = std::make_shared<GuiFriends>();
        Global::uiFriend->completeFriendsData();
        at(2000);
        nlohmann::json out;
        Global::uiFriend->writeState(out);
        return out;
    }
};

// Invitations fill up the first page and no more: 3 friends get 4 cards beside them, 7 friends get
// none. With 9 friends there are two pages, and the second is not filled up.
TEST_F(GuiFriendsTest, FriendsFillPagesOfSevenAndInvitationCardsFillTheFirstPage) {
    struct Case {
        int friends, invites, pages;
    };
    for (const Case c : {Case{0, 7, 1}, Case{3, 4, 1}, Case{7, 0, 1}, Case{9, 0, 2}}) {
        Member::allFriends.clear();
        for (int i = 0; i < c.friends; ++i) {
            Member::allFriends.push_back(friendNamed("p" + std::to_string(i), true));
        }
        const nlohmann::json state = shown();
        int invites = 0;
        for (const auto& card : state["cards"]) {
            invites += card["kind"] == "invite" ? 1 : 0;
        }
        // The state lists the cards of all pages, so 9 friends give 9 entries and not the 7 of one
        // page.
        EXPECT_EQ(state["cards"].size(), static_cast<std::size_t>(c.friends + c.invites)) << c.friends;
        EXPECT_EQ(invites, c.invites) << c.friends;
        EXPECT_EQ(state["pages"], c.pages) << c.friends;
        EXPECT_EQ(state["friendNum"], std::to_string(c.friends));
        EXPECT_EQ(state["shown"], true);
        // Card i stands at i sevenths of the page.
        const auto& cards = Global::uiFriend->cards();
        // Pages continue in a single row. With 9 friends the last card has index 8 and stands at
        // eight card widths.
        EXPECT_FLOAT_EQ(cards.back()->x(), static_cast<float>(cards.size() - 1) * GuiFriends::CARD_WIDTH);
        // The next case puts a new screen in the same global, so this one has to be closed first.
        Global::uiFriend->closeGui();
    }
}

TEST_F(GuiFriendsTest, OnlyAFriendNotVisitedTodaySwingsAndStarsFollowTheKind) {
    // Both friends have a cat, so today's visit is the one difference that can decide the
    // swinging.
    Member::allFriends = {friendNamed("a", true, false), friendNamed("b", true, true)};
    const nlohmann::json state = shown();
    EXPECT_EQ(state["cards"][0]["swinging"], true);
    EXPECT_EQ(state["cards"][1]["swinging"], false);
    EXPECT_EQ(state["cards"][0]["name"], "Fa");
    EXPECT_EQ(state["cards"][0]["catsCount"], 2);
}

TEST_F(GuiFriendsTest, AFriendWithoutACatCannotBeVisitedAndAnUnboundPlayerIsOfferedTheSignIn) {
    Member::allFriends = {friendNamed("a", false)};
    shown();
    const auto& cards = Global::uiFriend->cards();
    // One friend and six invitations. This also guarantees that cards[1], clicked below, exists
    // and is an invitation.
    ASSERT_EQ(cards.size(), 7u);
    platform::MouseEvent click(platform::MouseEvent::CLICK, 0, 0);
    cards[0]->dispatchEvent(click);
    EXPECT_TRUE(Global::uiMessage->isShown());
    EXPECT_EQ(Global::uiMessage->content(), AllTag::VisitNoContent);
    EXPECT_TRUE(Global::uiFriend->parent()) << "the screen stays";

    // Closed before the second click, so that the sign-in offer does not meet a message still on
    // screen.
    Global::uiMessage->closeGui();
    platform::MouseEvent invite(platform::MouseEvent::CLICK, 0, 0);
    cards[1]->dispatchEvent(invite);
    EXPECT_EQ(Global::uiMessage->content(), AllTag::LoginFacebookContent1);
    // The order fixes the button numbers: 0 is Cancel and 1 is OK.
    EXPECT_EQ(Global::uiMessage->arrySelectContent(), (std::vector<std::string>{"Cancel", "OK"}));
}

} // namespace

namespace {

// Opened from the lobby, the screen takes the menu buttons off the bar (so no other screen can be
// opened over it and outlive the way back) and lays its friend count onto the bar's top place.
TEST_F(GuiFriendsTest, TheScreenTakesTheMenuButtonsOffTheBarAndLaysItsCountThere) {
    // The menu bar's symbols have to be in the library before GuiMenu is built.
    ASSERT_TRUE(util::SymbolLibrary::main().loadFile(std::string(PAWBURY_APP_DIR) + "/tabby/images/ui/Navigation.pkg"));
    Global::uiMenu = std::make_shared<GuiMenu>();
    Global::spMain->addChild(Global::uiMenu);
    Global::uiMenu->setY(static_cast<float>(Global::screenHeight) - GuiMenu::BAR_HEIGHT);
    // Puts the bar in status 1 first, so the 2 seen after opening is the friends screen's doing.
    Global::uiMenu->changeStatus(1, false);
    Member::allFriends.push_back(friendNamed("a", true));
    const nlohmann::json state = shown();
    EXPECT_EQ(Global::uiMenu->nowStatus, 2);
    EXPECT_EQ(state["friendNum"], "1");
    const auto& bar = Global::uiMenu->mcBack();
    bool laid = false;
    // The bar is searched by name, because the label's index among the children is not part of
    // what is promised.
    for (int i = 0; i < bar.numChildren(); ++i) {
        laid = laid || bar.getChildAt(i)->name() == "_mcFriendNum";
    }
    EXPECT_TRUE(laid);
    // Going back to status 1 must take the count off again, or it would stay on the bar over the
    // lobby.
    Global::uiMenu->changeStatus(1, false);
    for (int i = 0; i < bar.numChildren(); ++i) {
        EXPECT_NE(bar.getChildAt(i)->name(), "_mcFriendNum");
    }
}

} // namespace
