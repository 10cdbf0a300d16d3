/*
 * Plays keys and pointer moves into a Stage and checks which objects Tab can stop on, in what
 * order, and what Return or Space does to the focused one. Button puts a drawn, listening sprite
 * under a parent, so presses reach its listeners, which do the counting; the fixture reads the
 * stops from the navigator and the current one from keyFocus(). Objects added later lie above
 * earlier ones, so the order of construction in a test is part of its setup. Nothing is focused
 * until a first Tab.
 */
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

std::shared_ptr<Shape> rect(float w, float h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0x336699);
    s->graphics().drawRect(0, 0, w, h);
    return s;
}

// A box drawn at (x, y) that counts the presses and clicks it hears.
struct Button {
    // The parent shares ownership of the sprite, while the listeners hold this Button's address:
    // it must stay where it was built as long as events can reach the sprite.
    std::shared_ptr<Sprite> sprite = std::make_shared<Sprite>();
    int downs = 0;
    int clicks = 0;
    DisplayObject* clickTarget = nullptr;

    Button(Sprite& parent, const std::string& name, float x, float y, float w = 100, float h = 40) {
        sprite->setName(name);
        sprite->setX(x);
        sprite->setY(y);
        sprite->addChild(rect(w, h));
        sprite->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) { ++downs; });
        sprite->addEventListener(MouseEvent::CLICK, [this](Event& e) {
            ++clicks;
            clickTarget = e.target();
        });
        parent.addChild(sprite);
    }
};

class FocusTest : public ::testing::Test {
protected:
    // One press per target, counted before the first press, makes exactly one round. The round
    // begins after whatever holds the focus now, so the result depends on earlier keys; "-" stands
    // for a press that left nothing focused.
    std::vector<std::string> tabOrder(bool backward = false) {
        std::vector<std::string> names;
        const std::size_t n = stage->navigator().targets().size();
        for (std::size_t i = 0; i < n; ++i) {
            stage->keyDown("Tab", backward);
            names.push_back(stage->keyFocus() ? stage->keyFocus()->name() : "-");
        }
        return names;
    }
    std::vector<std::string> targetNames() {
        std::vector<std::string> names;
        for (const auto& t : stage->navigator().targets()) {
            names.push_back(t->name());
        }
        return names;
    }
    // A full-screen cover that takes the pointer, as the backdrop under a pop-up does.
    std::shared_ptr<Sprite> cover() {
        // The sprite has no listeners, so it blocks the buttons below without becoming a stop
        // itself.
        auto c = std::make_shared<Sprite>();
        c->addChild(rect(960, 640));
        stage->addChild(c);
        return c;
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(960, 640);
};

TEST_F(FocusTest, TabReadsRowsTopToBottomAndEachRowLeftToRightAndShiftTabGoesBack) {
    // One row of three of different heights, given out of order, then a row below and one above.
    Button c(*stage, "c", 500, 300, 100, 40);
    // The tops are 300, 310 and 290 and the vertical centres 320, 322 and 320, so sorting by
    // either alone would put "a" last. The three overlap in height and must be taken as one row,
    // ordered by x: 100, 300, 500.
    Button a(*stage, "a", 100, 310, 100, 24);
    Button b(*stage, "b", 300, 290, 100, 60);
    Button below(*stage, "below", 50, 500);
    Button above(*stage, "above", 800, 20);
    EXPECT_EQ(tabOrder(), (std::vector<std::string>{"above", "a", "b", "c", "below"}));
    // From the last, forward wraps to the first; backward from there wraps to the last.
    stage->keyDown("Tab");
    EXPECT_EQ(stage->keyFocus()->name(), "above");
    // Focus stands on "above", so the first backward step already wraps to "below" and the fifth
    // ends where it began.
    EXPECT_EQ(tabOrder(true), (std::vector<std::string>{"below", "c", "b", "a", "above"}));
}

TEST_F(FocusTest, OnlyWhatAPressCouldReachIsAStop) {
    Button shown(*stage, "shown", 10, 10);
    Button hidden(*stage, "hidden", 200, 10);
    hidden.sprite->setVisible(false);
    auto hiddenParent = std::make_shared<Sprite>();
    hiddenParent->setVisible(false);
    stage->addChild(hiddenParent);
    Button inHidden(*hiddenParent, "inHidden", 400, 10);
    Button offScreen(*stage, "offScreen", 1000, 10);
    Button dragOnly(*stage, "dragOnly", 600, 10);
    dragOnly.sprite->setTabEnabled(false);
    auto sealed = std::make_shared<Sprite>();
    // Presses on a child now go to sealed itself, which has no listener, so inSealed drops out
    // though it is visible.
    sealed->setMouseChildren(false);
    stage->addChild(sealed);
    Button inSealed(*sealed, "inSealed", 10, 200);
    Button notTakingPointer(*stage, "notTakingPointer", 200, 200);
    notTakingPointer.sprite->setMouseEnabled(false);
    notTakingPointer.sprite->setMouseChildren(false);
    EXPECT_EQ(targetNames(), (std::vector<std::string>{"shown"}));
}

TEST_F(FocusTest, ACoverHidesWhatIsUnderItAndAButtonOnTheCoverIsReached) {
    Button under(*stage, "under", 10, 10);
    // Spans y 600 to 640 while the cover ends at 620, which leaves a strip 20 high in reach;
    // "under" ends at y 50 and is covered whole.
    Button partly(*stage, "partly", 0, 600, 960, 40);
    auto c = std::make_shared<Sprite>();
    c->addChild(rect(960, 620));
    stage->addChild(c);
    Button onTop(*c, "onTop", 400, 300);
    // Half a button still shows below the cover and takes presses there.
    EXPECT_EQ(targetNames(), (std::vector<std::string>{"onTop", "partly"}));
    stage->keyDown("Return");
    EXPECT_EQ(partly.clicks, 0);
    stage->keyDown("Tab");
    stage->keyDown("Tab");
    stage->keyDown("Return");
    EXPECT_EQ(partly.clicks, 1);
}

TEST_F(FocusTest, AContainerTakingPressesGivesWayToTheButtonsInIt) {
    Button strip(*stage, "strip", 0, 0, 600, 200);
    // The tile covers only 100 by 40 of the 600 by 200 strip, so the strip could still be pressed
    // elsewhere; holding a stop is enough to keep it from being one.
    Button tile(*strip.sprite, "tile", 20, 20);
    Button card(*stage, "card", 0, 300);
    EXPECT_EQ(targetNames(), (std::vector<std::string>{"tile", "card"}));
}

TEST_F(FocusTest, EnterAndSpacePressTheFocusedButtonAsAClickWouldAndLeaveThePointerWhereItWas) {
    Button ok(*stage, "ok", 100, 100);
    Button rest(*stage, "rest", 500, 100);
    // Rolled over minus rolled out: 1 while the pointer rests on the object.
    int restOver = 0;
    int okOver = 0;
    rest.sprite->addEventListener(MouseEvent::ROLL_OVER, [&](Event&) { ++restOver; });
    rest.sprite->addEventListener(MouseEvent::ROLL_OUT, [&](Event&) { --restOver; });
    ok.sprite->addEventListener(MouseEvent::ROLL_OVER, [&](Event&) { ++okOver; });
    ok.sprite->addEventListener(MouseEvent::ROLL_OUT, [&](Event&) { --okOver; });
    int keys = 0;
    // Counts the keys that the stage passes on. It stays at 1 through the later Tab, Return, Space
    // and Keypad Enter, since a key used for the focus is not sent out as KEY_DOWN.
    stage->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event&) { ++keys; });
    stage->pointerMove(550, 120);
    // Nothing focused yet: the key goes on to the screens.
    stage->keyDown("Return");
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(ok.clicks, 0);

    stage->keyDown("Tab");
    ASSERT_EQ(stage->keyFocus(), ok.sprite.get());
    stage->keyDown("Return");
    stage->keyDown("Space");
    stage->keyDown("Keypad Enter");
    EXPECT_EQ(ok.downs, 3);
    EXPECT_EQ(ok.clicks, 3);
    EXPECT_EQ(ok.clickTarget, ok.sprite.get());
    EXPECT_EQ(keys, 1);
    EXPECT_FLOAT_EQ(stage->pointerX(), 550);
    EXPECT_FLOAT_EQ(stage->pointerY(), 120);
    EXPECT_TRUE(stage->pointerOnPressable());
    // The pointer never left "rest", and the pressed button is not left looking rolled over.
    EXPECT_EQ(restOver, 1);
    EXPECT_EQ(okOver, 0);
    EXPECT_EQ(stage->keyFocus(), ok.sprite.get());
}

TEST_F(FocusTest, ThePointersPressDropsTheFocusAndATextFieldKeepsItsKeys) {
    Button ok(*stage, "ok", 100, 100);
    auto field = std::make_shared<TextField>();
    field->setInput(true);
    field->setX(400);
    field->setY(400);
    field->setWidth(200);
    field->setHeight(30);
    stage->addChild(field);
    stage->keyDown("Tab");
    ASSERT_NE(stage->keyFocus(), nullptr);
    // The point lies in the field, which spans x 400 to 600 and y 400 to 430, so one press both
    // drops the button's focus and gives the field the text focus; focus() and keyFocus() are
    // separate.
    stage->pointerDown(410, 410);
    stage->pointerUp(410, 410);
    EXPECT_EQ(stage->keyFocus(), nullptr);
    EXPECT_EQ(stage->focusRing(), std::nullopt);
    ASSERT_EQ(stage->focus(), field.get());
    // Space is typed into the field, not a press; Tab leaves the field.
    stage->keyDown("Space");
    EXPECT_EQ(ok.clicks, 0);
    stage->keyDown("Tab");
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_EQ(stage->keyFocus(), ok.sprite.get());
}

TEST_F(FocusTest, TheRingFollowsTheFocusGoesUnderACoverAndComesBackWhenItCloses) {
    Button ok(*stage, "ok", 100, 100, 120, 50);
    stage->keyDown("Tab");
    ASSERT_TRUE(stage->focusRing().has_value());
    EXPECT_EQ(*stage->focusRing(), (Rect{100, 100, 120, 50}));
    auto c = cover();
    EXPECT_EQ(stage->keyFocus(), nullptr);
    stage->keyDown("Return");
    EXPECT_EQ(ok.clicks, 0);
    stage->enterFrame();
    EXPECT_EQ(stage->focusRing(), std::nullopt);
    // The cover goes: the focus is back on the button, and its ring within a few frames.
    stage->removeChild(c);
    // The stage remembers the covered button, so no new Tab is needed. The focus is back at once,
    // while the ring is given some frames to return.
    EXPECT_EQ(stage->keyFocus(), ok.sprite.get());
    for (int i = 0; i < 10; ++i) {
        stage->enterFrame();
    }
    EXPECT_TRUE(stage->focusRing().has_value());
    stage->keyDown("Return");
    EXPECT_EQ(ok.clicks, 1);
}

TEST_F(FocusTest, ThePointerIsOnSomethingPressableOverAButtonAndItsPartsOnly) {
    Button ok(*stage, "ok", 100, 100);
    Button strip(*stage, "strip", 0, 300, 900, 200);
    // Leaves the click listener in place but takes the strip out of the Tab order, and the pointer
    // at (450, 350) then counts as on nothing pressable.
    strip.sprite->setTabEnabled(false);
    auto background = std::make_shared<Sprite>();
    background->addChild(rect(50, 50));
    background->setX(600);
    stage->addChild(background);
    struct Case {
        float x, y;
        bool hand;
    };
    for (const Case& c : {Case{150, 120, true}, Case{620, 20, false}, Case{450, 350, false}, Case{5, 5, false}}) {
        stage->pointerMove(c.x, c.y);
        EXPECT_EQ(stage->pointerOnPressable(), c.hand) << c.x << "," << c.y;
    }
    // The last case ended off the button, so go back to get a true value for pointerLeave() to
    // clear.
    stage->pointerMove(150, 120);
    stage->pointerLeave();
    EXPECT_FALSE(stage->pointerOnPressable());
}

} // namespace
