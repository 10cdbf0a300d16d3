/*
 * Draws vector shapes into a bitmap and reads single pixels back, so fills, edges, scaling and
 * gradients are judged by colour; hit tests and bounds are asked of a small display tree without
 * drawing. A fill or line style is set on the graphics object before the geometry that uses it.
 * Pixels come back as 32-bit values with alpha in the top byte.
 */
#include "platform/display/Shape.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

#include <gtest/gtest.h>
#include <memory>

using namespace platform;

namespace {

// The width and height count bitmap pixels and are not multiplied by the scale, so the caller must
// leave room for the enlarged shape: 4 units at scale 8 need 32 pixels.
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
    // The right and bottom edges are exclusive: 2 + 6 = 8 and 2 + 4 = 6, so (7, 5) is the last
    // filled pixel and x = 8 is already empty.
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
    // Half of 255 is 127.5, so the tolerance admits either rounding.
    EXPECT_NEAR(double(px->getPixel32(10, 10) >> 24), 128.0, 1.0);
    bool partial = false;
    // The circle's left edge lies at 10 - 8.5 = 1.5, which covers pixel 1 only in part. The limit
    // of 127 keeps the fully covered, half-transparent inside from counting as an edge.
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

// The red share of a pixel of a red-to-blue ramp, 0..1.
double redShare(std::uint32_t argb) {
    return double((argb >> 16) & 0xff) / 255.0;
}

TEST(ShapeTest, GradientRampSpansTheBoxAlongItsAngleOnTallAndWideBoxes) {
    // A ramp at 90 degrees runs over the height and one at 0 over the width, whatever the
    // box's shape; sampling a quarter and three quarters along finds a box that is not square.
    struct Case {
        int width, height;
        float angle;
    };
    for (Case c : {Case{10, 100, 90}, Case{200, 20, 90}, Case{200, 20, 0}, Case{10, 100, 0}}) {
        Shape s;
        Matrix box = Graphics::gradientBox(float(c.width), float(c.height), c.angle, 0, 0);
        s.graphics().beginGradientFill(Graphics::GradientType::Linear, {0xff0000, 0x0000ff}, {1, 1}, {0, 255}, box);
        s.graphics().drawRect(0, 0, float(c.width), float(c.height));
        auto px = drawn(s, c.width, c.height);
        const bool vertical = c.angle == 90;
        const int span = vertical ? c.height : c.width;
        const std::string what =
            std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(int(c.angle));
        // The last sample stops at 0.99 because 1.0 would give k = span, one past the last pixel.
        // At 0.25 of a span of 100, k is 25 and the expected red is 1 - 25.5 / 100 = 0.745.
        for (double along : {0.0, 0.25, 0.5, 0.75, 0.99}) {
            const int k = int(along * span);
            const std::uint32_t pixel = vertical ? px->getPixel32(c.width / 2, k) : px->getPixel32(k, c.height / 2);
            // The pixel's centre decides its share of the ramp.
            EXPECT_NEAR(redShare(pixel), 1.0 - (k + 0.5) / span, 0.06) << what << ", pixel " << k;
        }
    }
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
    // The stroke is 4 thick around y = 120 and so covers 118 to 122. The point (14, 14) is about
    // 51 from the circles' centre, beyond the radius of 40 yet inside their bounding box, which
    // starts at 10.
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
    // The child covers only x below 5, so the first pixel has both layers and the second has the
    // sprite's own fill alone.
    EXPECT_EQ(out.getPixel32(2, 5), 0xffff0000u);
    EXPECT_EQ(out.getPixel32(7, 5), 0xff00ff00u);
}

} // namespace
