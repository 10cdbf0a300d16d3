/*
 * Checks that the recorder finds which parts of the output changed between two frames, and that
 * redrawing just those parts is enough. record() compares a stage with the frame recorded before
 * it, and changedAreas() gives the rectangles to redraw. The first tests look at the rectangles
 * alone; the last one passes them to a software renderer and compares the pixels with a frame
 * drawn whole. The recorder and the renderer must live across frames, because both carry state
 * from one to the next.
 */
#include "platform/render/DrawRecorder.h"

#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using namespace platform;

constexpr int W = 480;
constexpr int H = 320;

std::shared_ptr<Shape> box(std::uint32_t rgb, float x, float y, float w, float h, float rotation = 0) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRoundRect(0, 0, w, h, 12, 12);
    s->setX(x);
    s->setY(y);
    s->setRotation(rotation);
    return s;
}

// A scene like the title's: a picture over the whole screen, still things on it, one small thing that moves.
struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(float(W), float(H));
    std::shared_ptr<Shape> background = box(0xf4c79a, 0, 0, float(W), float(H));
    std::shared_ptr<Shape> still = box(0x3a7bd5, 300, 40, 120, 90, 12);
    std::shared_ptr<Shape> mover = box(0xe0505a, 100, 200, 40, 30, 20);
    std::shared_ptr<TextField> label = std::make_shared<TextField>();
    // Children are added from back to front: the background first, the mover on top.
    Scene() {
        stage->setColor(0x202020);
        stage->addChild(background);
        stage->addChild(still);
        label->setSize(18);
        label->setWidth(200);
        label->setHeight(30);
        label->setText("START");
        label->setX(140);
        label->setY(60);
        stage->addChild(label);
        stage->addChild(mover);
    }
};

float covered(const std::vector<Rect>& areas) {
    float sum = 0;
    // Overlapping areas count twice, so the sum may exceed the screen area really touched but does
    // not fall below it.
    for (const Rect& r : areas)
        sum += r.width * r.height;
    return sum;
}

bool inside(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

TEST(DrawRecorderTest, AnUnchangedFrameHasNothingToRedrawAndTheFirstHasEverything) {
    Scene scene;
    DrawRecorder recorder;
    recorder.record(*scene.stage, Matrix{}, W, H);
    ASSERT_EQ(recorder.changedAreas().size(), 1u);
    EXPECT_EQ(recorder.changedAreas()[0], (Rect{0, 0, float(W), float(H)}));
    recorder.record(*scene.stage, Matrix{}, W, H);
    EXPECT_TRUE(recorder.changedAreas().empty());
    recorder.forget();
    recorder.record(*scene.stage, Matrix{}, W, H);
    EXPECT_EQ(covered(recorder.changedAreas()), float(W * H)) << "after forget() the next frame is drawn whole";
    recorder.record(*scene.stage, Matrix{}, W / 2, H);
    EXPECT_EQ(covered(recorder.changedAreas()), float(W / 2 * H)) << "a new output size is drawn whole";
}

TEST(DrawRecorderTest, ChangesCostTheAreaTheyTouch) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        // A part of the screen where the change must show; one reported area has to contain all of
        // it.
        Rect mustCover;
    };
    // The first case moves the mover from y 200 to 190, and its rectangle from 190 to 230 takes in
    // both the new place and most of the old one. In the reordering case the label's box ends at x
    // 340 and so lies over the still box, which starts near 300.
    const std::vector<Case> cases = {
        {"a small thing moves", [](Scene& s) { s.mover->setY(190); }, Rect{100, 190, 30, 40}},
        {"a small thing is tinted",
         [](Scene& s) {
             ColorTransform ct;
             ct.redOffset = -80;
             s.mover->setColorTransform(ct);
         },
         Rect{100, 205, 20, 20}},
        {"a text changes", [](Scene& s) { s.label->setText("STORE"); }, Rect{142, 62, 40, 16}},
        {"two overlapping things swap places in the order",
         [](Scene& s) { s.stage->setChildIndex(s.still, s.stage->numChildren() - 1); }, Rect{300, 40, 100, 90}},
        {"a thing is removed", [](Scene& s) { s.stage->removeChild(s.mover); }, Rect{100, 205, 20, 20}},
    };
    for (const Case& c : cases) {
        Scene scene;
        DrawRecorder recorder;
        recorder.record(*scene.stage, Matrix{}, W, H);
        // The second recording compares equal frames and leaves no areas, so what the third
        // reports comes from the change alone.
        recorder.record(*scene.stage, Matrix{}, W, H);
        c.change(scene);
        recorder.record(*scene.stage, Matrix{}, W, H);
        const std::vector<Rect> areas = recorder.changedAreas();
        ASSERT_FALSE(areas.empty()) << c.what;
        EXPECT_LE(areas.size(), DrawRecorder::MAX_AREAS) << c.what;
        bool covers = false;
        for (const Rect& a : areas)
            covers = covers || inside(a, c.mustCover);
        EXPECT_TRUE(covers) << c.what;
        // The limit is 46080 of the 153600 pixels.
        EXPECT_LT(covered(areas), 0.3f * W * H) << c.what << ": the whole screen must not be redrawn";
    }
}

std::uint32_t pixelAt(const SDL_Surface* s, int x, int y) {
    // The pitch is the length of a row in bytes and may exceed four times the width, so the row is
    // found in bytes before the cast to 32-bit pixels.
    return reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(s->pixels) + y * s->pitch)[x];
}

// One output as the window keeps it: a surface, and a renderer that lives as long, with its caches.
struct Output {
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    std::unique_ptr<SdlRenderer> renderer;
    Output(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          sdl(SDL_CreateSoftwareRenderer(surface)), renderer(std::make_unique<SdlRenderer>(sdl)) {
        renderer->setScaledCopies(true);
    }
    // The wrapper goes first, while the SDL renderer it was built on still exists, and the surface
    // last, as the SDL renderer draws into it. Left to the member's own destructor, the wrapper
    // would go after both.
    ~Output() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    void draw(const Stage& stage, const Matrix& placement, const Rect& stageArea, const std::vector<Rect>& areas) {
        renderer->renderStageAreas(stage, placement, stageArea, areas);
        // SDL may hold drawing commands back in a batch; the flush puts them into the surface
        // before pixelAt() reads it directly.
        SDL_RenderFlush(sdl);
    }
};

// The pixels of an output drawn once whole and then only where the recorder says it changed, against the
// same frame drawn whole: they must be the same, or the window would keep trails of what moved. In a window
// of another shape than the stage, what reaches past the stage stays off the black bars.
TEST(DrawRecorderTest, RedrawingOnlyTheChangedAreasGivesTheSamePixelsAsAWholeFrame) {
    for (float scale : {1.0f, 0.75f}) {
        // The extra 40 pixels make a bar of 20 on each side: at scale 0.75 the output is 400 by
        // 240 and the stage fills x 20 to 380.
        const int w = int(float(W) * scale) + 40;
        const int h = int(float(H) * scale);
        const Matrix placement = Matrix::translation(20, 0) * Matrix::scaling(scale, scale);
        const Rect stageArea{20, 0, float(W) * scale, float(H) * scale};
        const Rect all{0, 0, float(w), float(h)};
        Scene scene;
        // Reaches past the stage's left edge, as full-screen pictures reach past the screen.
        scene.stage->addChildAt(box(0x1e88e5, -30, 100, 60, 40), 1);
        Output incremental(w, h);
        Output whole(w, h);
        DrawRecorder recorder;
        recorder.record(*scene.stage, placement, w, h);
        // The first recording reports the whole output, which gives the later partial draws a
        // complete picture to build on.
        incremental.draw(*scene.stage, placement, stageArea, recorder.changedAreas());
        for (int step = 0; step < 12; ++step) {
            // Fractional steps and a turn put the edges between pixels, where an area cut too
            // tight would leave traces.
            scene.mover->setX(scene.mover->x() + 7.3f);
            scene.mover->setY(scene.mover->y() - 3.1f);
            scene.mover->setRotation(scene.mover->rotation() + 9);
            if (step == 5)
                scene.label->setText("GO");
            recorder.record(*scene.stage, placement, w, h);
            incremental.draw(*scene.stage, placement, stageArea, recorder.changedAreas());
            // Drawn whole on every frame too, so that both use the same scaled copies.
            whole.draw(*scene.stage, placement, stageArea, {all});
        }
        int differ = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                differ += pixelAt(incremental.surface, x, y) != pixelAt(whole.surface, x, y) ? 1 : 0;
        EXPECT_EQ(differ, 0) << "scale " << scale;
        for (int y = 0; y < h; y += 7) {
            // Columns 19 and w - 20 are the bar columns that touch the stage, where anything
            // reaching past its edge would show first.
            ASSERT_EQ(pixelAt(whole.surface, 19, y), 0xff000000u) << "the bar at y " << y << ", scale " << scale;
            ASSERT_EQ(pixelAt(whole.surface, w - 20, y), 0xff000000u) << "the bar at y " << y << ", scale " << scale;
        }
        // Row 20 is below the background's rounded corner and above the added box, which begins at
        // row 100, or 75 at the smaller scale.
        EXPECT_EQ(pixelAt(whole.surface, 20, 20), 0xfff4c79au) << "the stage's first column, scale " << scale;
    }
}

} // namespace
