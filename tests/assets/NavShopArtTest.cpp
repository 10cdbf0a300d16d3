// The navigation bar, goods menu, lobby, storage and shop screen and coin exchange art against
// what their screens look up in it: every named part, on the frames where the screen reads it.

#include "ArtFixture.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "util/display/SymbolLibrary.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using platform::MovieClip;
using platform::TextField;

namespace {

using namespace art_test;

// Every test starts with these four packages loaded afresh, as ArtFixture empties the library
// after each one.
class NavShopArtTest : public ArtFixture {
protected:
    void SetUp() override { load({"Common.pkg", "Icons.pkg", "Navigation.pkg", "Shop.pkg"}); }
};

// A button shows its state by label; every one a screen reads must have all three.
void expectButton(const std::shared_ptr<MovieClip>& b, const std::string& what) {
    // Fatal for this helper alone: the test that called it goes on with its next button.
    ASSERT_TRUE(b) << what;
    for (const char* state : {"up", "over", "down"}) {
        // Frame numbers start at 1, so a result above 0 means the label was found.
        EXPECT_GT(b->frameOfLabel(state), 0) << what << " " << state;
    }
}

} // namespace

TEST_F(NavShopArtTest, NavigationBarHasItsButtonsLabelsAndBadgesInTheSlidingPart) {
    auto menu = make("UiMenu");
    // clip hands null on, so a missing UiMenu is caught by the assertion on _mcBack as well.
    auto back = clip(menu, "_mcBack");
    ASSERT_TRUE(back);
    for (const char* b : {"_btnStorage", "_btnAlbum", "_btnFriends", "_btnCompose", "_btnShop", "_btnStory"}) {
        expectButton(clip(back, b), b);
    }
    for (const char* l : {"_mcTxtDepot", "_mcTxtAlbum", "_mcTxtFriend", "_mcTxtCompose", "_mcTxtShop", "_mcTxtStory"}) {
        expectLanguageFrames(clip(back, l), l);
        // The lettering is a sibling of the buttons in _mcBack, so it must not take mouse events
        // that are meant for them.
        EXPECT_FALSE(clip(back, l)->mouseEnabled()) << l;
    }
    for (const char* badge : {"_mcAlbumNum", "_mcComposeNum"}) {
        auto b = clip(back, badge);
        ASSERT_TRUE(b) << badge;
        EXPECT_TRUE(b->getChild<TextField>("_txtNum")) << badge;
    }
    // The back button stays put while the rest slides, so it is not inside the sliding part.
    expectButton(clip(menu, "_btnBack"), "_btnBack");
    EXPECT_FALSE(clip(back, "_btnBack"));
    expectLanguageFrames(clip(menu, "_mcTxtBack"), "_mcTxtBack");
}

TEST_F(NavShopArtTest, GoodsMenuHasFourTypeButtonsWithTheirLabels) {
    auto goods = make("UiGoodsMenu");
    const std::vector<std::pair<std::string, std::string>> types = {{"_btnTypeCube", "_mcTxtBlock"},
                                                                    {"_btnTypeFilm", "_mcTxtVedio"},
                                                                    {"_btnTypeFood", "_mcTxtFood"},
                                                                    {"_btnTypeToy", "_mcTxtToy"}};
    // Button and lettering lie side by side in the menu, and their names differ (_btnTypeCube goes
    // with _mcTxtBlock), so each pair is spelled out.
    for (const auto& [button, label] : types) {
        expectButton(clip(goods, button), button);
        expectLanguageFrames(clip(goods, label), label);
    }
}

TEST_F(NavShopArtTest, LobbyTileHasItsBackgroundFramesTextsAndIcons) {
    // Presence is all that matters here, so the screen instance is not kept.
    ASSERT_TRUE(clip(make("UiLobby"), "_mcContent"));
    auto tile = make("UiLobbyRoom");
    auto back = clip(tile, "_mcRoomBack");
    ASSERT_TRUE(back);
    // The exact count guards the frame numbers: the lookup below goes by number 3, not by a label.
    EXPECT_EQ(back->totalFrames(), 4);
    // The cat figure goes into _mcBack on the frame of a room with a cat (3).
    back->gotoAndStop(3);
    EXPECT_TRUE(clip(back, "_mcBack"));
    EXPECT_TRUE(tile->getChild<TextField>("_txtName"));
    auto time = tile->getChild<TextField>("_txtTime");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->fontId(), "Ba93");
    for (const char* icon :
         {"_mcFoodState", "_mcLitterState", "_mcMovieState", "_mcMovieEmpty", "_mcCoin", "_mcKCoin"}) {
        EXPECT_TRUE(clip(tile, icon)) << icon;
    }
    auto leader = make("McLeader");
    // _txtPrime is a movie clip with language frames here, not a text field, in spite of its
    // prefix.
    expectLanguageFrames(clip(leader, "_txtPrime"), "_txtPrime");
}

TEST_F(NavShopArtTest, StorageAndShopScreenHasEveryPartItReads) {
    auto s = make("UiStorageAndShop");
    for (const char* part : {"_mcContent", "_mcSel", "_mcBg", "_mcShopType", "_mcAttrIconContent", "_mcAttrColor"}) {
        EXPECT_TRUE(clip(s, part)) << part;
    }
    for (const char* arrow : {"_btnArrowLeft", "_btnArrowRight"}) {
        EXPECT_TRUE(clip(s, arrow)) << arrow;
    }
    // The inner call gives null when _mcStorageType is missing, and the outer one passes it on, so
    // one check covers both levels.
    EXPECT_TRUE(clip(clip(s, "_mcStorageType"), "_mcSellPrice"));
    for (const char* title : {"_mcTxtCube", "_mcTxtVidio", "_mcTxtFood", "_mcTxtToy"}) {
        expectLanguageFrames(clip(s, title), title);
    }
    auto descript = clip(s, "_mcDescript");
    ASSERT_TRUE(descript);
    EXPECT_TRUE(descript->getChild<TextField>("_txtName"));
    EXPECT_TRUE(descript->getChild<TextField>("_txtDescript"));
    EXPECT_TRUE(clip(clip(s, "_mcDemo"), "_mcDemoBmp"));
    auto video = clip(s, "_mcVideoTime");
    ASSERT_TRUE(video);
    // Asserted first because the next line reads the font through the pointer.
    ASSERT_TRUE(video->getChild<TextField>("_txtTime"));
    EXPECT_EQ(video->getChild<TextField>("_txtTime")->fontId(), "Ba93");
    for (const char* b : {"_btnSell", "_btnUse", "_btnBuy"}) {
        auto button = clip(s, b);
        expectButton(button, b);
        // The label stays the same clip across the states, so its language survives a press.
        auto label = clip(button, "_mcLabel");
        expectLanguageFrames(label, std::string(b) + " label");
        // The order matters: the label is fetched and set to ja, frame 4 in LANGS order, before
        // the button moves. After the move to down, the lookup must return the same instance,
        // still on frame 4. A separate label clip for each state would be another object with its
        // own frame, and the text could change language on a press.
        label->gotoAndStop("ja");
        button->gotoAndStop("down");
        EXPECT_EQ(clip(button, "_mcLabel"), label) << b;
        EXPECT_EQ(label->currentFrame(), 4) << b;
    }
}

TEST_F(NavShopArtTest, LibraryHoldsThePicturesTheStorageScreenBuilds) {
    // These are looked up by name in the library and not as parts of a screen, so each must be a
    // symbol of its own in one of the four loaded packages.
    for (const char* name : {"McIconCube",
                             "McIconVideo",
                             "McIconFood",
                             "McIconToy",
                             "McCoinNum",
                             "McKCoin",
                             "NumStrgCoin",
                             "NumberCoin",
                             "McVidColor_Red",
                             "McVidColor_Pink",
                             "McVidColor_Orange",
                             "McVidColor_Yellow",
                             "McVidColor_Green",
                             "McVidColor_Black",
                             "McVidColor_Blue",
                             "McVidColor_Purple",
                             "McVidStatues_Humanities",
                             "McVidStatues_Culture",
                             "McVidStatues_Animal",
                             "McVidStatues_Plant",
                             "McVidStatues_Element",
                             "McVidStatues_Nature",
                             "McVidStatues_Faith",
                             "McPagePoint",
                             "McPagePointNow"}) {
        EXPECT_TRUE(util::SymbolLibrary::main().has(name)) << name;
    }
}

TEST_F(NavShopArtTest, CoinExchangeTileHasItsIconsTextsAndBackground) {
    ASSERT_TRUE(clip(make("UiStore"), "_mcShopList"));
    auto tile = make("McShopList");
    // The tile is not moved to another frame, so all five must be present together on the one it
    // stands on.
    for (const char* icon : {"_mcKirakiraType", "_mcGcoinType", "_mcGcoin", "_mcKirakira", "_mcBackNormal"}) {
        EXPECT_TRUE(clip(tile, icon)) << icon;
    }
    EXPECT_TRUE(tile->getChild<TextField>("_txtTitle"));
    EXPECT_TRUE(tile->getChild<TextField>("_txtPrice"));
    EXPECT_TRUE(make("McSelBg"));
}
