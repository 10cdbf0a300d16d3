/*
 * Checks the pop-up that announces a reward and also credits it. One call to openGui fills in the
 * contents, adds the coins or the item, blocks touches and starts a timed run that ends with the
 * pop-up taken off the stage. The same pop-up is opened several times in a row in these tests,
 * because each reward must clear what the last one left. The fixture sets up the player, the
 * storage list and the main sprite first, since the call uses them at once.
 */
#include "games/tabby/ui/GuiGetItem.h"

#include "SceneFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/dao/BaseItem.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/ui/GuiPlayerCoin.h"
#include "games/tabby/util/GoodsPicture.h"
#include "games/tabby/util/UiPackage.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "util/sound/RecordingAudioBackend.h"
#include "util/sound/TulaSound.h"

using tabby::BaseItem;
using tabby::Global;
using tabby::GuiGetItem;
using tabby::Storage;

namespace {

class GuiGetItemTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, PAWBURY_SOURCE_DIR "/assets");
        tabby::UiPackage::imgPath = "images/ui";
        // Comes before the pop-up is built at the end of this method, so that its art is there to
        // be found.
        util::SymbolLibrary::main().loadFile(PAWBURY_SOURCE_DIR "/assets/images/ui/GetItem.pkg");
        audio = std::make_shared<util::RecordingAudioBackend>();
        // The recording backend keeps a list of effects for the tests to read. The one it replaces
        // is kept and put back in TearDown.
        previousAudio = util::AudioBackend::install(audio);
        util::TulaSound::pathSound = "sound/";
        Global::spMain = std::make_shared<platform::Sprite>();
        stage->addChild(Global::spMain);
        // The expected positions below depend on this screen size; TearDown restores the usual 960
        // by 640.
        Global::screenWidth = 1000;
        Global::screenHeight = 600;
        tabby::Player::myPlayer = std::make_shared<tabby::Player>();
        tabby::Player::myPlayer->gameCoin = 100;
        // The list is optional, so it has to be created, even if empty, before an item can be
        // added.
        Storage::arrayStorages.emplace();
        fishBone.type = "D";
        fishBone.id = "0001";
        fishBone.name = "Fish Bone";
        pop = std::make_shared<GuiGetItem>();
    }
    void TearDown() override {
        pop.reset();
        Global::uiPlayerCoin.reset();
        Global::spMain.reset();
        Global::screenWidth = 960;
        Global::screenHeight = 640;
        tabby::Player::myPlayer.reset();
        Storage::release();
        tabby::GoodsPicture::reset();
        tabby::UiPackage::imgPath = "tabby/images/ui";
        util::TulaSound::reset();
        util::TulaSound::pathSound = "tabby/sound/";
        util::AudioBackend::install(previousAudio);
        SceneFixture::TearDown();
    }
    bool touchesBlocked() const { return !Global::spMain->mouseChildren(); }
    // Counts only bitmaps placed directly on the asset; those nested deeper are not seen.
    int pictures() const {
        int n = 0;
        for (const auto& c : pop->asset()->children()) {
            n += std::dynamic_pointer_cast<platform::Bitmap>(c) != nullptr;
        }
        return n;
    }

    BaseItem fishBone;
    std::shared_ptr<GuiGetItem> pop;
    std::shared_ptr<util::RecordingAudioBackend> audio;
    std::shared_ptr<util::AudioBackend> previousAudio;
};

} // namespace

TEST_F(GuiGetItemTest, ACoinRewardShowsTheAmountAndCreditsItThroughTheCoinBar) {
    Global::uiPlayerCoin = std::make_shared<tabby::GuiPlayerCoin>();
    pop->openGui(GuiGetItem::TYPE_COIN, "5", nullptr);
    EXPECT_EQ(pop->txtItemName()->text(), "5");
    EXPECT_TRUE(pop->mcGameCoin()->visible());
    // The balance is already right without a frame having run, so the credit does not wait for the
    // animation.
    EXPECT_EQ(tabby::Player::myPlayer->gameCoin, 105);
    EXPECT_TRUE(Storage::arrayStorages->empty());
    EXPECT_EQ(pictures(), 0);
    // Without a coin bar the balance still moves.
    Global::uiPlayerCoin.reset();
    pop->openGui(GuiGetItem::TYPE_COIN, "20", nullptr);
    EXPECT_EQ(tabby::Player::myPlayer->gameCoin, 125);
    // Anything but digits credits nothing.
    pop->openGui(GuiGetItem::TYPE_COIN, "5x", nullptr);
    // The whole text is refused; reading just the leading 5 would have given 130.
    EXPECT_EQ(tabby::Player::myPlayer->gameCoin, 125);
}

TEST_F(GuiGetItemTest, AnItemRewardAddsOneToTheStorageAndNeverPassesNinetyNine) {
    struct Case {
        int before; // -1: not owned
        int after;
    };
    // The cases cover an item not yet owned, an ordinary step, the last step up to the limit and a
    // full stack that stays at 99.
    const Case cases[] = {{-1, 1}, {1, 2}, {98, 99}, {99, 99}};
    for (const Case& c : cases) {
        Storage::arrayStorages->clear();
        if (c.before >= 0) {
            Storage::arrayStorages->push_back(std::make_shared<Storage>("D", "0001", c.before));
        }
        pop->openGui("D", "0001", &fishBone);
        EXPECT_EQ(Storage::countOf("D", "0001"), c.after) << c.before;
        // One entry in each case: a new item gets its own, and an owned one is raised in place
        // without a duplicate.
        EXPECT_EQ(Storage::arrayStorages->size(), 1u);
    }
    EXPECT_EQ(pop->txtItemName()->text(), "Fish Bone");
    EXPECT_FALSE(pop->mcGameCoin()->visible());
    // The lettering follows the language of the moment.
    Global::lang = "ja";
    pop->openGui("D", "0001", &fishBone);
    EXPECT_EQ(pop->asset()->getChild<platform::MovieClip>("_mcTitle")->currentFrameLabel(), "ja");
    Global::lang.clear();
    // The last reward's picture only.
    EXPECT_EQ(pictures(), 1);
    ASSERT_TRUE(pop->itemPicture());
    EXPECT_EQ(tabby::Player::myPlayer->gameCoin, 100);

    // An item code the catalogue lacks comes without an item: nothing is credited or shown.
    pop->openGui("D", "0999", nullptr);
    EXPECT_EQ(Storage::countOf("D", "0999"), 0);
    EXPECT_EQ(pictures(), 0);
    EXPECT_EQ(pop->txtItemName()->text(), "");
}

TEST_F(GuiGetItemTest, TouchesAreBlockedForOnePointSixSecondsFromTheLastReward) {
    int arrivals = 0;
    pop->setOnArrived([&] { ++arrivals; });
    pop->openGui(GuiGetItem::TYPE_COIN, "5", nullptr);
    EXPECT_EQ(pop->parent(), Global::spMain.get());
    // The highest index is drawn last, which puts the pop-up above everything else on the main
    // sprite.
    EXPECT_EQ(Global::spMain->getChildIndex(pop), Global::spMain->numChildren() - 1);
    EXPECT_FLOAT_EQ(pop->x(), 200);
    // It starts at the bottom edge, as the screen is 600 high, and has risen to 245 by the time
    // the arrival callback fires.
    EXPECT_FLOAT_EQ(pop->y(), 600);
    EXPECT_TRUE(touchesBlocked());
    ASSERT_EQ(audio->effects().size(), 1u);
    EXPECT_NE(audio->effects()[0].path.find("Pickup.mp3"), std::string::npos);
    runFor(520);
    EXPECT_FLOAT_EQ(pop->y(), 245);
    EXPECT_EQ(arrivals, 1);
    runFor(500);
    // A second reward restarts the run with its own contents.
    pop->openGui("D", "0001", &fishBone);
    EXPECT_FLOAT_EQ(pop->y(), 600);
    EXPECT_FLOAT_EQ(pop->alpha(), 1);
    runFor(1500);
    // This is 1500 ms into the second run but 2520 ms after the first began. Had the first run's
    // end at 1600 ms still been pending, touches would be free already.
    EXPECT_TRUE(touchesBlocked());
    EXPECT_EQ(pop->parent(), Global::spMain.get());
    // Brings the second run to 1650 ms, just past its end.
    runFor(150);
    EXPECT_FALSE(touchesBlocked());
    EXPECT_EQ(pop->parent(), nullptr);
    EXPECT_FALSE(pop->isShowing());
    // Each run reports its arrival once.
    EXPECT_EQ(arrivals, 2);
}

TEST_F(GuiGetItemTest, TheGiversPictureFrameShowsOnlyWithAnAddress) {
    pop->openGui("D", "0001", &fishBone, "");
    EXPECT_FALSE(pop->mcPic()->visible());
    pop->openGui("D", "0001", &fishBone, "http://127.0.0.1:9/friend.png");
    EXPECT_TRUE(pop->mcPic()->visible());
    // No frame runs between the call and these checks, so they cover the placing of the loader and
    // need no picture to arrive.
    ASSERT_EQ(pop->mcDemo()->numChildren(), 1);
    auto ldr = pop->mcDemo()->getChildAt(0);
    EXPECT_FLOAT_EQ(ldr->x(), -30);
    EXPECT_FLOAT_EQ(ldr->y(), -30);
    // With the offset of -30, a picture 50 wide grows to 60 at this scale and reaches from -30 to
    // 30, centred on the holder.
    EXPECT_FLOAT_EQ(ldr->scaleX(), 1.2f);
    // The next reward lets go of the last giver's picture.
    pop->openGui(GuiGetItem::TYPE_COIN, "1", nullptr);
    EXPECT_EQ(pop->mcDemo()->numChildren(), 0);
    EXPECT_FALSE(pop->mcPic()->visible());
}
