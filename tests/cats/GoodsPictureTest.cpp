/*
 * Checks the pictures that GoodsPicture builds for items against the shipped tables and art
 * packages, so a table row without its art fails here. The fixture points the asset root at the
 * source tree and fills the static item list before each test, then resets GoodsPicture and
 * empties the list afterwards. The tests go from plain bitmaps and their scale rules to the larger
 * framed pictures, the exchange rows and the delayed loading of the compose package. That package
 * is there only after a frame has run, so the tests that use it start the load and then step the
 * scene.
 */
#include "games/tabby/util/GoodsPicture.h"

#include "SceneFixture.h"
#include "games/tabby/dao/BaseItem.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/BaseShopGoods.h"
#include "games/tabby/util/UiPackage.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"

#include <cctype>
#include <cmath>
#include <pugixml.hpp>

using tabby::BaseItem;
using tabby::BaseItemGoods;
using tabby::GoodsPicture;

namespace {

// The order matters: entry i must name the colour at index i of a goods item's colors, because one
// index reads both.
const char* const COLOUR_ICON[] = {"Red", "Pink", "Orange", "Yellow", "Green", "Black", "Blue", "Purple"};

// The shipped tables and packages, read from the source tree.
class GoodsPictureTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, PAWBURY_SOURCE_DIR "/assets");
        // This path is taken relative to the root set just above. It is static, so TearDown puts
        // the usual value back for other tests.
        tabby::UiPackage::imgPath = "images/ui";
        GoodsPicture::reset();
        BaseItem::arryItems.clear();
        BaseItemGoods::loadData(table("BaseItemsGoods_en.xml").child("BaseItemsGoods"));
        BaseItem::loadData(table("BaseItemsComponent_en.xml").child("BaseItemsComponent"));
        // Guards the loops over the items, which would pass without checking anything if the
        // tables failed to load. A fatal failure here also keeps the test body from running.
        ASSERT_GT(BaseItem::arryItems.size(), 70u);
    }
    void TearDown() override {
        GoodsPicture::reset();
        tabby::UiPackage::imgPath = "tabby/images/ui";
        BaseItem::arryItems.clear();
        SceneFixture::TearDown();
    }
    // The returned reference stays good until the fixture goes: each document sits behind its own
    // pointer, so growing the vector does not move it. Nodes taken from it are only handles into
    // the document and need it alive.
    pugi::xml_document& table(const std::string& file) {
        docs.emplace_back(std::make_unique<pugi::xml_document>());
        // A non-fatal check, since the fatal kind cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(docs.back()->load_file((std::string(PAWBURY_SOURCE_DIR "/assets/datas/") + file).c_str()));
        return *docs.back();
    }
    std::vector<std::unique_ptr<pugi::xml_document>> docs;
};

} // namespace

TEST_F(GoodsPictureTest, EveryItemOfTheTablesHasItsPictures) {
    GoodsPicture::loadGoodsPic();
    GoodsPicture::loadComposePic();
    frame();
    for (const auto& item : BaseItem::arryItems) {
        auto compose = GoodsPicture::getItemComposeBitmap(*item, 0.8f);
        ASSERT_TRUE(compose) << item->code();
        EXPECT_GE(compose->bitmapData()->width(), 40) << item->code();
        // Components have only a compose picture to check. The cast below also rests on this test.
        if (!item->isGoods()) {
            continue;
        }
        const auto& goods = static_cast<const BaseItemGoods&>(*item);
        auto bmp = GoodsPicture::BmpDemo(goods);
        ASSERT_TRUE(bmp) << goods.code();
        const int w = bmp->bitmapData()->width(), h = bmp->bitmapData()->height();
        // Readable at 80 px: drawn at about that size, neither a speck nor a poster.
        EXPECT_GE(std::max(w, h), 70) << goods.code();
        EXPECT_LE(std::max(w, h), 150) << goods.code();
        // A picture, not a blank: a fair share of its box is drawn.
        int drawn = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // The top byte is alpha, so this counts pixels that are more than half opaque. For
                // an 80 by 80 bitmap, more than 1066 of the 6400 must be.
                drawn += (bmp->bitmapData()->getPixel32(x, y) >> 24) > 128;
            }
        }
        EXPECT_GT(drawn, w * h / 6) << goods.code();
        if (goods.type == BaseItem::ITEM_TYPE_FOOD) {
            EXPECT_TRUE(GoodsPicture::picture(GoodsPicture::GOODS_PACKAGE, goods.code())->getChildByName("_mcShadow"))
                << goods.code();
        }
        if (goods.type == BaseItem::ITEM_TYPE_VIDEO) {
            for (int i = 0; i < tabby::AttributeColors::COUNT; ++i) {
                if (goods.colors.at(i) > 0) {
                    EXPECT_TRUE(util::SymbolLibrary::main().has(std::string("McVidColor_") + COLOUR_ICON[i]));
                }
            }
        }
    }
    for (const char* name : {"McIconCube", "McIconVideo", "McIconFood", "McIconToy", "McVidStatues_Humanities",
                             "McVidStatues_Culture", "McVidStatues_Animal", "McVidStatues_Plant",
                             "McVidStatues_Element", "McVidStatues_Nature", "McVidStatues_Faith"}) {
        EXPECT_TRUE(util::SymbolLibrary::main().has(name)) << name;
    }
    // A code that no symbol matches gives an empty pointer, and the compose bitmap of an unknown
    // item below does the same.
    EXPECT_FALSE(GoodsPicture::picture(GoodsPicture::GOODS_PACKAGE, "F9999"));
    tabby::BaseItem unknown;
    unknown.type = "D";
    unknown.id = "9999";
    EXPECT_FALSE(GoodsPicture::getItemComposeBitmap(unknown, 1));
}

TEST_F(GoodsPictureTest, BitmapSizesFollowTheirScaleRules) {
    auto yarn = BaseItemGoods::getItemById("T", "0001");
    ASSERT_TRUE(yarn);
    auto pic = GoodsPicture::picture(GoodsPicture::GOODS_PACKAGE, "T0001");
    // Measured in the picture's own coordinates, so its position and scale in a parent play no
    // part.
    const platform::Rect b = pic->getBounds(pic.get());
    auto one = GoodsPicture::BmpDemo(*yarn);
    EXPECT_EQ(one->bitmapData()->width(), int(b.width));
    EXPECT_EQ(one->bitmapData()->height(), int(b.height));
    for (int size : {40, 80, 120}) {
        auto sized = GoodsPicture::getBmpDemo(*yarn, size);
        // The longer side is brought to the asked size and the other follows. One pixel of slack
        // covers the cut to whole pixels.
        EXPECT_NEAR(std::max(sized->bitmapData()->width(), sized->bitmapData()->height()), size, 1) << size;
    }
    auto half = GoodsPicture::getBmpDemoByScale(*yarn, 0.5f);
    // The height gains one pixel before scaling and the width does not: a picture of 81 by 81 at
    // 0.5 becomes 40 wide and 41 high.
    EXPECT_EQ(half->bitmapData()->height(), int((b.height + 1) * 0.5f));
    EXPECT_EQ(half->bitmapData()->width(), int(b.width * 0.5f));
}

TEST_F(GoodsPictureTest, LargePicturesAreFramedByType) {
    auto toy = GoodsPicture::ObjDemo(*BaseItemGoods::getItemById("T", "0002"));
    ASSERT_TRUE(std::dynamic_pointer_cast<platform::Bitmap>(toy));
    // The framed toy is larger than the toy at 1.5 alone: the cushion is in the picture.
    EXPECT_GT(toy->height(), GoodsPicture::getBmpDemoByScale(*BaseItemGoods::getItemById("T", "0002"), 1.5f)->height());

    // A video stays a live clip instead of becoming a bitmap, so its parts can be looked up by
    // name.
    auto video =
        std::dynamic_pointer_cast<platform::MovieClip>(GoodsPicture::ObjDemo(*BaseItemGoods::getItemById("V", "0005")));
    ASSERT_TRUE(video);
    auto content = video->getChild<platform::Sprite>("_mcTvContent");
    ASSERT_TRUE(content);
    auto screen = content->getChild<platform::Sprite>("_mcTvVideo");
    ASSERT_EQ(screen->numChildren(), 1);
    // Centred on the holder.
    platform::Rect shown = screen->getChildAt(0)->getBounds(screen.get());
    // The bounds are relative to the holder, whose origin is its middle: a picture from -40 with a
    // width of 80 has its centre at 0.
    EXPECT_NEAR(shown.x + shown.width / 2, 0, 1);
    EXPECT_NEAR(shown.y + shown.height / 2, 0, 1);

    auto milk = BaseItemGoods::getItemById("F", "0001");
    auto food = std::dynamic_pointer_cast<platform::Bitmap>(GoodsPicture::ObjDemo(*milk));
    ASSERT_TRUE(food);
    EXPECT_GT(food->bitmapData()->width(), 250);
    // The shadow was hidden only for the capture.
    EXPECT_TRUE(GoodsPicture::picture(GoodsPicture::GOODS_PACKAGE, "F0001")->getChildByName("_mcShadow")->visible());

    auto block =
        std::dynamic_pointer_cast<platform::Bitmap>(GoodsPicture::ObjDemo(*BaseItemGoods::getItemById("B", "0003")));
    ASSERT_TRUE(block);
    // A block is not enlarged: its large picture is as wide as its ordinary one.
    EXPECT_EQ(block->bitmapData()->width(),
              GoodsPicture::BmpDemo(*BaseItemGoods::getItemById("B", "0003"))->bitmapData()->width());
}

TEST_F(GoodsPictureTest, ExchangeRowsShowTheirPictureAtSixTenths) {
    tabby::BaseShopGoods::loadXml(table("BaseShopGoods_en.xml").child("BaseShopGoods"));
    ASSERT_EQ(tabby::BaseShopGoods::allGoods.size(), 4u);
    for (const auto& row : tabby::BaseShopGoods::allGoods) {
        auto pic = GoodsPicture::DemoPic(*row);
        ASSERT_TRUE(pic) << row->Id();
        EXPECT_FLOAT_EQ(pic->scaleX(), 0.6f);
        // Bounds in the picture's own space leave out the 0.6, so a width of 30 here is 18 once
        // shown.
        EXPECT_GT(pic->getBounds(pic.get()).width, 30);
    }
}

TEST_F(GoodsPictureTest, TheComposePackageArrivesOnALaterTickAndIsKept) {
    GoodsPicture::loadComposePic();
    // The call only starts the load, so nothing may be taken from the package until the next
    // frame.
    EXPECT_FALSE(util::SymbolLibrary::main().package(GoodsPicture::COMPOSE_PACKAGE));
    frame();
    EXPECT_TRUE(util::SymbolLibrary::main().package(GoodsPicture::COMPOSE_PACKAGE));
    auto first = GoodsPicture::picture(GoodsPicture::COMPOSE_PACKAGE, "D0001");
    ASSERT_TRUE(first);
    // Compares pointers: repeated calls must hand out the same clip, not an equal copy.
    EXPECT_EQ(GoodsPicture::picture(GoodsPicture::COMPOSE_PACKAGE, "D0001"), first);
    // A second call starts nothing new.
    GoodsPicture::loadComposePic();
    // Gives a second load, had one been started, the time to replace the kept clip before the
    // comparison.
    frame();
    EXPECT_EQ(GoodsPicture::picture(GoodsPicture::COMPOSE_PACKAGE, "D0001"), first);
}
