/*
 * Plays the care scenes one after another in a single test and saves a picture at a chosen moment
 * of each. Every scene is started through the room screen, run for a fixed time to the pose
 * wanted, captured, and then run on so that it is over before the next begins. The scenes share
 * one cat, one room and one clock, so their order and waiting times depend on each other.
 */
#include "CareFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/GuiNowTv.h"
#include "games/tabby/ui/GuiRoom.h"
#include "games/tabby/ui/GuiToilet.h"

#include <cstdlib>
#include <string>

namespace {

using namespace tabby;
using care_test::CareFixture;

// The care scenes as a player sees them, drawn into PAWBURY_SHOTS_DIR (the pictures of
// docs/images); without that folder there is nothing to draw into.
class CareShotsTest : public CareFixture {
protected:
    void SetUp() override {
        const char* dir = std::getenv("PAWBURY_SHOTS_DIR");
        if (!dir) {
            // Skipping returns from SetUp before the fixture is built, yet GoogleTest still calls
            // TearDown. The empty folder name tells TearDown that there is nothing to take down.
            GTEST_SKIP() << "PAWBURY_SHOTS_DIR is not set";
        }
        folder = dir;
        CareFixture::SetUp();
        Global::screenWidth = 1136;
        Global::screenHeight = 720;
    }
    void TearDown() override {
        if (!folder.empty()) {
            CareFixture::TearDown();
        }
    }
    void take(const std::string& name) { EXPECT_TRUE(shot(folder + "/care-" + name + ".png")) << name; }
    Room& roomData() { return *me->getRoom(1); }
    std::string folder;
};

TEST_F(CareShotsTest, TheRoomsCareScenes) {
    addGoods("F", "0001", 30, 1);
    addGoods("T", "0001", 0, 1);
    addGoods("T", "0002", 0, 1);
    addGoods("A", "0001", 0, 1);
    addGoods("V", "0001", 0, 0, 0, 7200)->name = "Fish of the Deep Sea";
    Storage::updateStorageCount("V", "0001", 1);
    cat->fullship = 30;
    openRoom();
    auto& room = *Global::uiRoom;

    room.addToyReject();
    // One refusal serves two pictures: this one about 0.7 s in, and the next a second later.
    runFor(700);
    take("hungry");
    runFor(1'000);
    take("refusing");
    runFor(2'000);

    room.addToy("T", "0001");
    runFor(4'000);
    take("yarn-ball");
    runFor(6'000);

    room.addToy("T", "0002");
    runFor(3'500);
    take("teaser-stick");
    runFor(6'000);

    room.addToy("A", "0001");
    runFor(500);
    take("stroking");
    runFor(4'000);

    room.addVideo("V", "0001");
    runFor(6'000);
    take("watching-tv");

    room.clickTV();
    runFor(1'000);
    take("tv-screen");
    Global::uiNowTv->clickSpeedUp();
    runFor(600);
    take("tv-speed-up");
    // Button 0 turns the question down; button 1 would confirm it, end the video and close the
    // screen needed for the next picture.
    Global::uiMessage->pressButton(0);
    Global::uiNowTv->clickStop();
    runFor(600);
    take("tv-stop");
    Global::uiMessage->pressButton(0);
    Global::removeUiWithBlack(Global::uiNowTv);
    runFor(400);

    for (int i = 0; i < BaseParameters::ToiletMax; ++i) {
        // Every litter gets its own time, one millisecond earlier than the one before and at least
        // a second in the past.
        roomData().createLitter("Coin2", now() - 1000 - i);
    }
    room.updateTime();
    take("litter-full");
    // Stars strewn over the sand at sizes from 1 to 2.5.
    draws->queue = {0, 1, 2, 1, 2, 0, 60, 40, 20, 400, 150, 90, 250, 10, 130, 120, 180, 60, 330, 200, 110, 470, 60, 5};
    // The draws are queued right before this click, because any draw made in between would use up
    // the first of them.
    room.clickToilet();
    runFor(1'000);
    take("toilet");
    Global::uiToilet->clickLitter(0);
    runFor(150);
    take("toilet-star");
    Global::removeUiWithBlack(Global::uiToilet);
    runFor(2'000);

    roomData().food = "0001";
    roomData().isFoodEaten = false;
    // Food written straight into the data is followed by entering the room again, so that the
    // screen is set up with it.
    room.init(me, 1);
    runFor(1'200);
    cat->fullship = 10;
    // Naming the action starts that scene directly, without waiting for the cat to choose it.
    room.resumeAI(std::string("Eat"));
    runFor(6'000);
    take("eating");

    roomData().food.clear();
    roomData().isFoodEaten = false;
    room.init(me, 1);
    runFor(1'200);
    room.resumeAI(std::string("Ask4Food"));
    runFor(3'800);
    take("begging");

    room.walk2Spotlight();
    runFor(3'000);
    take("spotlight");
    room.back2Room();

    cat->phase = Cat::CAT_PHASE_ADULD_NORMAL;
    cat->catid = "C0101";
    // The scenes so far used the kitten, so the room is entered again after the change of phase
    // and kind.
    room.init(me, 1);
    runFor(1'500);
    room.sellCat();
    runFor(5'500);
    take("teleport");
}

} // namespace
