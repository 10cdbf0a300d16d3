/*
 * Drives the album screen over the shipped cat catalogue and reads the result back as JSON through
 * stateOf, not from pixels. Finds are written to the static CatsAlbum before a screen is opened,
 * and openGui turns them into cards, tallies and arrows. Clicking a card fills
 * Global::uiAlbumContent, which the tests read as a second state. The screen, the menu and the
 * language are globals shared with the code under test, so a test sets them up before the openGui
 * call that has to see them.
 */
#include "games/tabby/ui/GuiAlbum.h"

#include "CollectionFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/dao/BaseCat.h"
#include "games/tabby/dao/CatsAlbum.h"
#include "games/tabby/ui/GuiAlbumContent.h"
#include "games/tabby/ui/GuiMenu.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "util/display/SymbolLibrary.h"

namespace {

using namespace tabby;
using nlohmann::json;

class GuiAlbumTest : public CollectionFixture {
protected:
    void SetUp() override {
        CollectionFixture::SetUp();
        kinds_ = static_cast<int>(BaseCat::arryAlbumCats.size());
        // With 12 cards to a page at least 25 kinds are needed. The paging test turns to a third
        // page, and the tally test expects a right arrow on the first.
        ASSERT_GT(kinds_, GuiAlbum::CARDS_PER_PAGE * 2) << "the shipped catalogue fills three pages";
    }
    // A kind's key is its type followed by its id, in the form addCatAlbum takes and the content
    // page reports as "kind".
    static std::string kindAt(int i) { return BaseCat::arryAlbumCats[i]->type + BaseCat::arryAlbumCats[i]->id; }
    // Replaces the global screen with a new one, so nothing drawn by an earlier screen carries
    // over. A test about refreshing calls openGui on the screen it already holds instead.
    std::shared_ptr<GuiAlbum> open() {
        Global::uiAlbum = std::make_shared<GuiAlbum>();
        Global::uiAlbum->openGui();
        return Global::uiAlbum;
    }
    int kinds_ = 0;
};

TEST_F(GuiAlbumTest, TalliesAndCardsForNoneOneAndEveryKindFound) {
    struct Case {
        int found;
        int stars;
    };
    int allStars = 0;
    for (const auto& kind : BaseCat::arryAlbumCats) {
        allStars += kind->difficulty;
    }
    const std::vector<Case> cases = {{0, 0}, {1, BaseCat::arryAlbumCats[0]->difficulty}, {kinds_, allStars}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        // Finds are static and would add up from case to case without this.
        CatsAlbum::release();
        for (int i = 0; i < c.found; ++i) {
            CatsAlbum::addCatAlbum(kindAt(i), "2026/12/24");
        }
        const json s = stateOf(*open());
        EXPECT_EQ(s["count"], std::to_string(c.found) + "/" + std::to_string(kinds_));
        EXPECT_EQ(s["star"], std::to_string(c.stars) + "/" + std::to_string(BaseCat::totalStar));
        ASSERT_EQ(s["cards"].size(), static_cast<std::size_t>(kinds_));
        for (int i = 0; i < kinds_; ++i) {
            // Finds were added in catalogue order, so with one found card 0 is true and the rest
            // are false.
            EXPECT_EQ(s["cards"][i]["found"], i < c.found) << i;
        }
        // Rounds up to whole pages: 25 kinds give 36 / 12 = 3, while 24 would give 35 / 12 = 2.
        EXPECT_EQ(s["pages"], (kinds_ + 11) / 12);
        EXPECT_EQ(s["arrowLeft"], false);
        EXPECT_EQ(s["arrowRight"], true);
        // The reset clears the globals of this case. The next one then gets a new root sprite,
        // which has to be on the stage before open() runs again.
        Global::reset();
        Global::spMain = std::make_shared<platform::Sprite>();
        stage_->addChild(Global::spMain);
    }
}

// The tallies ride on the navigation bar, where the art draws them on screen, and go with the
// bar's next status change; without a bar they stay in the screen.
TEST_F(GuiAlbumTest, TheTallyPanelShowsOnTheNavigationBarUntilItsNextStatusChange) {
    ASSERT_TRUE(util::SymbolLibrary::main().loadFile(std::string(PAWBURY_APP_DIR) + "/tabby/images/ui/Navigation.pkg"));
    auto alone = open();
    EXPECT_EQ(alone->mcAlbumNum()->parent(), alone->getChildAt(0).get());
    const platform::Rect inScreen = alone->mcAlbumNum()->getBounds(nullptr);

    Global::uiMenu = std::make_shared<GuiMenu>();
    Global::spMain->addChild(Global::uiMenu);
    // Puts the bar at the bottom edge, so the tally needs different local coordinates there to
    // stay at the same place.
    Global::uiMenu->setY(static_cast<float>(Global::screenHeight) - GuiMenu::BAR_HEIGHT);
    Global::uiMenu->changeStatus(2, false);
    // The bar has to exist and have its status before this opening, because openGui is where the
    // tally finds its parent.
    auto album = open();
    const auto& tally = album->mcAlbumNum();
    ASSERT_EQ(tally->parent(), &Global::uiMenu->mcBack());
    // Last child means topmost, so nothing else on the bar covers the tally.
    EXPECT_EQ(Global::uiMenu->mcBack().getChildAt(Global::uiMenu->mcBack().numChildren() - 1), tally);
    const platform::Rect onBar = tally->getBounds(nullptr);
    // Changing the parent must not move the tally visibly; half a pixel is left for rounding.
    EXPECT_NEAR(onBar.x, inScreen.x, 0.5);
    EXPECT_NEAR(onBar.y, inScreen.y, 0.5);

    Global::uiMenu->changeStatus(1, false);
    EXPECT_EQ(tally->parent(), nullptr);
}

TEST_F(GuiAlbumTest, ANewKindKeepsItsBadgeUntilItsPageIsOpened) {
    CatsAlbum::addCatAlbum(kindAt(1), "2026/12/24");
    EXPECT_EQ(CatsAlbum::getNewCat(), 1);
    auto album = open();
    EXPECT_EQ(stateOf(*album)["cards"][1]["isNew"], true);
    // Opening the page both clears the new mark in CatsAlbum and redraws the card, hence the two
    // checks that follow.
    album->clickCard(1);
    EXPECT_EQ(CatsAlbum::getNewCat(), 0);
    EXPECT_EQ(stateOf(*album)["cards"][1]["isNew"], false);
    ASSERT_TRUE(Global::uiAlbumContent);
    const json page = stateOf(*Global::uiAlbumContent);
    EXPECT_EQ(page["kind"], kindAt(1));
    EXPECT_EQ(page["findDate"], "2026/12/24");
    EXPECT_EQ(page["catCount"], "1");
    EXPECT_EQ(page["figure"], true);
    EXPECT_EQ(page["silhouette"], false);
    EXPECT_EQ(page["descript"], BaseCat::arryAlbumCats[1]->descript2);
}

TEST_F(GuiAlbumTest, AKindNotFoundShowsItsSilhouetteAndHidesWhatItWillTake) {
    auto album = open();
    album->clickCard(0);
    const json page = stateOf(*Global::uiAlbumContent);
    const auto& kind = BaseCat::arryAlbumCats[0];
    EXPECT_EQ(page["silhouette"], true);
    EXPECT_EQ(page["figure"], false);
    EXPECT_EQ(page["findDate"], "...");
    EXPECT_EQ(page["catCount"], "");
    EXPECT_EQ(page["stars"], kind->difficulty);
    EXPECT_EQ(page["descript"], kind->descript);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(page["videos"].empty());
    for (const auto& row : page["videos"]) {
        EXPECT_EQ(row["value"], "??");
        EXPECT_FALSE(row["icon"].get<std::string>().empty());
    }
}

TEST_F(GuiAlbumTest, FindingAKindAgainRaisesItsCountOnly) {
    CatsAlbum::addCatAlbum(kindAt(0), "2026/12/01");
    auto album = open();
    CatsAlbum::addCatAlbum(kindAt(0), "2026/12/24");
    // Opening the same screen again must pick up the second find. The tally stays at 1 because it
    // counts kinds, not finds.
    album->openGui();
    EXPECT_EQ(stateOf(*album)["count"], "1/" + std::to_string(kinds_));
    album->clickCard(0);
    const json page = stateOf(*Global::uiAlbumContent);
    EXPECT_EQ(page["catCount"], "2");
    EXPECT_EQ(page["findDate"], "2026/12/01");
}

TEST_F(GuiAlbumTest, TheArrowsFollowTheStripAcrossThePages) {
    auto album = open();
    album->turnPage(1);
    // Lets the turn run to its end before the arrows are read.
    advance(2'000);
    json s = stateOf(*album);
    EXPECT_EQ(s["page"], 1);
    EXPECT_EQ(s["arrowLeft"], true);
    EXPECT_EQ(s["arrowRight"], true);
    album->turnPage(1);
    advance(2'000);
    s = stateOf(*album);
    EXPECT_EQ(s["page"], 2);
    // Pages count from 0, so index 2 is the third and last one, which holds for 25 to 36 kinds.
    EXPECT_EQ(s["arrowRight"], false);
}

TEST_F(GuiAlbumTest, ALanguageChangeRedrawsTheCards) {
    auto album = open();
    EXPECT_EQ(stateOf(*album)["language"], "en");
    Global::lang = "ja";
    album->openGui();
    EXPECT_EQ(stateOf(*album)["language"], "ja");
}

} // namespace
