#include "platform/display/Shape.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

#include <gtest/gtest.h>
#include <memory>

using namespace platform;

namespace {

std::shared_ptr<BitmapData> drawn(const Shape& shape, int w, int h, float scale = 1) {
    auto out = std::make_shared<BitmapData>(w, h);
    Matrix m = Matrix::scaling(scale, scale);
    out->draw(shape, &m);
    return out;
}

TEST(ShapeTest, FilledRectangleOnWholePixelsIsExactAndItsEdgeIsSharp) {
    Shape s;
    s.graphics().beginFill(0x336699);
    s.graphics().drawRect(2, 2, 6, 4);
    auto px = drawn(s, 12, 12);
    EXPECT_EQ(px->getPixel32(2, 2), 0xff336699u);
    EXPECT_EQ(px->getPixel32(7, 5), 0xff336699u);
    EXPECT_EQ(px->getPixel32(8, 5), 0u);
    EXPECT_EQ(px->getPixel32(1, 2), 0u);
}

TEST(ShapeTest, CircleEdgeIsAntiAliasedAndFillRespectsAlpha) {
    Shape s;
    s.graphics().beginFill(0xffffff, 0.5f);
    s.graphics().drawCircle(10, 10, 8.5f);
    auto px = drawn(s, 20, 20);
    EXPECT_NEAR(double(px->getPixel32(10, 10) >> 24), 128.0, 1.0);
    bool partial = false;
    for (int x = 0; x < 10; ++x) {
        std::uint32_t a = px->getPixel32(x, 10) >> 24;
        partial = partial || (a > 0 && a < 127);
    }
    EXPECT_TRUE(partial) << "the edge blends instead of stepping";
}

TEST(ShapeTest, ScaledShapeIsRasterisedAtItsDrawnSize) {
    Shape s;
    s.graphics().beginFill(0xff0000);
    s.graphics().drawRect(0, 0, 4, 4);
    auto px = drawn(s, 40, 40, 8);
    EXPECT_EQ(px->getPixel32(31, 31), 0xffff0000u);
    EXPECT_EQ(px->getPixel32(32, 31), 0u) << "the edge lands on the scaled pixel grid";
}

TEST(ShapeTest, VerticalGradientRunsFromTopColourToBottomColour) {
    Shape s;
    Matrix box = Graphics::gradientBox(10, 100, 90, 0, 0);
    s.graphics().beginGradientFill(Graphics::GradientType::Linear, {0xff0000, 0x0000ff}, {1, 1}, {0, 255}, box);
    s.graphics().drawRect(0, 0, 10, 100);
    auto px = drawn(s, 10, 100);
    std::uint32_t top = px->getPixel32(5, 1), bottom = px->getPixel32(5, 98), middle = px->getPixel32(5, 50);
    EXPECT_GT((top >> 16) & 0xff, 240u);
    EXPECT_LT(top & 0xff, 15u);
    EXPECT_GT(bottom & 0xff, 240u);
    EXPECT_LT((bottom >> 16) & 0xff, 15u);
    EXPECT_NEAR(double((middle >> 16) & 0xff), 128.0, 12.0);
}

TEST(ShapeTest, HitTestFollowsTheGeometryNotTheBounds) {
    auto holder = std::make_shared<Sprite>();
    auto ring = std::make_shared<Shape>();
    // Two circles in one fill: the inner one cuts a hole.
    ring->graphics().beginFill(0);
    ring->graphics().drawCircle(50, 50, 40);
    ring->graphics().drawCircle(50, 50, 20);
    auto outline = std::make_shared<Shape>();
    outline->graphics().lineStyle(4, 0);
    outline->graphics().moveTo(0, 120);
    outline->graphics().lineTo(100, 120);
    holder->addChild(ring);
    holder->addChild(outline);
    struct Case {
        float x, y;
        bool hit;
    };
    for (Case c :
         {Case{50, 15, true}, Case{50, 50, false}, Case{14, 14, false}, Case{50, 121.5f, true}, Case{50, 123, false}}) {
        EXPECT_EQ(holder->hitTestPoint(c.x, c.y, true), c.hit) << c.x << "," << c.y;
    }
    EXPECT_TRUE(holder->hitTestPoint(14, 14, false)) << "bounds include the corner";
    Rect b = holder->getBounds(nullptr);
    EXPECT_FLOAT_EQ(b.x, -2) << "round caps reach past the end points";
    EXPECT_FLOAT_EQ(b.bottom(), 122);
}

TEST(ShapeTest, SpriteDrawsItsOwnGraphicsBelowItsChildren) {
    Sprite s;
    s.graphics().beginFill(0x00ff00);
    s.graphics().drawRect(0, 0, 10, 10);
    auto top = std::make_shared<Shape>();
    top->graphics().beginFill(0xff0000);
    top->graphics().drawRect(0, 0, 5, 10);
    s.addChild(top);
    BitmapData out(10, 10);
    out.draw(s);
    EXPECT_EQ(out.getPixel32(2, 5), 0xffff0000u);
    EXPECT_EQ(out.getPixel32(7, 5), 0xff00ff00u);
}

} // namespace
