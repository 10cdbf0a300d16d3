/*
 * Pins down which object a pointer position belongs to and which events follow from it. Each test
 * builds a small tree on a 200 by 200 stage, asks hitTest directly or sends pointerDown and
 * pointerUp, and compares the answer or the recorded calls. The hit test picks the target, the
 * event then climbs from there through the parents, and the stage remembers the pressed object
 * between press and release to decide about a click.
 */
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The sprite carries the name and the position while a shape inside it carries the fill, so hits
// on the red area are reported as the sprite.
std::shared_ptr<Sprite> box(const std::string& name, float x, float y, float w, float h) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->setX(x);
    s->setY(y);
    auto fill = std::make_shared<Shape>();
    fill->graphics().beginFill(0xff0000);
    fill->graphics().drawRect(0, 0, w, h);
    s->addChild(fill);
    return s;
}

// Records "<object>:<event>" for every listener call, in order.
struct Recorder {
    std::vector<std::string> log;
    // The name is copied when listening starts, so objects have to be named before this call. The
    // listener keeps a pointer to the recorder, which must therefore outlive any event sent to the
    // object.
    void listen(DisplayObject& o, const std::string& type) {
        std::string name = o.name();
        o.addEventListener(type, [this, name, type](Event& e) {
            log.push_back(name + ":" + type + (e.target() ? "@" + e.target()->name() : ""));
        });
    }
};

class DisplayHitTest : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(200, 200);
    Recorder rec;
};

TEST_F(DisplayHitTest, TopmostVisibleObjectTakesThePressAndCoveredOnesDoNot) {
    auto below = box("below", 0, 0, 100, 100);
    auto above = box("above", 50, 50, 100, 100);
    stage->addChild(below);
    stage->addChild(above);
    // The boxes overlap from 50 to 100 both ways. At (75, 75) the one added last wins, while (25,
    // 25) lies in the lower one alone.
    EXPECT_EQ(stage->hitTest(75, 75), above.get());
    EXPECT_EQ(stage->hitTest(25, 25), below.get());
    // A point on no box belongs to the stage itself, so the result is not null there.
    EXPECT_EQ(stage->hitTest(190, 10), stage.get());

    above->setVisible(false);
    EXPECT_EQ(stage->hitTest(75, 75), below.get());
    above->setVisible(true);
    // A disabled object lets the press through to what lies beneath it.
    above->setMouseEnabled(false);
    EXPECT_EQ(stage->hitTest(75, 75), below.get());
}

TEST_F(DisplayHitTest, ShapesAndBitmapsGiveTheirContainerAndMouseChildrenFalseKeepsTheHitThere) {
    auto button = box("button", 0, 0, 100, 100);
    auto label = std::make_shared<TextField>();
    label->setName("label");
    label->setWidth(50);
    label->setHeight(20);
    button->addChild(label);
    stage->addChild(button);

    EXPECT_EQ(stage->hitTest(80, 80), button.get()) << "a shape is never a target itself";
    EXPECT_EQ(stage->hitTest(10, 10), label.get());
    label->setMouseEnabled(false);
    EXPECT_EQ(stage->hitTest(10, 10), button.get()) << "a disabled child's area belongs to its container";
    label->setMouseEnabled(true);
    // The label is enabled again first, so it is this setting on the button, and not the label's
    // own, that takes the hit away from it.
    button->setMouseChildren(false);
    EXPECT_EQ(stage->hitTest(10, 10), button.get());
}

TEST_F(DisplayHitTest, BitmapsHitOnlyWhereTheirPixelsHaveAlpha) {
    auto data = std::make_shared<BitmapData>(10, 10, true, 0);
    data->fillRect({0, 0, 5, 10}, 0xff00ff00);
    auto holder = std::make_shared<Sprite>();
    holder->setName("holder");
    holder->addChild(std::make_shared<Bitmap>(data));
    // Doubling the width puts the edge between opaque and clear pixels at x = 10. Position 9 falls
    // on picture column 4, which is green, and 11 on column 5, which is clear.
    holder->setScaleX(2);
    stage->addChild(holder);
    EXPECT_EQ(stage->hitTest(9, 5), holder.get());
    EXPECT_EQ(stage->hitTest(11, 5), stage.get());
    // Without the last argument set the bounds decide, and they reach to 20; with it set the
    // pixel's alpha does.
    EXPECT_TRUE(holder->hitTestPoint(11, 5, false));
    EXPECT_FALSE(holder->hitTestPoint(11, 5, true));
}

TEST_F(DisplayHitTest, PointerEventsBubbleFromTargetToStageAndStopPropagationEndsTheWalk) {
    auto outer = box("outer", 0, 0, 100, 100);
    auto inner = box("inner", 10, 10, 20, 20);
    outer->addChild(inner);
    stage->setName("stage");
    stage->addChild(outer);
    for (DisplayObject* o : std::vector<DisplayObject*>{inner.get(), outer.get(), stage.get()})
        rec.listen(*o, MouseEvent::MOUSE_DOWN);

    stage->pointerDown(15, 15);
    // The target stays inner all the way up, although the listeners belong to three different
    // objects.
    EXPECT_EQ(rec.log,
              (std::vector<std::string>{"inner:mouseDown@inner", "outer:mouseDown@inner", "stage:mouseDown@inner"}));

    rec.log.clear();
    float localX = -1;
    // Added to outer after the recorder's listener, which therefore still logs. Stopping here
    // keeps the event from the stage.
    outer->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& e) {
        localX = static_cast<MouseEvent&>(e).localX;
        e.stopPropagation();
    });
    stage->pointerDown(15, 15);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"inner:mouseDown@inner", "outer:mouseDown@inner"}));
    // Measured in outer, which starts at 0; measured from inner, which starts at 10, it would be
    // 5.
    EXPECT_FLOAT_EQ(localX, 15);
}

TEST_F(DisplayHitTest, ClickOnlyWhenPressAndReleaseHitTheSameObject) {
    auto a = box("a", 0, 0, 50, 50);
    auto b = box("b", 100, 0, 50, 50);
    stage->addChild(a);
    stage->addChild(b);
    for (auto* o : {a.get(), b.get()}) {
        rec.listen(*o, MouseEvent::CLICK);
        rec.listen(*o, MouseEvent::MOUSE_UP);
        rec.listen(*o, MouseEvent::RELEASE_OUTSIDE);
    }

    stage->pointerDown(10, 10);
    stage->pointerUp(20, 20);
    // The release is reported before the click it completes.
    EXPECT_EQ(rec.log, (std::vector<std::string>{"a:mouseUp@a", "a:click@a"}));

    rec.log.clear();
    stage->pointerDown(10, 10);
    stage->pointerUp(110, 10);
    // The object under the pointer hears the release first, then the pressed one learns that it
    // ended elsewhere. Neither gets a click.
    EXPECT_EQ(rec.log, (std::vector<std::string>{"b:mouseUp@b", "a:releaseOutside@a"}));

    // The release outside ended the press: releasing over a again is no click.
    rec.log.clear();
    stage->pointerUp(10, 10);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"a:mouseUp@a"}));
}

TEST_F(DisplayHitTest, ObjectRemovedWhilePressedGetsNoClick) {
    auto a = box("a", 0, 0, 50, 50);
    stage->addChild(a);
    rec.listen(*a, MouseEvent::CLICK);
    // The press itself takes the object off the stage, so the release at the same point finds the
    // stage there and must not complete a click on something that is gone.
    a->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { stage->removeChild(a); });
    stage->pointerDown(10, 10);
    stage->pointerUp(10, 10);
    EXPECT_TRUE(rec.log.empty());
}

TEST_F(DisplayHitTest, ListenerRemovingItselfDuringDispatchLetsTheOthersRunAndIsNotCalledAgain) {
    auto a = box("a", 0, 0, 50, 50);
    stage->addChild(a);
    std::vector<std::string> calls;
    // The ids exist before the listeners and are captured by reference, because addEventListener
    // returns an id only after the lambda using it has been made.
    ListenerId self = 0;
    ListenerId later = 0;
    self = a->addEventListener(MouseEvent::CLICK, [&](Event&) {
        calls.push_back("self");
        a->removeEventListener(self);
    });
    a->addEventListener(MouseEvent::CLICK, [&](Event&) {
        calls.push_back("second");
        a->removeEventListener(later);
    });
    later = a->addEventListener(MouseEvent::CLICK, [&](Event&) { calls.push_back("removed-before-its-turn"); });

    stage->pointerDown(5, 5);
    stage->pointerUp(5, 5);
    stage->pointerDown(5, 5);
    stage->pointerUp(5, 5);
    // On the first click "self" removes itself, and "second" still runs and removes the third
    // before its turn. The second click finds just "second", whose repeated removal of an id
    // already gone does no harm.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "second", "second"}));
}

TEST_F(DisplayHitTest, MaskLimitsHitsToItsDrawnArea) {
    auto picture = box("picture", 0, 0, 100, 100);
    auto mask = std::make_shared<Shape>();
    mask->graphics().beginFill(0);
    mask->graphics().drawCircle(50, 50, 20);
    // The mask is not added to the stage; being set on the picture is enough for it to limit hits.
    picture->setMask(mask);
    stage->addChild(picture);
    EXPECT_EQ(stage->hitTest(50, 50), picture.get());
    // Inside the square but outside the circle, so the press falls through to the stage.
    EXPECT_EQ(stage->hitTest(5, 5), stage.get());
    // The circle spans 50 - 20 = 30 to 70 both ways, and the bounds shrink to that 40 by 40 box.
    EXPECT_TRUE(picture->getBounds(nullptr) == (Rect{30, 30, 40, 40}));
}

TEST_F(DisplayHitTest, InputFieldTakesFocusOnPressAndLosesItOnAPressElsewhere) {
    auto field = std::make_shared<TextField>();
    field->setInput(true);
    field->setWidth(100);
    field->setHeight(30);
    stage->addChild(field);
    stage->pointerDown(10, 10);
    stage->pointerUp(10, 10);
    // The stage holds the focus and passes typed text on to that field, so the test types through
    // the stage.
    EXPECT_EQ(stage->focus(), field.get());
    stage->textInput("Tom");
    EXPECT_EQ(field->text(), "Tom");
    // This point is on the empty stage, beyond the field's 100 by 30. The press clears the focus,
    // and the text typed afterwards reaches no field.
    stage->pointerDown(150, 150);
    EXPECT_EQ(stage->focus(), nullptr);
    stage->textInput("!");
    EXPECT_EQ(field->text(), "Tom");
}

} // namespace
