#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

std::shared_ptr<Shape> rect(float x, float y, float w, float h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0x336699);
    s->graphics().drawRect(x, y, w, h);
    return s;
}

std::shared_ptr<Sprite> box(const std::string& name, float x, float y, float w, float h) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->setX(x);
    s->setY(y);
    s->addChild(rect(0, 0, w, h));
    return s;
}

// A three-state button, as the packages draw them: frames "up", "over", "down", a face on
// every frame and a part of its own (an icon) that takes presses itself.
std::shared_ptr<MovieClip> button(const std::string& name, float x, float y) {
    auto t = std::make_shared<Timeline>();
    t->totalFrames = 3;
    t->labels = {{"up", 1}, {"over", 2}, {"down", 3}};
    TimelineTrack face;
    face.name = "_mcFace";
    face.lastFrame = 3;
    face.create = [] { return rect(0, 0, 100, 40); };
    TimelineTrack icon;
    icon.name = "_mcIcon";
    icon.lastFrame = 3;
    icon.create = [] {
        auto s = std::make_shared<Sprite>();
        s->addChild(rect(70, 10, 20, 20));
        return s;
    };
    t->tracks = {face, icon};
    auto b = std::make_shared<MovieClip>(t);
    b->setName(name);
    b->setX(x);
    b->setY(y);
    return b;
}

class HoverTest : public ::testing::Test {
protected:
    void listen(DisplayObject& o) {
        for (const char* type :
             {MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT, MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT}) {
            std::string name = o.name();
            o.addEventListener(type, [this, name, type](Event& e) {
                log.push_back(name + ":" + type + (e.currentTarget() != e.target() ? "@" + e.target()->name() : ""));
            });
        }
    }
    std::vector<std::string> take() { return std::exchange(log, {}); }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(400, 300);
    std::vector<std::string> log;
};

} // namespace

TEST_F(HoverTest, MovingWithoutAPressEntersAndLeavesObjectsThroughHitTesting) {
    auto panel = box("panel", 0, 0, 200, 200);
    auto left = box("left", 10, 10, 50, 50);
    auto right = box("right", 100, 10, 50, 50);
    panel->addChild(left);
    panel->addChild(right);
    stage->addChild(panel);
    for (DisplayObject* o : {static_cast<DisplayObject*>(panel.get()), static_cast<DisplayObject*>(left.get()),
                             static_cast<DisplayObject*>(right.get())}) {
        listen(*o);
    }

    stage->pointerMove(20, 20);
    EXPECT_EQ(take(),
              (std::vector<std::string>{"panel:rollOver", "left:rollOver", "left:mouseOver", "panel:mouseOver@left"}));
    stage->pointerMove(25, 25);
    EXPECT_TRUE(take().empty()) << "moving within an object is no enter or leave";
    // From one child to its sibling: the panel is never left.
    stage->pointerMove(120, 20);
    EXPECT_EQ(take(), (std::vector<std::string>{"left:mouseOut", "panel:mouseOut@left", "left:rollOut",
                                                "right:rollOver", "right:mouseOver", "panel:mouseOver@right"}));
    // Onto the panel's own drawing, then off the panel.
    stage->pointerMove(80, 150);
    EXPECT_EQ(take(),
              (std::vector<std::string>{"right:mouseOut", "panel:mouseOut@right", "right:rollOut", "panel:mouseOver"}));
    stage->pointerMove(300, 250);
    EXPECT_EQ(take(), (std::vector<std::string>{"panel:mouseOut", "panel:rollOut"}));

    // A hidden object is not under the pointer; neither is anything once the pointer has left.
    stage->pointerMove(20, 20);
    take();
    left->setVisible(false);
    stage->pointerMove(21, 21);
    EXPECT_EQ(take(),
              (std::vector<std::string>{"left:mouseOut", "panel:mouseOut@left", "left:rollOut", "panel:mouseOver"}));
    stage->pointerLeave();
    EXPECT_EQ(take(), (std::vector<std::string>{"panel:mouseOut", "panel:rollOut"}));
}

TEST_F(HoverTest, WhatAppearsUnderOrLeavesARestingPointerIsNoticedOnTheNextFrame) {
    auto below = box("below", 0, 0, 100, 100);
    stage->addChild(below);
    listen(*below);
    stage->pointerMove(50, 50);
    take();
    auto cover = box("cover", 0, 0, 200, 200);
    listen(*cover);
    stage->addChild(cover);
    stage->enterFrame();
    EXPECT_EQ(take(),
              (std::vector<std::string>{"below:mouseOut", "below:rollOut", "cover:rollOver", "cover:mouseOver"}));
    // Taken off the stage while the pointer rests on it, it still hears that it was left.
    stage->removeChild(cover);
    stage->enterFrame();
    EXPECT_EQ(take(),
              (std::vector<std::string>{"cover:mouseOut", "cover:rollOut", "below:rollOver", "below:mouseOver"}));
}

TEST_F(HoverTest, AButtonShowsOverWhileThePointerRestsOnItAndDownWhileHeld) {
    auto b = button("_btnOk", 100, 100);
    stage->addChild(b);
    ASSERT_TRUE(b->buttonMode());
    auto label = [&] { return b->currentFrameLabel(); };
    EXPECT_EQ(label(), "up");
    // The pointer onto the face, then onto the icon, which is a part of the button.
    stage->pointerMove(110, 110);
    EXPECT_EQ(label(), "over");
    stage->pointerMove(180, 120);
    EXPECT_EQ(label(), "over");
    stage->pointerDown(180, 120);
    EXPECT_EQ(label(), "down");
    // Dragged off while held, and back.
    stage->pointerMove(300, 250);
    EXPECT_EQ(label(), "up");
    stage->pointerMove(150, 120);
    EXPECT_EQ(label(), "down");
    stage->pointerUp(150, 120);
    EXPECT_EQ(label(), "over");
    stage->pointerMove(10, 10);
    EXPECT_EQ(label(), "up");

    // A press on the icon released away from the button leaves it up, also when the pointer
    // comes back later without a press.
    stage->pointerDown(180, 120);
    stage->pointerUp(10, 10);
    EXPECT_EQ(label(), "up");
    stage->pointerMove(110, 110);
    EXPECT_EQ(label(), "over");

    // Code that drives the frames itself turns the states off.
    b->setButtonMode(false);
    b->gotoAndStop("down");
    stage->pointerMove(10, 10);
    EXPECT_EQ(label(), "down");
}

TEST_F(HoverTest, TheWheelGoesToTheObjectUnderThePointerAndBubbles) {
    auto panel = box("panel", 0, 0, 200, 200);
    auto item = box("item", 10, 10, 50, 50);
    panel->addChild(item);
    stage->addChild(panel);
    std::vector<std::string> seen;
    panel->addEventListener(MouseEvent::MOUSE_WHEEL, [&](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        seen.push_back(e.target()->name() + " " + std::to_string(int(m.deltaY)));
    });
    stage->pointerMove(20, 20);
    stage->pointerWheel(0, -2);
    stage->pointerMove(150, 150);
    stage->pointerWheel(0, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"item -2", "panel 1"}));
}
