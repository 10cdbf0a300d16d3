/*
 * Checks that FrameSignature::of gives a stage the same number while nothing shown differs, and
 * another number once something shown does. Both tests build a Scene, take the signature, alter
 * the scene through its members and take the signature again. Signatures are compared within one
 * scene, not between two.
 */
#include "platform/app/FrameSignature.h"

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace platform;

// A small scene with one of each kind of object the stage draws.
struct Scene {
    Scene() {
        stage->addChild(room);
        shape->graphics().beginFill(0x336699);
        shape->graphics().drawRect(0, 0, 10, 10);
        room->addChild(shape);
        bitmap->setName("picture");
        room->addChild(bitmap);
        text->setText("Gcoin 120");
        room->addChild(text);
        room->addChild(clip);
        // hidden hangs on the stage, outside room, and starts invisible, so one test can alter it
        // without effect and the other can reveal it.
        hidden->setVisible(false);
        stage->addChild(hidden);
    }
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(960, 640);
    std::shared_ptr<Sprite> room = std::make_shared<Sprite>();
    std::shared_ptr<Shape> shape = std::make_shared<Shape>();
    // Members are built in declaration order, so pixels must stand above bitmap, which is made
    // from it.
    std::shared_ptr<BitmapData> pixels = std::make_shared<BitmapData>(4, 4);
    std::shared_ptr<Bitmap> bitmap = std::make_shared<Bitmap>(pixels);
    std::shared_ptr<TextField> text = std::make_shared<TextField>();
    std::shared_ptr<MovieClip> clip = std::make_shared<MovieClip>(std::make_shared<Timeline>(Timeline{4, {}, {}, {}}));
    std::shared_ptr<Sprite> hidden = std::make_shared<Sprite>();
};

TEST(FrameSignatureTest, StaysTheSameWhileNothingChanges) {
    Scene s;
    EXPECT_EQ(FrameSignature::of(*s.stage), FrameSignature::of(*s.stage));
    s.hidden->setX(300);
    s.hidden->addChild(std::make_shared<Sprite>());
    // Taken once hidden has an x and a child, so the comparison covers only the move to y 20.
    const std::uint64_t before = FrameSignature::of(*s.stage);
    s.hidden->setY(20);
    EXPECT_EQ(FrameSignature::of(*s.stage), before) << "what is not shown does not ask for a frame";
}

TEST(FrameSignatureTest, ChangesWithEverythingThatShows) {
    // Each entry is a label for the failure message and one change. "other picture" swaps in a
    // bitmap of the same 4 by 4 size, so size alone cannot tell the two apart, and "added" counts
    // even though the new shape draws nothing.
    const std::vector<std::pair<const char*, std::function<void(Scene&)>>> changes = {
        {"moved", [](Scene& s) { s.room->setX(1); }},
        {"scaled", [](Scene& s) { s.shape->setScaleY(2); }},
        {"turned", [](Scene& s) { s.bitmap->setRotation(90); }},
        {"faded", [](Scene& s) { s.text->setAlpha(0.5f); }},
        {"tinted", [](Scene& s) { s.room->setColorTransform(ColorTransform::offsets(-99, 20, 0)); }},
        {"shown", [](Scene& s) { s.hidden->setVisible(true); }},
        {"hidden", [](Scene& s) { s.shape->setVisible(false); }},
        {"redrawn", [](Scene& s) { s.shape->graphics().drawCircle(5, 5, 2); }},
        {"pixels", [](Scene& s) { s.pixels->setPixel32(1, 1, 0xff00ff00); }},
        {"other picture", [](Scene& s) { s.bitmap->setBitmapData(std::make_shared<BitmapData>(4, 4)); }},
        {"text", [](Scene& s) { s.text->setText("Gcoin 121"); }},
        {"text colour", [](Scene& s) { s.text->setColor(0xff0000); }},
        {"frame", [](Scene& s) { s.clip->gotoAndStop(3); }},
        {"added", [](Scene& s) { s.room->addChild(std::make_shared<Shape>()); }},
        {"removed", [](Scene& s) { s.room->removeChild(s.text); }},
        {"reordered", [](Scene& s) { s.room->swapChildren(s.shape.get(), s.text.get()); }},
        {"masked", [](Scene& s) { s.room->setMask(s.shape); }},
        {"stage colour", [](Scene& s) { s.stage->setColor(0x000000); }},
        {"stage size", [](Scene& s) { s.stage->setSize(1136, 640); }},
        {"focus ring",
         [](Scene& s) {
             // The click listener gives the Tab key an object to put the focus on.
             s.room->addEventListener(MouseEvent::CLICK, [](Event&) {});
             s.stage->keyDown("Tab");
         }},
    };
    for (const auto& [what, change] : changes) {
        // A new scene for each entry keeps changes from piling up: "redrawn" would otherwise draw
        // on the shape that "hidden" had just made invisible.
        Scene s;
        const std::uint64_t before = FrameSignature::of(*s.stage);
        change(s);
        EXPECT_NE(FrameSignature::of(*s.stage), before) << what;
    }
}

} // namespace
