// The room's art against what the room screen, the growth scenes, the emotion bubble and the
// block storage look up in it: every named part, on the frames where the screen reads it.

#include "ArtFixture.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "util/display/SymbolLibrary.h"

#include <gtest/gtest.h>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

using platform::MovieClip;
using platform::TextField;

namespace {

using namespace art_test;

class RoomArtTest : public ArtFixture {
protected:
    void SetUp() override { load({"Common.pkg", "Room.pkg", "StorageBlock.pkg"}); }
};

// A path of child names, each a clip inside the one before.
std::shared_ptr<MovieClip> path(std::shared_ptr<MovieClip> at, const std::vector<std::string>& names) {
    for (const std::string& n : names) {
        at = clip(at, n);
    }
    return at;
}

bool hasLabel(const MovieClip& c, const std::string& label) {
    for (const auto& l : c.labels()) {
        if (l.name == label) {
            return true;
        }
    }
    return false;
}

// The room ids of the room table, every one of which needs a room of its own.
std::vector<std::string> roomIds() {
    pugi::xml_document doc;
    std::string file = std::string(PAWBURY_SOURCE_DIR) + "/assets/datas/BaseRooms.xml";
    EXPECT_TRUE(doc.load_file(file.c_str())) << file;
    std::vector<std::string> ids;
    for (pugi::xml_node room : doc.document_element().children("room")) {
        ids.push_back(room.attribute("id").value());
    }
    return ids;
}

} // namespace

TEST_F(RoomArtTest, RoomScreenHasEveryPartItLooksUp) {
    auto room = make("UiRoom");
    ASSERT_TRUE(room);
    for (const char* name : {"_mcRoomBack", "_mcToy", "_mcTV", "_mcToilet", "_mcFood", "_mcTeleport", "_mcStick",
                             "_mcHarvestTV", "_btnEmptyBlockCell", "_btnEmptyBlockTag"}) {
        EXPECT_TRUE(clip(room, name)) << name;
    }
    EXPECT_TRUE(path(room, {"_mcToy", "_mcStick"}));
    EXPECT_TRUE(path(room, {"_mcFood", "_mcFoodInside"}));
    EXPECT_TRUE(path(room, {"_mcFood", "_btnOK"}));
    auto toilet = clip(room, "_mcToilet");
    ASSERT_TRUE(toilet);
    EXPECT_EQ(toilet->totalFrames(), 3);
    EXPECT_TRUE(clip(room, "_mcHarvestTV") && clip(room, "_mcHarvestTV")->totalFrames() > 1);

    expectLanguageFrames(clip(room, "_btnEmptyBlockTag"), "_btnEmptyBlockTag");
    for (const char* tag : {"_btnEmptyToyTag", "_btnEmptyVideoTag", "_btnEmptyFoodTag", "_btnClearLitterTag"}) {
        expectLanguageFrames(clip(room, tag), tag);
    }
}

TEST_F(RoomArtTest, TvShowsTimeAndMarkWhenOnAndKeepsItsPictureHolderWhenOff) {
    auto tv = clip(make("UiRoom"), "_mcTV");
    ASSERT_TRUE(tv);
    ASSERT_EQ(tv->totalFrames(), 2);
    tv->gotoAndStop(1);
    auto time = clip(tv, "_mcTVTime");
    ASSERT_TRUE(time);
    EXPECT_TRUE(time->getChild<TextField>("_txtTime"));
    EXPECT_TRUE(clip(tv, "_mcTVOK"));
    EXPECT_TRUE(path(tv, {"_mcTvScreen", "_mcTvContent", "_mcTvVideo"}));
    // Off: no countdown or finished mark can be left showing, but the picture holder stays.
    tv->gotoAndStop(2);
    EXPECT_FALSE(clip(tv, "_mcTVTime"));
    EXPECT_FALSE(clip(tv, "_mcTVOK"));
    EXPECT_TRUE(path(tv, {"_mcTvScreen", "_mcTvContent", "_mcTvVideo"}));
}

TEST_F(RoomArtTest, EveryRoomOfTheTableHasItsOwnBackground) {
    auto back = clip(make("UiRoom"), "_mcRoomBack");
    ASSERT_TRUE(back);
    std::vector<std::string> ids = roomIds();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(back->totalFrames(), int(ids.size()));
    for (const std::string& id : ids) {
        EXPECT_TRUE(hasLabel(*back, id)) << "no room drawn for room " << id;
    }
}

TEST_F(RoomArtTest, EmotionBubbleHasAFramePerEmotionWithTwoAnimatedParts) {
    auto bubble = make("UiEmotion");
    ASSERT_TRUE(bubble);
    const char* const emotions[] = {"None",   "Sleep",   "FindCoin", "Happy1",  "Happy2",
                                    "Hungry", "Reject1", "Reject2",  "Reject3", "AskPlay1"};
    EXPECT_EQ(bubble->totalFrames(), 10);
    for (const char* name : emotions) {
        ASSERT_TRUE(hasLabel(*bubble, name)) << name;
        bubble->gotoAndStop(name);
        // The loop count falls each time a part reaches its last frame, so both must animate.
        for (const char* part : {"_mcEmotion1", "_mcEmotion2"}) {
            auto p = clip(bubble, part);
            ASSERT_TRUE(p) << name << " " << part;
            EXPECT_GT(p->totalFrames(), 1) << name << " " << part;
        }
    }
}

TEST_F(RoomArtTest, GrowthScenesShowTheNewFigureAfterTheOldAndEndOnIt) {
    auto kitten = make("UiTransform1");
    ASSERT_TRUE(kitten);
    int last = kitten->totalFrames();
    kitten->gotoAndStop(1);
    EXPECT_TRUE(clip(kitten, "_mcBlock"));
    EXPECT_FALSE(clip(kitten, "_mcCat"));
    kitten->gotoAndStop(last);
    EXPECT_TRUE(clip(kitten, "_mcCat"));

    auto adult = make("UiTransform2");
    ASSERT_TRUE(adult);
    last = adult->totalFrames();
    adult->gotoAndStop(1);
    EXPECT_TRUE(clip(adult, "_mcCat1"));
    EXPECT_FALSE(clip(adult, "_mcCat2"));
    EXPECT_FALSE(clip(adult, "_mcCatName"));
    // The new figure comes first and the name later, each on a frame of its own.
    int cat2 = 0, name = 0;
    for (int f = 1; f <= last; ++f) {
        adult->gotoAndStop(f);
        if (!cat2 && clip(adult, "_mcCat2")) {
            cat2 = f;
        }
        if (!name && clip(adult, "_mcCatName")) {
            name = f;
        }
    }
    EXPECT_GT(cat2, 1);
    EXPECT_GT(name, cat2);
    adult->gotoAndStop(last);
    EXPECT_TRUE(clip(adult, "_mcCat2"));
    EXPECT_TRUE(path(adult, {"_mcCatName"}) && clip(adult, "_mcCatName")->getChild<TextField>("_txtCatName"));
}

TEST_F(RoomArtTest, BlockStorageHasEveryPartItLooksUp) {
    auto screen = make("UiStorageBlock");
    ASSERT_TRUE(screen);
    for (const char* name :
         {"_mcContent", "_mcSelect", "_mcPicDemo", "_mcName", "_btnOK", "_btnBuy", "_btnArrowLeft", "_btnArrowRight"}) {
        EXPECT_TRUE(clip(screen, name)) << name;
    }
    auto label = clip(screen, "_mcName");
    EXPECT_TRUE(label && label->getChild<TextField>("_txtName"));
    // The paged list takes the strip's drawn place as its home.
    auto strip = clip(screen, "_mcContent");
    ASSERT_TRUE(strip);
    EXPECT_FLOAT_EQ(strip->x(), 140);
    EXPECT_FLOAT_EQ(strip->y(), 445);
}
