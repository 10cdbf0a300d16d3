// The shipped cat packages worn by the real figure: once coloured, no grey of the drawing may
// show anywhere, in any action (a grey piece outside the parts the figure tints would), and
// the colours given must be the ones seen.

#include "games/tabby/map/RoleSprite.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/TulaParameter.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using tabby::RoleSprite;

namespace {

const char* const ACTIONS[] = {"Normal", "Walk",  "Sleep", "Sit",   "Jump", "WatchTV",
                               "Eat",    "Swoop", "Back",  "Touch", "Home"};

struct Census {
    long opaque = 0;
    long grey = 0;
    std::vector<long> near;
    // With two colours or more: pixels within the first third of the way from the first colour
    // to the second (the tip's end of a gradient between them).
    long towardFirst = 0;
};

int distance(std::uint32_t p, std::uint32_t rgb) {
    int d = 0;
    for (int shift : {16, 8, 0}) {
        d = std::max(d, std::abs(int((p >> shift) & 255) - int((rgb >> shift) & 255)));
    }
    return d;
}

bool close(std::uint32_t p, std::uint32_t rgb, int tolerance) {
    for (int shift : {16, 8, 0}) {
        if (std::abs(int((p >> shift) & 255) - int((rgb >> shift) & 255)) > tolerance) {
            return false;
        }
    }
    return true;
}

class CatFigureTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock_ = std::make_shared<platform::ManualClock>(1'000'000);
        previousClock_ = platform::Clock::setDevice(clock_);
        platform::Scheduler::main().clear();
        platform::TweenManager::main().clear();
        util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, PAWBURY_SOURCE_DIR "/assets");
        previousPath_ = RoleSprite::imgPath;
        RoleSprite::imgPath = "images/Cats";
        ASSERT_TRUE(util::SymbolLibrary::main().loadFile(PAWBURY_SOURCE_DIR "/assets/images/ui/CatParts.pkg"));
        stage_ = std::make_shared<platform::Stage>();
    }
    void TearDown() override {
        stage_->removeChildren();
        platform::Scheduler::main().clear();
        platform::TweenManager::main().clear();
        util::SymbolLibrary::main().clear();
        RoleSprite::imgPath = previousPath_;
        platform::Clock::setDevice(previousClock_);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock_->advance(16);
            platform::Scheduler::main().tick();
            platform::TweenManager::main().tick();
            stage_->enterFrame();
        }
    }
    std::shared_ptr<RoleSprite> figure(const std::string& kind) {
        auto cat = std::make_shared<RoleSprite>();
        stage_->addChild(cat);
        bool loaded = false;
        cat->loadPicture(kind, [&] { loaded = true; });
        frames(2);
        EXPECT_TRUE(loaded && cat->isLoaded() && !cat->showsPlaceholder()) << kind;
        return cat;
    }
    // Pixels of the figure as drawn: how many are opaque, how many a neutral grey, and how
    // many lie within `tolerance` of each of the given colours.
    static Census census(const RoleSprite& cat, const std::vector<std::uint32_t>& colours, int tolerance = 12) {
        platform::Rect b = cat.getBounds(&cat);
        const float scale = 3;
        int w = int(std::ceil(b.width * scale)) + 4, h = int(std::ceil(b.height * scale)) + 4;
        platform::BitmapData out(w, h, true, 0);
        platform::Matrix m = platform::Matrix::scaling(scale, scale) * platform::Matrix::translation(1 - b.x, 1 - b.y);
        out.draw(cat, &m);
        Census c;
        c.near.assign(colours.size(), 0);
        // Neutral greys of the drawing's range; white highlights are above it. An edge between
        // complementary colours can blend to grey, so only grey with grey all round counts.
        auto neutral = [&](int x, int y) {
            std::uint32_t p = out.getPixel32(x, y);
            int r = (p >> 16) & 255, g = (p >> 8) & 255, bl = p & 255;
            return (p >> 24) >= 250 && std::abs(r - g) < 6 && std::abs(g - bl) < 6 && g > 40 && g < 235;
        };
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint32_t p = out.getPixel32(x, y);
                if ((p >> 24) < 250) {
                    continue;
                }
                ++c.opaque;
                bool grey = true;
                for (int dy = -1; dy <= 1 && grey; ++dy) {
                    for (int dx = -1; dx <= 1 && grey; ++dx) {
                        grey = neutral(x + dx, y + dy);
                    }
                }
                if (grey) {
                    ++c.grey;
                }
                for (std::size_t i = 0; i < colours.size(); ++i) {
                    if (close(p, colours[i], tolerance)) {
                        ++c.near[i];
                    }
                }
                if (colours.size() >= 2 && distance(p, colours[0]) * 3 < distance(colours[0], colours[1]) &&
                    distance(p, colours[1]) > distance(p, colours[0])) {
                    ++c.towardFirst;
                }
            }
        }
        return c;
    }

    std::shared_ptr<platform::ManualClock> clock_;
    std::shared_ptr<platform::Clock> previousClock_;
    std::shared_ptr<platform::Stage> stage_;
    std::string previousPath_;
};

} // namespace

TEST_F(CatFigureTest, ColouredKittensAndBlocksShowNoGreyInAnyAction) {
    struct Case {
        const char* kind;
        const char* tailClip;
        std::uint32_t body, tail, eye;
    };
    const Case cases[] = {
        {"C0001", RoleSprite::TAIL_GRADIENT, 0xff9a3c, 0x3c78ff, 0x40c060},
        {"C0001", RoleSprite::TAIL_NORMAL, 0xff6fa8, 0xff6fa8, 0x7050e0},
        {"B0001", nullptr, 0x5aa9e6, 0x5aa9e6, 0x5aa9e6},
    };
    for (const Case& k : cases) {
        auto cat = figure(k.kind);
        if (k.tailClip) {
            cat->changeTail(k.tailClip);
        }
        cat->changeColor(k.body, k.tail, k.eye);
        for (const char* act : ACTIONS) {
            cat->changeAction(act, true);
            frames(1);
            Census c = census(*cat, {k.body, k.tail});
            SCOPED_TRACE(std::string(k.kind) + " " + (k.tailClip ? k.tailClip : "no tail") + " " + act);
            ASSERT_GT(c.opaque, 500);
            EXPECT_LT(double(c.grey) / double(c.opaque), 0.002) << c.grey << " grey pixels";
            if (std::string(act) != "Home") {
                EXPECT_GT(double(c.near[0]) / double(c.opaque), 0.2) << "the body colour hardly shows";
            }
        }
        // The gradient tail's tip takes the tail colour: its end of the ramp shows on the tail.
        if (k.tailClip && std::string(k.tailClip) == RoleSprite::TAIL_GRADIENT) {
            cat->changeAction("Normal", true);
            frames(1);
            Census c = census(*cat, {k.tail, k.body});
            EXPECT_GT(c.towardFirst, 40) << "the tail colour does not show";
        }
        cat->release();
        stage_->removeChild(cat);
    }
}

// The no-result kind's fixed offsets colour its pale coat as its main colour says.
TEST_F(CatFigureTest, NoResultKindComesOutInItsMainColour) {
    struct Case {
        const char* mainColor;
        std::uint32_t seen; // the coat's base after the fixed offsets
    };
    const Case cases[] = {{"red", 0xd20046}, {"blue", 0x33d5ff}, {"yellow", 0xffc34a}, {"purple", 0xa07fff}};
    for (const Case& k : cases) {
        auto cat = figure("C9999");
        cat->changeColorC9999(k.mainColor);
        for (const char* act : {"Normal", "Sit", "Back"}) {
            cat->changeAction(act, true);
            frames(1);
            Census c = census(*cat, {k.seen});
            SCOPED_TRACE(std::string(k.mainColor) + " " + act);
            EXPECT_LT(double(c.grey) / double(c.opaque), 0.002) << c.grey << " grey pixels";
            EXPECT_GT(double(c.near[0]) / double(c.opaque), 0.2) << "the main colour hardly shows";
        }
        cat->release();
        stage_->removeChild(cat);
    }
}
