// The care, collection and friends art against what their screens and the room's scenes look
// up in it: every named part on the frame where the screen reads it, digit fields in the digit
// font, and lettering with a frame per language.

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

// Gives each test the five packages these screens draw on; ArtFixture's TearDown clears them again
// afterwards.
class CareCollectionArtTest : public ArtFixture {
protected:
    void SetUp() override { load({"Common.pkg", "Icons.pkg", "Care.pkg", "Collection.pkg", "Friends.pkg"}); }
};

// A path of child clip names, then optionally a text field at its end ("_txt..." last).
struct Part {
    // Needs at least one name, since expectParts reads the last one. The names before it must be
    // movie clips, as walk goes down through them.
    std::vector<std::string> path;
    const char* font = nullptr; // the text field's font id, when the last name is a text field
};

// Follows the first n names down from `at`, so n must not exceed the list's length. A missing clip
// ends the walk with null, and n = 0 gives back `at` itself, which is how a part directly under
// the root finds its owner.
std::shared_ptr<MovieClip> walk(std::shared_ptr<MovieClip> at, const std::vector<std::string>& names, size_t n) {
    for (size_t i = 0; i < n && at; ++i) {
        at = at->getChild<MovieClip>(names[i]);
    }
    return at;
}

// Used in failure messages: _mcAlbumNum and _txtCount become _mcAlbumNum/_txtCount.
std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (const auto& n : names) {
        s += (s.empty() ? "" : "/") + n;
    }
    return s;
}

// Looks each part up on the frame the root already stands on; it does not move any playhead. A
// missing root or text field ends this function at once and leaves later parts unchecked, while
// another kind of missing part is noted and the loop goes on. The calling test carries on either
// way, so it must check the root itself before using it.
void expectParts(const std::shared_ptr<MovieClip>& root, const std::string& what, const std::vector<Part>& parts) {
    ASSERT_TRUE(root) << what;
    for (const Part& p : parts) {
        const std::string& last = p.path.back();
        // Searching at position 0 matches just a prefix, so _txtName is taken as a text field and
        // _mcTxtStatus is not.
        if (last.rfind("_txt", 0) == 0) {
            auto owner = walk(root, p.path, p.path.size() - 1);
            auto field = owner ? owner->getChild<TextField>(last) : nullptr;
            ASSERT_TRUE(field) << what << ": " << joined(p.path);
            // Without a font id the field's presence is all that is checked.
            if (p.font) {
                EXPECT_EQ(field->fontId(), p.font) << what << ": " << joined(p.path);
            }
        } else {
            // The last part may be any display object (a drawn shape the screen masks or fades).
            auto owner = walk(root, p.path, p.path.size() - 1);
            EXPECT_TRUE(owner && owner->getChildByName(last)) << what << ": " << joined(p.path);
        }
    }
}

} // namespace

TEST_F(CareCollectionArtTest, TvAndToiletScreensHaveEveryPartTheyLookUp) {
    auto tv = make("UiNowTv");
    expectParts(tv, "UiNowTv",
                {{{"_txtName"}},
                 {{"_txtDescript"}},
                 {{"_txtTime"}, "Ba93"},
                 {{"_McStopTv", "_mcPlay"}},
                 {{"_mcTV"}},
                 {{"_mcAttrIconContent"}},
                 {{"_mcAttrColor"}},
                 {{"_btnSpeedUp"}},
                 {{"_btnStop"}}});
    // The assertion inside expectParts returns from that function alone, so the pointer is checked
    // again before it is used.
    ASSERT_TRUE(tv);
    // The screen shows the TV's first frame, the lit one.
    auto set = tv->getChild<MovieClip>("_mcTV");
    ASSERT_TRUE(set);
    EXPECT_GE(set->totalFrames(), 1);
    expectLanguageFrames(tv->getChild<MovieClip>("_btnSpeedUp"), "_btnSpeedUp");
    expectLanguageFrames(tv->getChild<MovieClip>("_btnStop"), "_btnStop");

    expectParts(make("UiToilet"), "UiToilet", {{{"_txtNow"}, "Ba93"}, {{"_txtMax"}, "Ba93"}, {{"_mcStar"}}});
    for (const char* star : {"BtnLitterStar1", "BtnLitterStar2", "BtnLitterStar3", "BtnLitterStar4"}) {
        EXPECT_TRUE(make(star)) << star;
    }
}

TEST_F(CareCollectionArtTest, EffectsShowNothingUntilPlayedAndStopEmpty) {
    // Put on the screen before they are played, a drawn first frame would flash by itself.
    auto star = make("McToiletStar");
    ASSERT_TRUE(star);
    int last = star->totalFrames();
    // Frames count from 1, and last / 2 below is a whole division: 20 frames give frame 10. With
    // two or three frames it would give frame 1, already required to be empty, so the effect needs
    // at least four frames to pass.
    ASSERT_GT(last, 1);
    star->gotoAndStop(1);
    EXPECT_EQ(star->numChildren(), 0);
    star->gotoAndStop(last);
    EXPECT_EQ(star->numChildren(), 0);
    star->gotoAndStop(last / 2);
    EXPECT_GT(star->numChildren(), 0);
    // The room's scene pieces loop while they are shown.
    for (const char* piece : {"McToyYarnBall", "McStrokeHand", "McShakeHead", "McSpotlight"}) {
        auto p = make(piece);
        // A piece with a single frame would stand still instead of looping.
        EXPECT_TRUE(p && p->totalFrames() > 1) << piece;
    }
}

TEST_F(CareCollectionArtTest, ComposeScreenAndTileHaveEveryPartTheyLookUp) {
    expectParts(make("UiCompose"), "UiCompose", {{{"_mcList"}}});
    std::vector<Part> tile = {
        {{"_mcTradeItem"}}, {{"_txtTitle"}}, {{"_McStr", "_txtStrNum"}}, {{"_btnOk"}}, {{"_mcJigsaw"}}};
    // Adds _mcCompose_0 to _mcCompose_2, each with its rate in the digit font.
    for (int k = 0; k < 3; ++k) {
        tile.push_back({{"_mcCompose_" + std::to_string(k), "_txtRate"}, "Ba93"});
    }
    expectParts(make("McComposeList"), "McComposeList", tile);
}

TEST_F(CareCollectionArtTest, AlbumScreenCardsAndPageHaveEveryPartTheyLookUp) {
    // The path to _mcGround is three clips deep, so this also requires _mcList and _mcCats to be
    // there on the way.
    expectParts(make("UiAlbum"), "UiAlbum",
                {{{"_mcList", "_mcCats", "_mcGround"}},
                 {{"_btnArrowLeft"}},
                 {{"_btnArrowRight"}},
                 {{"_mcAlbumNum", "_txtCount"}, "Ba93"},
                 {{"_mcAlbumNum", "_txtStar"}, "Ba93"}});
    expectParts(make("UiAlbumNormal"), "UiAlbumNormal", {{{"_txtName"}}, {{"_mcNew"}}, {{"_mcPic"}}});
    expectParts(make("UiAlbumUnknown"), "UiAlbumUnknown",
                {{{"_txtName"}}, {{"_mcStar1"}}, {{"_mcStar2"}}, {{"_mcStar3"}}, {{"_mcStar4"}}});
    expectParts(make("UiAlbumContent"), "UiAlbumContent",
                {{{"_txtNameSystem"}},
                 {{"_txtDescript"}},
                 {{"_txtFindDate"}},
                 {{"_mcCatCount", "_txtCatCount"}},
                 {{"_mcStar_1"}},
                 {{"_mcStar_2"}},
                 {{"_mcStar_3"}},
                 {{"_mcStar_4"}},
                 {{"_mcCatStar"}},
                 {{"_mcCat"}},
                 {{"_mcVideos"}}});
    EXPECT_TRUE(make("McCatUnKnow"));
    expectParts(make("McAlbumAttribute"), "McAlbumAttribute",
                {{{"_txtName"}},
                 {{"_txtValue"}},
                 {{"_mcHumanities"}},
                 {{"_mcCulture"}},
                 {{"_mcAnimal"}},
                 {{"_mcPlant"}},
                 {{"_mcElement"}},
                 {{"_mcNatrue"}},
                 {{"_mcFaith"}}});
}

TEST_F(CareCollectionArtTest, CatStripAndPageHaveEveryPartTheyLookUp) {
    auto strip = make("UiCatAbality");
    expectParts(strip, "UiCatAbality",
                {{{"_mcRelationship", "_mcRelationshipBg", "_mcSectorMask"}},
                 {{"_mcRelationship", "_mcRelationshipBg", "_mcDial"}},
                 {{"_mcRelationship", "_txtRelationship"}},
                 {{"_mcHunger", "_mcHungerBg", "_mcSectorMask"}},
                 {{"_mcHunger", "_mcHungerBg", "_mcDial"}},
                 {{"_mcHunger", "_txtHunger"}},
                 {{"_btnCatContent", "_mcTxtStatus"}}});
    // If the strip is missing, expectParts has already recorded the failure, so nothing is hidden
    // by skipping this.
    if (strip) {
        // Taking both names, walk returns the lettering clip itself and not its owner.
        expectLanguageFrames(walk(strip, {"_btnCatContent", "_mcTxtStatus"}, 2), "_mcTxtStatus");
    }
    auto leader = make("BtnLeader");
    if (leader) {
        // _txtPrime is a movie clip with a frame per language despite its _txt prefix, so it is
        // looked up directly; expectParts would ask for a text field and fail.
        expectLanguageFrames(leader->getChild<MovieClip>("_txtPrime"), "BtnLeader _txtPrime");
    }

    auto page = make("UICatContent");
    expectParts(page, "UICatContent", {{{"_txtCatName"}}, {{"_txtCatType"}}});
    ASSERT_TRUE(page);
    auto name = page->getChild<TextField>("_txtCatName");
    ASSERT_TRUE(name);
    // Finding the field is not enough here: it must also be set up for input.
    EXPECT_TRUE(name->input());
    // The inner name does not follow from the outer by one rule (_mcCulture holds _mcAttCulture),
    // so both are listed.
    const std::vector<std::pair<std::string, std::string>> panels = {{"_mcHumanities", "_mcAttrHumanities"},
                                                                     {"_mcCulture", "_mcAttCulture"},
                                                                     {"_mcAnimail", "_mcAttrAnimail"},
                                                                     {"_mcPlant", "_mcAttrPlant"},
                                                                     {"_mcElement", "_mcAttrElement"},
                                                                     {"_mcNature", "_mcAttrNature"},
                                                                     {"_mcFaith", "_mcAttrFaith"}};
    for (const auto& [outer, inner] : panels) {
        // Each call covers one panel, so a missing name field leaves that panel's number unchecked
        // but not the other panels.
        expectParts(page, "UICatContent", {{{outer, inner, "_txtName"}}, {{outer, inner, "_txtNum"}, "Ba93"}});
    }
}

TEST_F(CareCollectionArtTest, FriendsScreenCardsAndRoomCoinHaveEveryPartTheyLookUp) {
    expectParts(make("UiFriend"), "UiFriend", {{{"_mcContent"}}, {{"_mcFriendNum", "_txtFriendNum"}, "Ba93"}});
    expectParts(make("McFriend"), "McFriend",
                {{{"_txtName"}},
                 {{"_mcPic", "_mcDemo"}},
                 {{"_txtCatCount"}, "Ba93"},
                 {{"_mcStar_1"}},
                 {{"_mcStar_2"}},
                 {{"_mcStar_3"}},
                 {{"_mcStar_4"}},
                 {{"_mcCat"}}});
    EXPECT_TRUE(make("McFriendUnKnow"));

    auto coin = make("RoomGameCoin");
    ASSERT_TRUE(coin);
    ASSERT_EQ(coin->totalFrames(), 2);
    // Falling and lying, the coin keeps its glint part, which the drop fades in.
    for (int f = 1; f <= 2; ++f) {
        coin->gotoAndStop(f);
        EXPECT_TRUE(coin->getChildByName("_mcSound")) << "frame " << f;
    }
}

TEST_F(CareCollectionArtTest, CardsAndTilesFitTheCellsTheScreensLayThemIn) {
    // Album cards are captured from their top left at 184 x 130; friend cards are laid 850 / 7
    // apart; compose tiles in cells of 440 x 210. Anything beyond is cut off or overlaps.
    struct Cell {
        const char* symbol;
        float width, height;
    };
    // 850 / 7 is about 121.4, so a friend card may be 117.4 wide with a gap of 4 to the next; a
    // compose tile gets 432 x 202 of its 440 x 210 cell. The .0f matters: 850 / 7 in whole numbers
    // would be 121.
    const Cell cells[] = {{"UiAlbumNormal", 184, 130},
                          {"UiAlbumUnknown", 184, 130},
                          {"McFriend", 850.0f / 7 - 4, 400},
                          {"McFriendUnKnow", 850.0f / 7 - 4, 400},
                          {"McComposeList", 440 - 8, 210 - 8}};
    const float stroke = 2; // half an outline may lie outside a shape drawn from 0
    for (const Cell& c : cells) {
        auto clip = make(c.symbol);
        ASSERT_TRUE(clip) << c.symbol;
        // Measured in the clip's own coordinates, so 0, 0 is the corner that goes to the cell's
        // top left. With the stroke allowed, an album card may span -2 to 186 across.
        auto b = clip->getBounds(clip.get());
        EXPECT_GE(b.left(), -stroke) << c.symbol;
        EXPECT_GE(b.top(), -stroke) << c.symbol;
        EXPECT_LE(b.right(), c.width + stroke) << c.symbol;
        EXPECT_LE(b.y + b.height, c.height + stroke) << c.symbol;
    }
}
