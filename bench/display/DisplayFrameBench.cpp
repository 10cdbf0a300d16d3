// Frame cost of a stress scene (1000 tinted, rotated bitmaps and 100 text fields in nested
// containers) drawn through the display tree, against the same textures drawn with raw SDL
// calls in the same run, on the software renderer behind the offscreen video driver.
//
//   pw_display_bench [frames]

#include "../support/FrameStats.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The three group constants multiply to 10 * 10 * 10 = 1000 bitmaps. PICTURES * TINTS = 64 is the
// number of tinted textures the raw side prepares.
constexpr int WIDTH = 960;
constexpr int HEIGHT = 640;
constexpr int GROUPS = 10;
constexpr int SUBGROUPS = 10;
constexpr int PER_SUBGROUP = 10;
constexpr int TEXTS = 100;
constexpr int PICTURES = 8;
constexpr int TINTS = 8;

using Stats = bench::FrameStats;

// Takes its own copy of the samples, so callers can still use their vectors afterwards.
Stats stats(std::vector<double> ms) {
    return bench::frameStats(std::move(ms));
}

// Runs ten warm-up frames before the recorded ones, so first-use costs such as texture creation
// stay out of the samples. The callback's number counts the warm-up too: with 300 frames it
// receives 0 to 309, and the 300 samples come from 10 to 309.
std::vector<double> timeFrames(int frames, const std::function<void(int)>& frame) {
    std::vector<double> out;
    for (int i = -10; i < frames; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        frame(i + 10);
        auto t1 = std::chrono::steady_clock::now();
        if (i >= 0)
            out.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    return out;
}

// A round picture with soft edges, like a cat part drawn in mid grey.
std::shared_ptr<BitmapData> picture(int size, int variant) {
    auto b = std::make_shared<BitmapData>(size, size);
    float r = float(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measures from the pixel's centre, hence the 0.5. Alpha falls from 1 to 0 across the
            // last pixel of the radius: at size 40, pixel (0, 20) lies 19.51 from the centre,
            // giving 0.49 and an alpha byte of 125.
            float d = std::hypot(float(x) + 0.5f - r, float(y) + 0.5f - r);
            float a = std::clamp(r - d, 0.0f, 1.0f);
            // Grey rises from left to right by up to 39, and each variant adds 4. The largest
            // value used is 80 + 39 + 28 = 147, so it fits its byte when packed into the three
            // channels below.
            std::uint32_t g = std::uint32_t(80 + (x * 40 / size) + variant * 4);
            b->setPixel32(x, y, (std::uint32_t(a * 255) << 24) | (g << 16) | (g << 8) | g);
        }
    return b;
}

// The index is not checked and must be from 0 to TINTS - 1. Both sides take their tints from here,
// so their colours come from the same offsets.
ColorTransform tint(int i) {
    static const int offsets[TINTS][3] = {{156, 21, -69}, {-32, -99, 60}, {90, 90, -40},   {-60, 40, 120},
                                          {0, -50, -50},  {120, 0, 120},  {-99, -99, -99}, {30, 60, 90}};
    return ColorTransform::offsets(float(offsets[i][0]), float(offsets[i][1]), float(offsets[i][2]));
}

// One placement, read by both the display tree and the raw SDL loop. The picture and tint fields
// are indexes, not the objects themselves.
struct Item {
    int picture, tint;
    float x, y, angle, scale;
};

// Counts what the tree hands to the renderer, to measure the walk without any pixel work.
class NullRenderer : public Renderer {
public:
    void drawBitmap(const BitmapData&, const Rect&, const Matrix&, const ColorTransform&, bool) override { ++draws; }
    Rect targetBounds() const override { return {0, 0, float(WIDTH), float(HEIGHT)}; }
    long draws = 0;
};

} // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and is raised to the minimum of 20 frames. The
    // "upright" word counts only as the second argument, so a frame count must come before it.
    int frames = argc > 1 ? std::max(20, std::atoi(argv[1])) : 300;
    // "upright": the same scene with no rotation and scale 1, the common case of the game.
    bool upright = argc > 2 && std::string(argv[2]) == "upright";
    // Must be set before SDL_Init, which chooses the video driver. The last argument overrides a
    // value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_HIDDEN);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!sdl) {
        std::fprintf(stderr, "renderer: %s\n", SDL_GetError());
        return 1;
    }

    std::vector<std::shared_ptr<BitmapData>> pictures;
    for (int i = 0; i < PICTURES; ++i)
        pictures.push_back(picture(40 + i * 4, i));

    std::vector<Item> items;
    // Spreads the items by arithmetic instead of random numbers, so every run draws the same
    // scene. Item 10, for example, gets picture 2, tint 3, position (370, 530), angle 290 and
    // scale 0.8.
    for (int i = 0; i < GROUPS * SUBGROUPS * PER_SUBGROUP; ++i)
        items.push_back({i % PICTURES, (i / 3) % TINTS, float((i * 37) % (WIDTH - 60)), float((i * 53) % (HEIGHT - 60)),
                         upright ? 0.0f : float((i * 29) % 360), upright ? 1.0f : 0.8f + float(i % 5) * 0.1f});

    // The display tree: groups and subgroups at the origin, so both sides place items alike.
    auto stage = std::make_shared<Stage>(float(WIDTH), float(HEIGHT));
    stage->setColor(0xf4ecd8);
    std::vector<std::shared_ptr<Bitmap>> bitmaps;
    for (int g = 0; g < GROUPS; ++g) {
        auto group = std::make_shared<Sprite>();
        stage->addChild(group);
        for (int s = 0; s < SUBGROUPS; ++s) {
            auto sub = std::make_shared<Sprite>();
            group->addChild(sub);
            for (int k = 0; k < PER_SUBGROUP; ++k) {
                // The number of bitmaps made so far is the index of the next item. Adding each
                // bitmap to the list at the end of this loop body keeps bitmaps[i] paired with
                // items[i], which the animation relies on.
                const Item& it = items[bitmaps.size()];
                auto b = std::make_shared<Bitmap>(pictures[it.picture], true);
                b->setX(it.x);
                b->setY(it.y);
                b->setRotation(it.angle);
                b->setScaleX(it.scale);
                b->setScaleY(it.scale);
                b->setColorTransform(tint(it.tint));
                sub->addChild(b);
                bitmaps.push_back(b);
            }
        }
    }
    auto texts = std::make_shared<Sprite>();
    stage->addChild(texts);
    std::vector<std::shared_ptr<TextField>> fields;
    for (int i = 0; i < TEXTS; ++i) {
        auto f = std::make_shared<TextField>();
        f->setSize(16);
        f->setColor(0x5a3a22);
        f->setWidth(120);
        f->setHeight(24);
        // The multiplier gives each field a different number, so no two lines of text are the
        // same. Field 13 reads "Mimi 2947".
        f->setText("Mimi " + std::to_string(i * 7919 % 100000));
        // Eight columns of 120 fill the stage width. The last field is in row 12 at y = 576 and
        // ends at 600, still inside the height.
        f->setX(float((i % 8) * 120));
        f->setY(float((i / 8) * 48));
        texts->addChild(f);
        fields.push_back(f);
    }

    SdlRenderer renderer(sdl);
    auto treeFrame = [&](bool animate) {
        // The returned callback outlives the call that made it, so animate is captured by value,
        // while the scene is captured by reference.
        return [&, animate](int n) {
            if (animate && upright)
                for (std::size_t i = 0; i < bitmaps.size(); ++i)
                    bitmaps[i]->setX(items[i].x + float(n % 50));
            else if (animate)
                for (std::size_t i = 0; i < bitmaps.size(); ++i)
                    bitmaps[i]->setRotation(items[i].angle + float(n));
            // Turning or moving is done inside the timed frame, so the animated figures include
            // the cost of the property changes and of whatever they invalidate.
            renderer.renderStage(*stage);
            // SDL may queue draw commands. Flushing makes the pixel work happen within the
            // measured time, and the raw side does the same.
            SDL_RenderFlush(sdl);
        };
    };
    // The still scene has to be timed first, because the animated run leaves the bitmaps at their
    // last turned or moved pose.
    auto treeStatic = timeFrames(frames, treeFrame(false));
    auto treeAnimated = timeFrames(frames, treeFrame(true));

    // Raw SDL: the same pixels prepared once (tinted copies, text lines as the tree drew
    // them), drawn with one call each.
    std::vector<SDL_Texture*> tinted(PICTURES * TINTS);
    for (int p = 0; p < PICTURES; ++p)
        for (int t = 0; t < TINTS; ++t) {
            const BitmapData& src = *pictures[p];
            // Works on a copy because the tree's bitmaps share the source picture. Tinting happens
            // here, outside the timing, so the raw loop only copies finished textures.
            std::vector<std::uint32_t> px(src.pixels(), src.pixels() + src.width() * src.height());
            ColorTransform ct = tint(t);
            for (auto& v : px)
                v = ct.apply(v);
            SDL_Texture* tex =
                SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, src.width(), src.height());
            // The pitch is in bytes, four for each ARGB pixel. SDL copies the data, so px may go
            // away after this call.
            SDL_UpdateTexture(tex, nullptr, px.data(), src.width() * 4);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
            tinted[p * TINTS + t] = tex;
        }
    std::vector<SDL_Texture*> textTextures;
    for (const auto& f : fields) {
        // Each field is drawn once by the display code into a picture the size of its box, so the
        // raw side shows the same text without paying for layout.
        BitmapData line(int(f->boxWidth()), int(f->boxHeight()));
        line.draw(*f);
        SDL_Texture* tex =
            SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, line.width(), line.height());
        SDL_UpdateTexture(tex, nullptr, line.pixels(), line.width() * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        textTextures.push_back(tex);
    }
    auto rawFrame = [&](bool animate) {
        return [&, animate](int n) {
            // The same colour as the stage's background, 0xf4ecd8, split into its channels.
            SDL_SetRenderDrawColor(sdl, 0xf4, 0xec, 0xd8, 255);
            SDL_RenderClear(sdl);
            for (const Item& it : items) {
                const BitmapData& src = *pictures[it.picture];
                // Mirrors the tree's animation with the same frame number: upright items shift by
                // 0 to 49 pixels, the others turn by n degrees.
                float dx = animate && upright ? float(n % 50) : 0;
                SDL_FRect d{it.x + dx, it.y, float(src.width()) * it.scale, float(src.height()) * it.scale};
                // Turns around the top left corner, where a bitmap has its origin in the tree.
                // Without a given point SDL would turn around the middle of the rectangle and the
                // two scenes would not match.
                SDL_FPoint centre{0, 0};
                double angle = it.angle + (animate && !upright ? n : 0);
                SDL_RenderCopyExF(sdl, tinted[it.picture * TINTS + it.tint], nullptr, &d, angle, &centre,
                                  SDL_FLIP_NONE);
            }
            for (std::size_t i = 0; i < fields.size(); ++i) {
                SDL_FRect d{fields[i]->x(), fields[i]->y(), fields[i]->boxWidth(), fields[i]->boxHeight()};
                SDL_RenderCopyF(sdl, textTextures[i], nullptr, &d);
            }
            SDL_RenderFlush(sdl);
        };
    };
    auto rawStatic = timeFrames(frames, rawFrame(false));
    auto rawAnimated = timeFrames(frames, rawFrame(true));

    NullRenderer null;
    // Calls the stage's render directly with identity transforms, so what is left is the traversal
    // and the work of combining transforms.
    auto walk = timeFrames(frames, [&](int) { stage->render(null, Matrix{}, ColorTransform{}); });

    // The stage's tick, with the pointer away and resting on the scene: the difference is the
    // hover check (one hit test) that every tick makes while the pointer is on the screen.
    stage->pointerLeave();
    auto tickAway = timeFrames(frames, [&](int) { stage->enterFrame(); });
    // The middle of the stage, (480, 320). The pointer stays there through the ticks that follow.
    stage->pointerMove(float(WIDTH) / 2, float(HEIGHT) / 2);
    auto tickResting = timeFrames(frames, [&](int) { stage->enterFrame(); });

    // The ratio divides the tree's median by the raw median, so 1.00 means equal cost and 2.00
    // means the tree takes twice as long.
    auto report = [](const char* name, const std::vector<double>& tree, const std::vector<double>& raw) {
        Stats t = stats(tree), r = stats(raw);
        std::printf("%-9s tree p50 %7.2f ms  p99 %7.2f ms | raw SDL p50 %7.2f ms  p99 %7.2f ms | ratio p50 %.2f\n",
                    name, t.p50, t.p99, r.p50, r.p99, t.p50 / r.p50);
    };
    std::printf("scene: %d tinted %s bitmaps in %d nested containers, %d text fields, %dx%d, %d frames, "
                "software renderer (%s video); animated = every bitmap %s each frame\n",
                GROUPS * SUBGROUPS * PER_SUBGROUP, upright ? "upright" : "rotated and scaled", GROUPS * (SUBGROUPS + 1),
                TEXTS, WIDTH, HEIGHT, frames, SDL_GetCurrentVideoDriver(), upright ? "moves" : "turns");
    report("static", treeStatic, rawStatic);
    report("animated", treeAnimated, rawAnimated);
    Stats w = stats(walk);
    // The counter also ran during the ten warm-up frames, so they are added back to the divisor:
    // 300 samples stand for 310 walks.
    std::printf("tree walk alone (no pixels): p50 %.3f ms  p99 %.3f ms, %ld draws per frame\n", w.p50, w.p99,
                null.draws / long(walk.size() + 10));
    std::printf("textures cached: %zu\n", renderer.cachedTextures());
    Stats away = stats(tickAway), resting = stats(tickResting);
    std::printf("stage tick: pointer away p50 %.3f ms, resting on the scene (hover check) p50 %.3f ms\n", away.p50,
                resting.p50);

    // Textures belong to the renderer and are destroyed before it. The renderer then goes before
    // its window.
    for (SDL_Texture* t : tinted)
        SDL_DestroyTexture(t);
    for (SDL_Texture* t : textTextures)
        SDL_DestroyTexture(t);
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
