/*
 * Covers three helpers that screens rely on: ScreenKit, which finds the parts of an asset or puts
 * stubs in their place; PopUp, which keeps a stack of pop-ups over one shared backdrop; and
 * ScreenRegistry, the list through which logout, reset, closing and the state output reach the
 * screens. The stack and the registry are reached through Global, so a test that installs its own
 * registry puts the old one back at the end. Display lists are read from bottom to top.
 */
#include "games/tabby/ui/ScreenKit.h"

#include "UiFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/PopUp.h"
#include "games/tabby/ui/ScreenRegistry.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/time/Scheduler.h"
#include "util/files/DebugLog.h"

#include <nlohmann/json.hpp>

using tabby::Global;
using tabby::PopUp;
using tabby::ScreenKit;
using tabby::ScreenRegistry;

namespace {

// Catches the debug log in log_ and empties the scheduler on both sides of a test, so that work
// put off by one does not run in the next.
class ScreenKitTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The sink captures this, so the old one has to return before the fixture goes.
        previousSink_ = util::DebugLog::setSink([this](std::string_view line) { log_.emplace_back(line); });
        platform::Scheduler::main().clear();
    }
    void TearDown() override {
        platform::Scheduler::main().clear();
        util::DebugLog::setSink(previousSink_);
        UiFixture::TearDown();
    }
    // A pop-up with one button, named like it.
    static std::shared_ptr<platform::Sprite> popUp(const std::string& name) {
        auto ui = std::make_shared<platform::Sprite>();
        ui->setName(name);
        auto button = std::make_shared<platform::Sprite>();
        button->setName("_btnClose");
        ui->addChild(button);
        return ui;
    }
    static void click(platform::DisplayObject& target) {
        platform::MouseEvent e(platform::MouseEvent::CLICK, 0, 0);
        target.dispatchEvent(e);
    }

    std::vector<std::string> log_;
    util::DebugLog::Sink previousSink_;
};

TEST_F(ScreenKitTest, AMissingPartIsLoggedOnceAndAStubTakesItsPlaceWhereItBelongs) {
    auto asset = std::make_shared<platform::MovieClip>();
    asset->setName("UiThing");
    auto back = std::make_shared<platform::MovieClip>();
    back->setName("_mcBack");
    asset->addChild(back);
    auto title = std::make_shared<platform::TextField>();
    title->setName("_txtTitle");
    back->addChild(title);

    // Found parts come back as they are, through a path too.
    EXPECT_EQ(ScreenKit::part<platform::TextField>(*asset, "_mcBack/_txtTitle", "GuiThing"), title);
    EXPECT_TRUE(log_.empty());

    struct Case {
        const char* path;
        platform::Sprite* holder; // where the stub must land
    };
    // A stub lands in the parent the path names if that exists, and otherwise in the asset itself:
    // with _mcNone missing, the stub for _txtInside goes to the top.
    for (const Case& c : {Case{"_mcBack/_txtMessage", back.get()}, Case{"_btnGone", asset.get()},
                          Case{"_mcNone/_txtInside", asset.get()}}) {
        SCOPED_TRACE(c.path);
        log_.clear();
        auto stub = ScreenKit::part<platform::TextField>(*asset, c.path, "GuiThing");
        ASSERT_TRUE(stub);
        EXPECT_EQ(stub->parent(), c.holder);
        EXPECT_EQ(log_, std::vector<std::string>{std::string("GuiThing: UiThing has no ") + c.path});
    }
    // Once stubbed, a part is found again without a second line.
    log_.clear();
    auto again = ScreenKit::part<platform::TextField>(*asset, "_mcBack/_txtMessage", "GuiThing");
    // The stub has taken the last name of the path, which is how the second look finds it.
    EXPECT_EQ(again, back->getChild<platform::TextField>("_txtMessage"));
    EXPECT_TRUE(log_.empty());

    // A part of another kind counts as missing: the screen gets what it can use.
    auto clip = ScreenKit::part<platform::MovieClip>(*asset, "_mcBack/_txtTitle", "GuiThing");
    ASSERT_TRUE(clip);
    EXPECT_EQ(log_.size(), 1u);
    // find asks without insisting: a missing part gives null and no log line.
    EXPECT_EQ(ScreenKit::find(*asset, "_mcNope"), nullptr);
    EXPECT_EQ(log_.size(), 1u);
}

TEST_F(ScreenKitTest, TwoPopUpsShareOneBackdropAndTheBarsStayOnTop) {
    auto screen = std::make_shared<platform::Sprite>();
    screen->setName("screen");
    Global::spMain->addChild(screen);
    Global::uiPlayerCoin = nullptr;
    auto a = popUp("A");
    auto b = popUp("B");

    PopUp::open(a);
    PopUp::open(b);
    // The one backdrop lies right under the top pop-up, so B is over it and A beneath.
    EXPECT_EQ(display(), (std::vector<std::string>{"screen", "A", "mcBlack", "B"}));
    EXPECT_EQ(clicks(), 2);
    // Reopening A raises it over the backdrop; the stack keeps its order.
    PopUp::open(a, false);
    EXPECT_EQ(display(), (std::vector<std::string>{"screen", "B", "mcBlack", "A"}));
    ASSERT_EQ(Global::popUps().size(), 2u);
    EXPECT_EQ(Global::popUps()[0], a);

    PopUp::close(a);
    // With A gone the backdrop moves below B, the pop-up now on top.
    EXPECT_EQ(display(), (std::vector<std::string>{"screen", "mcBlack", "B"}));
    PopUp::close(b);
    EXPECT_EQ(display(), (std::vector<std::string>{"screen"}));
    // Two opens and two closes; the reopening with false made no click.
    EXPECT_EQ(clicks(), 4);
}

TEST_F(ScreenKitTest, ThePressesThatMissAPopUpStopAtTheBackdrop) {
    platform::Stage stage(static_cast<float>(Global::screenWidth), static_cast<float>(Global::screenHeight));
    stage.addChild(Global::spMain);
    auto screen = std::make_shared<platform::Sprite>();
    screen->setName("screen");
    screen->graphics().beginFill(0xFFFFFF);
    screen->graphics().drawRect(0, 0, 960, 640);
    screen->graphics().endFill();
    Global::spMain->addChild(screen);
    auto a = popUp("A");
    a->graphics().beginFill(0xFFFFFF);
    a->graphics().drawRect(100, 100, 50, 50);
    a->graphics().endFill();
    PopUp::open(a);

    // 120, 120 lies in the pop-up's square, which reaches from 100 to 150; 500, 500 misses it and
    // must not get through to the screen.
    EXPECT_EQ(stage.hitTest(120, 120), a.get());
    EXPECT_EQ(stage.hitTest(500, 500), Global::mcBlack.get());
    PopUp::close(a);
    EXPECT_EQ(stage.hitTest(500, 500), screen.get());
}

// A pop-up owned only by the stack and the display closes itself from its own button and opens
// the next one: the handler goes on on a live object, and the closed one is let go a tick later.
TEST_F(ScreenKitTest, APopUpClosedFromItsOwnHandlerLivesUntilTheNextTick) {
    std::weak_ptr<platform::Sprite> watched;
    auto next = popUp("Next");
    bool aliveInHandler = false;
    {
        // This handle ends with the block, which leaves A to the stack and the display.
        auto a = popUp("A");
        watched = a;
        // A raw pointer, because a shared one held by the button's listener would be a cycle that
        // keeps A alive for good.
        platform::Sprite* self = a.get();
        self->getChildByName("_btnClose")->addEventListener(platform::MouseEvent::CLICK, [&, self](platform::Event&) {
            PopUp::close(std::static_pointer_cast<platform::DisplayObject>(self->shared_from_this()));
            PopUp::open(next);
            aliveInHandler = !watched.expired() && self->name() == "A";
        });
        PopUp::open(a);
    }
    click(*watched.lock()->getChildByName("_btnClose"));
    EXPECT_TRUE(aliveInHandler);
    EXPECT_EQ(display(), (std::vector<std::string>{"mcBlack", "Next"}));
    // A is off the display and the stack but still held for the scheduler, whose next tick drops
    // it.
    EXPECT_FALSE(watched.expired());
    platform::Scheduler::main().tick();
    EXPECT_TRUE(watched.expired());

    // Closing the last one from its handler takes the backdrop away with it.
    next->getChildByName("_btnClose")->addEventListener(platform::MouseEvent::CLICK, [&](platform::Event&) {
        PopUp::close(next);
    });
    click(*next->getChildByName("_btnClose"));
    EXPECT_TRUE(display().empty());
    EXPECT_TRUE(Global::popUps().empty());
}

TEST_F(ScreenKitTest, OnlyTheBarsOnTheDisplayComeBackOverAPopUp) {
    auto bar = std::make_shared<platform::Sprite>();
    bar->setName("bar");
    auto hidden = std::make_shared<platform::Sprite>();
    hidden->setName("hidden");
    std::shared_ptr<platform::Sprite> screenField;
    auto registry = std::make_unique<ScreenRegistry>();
    // Both count as bars, but hidden is never put on the display and so must not be brought there
    // by a pop-up.
    registry->add("hidden", hidden, ScreenRegistry::Kind::Bar);
    registry->add("bar", bar, ScreenRegistry::Kind::Bar);
    auto previous = Global::setScreens(std::move(registry));

    Global::spMain->addChild(bar);
    PopUp::open(popUp("A"));
    EXPECT_EQ(display(), (std::vector<std::string>{"mcBlack", "A", "bar"}));
    // The registry refers to the variables above, so it is taken out before they go.
    Global::setScreens(std::move(previous));
}

// Reset, logout and leaving the pop-up stack go by the registry, so a screen listed there cannot
// be forgotten by any of them.
TEST_F(ScreenKitTest, ResetLogoutAndClosingReachEveryListedScreen) {
    std::shared_ptr<platform::Sprite> room = std::make_shared<platform::Sprite>();
    room->setName("uiRoom");
    // Listed but never made: the entry follows this variable, which stays null, so its logout hook
    // must not run.
    std::shared_ptr<platform::Sprite> album;
    int roomReleased = 0, albumReleased = 0;
    auto registry = std::make_unique<ScreenRegistry>();
    registry->add("uiRoom", room).logout = [&] { ++roomReleased; };
    registry->add("uiAlbum", album).logout = [&] { ++albumReleased; };
    int listsLetGo = 0;
    std::shared_ptr<platform::Sprite> friends = popUp("uiFriend");
    registry->add("uiFriend", friends).closing = [&] { ++listsLetGo; };
    auto previous = Global::setScreens(std::move(registry));

    // The friends screen lets go of its list whenever it leaves the stack, not when another does.
    PopUp::open(friends);
    // Another pop-up comes and goes over the friends screen, whose hook must stay quiet.
    PopUp::open(popUp("other"));
    PopUp::close(Global::popUps().back());
    EXPECT_EQ(listsLetGo, 0);
    PopUp::close(friends);
    EXPECT_EQ(listsLetGo, 1);

    Global::spMain->addChild(room);
    // Logout takes the room off the display and runs its hook but keeps the object.
    Global::logout();
    EXPECT_EQ(roomReleased, 1);
    EXPECT_EQ(albumReleased, 0); // not made, nothing to release
    EXPECT_EQ(room->parent(), nullptr);
    EXPECT_TRUE(room);

    Global::spMain->addChild(room);
    std::weak_ptr<platform::Sprite> gone = room;
    // Reset goes further: it clears the listed variable itself, and the expired weak pointer shows
    // that nothing else still holds the room.
    Global::reset();
    EXPECT_EQ(room, nullptr);
    EXPECT_TRUE(gone.expired());
    Global::setScreens(std::move(previous));
}

TEST_F(ScreenKitTest, TheStatePartsOfTheScreensAreWrittenAndScreensNotMadeShowAsNotShown) {
    // Just the message box is made here; the coin bar and the loading overlay write nothing but a
    // false "shown".
    Global::uiMessage = std::make_shared<tabby::GuiMessage>();
    Global::uiMessage->openGui("Title", "Text", {"OK"});
    nlohmann::json state;
    Global::screens().writeState(state);
    EXPECT_EQ(state["message"]["shown"], true);
    EXPECT_EQ(state["message"]["buttons"][0]["code"], "OK");
    EXPECT_EQ(state["coinBar"], (nlohmann::json{{"shown", false}}));
    EXPECT_EQ(state["loading"], (nlohmann::json{{"shown", false}}));
}

} // namespace
