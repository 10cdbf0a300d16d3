/*
 * Checks how colour amounts on a cat become a colour on screen. Colours sit 45 degrees apart on a
 * wheel, the angle picks the hue and the intensity picks the column, and a fast one-pixel read is
 * compared with a full drawing of the turned palette. Later tests build on that drawing to check
 * which angle and intensity a cat's amounts lead to, and then how the resulting colour tints a
 * figure or a block picture. The palette needs its package loaded before it is built and a frame
 * afterwards, which the fixture takes care of.
 */
#include "games/tabby/ui/GuiColors.h"

#include "SceneFixture.h"
#include "games/tabby/dao/BaseItem.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/ColorPalette.h"
#include "games/tabby/map/RoleSprite.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"

#include <algorithm>
#include <cstdlib>
#include <pugixml.hpp>

using tabby::Cat;
using tabby::GuiColors;
using tabby::RoleSprite;

namespace {

class GuiColorsTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        util::SymbolLibrary::main().loadFile(PAWBURY_SOURCE_DIR "/assets/images/ui/Colors.pkg");
        palette = std::make_unique<GuiColors>();
        // Lets the palette's spare block finish loading, which the block pictures depend on.
        frame();
    }
    void TearDown() override {
        // The palette goes before the scene is torn down, and its end also clears the current
        // palette that the model reads.
        palette.reset();
        tabby::BaseItem::arryItems.clear();
        SceneFixture::TearDown();
    }

    // The palette read the long way: the wheel turned, the whole palette drawn from its origin
    // into a picture of its size, and row 1 read back.
    std::uint32_t drawnColor(double angle, double intensity) const {
        // The wheel stays at this angle after the call, even though the method is const: constness
        // does not reach through the owning pointer.
        palette->mcColor()->setRotation(float(angle));
        platform::Rect bounds = palette->asset()->getBounds(palette->asset().get());
        platform::BitmapData picture(int(bounds.width), int(bounds.height), true, 0);
        picture.draw(*palette->asset());
        // The column is cut to a whole number, so an intensity of 30.7 reads column 30.
        return picture.getPixel(int(intensity), 1);
    }

    // Builds a cat whose unnamed colours keep their default amounts. Names must be known to
    // AttributeColors, since the index found for each is used directly.
    static Cat catWith(std::initializer_list<std::pair<const char*, double>> amounts,
                       int phase = Cat::CAT_PHASE_CHILD_PURE, const char* main = Cat::CAT_COLOR_NONE) {
        Cat cat;
        cat.phase = phase;
        cat.mainColor = main;
        cat.colors.emplace();
        for (const auto& [name, value] : amounts) {
            cat.colors->at(tabby::AttributeColors::indexOf(name)) = value;
        }
        return cat;
    }

    // Takes one byte out of a packed colour: shift 8 on 0x3366cc gives 0x66, which is 102. The
    // result is signed, so differences between channels can go below zero.
    static int channel(std::uint32_t rgb, int shift) { return int((rgb >> shift) & 0xff); }

    std::unique_ptr<GuiColors> palette;
};

} // namespace

TEST_F(GuiColorsTest, OnePixelReadsGiveWhatTheWholeTurnedPaletteShows) {
    const double angles[] = {0, 22.5, 45, 67.5, 90, 135, 180, 225, 270, 315, 337.5, 348.75, 360};
    const double intensities[] = {0, 1, 6, 30.7, 50, 100, 150, 200, 231};
    for (double a : angles) {
        for (double v : intensities) {
            // The fast read comes first, before the drawing turns the wheel to the same angle. In
            // the other order, a read that forgot to turn the wheel could still pass.
            std::uint32_t fast = palette->readColor(a, v);
            std::uint32_t drawn = drawnColor(a, v);
            EXPECT_EQ(fast, drawn) << "angle " << a << " intensity " << v;
        }
    }
    // Columns outside the picture read as black.
    EXPECT_EQ(palette->readColor(90, -1), 0u);
    EXPECT_EQ(palette->readColor(90, 5000), 0u);
}

TEST_F(GuiColorsTest, EachColoursRowRunsFromGreyToThatColourWithRisingIntensity) {
    struct Case {
        const char* name;
        // The channel that leads at full intensity (16 red, 8 green, 0 blue); -1 for black.
        int lead;
    };
    const Case cases[] = {{"orange", 16}, {"pink", 16},  {"red", 16},  {"purple", 0},
                          {"blue", 0},    {"black", -1}, {"green", 8}, {"yellow", 16}};
    // The start of the red row serves as the grey for all eight colours, so the rows must begin
    // close to one shared grey.
    const std::uint32_t grey = palette->getPureColor("red", 0);
    for (const Case& c : cases) {
        std::uint32_t low = palette->getPureColor(c.name, 6);
        std::uint32_t mid = palette->getPureColor(c.name, 50);
        std::uint32_t full = palette->getPureColor(c.name, 200);
        // Sums the differences of the three channels: from (100, 100, 100) to (200, 60, 60) is 100
        // + 40 + 40 = 180.
        auto distance = [&](std::uint32_t x) {
            return std::abs(channel(x, 16) - channel(grey, 16)) + std::abs(channel(x, 8) - channel(grey, 8)) +
                   std::abs(channel(x, 0) - channel(grey, 0));
        };
        EXPECT_LT(distance(low), distance(mid)) << c.name;
        EXPECT_LT(distance(mid), distance(full)) << c.name;
        if (c.lead < 0) {
            // Black has no leading channel, so it must be dark in total and have red and blue
            // close together.
            EXPECT_LT(channel(full, 16) + channel(full, 8) + channel(full, 0), 200) << c.name;
            EXPECT_LT(std::abs(channel(full, 16) - channel(full, 0)), 30) << c.name;
        } else {
            for (int other : {16, 8, 0}) {
                if (other != c.lead) {
                    // A tie is allowed, as a colour such as yellow may have two strong channels.
                    EXPECT_GE(channel(full, c.lead), channel(full, other)) << c.name;
                }
            }
        }
    }
    // Neighbours blend: halfway between red and pink lies between them.
    std::uint32_t red = palette->readColor(90, 100), pink = palette->readColor(45, 100);
    std::uint32_t between = palette->readColor(67.5, 100);
    // Blue is the channel compared. Both checks are strict, so they need red and pink to differ in
    // it.
    EXPECT_GT(channel(between, 0), std::min(channel(red, 0), channel(pink, 0)));
    EXPECT_LT(channel(between, 0), std::max(channel(red, 0), channel(pink, 0)));
}

TEST_F(GuiColorsTest, BodyColourBlendsTheFirstAndSecondColoursByShare) {
    // The expected colour comes from the full drawing, so the body colour is not checked against
    // the fast read it may share code with.
    auto expectRead = [&](const Cat& cat, double angle, double intensity) {
        EXPECT_EQ(palette->getCatColor(cat), drawnColor(angle, intensity)) << angle << " " << intensity;
    };
    expectRead(catWith({{"red", 6}}), 90, 6);
    // The second colour's share moves the angle: 10 of 40 is a quarter, and a quarter of 45 is
    // 11.25. Orange counts as 360 here, not 0, because yellow lies at 315 and the blend must take
    // the short way round. The intensity is the first colour's amount, 30.
    expectRead(catWith({{"orange", 30}, {"yellow", 10}}), 348.75, 30);
    // Equal amounts give a share of one half, so the angle lies midway between 360 and 315.
    expectRead(catWith({{"yellow", 30}, {"orange", 30}}, Cat::CAT_PHASE_CHILD_TAIL, "yellow"), 337.5, 30);
    expectRead(catWith({{"red", 100}, {"pink", 100}}), 67.5, 100);
    // Purple's 20 of 80 is again a quarter, this time from blue at 180 towards purple at 135,
    // giving 168.75.
    expectRead(catWith({{"blue", 60}, {"purple", 20}}, Cat::CAT_PHASE_BLOCK), 180 - 45 * 0.25, 60);
    expectRead(catWith({{"green", 180.9}}, Cat::CAT_PHASE_ADULD_NORMAL), 270, 180);
}

TEST_F(GuiColorsTest, FaintCatsAreGreyAndUnknownPhasesBlack) {
    // Amounts of 5 are still too faint to colour a cat, while the 6 used for red above is enough.
    // A negative amount does not count either.
    EXPECT_EQ(palette->getCatColor(catWith({{"red", 5}, {"blue", 5}, {"black", -3}})), GuiColors::GREY);
    EXPECT_EQ(palette->getCatColor(Cat()), GuiColors::GREY);
    // The strong red makes no difference: the phase alone decides this result.
    EXPECT_EQ(palette->getCatColor(catWith({{"red", 80}}, 7)), 0u);
    // Every colour at 0 but one above 5 that is neither first nor second cannot happen: the
    // first colour is the strongest. A first colour with no amount still reads a colour.
    EXPECT_NE(palette->getCatColor(catWith({{"red", 6}})), 0u);
}

TEST_F(GuiColorsTest, TintingAFigureFollowsTheCatsPhase) {
    auto figure = std::make_shared<RoleSprite>();
    stage->addChild(figure);
    figure->loadPicture("C7001");
    frame();
    // The tint is each channel minus 99, so 99 gives no change and 200 adds 101. The cast to int
    // comes before the subtraction because an unsigned value below 99 would wrap to a huge number.
    auto offsets = [](std::uint32_t rgb) {
        return platform::ColorTransform::offsets(float(int((rgb >> 16) & 0xff) - 99),
                                                 float(int((rgb >> 8) & 0xff) - 99), float(int(rgb & 0xff) - 99));
    };

    Cat block = catWith({{"pink", 42}}, Cat::CAT_PHASE_BLOCK);
    palette->updateCatColor(&block, figure.get());
    EXPECT_EQ(*figure->bodyTransform(), offsets(palette->getCatColor(block)));
    // A block's eyes take the body colour, and it has no tail.
    EXPECT_EQ(*figure->eyeTransform(), offsets(palette->getCatColor(block)));
    EXPECT_TRUE(figure->tailKind().empty());

    Cat kitten = catWith({{"blue", 120}, {"green", 40}, {"red", 30}});
    // The same figure is tinted again and again, so each call must replace what the last phase
    // left. The call also writes to the cat: green, the second strongest colour, becomes its eye
    // colour.
    palette->updateCatColor(&kitten, figure.get());
    EXPECT_EQ(figure->tailKind(), RoleSprite::TAIL_NORMAL);
    EXPECT_EQ(kitten.eyesColor, "green");
    EXPECT_EQ(*figure->eyeTransform(), offsets(palette->getPureColor("green", 200)));
    EXPECT_FLOAT_EQ(figure->scaleX(), 1);

    Cat tailed = catWith({{"blue", 160}, {"green", 40}, {"red", 30}}, Cat::CAT_PHASE_CHILD_TAIL);
    palette->updateCatColor(&tailed, figure.get());
    EXPECT_EQ(figure->tailKind(), RoleSprite::TAIL_GRADIENT);
    EXPECT_EQ(tailed.eyesColor, "green");
    // The third strongest colour goes to the tail, which is why red is given less than green.
    EXPECT_EQ(tailed.tailColor, "red");
    EXPECT_FLOAT_EQ(figure->scaleX(), 1.2f);

    Cat adult = catWith({{"blue", 210}}, Cat::CAT_PHASE_ADULD_NORMAL, "blue");
    adult.catid = "C9999";
    palette->updateCatColor(&adult, figure.get());
    EXPECT_FLOAT_EQ(figure->scaleY(), 0.75f);
    // A red offset of -191 is beyond the -99 that a channel minus 99 can reach, so this adult's
    // body does not follow the rule used above.
    EXPECT_EQ(*figure->bodyTransform(), platform::ColorTransform::offsets(-191, -29, 39));

    // Either pointer may be null. There is nothing to compare, so the calls only have to return.
    palette->updateCatColor(nullptr, figure.get());
    palette->updateCatColor(&adult, nullptr);
}

TEST_F(GuiColorsTest, BlockPicturesAreTheSpareBlockTintedWithTheGoodsColour) {
    pugi::xml_document doc;
    doc.load_string(R"(<BaseItemsGoods>
        <item type="B" id="0009" sortId="9" name="Sunset"><color red="34" orange="18"/></item>
        <item type="B" id="0001" sortId="1" name="Plain"/>
    </BaseItemsGoods>)");
    tabby::BaseItemGoods::loadData(doc.child("BaseItemsGoods"));
    ASSERT_TRUE(palette->roleBlock()->isLoaded());

    auto pic = palette->getBlockPic("B", "0009");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->bitmapData()->width(), 100);
    EXPECT_EQ(pic->bitmapData()->height(), 120);
    // The fixture block's centre (-2, -56) lands at (50, 60) of the capture.
    Cat sunset = catWith({{"red", 34}, {"orange", 18}}, Cat::CAT_PHASE_BLOCK);
    // The mask keeps the red, green and blue bytes and leaves out the top one.
    EXPECT_EQ(pic->bitmapData()->getPixel(50, 60), palette->getCatColor(sunset) & 0xffffff);
    // A block without colours is the grey one; a scale scales the capture.
    auto plain = palette->getBlockPic("B", "0001", 0.5f);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->bitmapData()->width(), 50);
    // This is the same point of the block as before, (50, 60) at half scale.
    EXPECT_EQ(plain->bitmapData()->getPixel(25, 30), GuiColors::GREY & 0xffffff);
    EXPECT_FALSE(palette->getBlockPic("B", "0404"));
}

TEST_F(GuiColorsTest, ThePaletteIsTheOneTheModelReadsEyeColoursFrom) {
    EXPECT_EQ(tabby::ColorPalette::current(), palette.get());
    palette.reset();
    // Destroying the palette must clear the pointer, or the model would go on reading from a dead
    // object.
    EXPECT_EQ(tabby::ColorPalette::current(), nullptr);
}
