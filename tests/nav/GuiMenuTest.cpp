/*
 * Exercises the bar with the back button and icons: where back and Escape lead, how the bar
 * slides, its album badge, and the goods menu it opens. The bar's position in the game is held in
 * nowPage, storePrePage and nowStatus, where status 1 is the full bar of the lobby and 2 the short
 * one. Tests either set these directly or arrive by clickIcon, then call back() or pressEscape()
 * and read them again. Pages change at once while the slides take time, so positions are checked
 * at chosen moments through at().
 */
#include "games/tabby/ui/GuiMenu.h"

#include "NavFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/dao/CatsAlbum.h"
#include "games/tabby/ui/GuiGoodsMenu.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/GuiPlayerCoin.h"
#include "games/tabby/ui/NavHooks.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "util/files/DebugLog.h"

#include <algorithm>

using namespace tabby;

namespace {

class GuiMenuTest : public NavFixture {
protected:
    void SetUp() override {
        NavFixture::SetUp();
        showBar();
    }
    // Reads the global at each call, so a test never holds on to a bar that the global has since
    // replaced.
    GuiMenu& menu() { return *Global::uiMenu; }
    // Compares pointers, so it finds this very screen and not another of the same type.
    bool onStack(const std::shared_ptr<platform::DisplayObject>& ui) {
        const auto& stack = Global::popUps();
        return std::find(stack.begin(), stack.end(), ui) != stack.end();
    }
};

// The first two fields are set before the press, the last two expected after it. storePrePage is
// filled just for the UiStore rows, whose way back depends on it.
struct BackCase {
    const char* page;
    const char* storePrePage;
    const char* next;
    int status; // the bar's status after the press
};

// One fixed way back per page; the coin exchange goes back where it came from; a page the bar
// does not know stays.
TEST_F(GuiMenuTest, TheBackButtonLeadsFromEachPageToItsOneWayBack) {
    // The status ends at 1 where the way back is the lobby. The Lobby row also ends at 1, because
    // the bar leaves the display with the status it had. MainMenu and SomethingElse have no way
    // back, so page and status stay.
    const BackCase cases[] = {
        {"Lobby", "", "MainMenu", 1},
        {"Room", "", "Lobby", 1},
        {"Room_Use", "", "Room", 2},
        {"StrAndShop_Lobby", "", "GoodsMenu_Lobby", 2},
        {"StorageBlock", "", "Room", 2},
        {"GoodsMenu_Lobby", "", "Lobby", 1},
        {"Album", "", "Lobby", 1},
        {"UiFriend", "", "Lobby", 1},
        {"UiCompose", "", "Lobby", 1},
        {"UiStore", "Lobby", "Lobby", 1},
        {"UiStore", "Room_Use", "Room_Use", 2},
        {"UiStore", "StorageBlock", "StorageBlock", 2},
        {"FriendRoom", "", "UiFriend", 2},
        {"NowTv", "", "Room", 2},
        {"AlbumContent", "", "Album", 2},
        {"AlbumCat", "", "Room", 2},
        {"UiToilet", "", "Room", 2},
        {"MainMenu", "", "MainMenu", 2},
        {"SomethingElse", "", "SomethingElse", 2},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " from " + c.storePrePage);
        // The Lobby row takes the bar off the display, so each row puts it back first.
        showBar();
        // Every page but the lobby shows the short bar.
        menu().changeStatus(std::string(c.page) == "Lobby" ? 1 : 2, false);
        menu().nowPage = c.page;
        menu().storePrePage = c.storePrePage;
        menu().back();
        EXPECT_EQ(menu().nowPage, c.next);
        EXPECT_EQ(menu().nowStatus, c.status);
        // Leaving the lobby for the title page is the one step here that takes the bar off the
        // display.
        EXPECT_EQ(menu().parent() != nullptr, std::string(c.page) != "Lobby");
        // Clears the screens a row has opened, so that they do not pile up under the next row.
        Global::removeUiWithBlackAll();
    }
}

TEST_F(GuiMenuTest, BackFromTheGoodsMenuTakesItOffTheStackAndSlidesTheFullBarUp) {
    menu().clickIcon(GuiMenu::ICON_STORAGE);
    EXPECT_EQ(menu().nowPage, "GoodsMenu_Lobby");
    EXPECT_TRUE(onStack(Global::uiGoodsMenu));
    at(600);
    // A larger y is lower on the screen, so the short bar sits below the full one. Its icons are
    // off the display once it has slid down.
    EXPECT_FLOAT_EQ(menu().mcBack().y(), GuiMenu::BACK_Y_SHORT);
    EXPECT_EQ(menu().arrayIcons()[0]->parent(), nullptr);

    menu().back();
    EXPECT_EQ(menu().nowPage, "Lobby");
    EXPECT_FALSE(onStack(Global::uiGoodsMenu));
    EXPECT_EQ(Global::uiGoodsMenu->parent(), nullptr);
    // Page and stack have already changed, but the bar has not moved yet; the slide up starts from
    // here.
    EXPECT_FLOAT_EQ(menu().mcBack().y(), GuiMenu::BACK_Y_SHORT);
    at(1000);
    EXPECT_GT(menu().mcBack().y(), GuiMenu::BACK_Y_FULL);
    EXPECT_LT(menu().mcBack().y(), GuiMenu::BACK_Y_SHORT);
    at(1400);
    EXPECT_FLOAT_EQ(menu().mcBack().y(), GuiMenu::BACK_Y_FULL);
    EXPECT_NE(menu().arrayIcons()[0]->parent(), nullptr);
}

TEST_F(GuiMenuTest, TheSameStatusTwiceSlidesOnceButTakesTheTopPicturesOffEachTime) {
    menu().changeStatus(2, true);
    at(250);
    // Kept to compare after the second call: a restarted slide would put the bar elsewhere.
    const float halfway = menu().mcBack().y();
    EXPECT_GT(halfway, GuiMenu::BACK_Y_FULL);
    auto picture = std::make_shared<platform::Shape>();
    menu().setMcTop(picture);
    EXPECT_EQ(picture->parent(), &menu().mcBack());
    // Status 2 is already set, so this call starts no slide, yet it still removes the picture hung
    // on the bar by setMcTop.
    menu().changeStatus(2, true);
    EXPECT_EQ(picture->parent(), nullptr);
    EXPECT_FLOAT_EQ(menu().mcBack().y(), halfway) << "the running slide is not restarted";
    at(600);
    EXPECT_FLOAT_EQ(menu().mcBack().y(), GuiMenu::BACK_Y_SHORT);
}

TEST_F(GuiMenuTest, BadgesShowTheNewAlbumEntriesAndGoWithoutAny) {
    for (const char* id : {"C0001", "C0002", "C0003"}) {
        // The album entry returned is marked new by hand; three such entries give the badge its
        // "3".
        CatsAlbum::addCatAlbum(id, "2026/12/25")->isNew = true;
    }
    menu().updateUi();
    auto badge = std::dynamic_pointer_cast<platform::Sprite>(menu().mcBack().getChildByName("_mcAlbumNum"));
    // The cast gives null for a missing child or one of another type, so the test stops before the
    // badge is used.
    ASSERT_TRUE(badge);
    EXPECT_EQ(std::dynamic_pointer_cast<platform::TextField>(badge->getChildByName("_txtNum"))->text(), "3");
    // With the album empty the badge is removed altogether and does not stay with a 0.
    CatsAlbum::release();
    menu().updateUi();
    EXPECT_EQ(menu().mcBack().getChildByName("_mcAlbumNum"), nullptr);
    EXPECT_EQ(menu().mcBack().getChildByName("_mcComposeNum"), nullptr);
}

// The number of buttons decides: a message with one button is a notice, and Escape answers it with
// index 0. With two, Escape cannot know the choice, so the message stays and no answer is sent.
TEST_F(GuiMenuTest, EscapeAnswersANoticeLeavesAQuestionAndOtherwiseGoesBack) {
    std::vector<int> answers;
    Global::uiMessage->openGui("Title", "Notice", {"OK"}, [&](int b) { answers.push_back(b); });
    menu().pressEscape();
    EXPECT_EQ(answers, std::vector<int>{0});
    EXPECT_FALSE(Global::uiMessage->isShown());
    EXPECT_EQ(menu().nowPage, "Lobby") << "the key that answered the notice does not also go back";

    Global::uiMessage->openGui("Title", "Question", {"Cancel", "OK"}, [&](int b) { answers.push_back(b); });
    menu().pressEscape();
    EXPECT_TRUE(Global::uiMessage->isShown());
    EXPECT_EQ(answers.size(), 1u);
    // An open question would hold up the next Escape, so it is closed before the plain way back is
    // tried.
    Global::uiMessage->closeGui();

    menu().nowPage = "Room";
    menu().changeStatus(2, false);
    menu().pressEscape();
    EXPECT_EQ(menu().nowPage, "Lobby");
    menu().pressEscape();
    EXPECT_EQ(menu().nowPage, "MainMenu");
    menu().pressEscape(); // the bar is off the display: nothing
    EXPECT_EQ(menu().nowPage, "MainMenu");
}

// Each card starts SLIDE below its place. At 520 the first has arrived while the toys, which start
// later, are still below theirs; by 700 they are home too.
TEST_F(GuiMenuTest, GoodsCardsSlideUpOneAfterAnotherAndAskTheShopForTheirType) {
    auto& goods = *Global::uiGoodsMenu;
    goods.openGui(0);
    EXPECT_FLOAT_EQ(goods.card(GuiGoodsMenu::CARD_BLOCK).y(), GuiGoodsMenu::CARD_Y + GuiGoodsMenu::SLIDE);
    at(520);
    EXPECT_FLOAT_EQ(goods.card(GuiGoodsMenu::CARD_BLOCK).y(), GuiGoodsMenu::CARD_Y);
    EXPECT_GT(goods.card(GuiGoodsMenu::CARD_TOY).y(), GuiGoodsMenu::CARD_Y) << "the toys start 0.15 s later";
    at(700);
    EXPECT_FLOAT_EQ(goods.card(GuiGoodsMenu::CARD_TOY).y(), GuiGoodsMenu::CARD_Y);

    std::vector<std::string> asked;
    // Joins mode and type into one string, so "0B" is mode 0 with type B. The list below therefore
    // checks the order of the cards as well.
    NavHooks::storageAndShop = [&](int mode, const std::string& type) { asked.push_back(std::to_string(mode) + type); };
    for (int card = 0; card < GuiGoodsMenu::CARD_COUNT; ++card) {
        goods.chooseType(card);
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"0B", "0V", "0F", "0T"}));
    EXPECT_TRUE(onStack(Global::uiGoodsMenu)) << "the menu stays beneath the shop";
}

TEST_F(GuiMenuTest, LogoutLeavesTheBarOnTheTitlePage) {
    // Puts the goods menu on the stack first, so the empty stack after logout shows that logout
    // cleared it.
    menu().clickIcon(GuiMenu::ICON_STORAGE);
    Global::logout();
    EXPECT_EQ(menu().nowPage, "MainMenu");
    EXPECT_EQ(menu().parent(), nullptr);
    EXPECT_TRUE(Global::popUps().empty());
    menu().back(); // the title page has no way back
    EXPECT_EQ(menu().nowPage, "MainMenu");
}

} // namespace
