/*
 * Checks that buttons react to the pointer, both in their frame label and in the pixels they draw.
 * One test walks the symbols of the loaded packages and compares each button's resting picture
 * with the one under the pointer; the other takes a single message button through hover, press,
 * release and leaving. Both put the button on the fixture's stage and send the pointer events
 * through that stage.
 */
#include "UiFixture.h"
#include "games/tabby/ui/ButtonMessage.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ButtonStates.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "util/display/AssetPackage.h"
#include "util/display/SymbolLibrary.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

class ButtonOverTest : public UiFixture {
protected:
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1136, 720);

    // The pointer to the middle of what the object draws.
    void moveOnto(const platform::DisplayObject& o) {
        platform::Rect b = o.getBounds(nullptr);
        stage->pointerMove(b.x + b.width / 2, b.y + b.height / 2);
    }
    // Renders the object at a fixed place in the bitmap, wherever it stands on the stage. The
    // shift is applied after the object's full matrix: with bounds starting at x 400 it is -399,
    // so the left edge lands on 1 and a one-pixel margin stays around the drawing.
    static std::shared_ptr<platform::BitmapData> drawn(const platform::DisplayObject& o) {
        platform::Rect b = o.getBounds(nullptr);
        auto out = std::make_shared<platform::BitmapData>(int(b.width) + 2, int(b.height) + 2, true, 0);
        platform::Matrix m = platform::Matrix::translation(1 - b.x, 1 - b.y) * o.concatenatedMatrix();
        out->draw(o, &m);
        return out;
    }
    static bool same(const platform::BitmapData& a, const platform::BitmapData& b) {
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (a.getPixel32(x, y) != b.getPixel32(x, y)) {
                    return false;
                }
            }
        }
        return true;
    }
};

} // namespace

TEST_F(ButtonOverTest, EveryDrawnButtonShowsADifferentOverPictureWhileThePointerRestsOnIt) {
    // Counted so that the test cannot pass by finding no buttons at all.
    int buttons = 0;
    for (const auto& package : util::SymbolLibrary::main().packages()) {
        for (const std::string& name : package->symbolNames()) {
            auto clip = util::SymbolLibrary::main().create(name);
            if (!clip || !platform::ButtonStates::hasStates(*clip)) {
                continue;
            }
            ++buttons;
            SCOPED_TRACE(name);
            clip->setX(400);
            clip->setY(300);
            stage->addChild(clip);
            // The resting picture has to be taken before the pointer moves on, as drawn renders
            // whatever frame the clip is showing.
            auto up = drawn(*clip);
            moveOnto(*clip);
            EXPECT_EQ(clip->currentFrameLabel(), "over");
            EXPECT_FALSE(same(*up, *drawn(*clip))) << "the over picture looks like the up one";
            // Leaving the clip before it is removed also takes the pointer off the spot where the
            // next one will be placed.
            stage->pointerMove(5, 5);
            EXPECT_EQ(clip->currentFrameLabel(), "up");
            stage->removeChild(clip);
        }
    }
    EXPECT_GE(buttons, 8) << "the shipped packages' three-state buttons";
}

TEST_F(ButtonOverTest, AMessageButtonShowsOverDownAndUpAsThePointerMovesAndPresses) {
    auto button = std::make_shared<tabby::ButtonMessage>();
    button->update("OK");
    button->setX(300);
    button->setY(200);
    stage->addChild(button);
    // Reads the label afresh at each call, so every check sees the frame after the latest pointer
    // event.
    auto state = [&] { return button->clip().currentFrameLabel(); };
    EXPECT_EQ(state(), "up");
    moveOnto(*button);
    EXPECT_EQ(state(), "over");
    platform::Rect b = button->getBounds(nullptr);
    stage->pointerDown(b.x + 10, b.y + b.height / 2);
    EXPECT_EQ(state(), "down");
    // Released while still on the button, so it goes back to over; up returns only once the
    // pointer has left.
    stage->pointerUp(b.x + 10, b.y + b.height / 2);
    EXPECT_EQ(state(), "over");
    stage->pointerMove(5, 5);
    EXPECT_EQ(state(), "up");
}
