/*
 * Checks the software pictures pixel by pixel: drawing objects and other pictures into them,
 * mirroring, copying, and reading PNG and SVG. Colours are 32-bit values with alpha in the top
 * byte, then red, green and blue. Most tests paint a small known pattern, run one operation and
 * sample pixels well away from edges, so that rounding there cannot decide the outcome.
 */
#include "platform/display/BitmapData.h"

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/render/ImageCodec.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace platform;

namespace {

// 100 by 100 in four coloured quadrants, inside a container that is itself moved and tinted
// (which a capture must ignore).
std::shared_ptr<Sprite> quadrants() {
    // Red fills the whole picture first; the three other rectangles then leave it just the top
    // left quarter.
    auto data = std::make_shared<BitmapData>(100, 100, true, 0xffff0000);
    data->fillRect({50, 0, 50, 50}, 0xff00ff00);
    data->fillRect({0, 50, 50, 50}, 0xff0000ff);
    data->fillRect({50, 50, 50, 50}, 0xffffffff);
    auto holder = std::make_shared<Sprite>();
    holder->addChild(std::make_shared<Bitmap>(data));
    // These three settings would shift the picture out of the sampled area, fade it and turn it
    // black, so a capture that applied any of them would fail.
    holder->setX(300);
    holder->setAlpha(0.2f);
    holder->setColorTransform(ColorTransform::offsets(-255, -255, -255));
    return holder;
}

TEST(BitmapDataTest, DrawingARectangleOfAnObjectAtAScaleFillsThePicture) {
    auto object = quadrants();
    // The rectangle from (25, 25), 50 by 50, captured at 0.5: a 25 by 25 picture of the centre.
    BitmapData shot(25, 25);
    // The right-hand factor applies first: (25, 25) moves to (0, 0), and (75, 75) moves to (50,
    // 50) and is then halved to (25, 25). Picture pixel 22 thus comes from about 22 / 0.5 + 25 =
    // 69, beyond the middle line at 50.
    Matrix m = Matrix::scaling(0.5f, 0.5f) * Matrix::translation(-25, -25);
    shot.draw(*object, &m);
    EXPECT_EQ(shot.getPixel32(2, 2), 0xffff0000u);
    EXPECT_EQ(shot.getPixel32(22, 2), 0xff00ff00u);
    EXPECT_EQ(shot.getPixel32(2, 22), 0xff0000ffu);
    EXPECT_EQ(shot.getPixel32(22, 22), 0xffffffffu);
}

TEST(BitmapDataTest, DrawBlendsOverWhatIsThereAndHonoursClipAndColourTransform) {
    BitmapData target(10, 10, true, 0xff000000);
    BitmapData half(10, 10, true, 0x80ffffff);
    Rect clip{0, 0, 5, 10};
    // Taking 255 from green and blue turns the white source red and leaves its alpha at 0x80.
    ColorTransform red = ColorTransform::offsets(0, -255, -255);
    target.draw(half, nullptr, &red, &clip);
    std::uint32_t p = target.getPixel32(2, 2);
    EXPECT_EQ(p >> 24, 0xffu);
    // Alpha 0x80 is 128 of 255, so red 255 over black gives about 128. One step either way is left
    // for rounding.
    EXPECT_NEAR(double((p >> 16) & 0xff), 128.0, 1.0);
    EXPECT_EQ(p & 0xffff, 0u);
    // Column 7 lies outside the five-column clip and keeps its opaque black.
    EXPECT_EQ(target.getPixel32(7, 2), 0xff000000u);
}

TEST(BitmapDataTest, TurnedPictureCanBeReadBackAlongARow) {
    // A strip whose column i has red i; turned 90 degrees clockwise its columns become rows.
    BitmapData strip(64, 1);
    // Steps of four give each column its own red, up to 63 * 4 = 252, which still fits in one
    // byte.
    for (int i = 0; i < 64; ++i)
        strip.setPixel32(i, 0, 0xff000000u | std::uint32_t(i * 4) << 16);
    auto holder = std::make_shared<Sprite>();
    auto bmp = std::make_shared<Bitmap>(std::make_shared<BitmapData>(strip));
    holder->addChild(bmp);
    bmp->setRotation(90);
    // A quarter turn clockwise about the origin puts the one-pixel strip between x = -1 and 0.
    // Moving it by 1 brings it into the single column of the output.
    bmp->setX(1);
    BitmapData out(1, 64);
    out.draw(*holder, nullptr, nullptr, nullptr, false);
    for (int i : {0, 10, 63})
        EXPECT_EQ(out.getPixel32(0, i), 0xff000000u | std::uint32_t(i * 4) << 16) << i;
}

TEST(BitmapDataTest, FlipHorizontalMirrorsInPlaceAndTwiceRestores) {
    BitmapData b(3, 2);
    b.setPixel32(0, 0, 0xff112233);
    b.setPixel32(2, 1, 0x80445566);
    auto before = b.version();
    // With a width of 3, columns 0 and 2 change places, the middle one stays, and rows are
    // untouched. The version has to rise, so that a holder of the old number can tell the pixels
    // changed.
    b.flipHorizontal();
    EXPECT_EQ(b.getPixel32(2, 0), 0xff112233u);
    EXPECT_EQ(b.getPixel32(0, 1), 0x80445566u);
    EXPECT_GT(b.version(), before);
    b.flipHorizontal();
    EXPECT_EQ(b.getPixel32(0, 0), 0xff112233u);
}

TEST(BitmapDataTest, EdgesOfThePictureAndInvalidSizes) {
    BitmapData b(2, 2, false, 0x00123456);
    EXPECT_EQ(b.getPixel32(0, 0), 0xff123456u) << "an opaque picture keeps alpha 255";
    // Reading beyond either side gives 0 and does not wrap into a neighbouring row.
    EXPECT_EQ(b.getPixel32(-1, 0), 0u);
    EXPECT_EQ(b.getPixel32(2, 0), 0u);
    b.setPixel32(5, 5, 0xffffffff); // ignored
    BitmapData empty(0, 10);
    EXPECT_FALSE(empty.valid());
    auto copy = b.clone();
    copy->setPixel32(0, 0, 0xff000000);
    // The clone has pixels of its own, so painting it black leaves the source alone, and its own
    // id keeps the two apart.
    EXPECT_EQ(b.getPixel32(0, 0), 0xff123456u);
    EXPECT_NE(copy->id(), b.id());
}

TEST(BitmapDataTest, PngRoundTripKeepsPixelsAndAlpha) {
    BitmapData b(4, 3, true, 0);
    b.setPixel32(1, 1, 0xff102030);
    b.setPixel32(3, 2, 0x7f405060);
    std::string path = ::testing::TempDir() + "/pw_display_roundtrip.png";
    ASSERT_TRUE(ImageCodec::savePng(b, path));
    auto back = BitmapData::load(path);
    // The file is removed before the checks, so a failing one leaves nothing in the temporary
    // folder.
    std::remove(path.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 4);
    EXPECT_EQ(back->getPixel32(1, 1), 0xff102030u);
    // A half-transparent pixel must come back exactly; storing colours multiplied by alpha would
    // lose low bits.
    EXPECT_EQ(back->getPixel32(3, 2), 0x7f405060u);
    EXPECT_EQ(BitmapData::decode("not a picture", 13), nullptr);
}

TEST(BitmapDataTest, SvgIsRasterisedAtTheAskedScale) {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="8">)"
                      R"(<rect x="0" y="0" width="10" height="8" fill="#ff0000"/></svg>)";
    auto one = BitmapData::decode(svg.data(), svg.size());
    // The scale applies while the drawing is rasterised: 10 by 8 at 3 becomes 30 by 24, and (15,
    // 12) is its middle.
    auto three = BitmapData::decode(svg.data(), svg.size(), 3);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(one->width(), 10);
    EXPECT_EQ(three->width(), 30);
    EXPECT_EQ(three->height(), 24);
    EXPECT_EQ(three->getPixel32(15, 12), 0xffff0000u);
}

} // namespace
