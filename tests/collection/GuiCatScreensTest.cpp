/*
 * Checks the strip of dials and leader signs, the cat's own page, and the rule for accepting an
 * edited name. SetUp gives the player a grown cat in room 1 and a kitten in a second room, so
 * tests can move between a cat with full data and one without a kind. The strip is told about a
 * cat and then about its room in separate calls, and leadership itself is kept in
 * Player::myPlayer. The last test needs no screen and works on a bare Cat.
 */
#include "CollectionFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/ui/GuiCatAbality.h"
#include "games/tabby/ui/GuiCatContent.h"
#include "platform/display/TextField.h"

namespace {

using namespace tabby;
using nlohmann::json;

class GuiCatScreensTest : public CollectionFixture {
protected:
    void SetUp() override {
        CollectionFixture::SetUp();
        // Fixes the placeholder text, since both the page and takeEditedName compare names with
        // it.
        AllTag::TxtDefaultSetName = "Tap to give me a name";
        cat_ = std::make_shared<Cat>();
        cat_->serial = 1;
        cat_->catid = "C0103";
        cat_->phase = Cat::CAT_PHASE_ADULD_NORMAL;
        cat_->room = 1;
        // Full friendship makes the dial a whole circle, so the expected angle needs no
        // calculation.
        cat_->friendship = BaseParameters::FriendshipMax;
        cat_->arrayVideos.set(Global::vidAttr_Culture, 4);
        // An entry under a key that is none of the video attributes is present as well while the
        // page is opened.
        cat_->arrayVideos.set("unknown", 9);
        Player::myPlayer->arryCats.push_back(cat_);
        second_ = Player::myPlayer->addRoom();
        auto kitten = std::make_shared<Cat>();
        kitten->serial = 2;
        kitten->catid = "C0000";
        kitten->phase = Cat::CAT_PHASE_CHILD_PURE;
        // Uses the serial the new room was given, so the kitten really belongs to it when
        // updateLeader looks for a cat there.
        kitten->room = second_->serial;
        Player::myPlayer->arryCats.push_back(kitten);
        kitten_ = kitten;
        strip_ = std::make_shared<GuiCatAbality>();
        Global::uiCatAbality = strip_;
    }
    std::shared_ptr<Cat> cat_, kitten_;
    std::shared_ptr<Room> second_;
    std::shared_ptr<GuiCatAbality> strip_;
};

TEST_F(GuiCatScreensTest, TheDialsFillByFriendshipAndSatiety) {
    strip_->openGui();
    strip_->updateRelationship(cat_);
    strip_->updateHunger(cat_);
    json s = stateOf(*strip_);
    EXPECT_EQ(s["shown"], true);
    EXPECT_FLOAT_EQ(s["relationshipDegree"].get<float>(), 360);
    EXPECT_EQ(s["relationship"], std::to_string(BaseParameters::FriendshipMax));
    const int fullship = cat_->NowFullship();
    // Satiety is a percentage and the dial has 360 degrees: 50 would stand at 180, and 100 at the
    // full circle.
    EXPECT_FLOAT_EQ(s["hungerDegree"].get<float>(), fullship * 3.6f);
    // Animated, the dial sweeps from where it was, one degree a tick.
    cat_->friendship = BaseParameters::FriendshipMax / 2;
    strip_->updateRelationship(cat_, true);
    // No tick has passed since the call, so the dial still stands at 360 although friendship is
    // already halved.
    EXPECT_FLOAT_EQ(stateOf(*strip_)["relationshipDegree"].get<float>(), 360);
    strip_->closeGui();
    EXPECT_EQ(stateOf(*strip_)["shown"], false);
    // Closing also lets go of the cat, so a hidden strip reports none.
    EXPECT_TRUE(stateOf(*strip_)["cat"].is_null());
}

TEST_F(GuiCatScreensTest, TheLeaderButtonMakesTheRoomTheLeaderOnce) {
    strip_->openGui();
    // The cat is set before the room, as the strip shows its signs for a room with a cat of the
    // player's own.
    strip_->initCatContent(kitten_);
    strip_->updateLeader(second_);
    json s = stateOf(*strip_);
    EXPECT_EQ(s["leaderButton"], true);
    EXPECT_EQ(s["leaderMark"], false);
    EXPECT_EQ(s["statusButton"], true);
    strip_->clickLeader();
    // The click changes the player at once and swaps the button for the mark, without another
    // updateLeader call.
    EXPECT_EQ(Player::myPlayer->leaderRoom, second_->serial);
    s = stateOf(*strip_);
    EXPECT_EQ(s["leaderButton"], false);
    EXPECT_EQ(s["leaderMark"], true);
    // A second request for the same room is refused, which keeps a repeated click from counting as
    // a change.
    EXPECT_FALSE(Player::myPlayer->makeLeaderRoom(second_->serial)) << "already the leader room";
    // Back in the first room, which is no longer the leader.
    strip_->initCatContent(cat_);
    strip_->updateLeader(Player::myPlayer->getRoom(1));
    EXPECT_EQ(stateOf(*strip_)["leaderButton"], true);
}

TEST_F(GuiCatScreensTest, ARoomWithoutAnOwnCatShowsNoLeaderSign) {
    // The new room has no cat, so neither sign may appear, whether or not the room could lead.
    auto empty = Player::myPlayer->addRoom();
    strip_->updateLeader(empty);
    const json s = stateOf(*strip_);
    EXPECT_EQ(s["leaderButton"], false);
    EXPECT_EQ(s["leaderMark"], false);
}

TEST_F(GuiCatScreensTest, ThePageShowsThePlaceholderKindAndTheWatchedVideos) {
    Global::uiCatContent = std::make_shared<GuiCatContent>();
    GuiCatContent& page = *Global::uiCatContent;
    page.openGuiCat(1, cat_);
    json s = stateOf(page);
    EXPECT_EQ(s["name"], AllTag::TxtDefaultSetName);
    EXPECT_EQ(s["placeholder"], true);
    EXPECT_EQ(s["kind"], "Red Shorthair");
    EXPECT_EQ(s["videos"][Global::vidAttr_Culture], "4");
    // An attribute without an entry in arrayVideos reads as "0", not as an empty text.
    EXPECT_EQ(s["videos"][Global::vidAttr_Faith], "0");
    EXPECT_EQ(s["maxChars"], Cat::NAME_MAX_CHARS);
    // Reuses the page that just showed the grown cat; its kind must not remain.
    page.openGuiCat(2, kitten_);
    EXPECT_EQ(stateOf(page)["kind"], "") << "a kitten has no kind yet";
}

TEST_F(GuiCatScreensTest, AnEditedNameIsTakenUnlessItIsThePresentNameOrThePlaceholder) {
    struct Case {
        std::string present;
        std::string typed;
        bool taken;
    };
    // An emptied name is a real change when the cat had one, so "Momo" to "" is taken. The
    // placeholder is never taken, or a cat would end up named after the prompt.
    const std::vector<Case> cases = {
        {"", "Tap to give me a name", false},     {"Momo", "Momo", false}, {"Momo", "", true}, {"", "小玉ちゃん", true},
        {"Momo", "Tap to give me a name", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Cat cat;
        cat.catName = c.present;
        EXPECT_EQ(cat.takeEditedName(c.typed, AllTag::TxtDefaultSetName), c.taken);
        // A refused edit has to leave the old name untouched, not just return false.
        EXPECT_EQ(cat.catName, c.taken ? c.typed : c.present);
    }
}

} // namespace
