/*
 * Checks how litter laid in a room's model is collected through the toilet window and reported to
 * the server. Each test lays litter before opening the room, opens the window by a click on the
 * toilet, then compares window, model and storage. Closing the window is what sends the report, so
 * requests are read only after the close and a settle.
 */
#include "CareFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/dao/BaseItem.h"
#include "games/tabby/dao/BaseParameters.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/RoomLitter.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/ui/GuiRoom.h"
#include "games/tabby/ui/GuiToilet.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using namespace tabby;
using care_test::CareFixture;

class ToiletTest : public CareFixture {
protected:
    Room& roomData() { return *me->getRoom(1); }
    void lay(const std::string& key, std::int64_t agoMs) {
        auto litter = roomData().createLitter(key, now() - agoMs);
        (void)litter;
    }
    // Valid only once clickToilet has created the window; the first test also reads it after
    // closing, so the pointer must outlive removal from the screen.
    GuiToilet& toilet() { return *Global::uiToilet; }
};

TEST_F(ToiletTest, StarsTakeTheLittersInListOrderWhicheverIsTouched) {
    // With this entry D0041 keeps its key and goes into storage; D9998 has none and becomes coins.
    auto component = std::make_shared<BaseItem>();
    component->type = "D";
    component->id = "0041";
    component->name = "Feather";
    BaseItem::arryItems.push_back(component);
    lay("Coin3", 30'000);
    lay("D0041", 20'000);
    lay("D9998", 10'000);
    openRoom();
    Global::uiRoom->clickToilet();
    ASSERT_TRUE(Global::uiToilet && toilet().parent());
    EXPECT_EQ(toilet().litterNum(), 3);

    // Touching 2, 0, 1 still yields Coin3, D0041, Coin4: a touch takes the next litter in the
    // list, not the one at its index.
    for (const int index : {2, 0, 1}) {
        draws->fallback = 3; // the unknown item's coins: 1 + 3
        toilet().clickLitter(index);
        runFor(100);
    }
    toilet().clickLitter(1); // taken already: nothing
    std::vector<std::string> keys;
    for (const auto& litter : toilet().clickedLitters()) {
        keys.push_back(litter->key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Coin3", "D0041", "Coin4"}));
    EXPECT_EQ(toilet().litterNum(), 0);
    // The model empties on the touches, before any report is sent.
    EXPECT_EQ(roomData().getLittersNum(), 0);
    EXPECT_EQ(Storage::countOf("D", "0041"), 1);

    Global::removeUiWithBlack(Global::uiToilet);
    settle();
    const auto reports = sent("RoomToilet.php");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(field(reports[0], "clicked").find("Coin4"), std::string::npos) << field(reports[0], "clicked");
    EXPECT_TRUE(toilet().clickedLitters().empty());
}

TEST_F(ToiletTest, AFullBoxShowsAtMostToiletMaxStarsAndClosingUntouchedSendsNothing) {
    // Three above the limit, each 1 ms newer than the last.
    for (int i = 0; i < BaseParameters::ToiletMax + 3; ++i) {
        lay("Coin1", 60'000 - i);
    }
    openRoom();
    Global::uiRoom->clickToilet();
    EXPECT_EQ(toilet().litterNum(), BaseParameters::ToiletMax);
    nlohmann::json state;
    toilet().writeState(state);
    EXPECT_EQ(state["buttons"].size(), static_cast<size_t>(BaseParameters::ToiletMax));
    Global::removeUiWithBlack(Global::uiToilet);
    settle();
    EXPECT_TRUE(sent("RoomToilet.php").empty());
    // Litter beyond the limit stays in the model, and showing litter removes none.
    EXPECT_EQ(roomData().getLittersNum(), BaseParameters::ToiletMax + 3);
}

} // namespace
