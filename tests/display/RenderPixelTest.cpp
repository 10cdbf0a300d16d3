/*
 * Renders small stages through SdlRenderer into memory and compares single pixels, written as
 * ARGB, with values worked out by hand or drawn by another path. The fixture owns the chain from
 * surface to SDL renderer to SdlRenderer; frame() draws the current stage and reads the output
 * back, so a test changes the scene, calls frame() and looks at pixels. The stage starts black,
 * which is why 0xff000000 means that nothing was drawn at a point. Frames of one test share the
 * renderer's cached copies, so the number of earlier frames can matter.
 */
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;

namespace {

// A 40 by 40 stage drawn by the SDL software renderer onto a surface, read back per pixel.
class RenderPixelTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so tests may use all three objects
    // unchecked; TearDown still runs.
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr);
        renderer = std::make_unique<SdlRenderer>(sdl);
        stage->setColor(0x000000);
    }
    void TearDown() override {
        // Reverse order of SetUp: the wrapper uses the SDL renderer, and that one draws into the
        // surface.
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    std::shared_ptr<BitmapData> frame() {
        renderer->renderStage(*stage);
        return renderer->readPixels();
    }
    // A 10 by 10 picture: left half grey 99, right half 200/100/50, top left pixel marked.
    static std::shared_ptr<Bitmap> picture() {
        auto data = std::make_shared<BitmapData>(10, 10, true, 0xff636363);
        data->fillRect({5, 0, 5, 10}, 0xffc86432);
        data->setPixel32(0, 0, 0xffffffff);
        return std::make_shared<Bitmap>(data);
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(40, 40);
};

TEST_F(RenderPixelTest, ColourTransformsAreExactIncludingNegativeOffsetsAndConcatenation) {
    auto outer = std::make_shared<Sprite>();
    auto inner = picture();
    outer->addChild(inner);
    stage->addChild(outer);
    struct Case {
        ColorTransform outer, inner;
        std::uint32_t left, right;
    };
    // The alpha multiplier keeps its default, so the picture stays opaque.
    ColorTransform half;
    half.redMultiplier = half.greenMultiplier = half.blueMultiplier = 0.5f;
    // Results are clamped to 0..255 per channel. Second case, right half 200/100/50: 200 + 156
    // stops at 255, 100 + 21 is 121, 50 - 69 stops at 0, giving ff7900. Last case, right half: 0.5
    // * (200 + 40) = 120, 0.5 * 140 = 70 and 0.5 * 90 = 45, giving 78462d.
    const Case cases[] = {
        {{}, {}, 0xff636363, 0xffc86432},
        // A cat's body colour 255/120/30 over mid grey: offsets are the colour minus 99.
        {{}, ColorTransform::offsets(156, 21, -69), 0xffff781e, 0xffff7900},
        {ColorTransform::offsets(-100, 0, 0), ColorTransform::offsets(0, 50, 0), 0xff009563, 0xff649632},
        // The parent's multiplier scales the child's offset: 0.5 * (99 + 40) = 69.5 -> 70.
        {half, ColorTransform::offsets(40, 40, 40), 0xff464646, 0xff78462d},
    };
    for (const Case& c : cases) {
        outer->setColorTransform(c.outer);
        inner->setColorTransform(c.inner);
        auto px = frame();
        EXPECT_EQ(px->getPixel32(2, 5), c.left) << std::hex << c.left;
        EXPECT_EQ(px->getPixel32(7, 5), c.right) << std::hex << c.right;
    }
}

TEST_F(RenderPixelTest, MirroringDrawsThePictureLeftOfItsOrigin) {
    auto p = picture();
    p->setX(20);
    p->setScaleX(-1);
    stage->addChild(p);
    auto px = frame();
    // Picture column n lands on output column 19 - n, so the corner is at 19 and column 7, in the
    // right half, at 12.
    EXPECT_EQ(px->getPixel32(19, 0), 0xffffffffu) << "the marked corner pixel sits just left of the origin";
    EXPECT_EQ(px->getPixel32(12, 5), 0xffc86432u);
    EXPECT_EQ(px->getPixel32(20, 5), 0xff000000u);
    p->setScaleX(1);
    px = frame();
    EXPECT_EQ(px->getPixel32(20, 0), 0xffffffffu);
}

TEST_F(RenderPixelTest, AlphaAndVisibilityConcatenateDownTheTree) {
    auto outer = std::make_shared<Sprite>();
    auto p = std::make_shared<Bitmap>(std::make_shared<BitmapData>(10, 10, true, 0xffffffff));
    outer->addChild(p);
    stage->addChild(outer);
    outer->setAlpha(0.5f);
    p->setAlpha(0.5f);
    std::uint32_t quarter = frame()->getPixel32(5, 5) & 0xff;
    // 0.5 * 0.5 * 255 is 63.75 over black; the margin of 2 leaves room for rounding in blending.
    EXPECT_NEAR(double(quarter), 64.0, 2.0);
    outer->setVisible(false);
    EXPECT_EQ(frame()->getPixel32(5, 5), 0xff000000u);
}

TEST_F(RenderPixelTest, SectorMaskRevealsThePictureOnlyInsideTheSector) {
    auto dial = std::make_shared<Bitmap>(std::make_shared<BitmapData>(40, 40, true, 0xff00ff00));
    auto sector = std::make_shared<Shape>();
    // A quarter from straight up, clockwise: the top right quadrant about (20, 20).
    sector->graphics().beginFill(0xffffff);
    sector->graphics().moveTo(20, 20);
    sector->graphics().lineTo(20, 2);
    sector->graphics().curveTo(38, 2, 38, 20);
    sector->graphics().lineTo(20, 20);
    sector->graphics().endFill();
    dial->setMask(sector);
    stage->addChild(dial);
    auto px = frame();
    // One sample in each quadrant, 8 pixels from the centre both ways; only the first is inside
    // the sector.
    EXPECT_EQ(px->getPixel32(28, 12), 0xff00ff00u);
    EXPECT_EQ(px->getPixel32(12, 12), 0xff000000u);
    EXPECT_EQ(px->getPixel32(28, 28), 0xff000000u);
    EXPECT_EQ(px->getPixel32(12, 28), 0xff000000u);
}

TEST_F(RenderPixelTest, MaskOnTheDisplayListIsPlacedByItsOwnTransformAndNotDrawn) {
    // As a dial is drawn: a moved container holds the picture and, beside it, the holder of
    // the sector that masks it.
    auto dial = std::make_shared<Sprite>();
    dial->setX(10);
    auto picture = std::make_shared<Bitmap>(std::make_shared<BitmapData>(20, 20, true, 0xff00ff00));
    auto holder = std::make_shared<Sprite>();
    holder->setY(10);
    auto sector = std::make_shared<Shape>();
    sector->graphics().beginFill(0xff0000);
    // Moved by dial and holder, the square covers 10 to 20 both ways on the stage, while the
    // picture covers x 10 to 30 and y 0 to 20.
    sector->graphics().drawRect(0, 0, 10, 10);
    holder->addChild(sector);
    dial->addChild(picture);
    dial->addChild(holder);
    stage->addChild(dial);
    picture->setMask(sector);
    auto px = frame();
    EXPECT_EQ(px->getPixel32(15, 15), 0xff00ff00u) << "revealed where the sector lies";
    EXPECT_EQ(px->getPixel32(15, 5), 0xff000000u) << "hidden above it";
    EXPECT_EQ(px->getPixel32(25, 15), 0xff000000u) << "hidden beside it";
    // The point is on the picture but masked away, so the pointer falls through to the stage.
    EXPECT_EQ(stage->hitTest(15, 5), stage.get());
    picture->setMask(nullptr);
    px = frame();
    EXPECT_EQ(px->getPixel32(15, 15), 0xffff0000u) << "no longer a mask, the sector is drawn again";
}

TEST_F(RenderPixelTest, StageIsStretchedOverTheOutputAndCaptureMatchesTheScreen) {
    stage->setSize(20, 20);
    auto p = picture();
    stage->addChild(p);
    auto px = frame();
    EXPECT_EQ(px->getPixel32(1, 1), 0xffffffffu) << "one stage pixel covers two output pixels";
    // Output (15, 10) is stage (7, 5), in the picture's right half.
    EXPECT_EQ(px->getPixel32(15, 10), 0xffc86432u);
    auto shot = SdlRenderer::capture(*stage, 40, 40);
    ASSERT_NE(shot, nullptr);
    // Every third pixel each way is compared, and the first mismatch ends the test.
    for (int y = 0; y < 40; y += 3)
        for (int x = 0; x < 40; x += 3)
            ASSERT_EQ(shot->getPixel32(x, y), px->getPixel32(x, y)) << x << "," << y;
}

TEST_F(RenderPixelTest, TurnedPictureLandsWhereItsMatrixPutsItOnEveryDrawingPath) {
    // The first frame draws through SDL's own rotation, later ones through the cached turned
    // copy; both must agree with the CPU compositor up to edge pixels.
    struct Case {
        float rotation, scaleX;
    };
    for (Case c : {Case{90, 1}, Case{90, -1}, Case{30, 1}, Case{-130, -1.5f}}) {
        // Clears the picture of the case before, as one stage serves all cases.
        stage->removeChildren();
        auto p = std::make_shared<Bitmap>(std::make_shared<BitmapData>(12, 6, true, 0xff00ff00));
        p->setX(20);
        p->setY(20);
        p->setRotation(c.rotation);
        p->setScaleX(c.scaleX);
        stage->addChild(p);
        // Opaque black like the stage, and drawn without the SDL renderer, so it is an independent
        // measure.
        BitmapData reference(40, 40, false, 0xff000000);
        reference.draw(*stage);
        for (int f = 0; f < 3; ++f) {
            auto px = frame();
            int lit = 0, differ = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x) {
                    // Green above 128 counts as lit, which turns blended edges into a yes or no
                    // before comparing.
                    bool a = ((px->getPixel32(x, y) >> 8) & 0xff) > 128;
                    bool b = ((reference.getPixel32(x, y) >> 8) & 0xff) > 128;
                    lit += b;
                    differ += a != b;
                }
            // The picture covers 72 pixels, or 108 at scale -1.5. This check keeps two blank
            // images from passing as equal.
            EXPECT_GT(lit, 50) << c.rotation;
            // SDL's own rotation (first sight) lands up to a pixel off; the cached copies may not.
            EXPECT_LE(differ, f == 0 ? 40 : 8) << "rotation " << c.rotation << " scaleX " << c.scaleX << " frame " << f;
        }
    }
}

TEST_F(RenderPixelTest, StageFillsARenderTargetTextureRatherThanTheWholeOutput) {
    stage->setSize(20, 20);
    stage->addChild(picture());
    SDL_Texture* target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 20, 20);
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(SDL_SetRenderTarget(sdl, target), 0);
    renderer->renderStage(*stage);
    EXPECT_EQ(renderer->outputWidth(), 20);
    // Read before the target is reset, since readPixels() takes what the renderer is set to draw
    // into.
    auto px = renderer->readPixels();
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_DestroyTexture(target);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px->width(), 20);
    // Had the 40 pixel output set the scale, (7, 5) would show stage (3, 2), which is grey, and
    // (12, 5) would still be on the picture.
    EXPECT_EQ(px->getPixel32(7, 5), 0xffc86432u) << "one stage pixel per target pixel";
    EXPECT_EQ(px->getPixel32(12, 5), 0xff000000u);
}

TEST_F(RenderPixelTest, UnchangedSceneUploadsNothingOnTheNextFrame) {
    auto p = picture();
    p->setColorTransform(ColorTransform::offsets(10, 0, 0));
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xff0000);
    s->graphics().drawCircle(30, 30, 5);
    stage->addChild(p);
    stage->addChild(s);
    // The first frame fills the renderer's cache; the second has only to reuse it.
    frame();
    EXPECT_GT(renderer->uploadsLastFrame(), 0u);
    frame();
    EXPECT_EQ(renderer->uploadsLastFrame(), 0u);
    p->setAlpha(0.5f); // fading reuses the tinted copy
    frame();
    EXPECT_EQ(renderer->uploadsLastFrame(), 0u);
}

} // namespace

TEST_F(RenderPixelTest, TheStageDrawsTheFocusRingAroundTheFocusedButtonAboveEverything) {
    auto button = std::make_shared<Sprite>();
    button->graphics().beginFill(0xffffff);
    button->graphics().drawRect(0, 0, 20, 20);
    button->setX(10);
    button->setY(10);
    // An empty CLICK listener is enough to make the sprite a Tab stop.
    button->addEventListener(MouseEvent::CLICK, [](Event&) {});
    stage->addChild(button);
    EXPECT_EQ(frame()->getPixel32(4, 20), 0xff000000u);
    stage->keyDown("Tab");
    // Something added later lies above the button, the ring above that too.
    auto over = std::make_shared<Shape>();
    over->graphics().beginFill(0x0000ff);
    // Covers x 0 to 10 and y 18 to 22, including both points sampled beside the button, so blue
    // there would mean the ring was drawn too early.
    over->graphics().drawRect(0, 18, 10, 4);
    stage->addChild(over);
    auto px = frame();
    // 6 px out from the button's edge: the orange band, with the cocoa edge either side of it.
    EXPECT_EQ(px->getPixel32(4, 20), 0xffff9f43u) << std::hex << px->getPixel32(4, 20);
    EXPECT_EQ(px->getPixel32(7, 20), 0xff6b4a3au) << std::hex << px->getPixel32(7, 20);
    EXPECT_EQ(px->getPixel32(20, 20), 0xffffffffu) << "the button itself is not covered";
}
