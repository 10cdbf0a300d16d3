/*
 * Tests the package loader, the capture of a display object into a bitmap and the horizontal flip.
 * The loader tests pass a callback that counts its calls and tick the main scheduler by hand,
 * which tells a call made during construction from one made on a later tick. The package is
 * written into a temporary folder, and its symbols are then looked up in the shared library.
 */
#include "util/display/TulaLoader.h"

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/time/Scheduler.h"
#include "support/TempDir.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/files/TulaParameter.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using util::TulaDisplay;
using util::TulaLoader;
using util::TulaParameter;

TEST(TulaLoaderTest, AnEmptyFolderCallsBackBeforeTheConstructorReturns) {
    int calls = 0;
    TulaLoader loader(std::string(TulaParameter::FILE_TYPE_APP), "", "Goods2D", [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    platform::Scheduler::main().tick();
    EXPECT_EQ(calls, 1);
}

TEST(TulaLoaderTest, APackageLoadsOnALaterTickAndItsSymbolsBecomeAvailable) {
    const TempDir dir;
    const auto& root = dir.path();
    std::filesystem::create_directories(root / "tabby/images/ui");
    {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the loader looks for it. Mini places Icon under the instance name C0001,
        // the child looked up below.
        std::ofstream(root / "tabby/images/ui/Mini.pkg")
            << R"(<package name="Mini"><symbol name="Mini"><use name="C0001" symbol="Icon"/></symbol>
                  <symbol name="Icon"><shape><rect w="4" h="4" fill="#123456"/></shape></symbol></package>)";
    }
    TulaParameter::setRoot(TulaParameter::FILE_TYPE_APP, root.string());
    int calls = 0;
    TulaLoader loader(std::string(TulaParameter::FILE_TYPE_APP), "tabby/images/ui", "Mini", [&] { ++calls; });
    EXPECT_TRUE(loader.isExistFile());
    EXPECT_EQ(calls, 0);
    platform::Scheduler::main().tick();
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(loader.content());
    auto sprite = std::dynamic_pointer_cast<platform::Sprite>(loader.content());
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->getChildByName("C0001"));
    EXPECT_TRUE(util::SymbolLibrary::main().has("Icon"));

    // A missing file neither loads nor calls back.
    int missing = 0;
    TulaLoader none(std::string(TulaParameter::FILE_TYPE_APP), "tabby/images/ui", "Absent", [&] { ++missing; });
    platform::Scheduler::main().tick();
    EXPECT_FALSE(none.isExistFile());
    EXPECT_EQ(missing, 0);
    // The library is shared by the whole process, so Icon would otherwise still be found by later
    // tests.
    util::SymbolLibrary::main().remove("Mini");
}

TEST(TulaDisplayTest, CreateBitmapSizesFollowTheRectangleAndScale) {
    auto shape = std::make_shared<platform::Shape>();
    shape->graphics().beginFill(0x00ff00);
    shape->graphics().drawRect(-50, -50, 100, 100);
    struct Case {
        float w, h, sx, sy;
        int width, height;
    };
    // The expected size is the rectangle times the scale: 100 x 120 at 0.75 gives 75 x 90. The
    // first two rectangles reach beyond the 100 x 100 square, so the size cannot come from what is
    // drawn.
    const Case cases[] = {{184, 130, 1, 1, 184, 130}, {100, 120, 0.75f, 0.75f, 75, 90}, {10, 10, 2, 1, 20, 10}};
    for (const Case& c : cases) {
        auto bmp = TulaDisplay::createBitmap(*shape, -c.w / 2, -c.h / 2, c.w, c.h, c.sx, c.sy);
        ASSERT_TRUE(bmp);
        EXPECT_EQ(bmp->bitmapData()->width(), c.width);
        EXPECT_EQ(bmp->bitmapData()->height(), c.height);
        EXPECT_TRUE(bmp->smoothing());
    }
    EXPECT_EQ(TulaDisplay::createBitmap(*shape, 0, 0, 0, 10), nullptr);
    // The rectangle's top left lands on pixel (0, 0): a capture from the centre is green only
    // where the square is.
    auto corner = TulaDisplay::createBitmap(*shape, 0, 0, 100, 100);
    ASSERT_TRUE(corner);
    // The square ends at 50 both ways, so (10, 10) is opaque green and (60, 60) has alpha 0.
    EXPECT_EQ(corner->bitmapData()->getPixel32(10, 10), 0xff00ff00u);
    EXPECT_EQ(corner->bitmapData()->getPixel32(60, 60) >> 24, 0u);
}

TEST(TulaDisplayTest, FlippingTwiceRestoresTheObject) {
    platform::Sprite s;
    s.setX(12);
    s.setScaleX(-0.5f);
    TulaDisplay::flipHorizontal(s);
    EXPECT_EQ(s.scaleX(), 0.5f);
    TulaDisplay::flipHorizontal(s);
    // The flip negates the scale rather than forcing a sign: -0.5 becomes 0.5 and then -0.5 again.
    EXPECT_EQ(s.scaleX(), -0.5f);
    EXPECT_EQ(s.x(), 12);
}
