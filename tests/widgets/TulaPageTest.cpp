#include "util/widgets/TulaPage.h"

#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using util::TulaPage;

namespace {

constexpr float PAGE = 850;
constexpr int UNIT = 20;
// The list's window on the screen.
constexpr float LIST_X = 55, LIST_Y = 100;

// A paged list as the screens build one: the frame (the game's main container) on the stage, a
// holder placed where the list's window is, and in it the strip: a backing as wide as the strip
// and an item every 170 pixels that opens when clicked, unless the press was a drag.
class TulaPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<platform::ManualClock>(5'000'000);
        previous = platform::Clock::setDevice(clock);
        frame->setName("spMain");
        stage->addChild(frame);
        holder->setX(LIST_X);
        holder->setY(LIST_Y);
        frame->addChild(holder);
        holder->addChild(strip);
    }
    void TearDown() override {
        page.reset();
        platform::Clock::setDevice(previous);
    }

    void build(float width, int pages) {
        strip->graphics().beginFill(0xeeeeee);
        strip->graphics().drawRect(0, 0, width, 120);
        for (int i = 0; float(i) * 170 + 135 <= width; ++i) {
            auto item = std::make_shared<platform::Sprite>();
            item->setName("item" + std::to_string(i));
            item->setX(float(i) * 170 + 35);
            item->setY(20);
            item->graphics().beginFill(0x3366aa);
            item->graphics().drawRect(0, 0, 100, 80);
            item->addEventListener(platform::MouseEvent::CLICK, [this, i](platform::Event&) {
                if (!page->ifMove()) {
                    opened.push_back(i);
                }
            });
            strip->addChild(item);
        }
        page = std::make_unique<TulaPage>(
            strip, frame, PAGE, [this] { ++callbacks; }, 0, std::nullopt, UNIT);
        page->updatePage(pages);
    }
    // One frame: 1/60 s of the clock, then the stage's tick.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock->advance(17);
            stage->enterFrame();
        }
    }
    // Frames until the strip stops (bounded).
    void settle() {
        for (int i = 0; i < 400; ++i) {
            float before = strip->x();
            frames();
            if (strip->x() == before && !page->ifMove()) {
                return;
            }
        }
    }
    // Presses at screen x (in the list's band), drags to each x in turn, a frame per step.
    void drag(float from, std::initializer_list<float> path) {
        stage->pointerDown(from, 160);
        frames();
        for (float x : path) {
            stage->pointerMove(x, 160);
            frames();
        }
    }
    // The screen x of the middle of an item wholly inside the list's window.
    float itemInWindow() const {
        for (const auto& child : strip->children()) {
            platform::Rect b = child->getBounds(nullptr);
            if (b.x >= LIST_X && b.right() <= LIST_X + PAGE) {
                return b.x + b.width / 2;
            }
        }
        ADD_FAILURE() << "no item in the window";
        return 0;
    }
    void hold(int ms) {
        for (int t = 0; t < ms; t += 17) {
            frames();
        }
    }

    std::shared_ptr<platform::ManualClock> clock;
    std::shared_ptr<platform::Clock> previous;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(960, 640);
    std::shared_ptr<platform::Sprite> frame = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> holder = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> strip = std::make_shared<platform::Sprite>();
    std::unique_ptr<TulaPage> page;
    std::vector<int> opened;
    int callbacks = 0;
};

} // namespace

TEST_F(TulaPageTest, TheStripFollowsTheFingerUnboundedAndSpringsBackByQuartersToTheNearerEnd) {
    struct Case {
        const char* what;
        float width;
        int pages;
        float dragTo; // screen x the finger goes to from 500
        float rest;   // where the strip comes to rest
    };
    const Case cases[] = {
        {"one page, dragged right", PAGE, 1, 700, 0},
        {"one page, dragged left", PAGE, 1, 300, 0},
        {"past the near end", 3 * PAGE, 3, 800, 0},
        // 2000 wide over three pages of 850: the far edge stops at the window's far edge.
        {"past the far end of a short strip", 2000, 3, -1000, PAGE - 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        strip->removeChildren();
        strip->graphics().clear();
        strip->setX(0);
        build(c.width, c.pages);
        drag(500, {(500 + c.dragTo) / 2, c.dragTo});
        EXPECT_FLOAT_EQ(strip->x(), c.dragTo - 500) << "nothing bounds the strip under the finger";
        hold(600); // slow: no flick
        stage->pointerUp(c.dragTo, 160);
        const float pulled = c.dragTo - 500 - c.rest;
        frames();
        EXPECT_NEAR(strip->x(), c.rest + pulled * 0.75f, 0.01f) << "a quarter of the way back";
        frames();
        EXPECT_NEAR(strip->x(), c.rest + pulled * 0.5625f, 0.01f);
        settle();
        EXPECT_EQ(strip->x(), c.rest) << "settles on the bound";
        EXPECT_FALSE(page->ifMove());
    }
}

TEST_F(TulaPageTest, AQuickFlickCoastsAboutOnePageAndAPageIndexIsReported) {
    build(4 * PAGE, 4);
    EXPECT_EQ(page->PageMax(), 4);
    EXPECT_EQ(page->PageIndex(), 0);
    const int before = callbacks;
    drag(500, {470, 440});
    stage->pointerUp(440, 160);
    EXPECT_EQ(page->PageIndex(), 1) << "60 pixels left of home is page 1";
    EXPECT_GT(callbacks, before);
    const float released = strip->x();
    frames();
    EXPECT_NEAR(strip->x() - released, -PAGE / 3 * 0.75f, 0.01f) << "a third of a page, less a quarter";
    settle();
    // 850 × (1 − 0.75^13): the tail below 8 pixels a tick is cut.
    EXPECT_NEAR(strip->x() - released, -829.8f, 0.5f);

    // A flick needs more than the move unit: a quick drag of exactly that coasts only on the
    // speed of its last tick.
    for (float by : {float(UNIT), float(UNIT + 1)}) {
        strip->setX(-PAGE);
        settle();
        drag(500, {500 - by});
        stage->pointerUp(500 - by, 160);
        settle();
        const float travel = -PAGE - by - strip->x();
        if (by == UNIT) {
            EXPECT_LT(travel, 100) << "no flick";
        } else {
            EXPECT_GT(travel, 800) << "a flick";
        }
    }

    // The same drag held longer than half a second keeps only the speed of its last tick: none.
    strip->setX(-PAGE);
    drag(500, {470, 440, 440});
    hold(600);
    stage->pointerUp(440, 160);
    settle();
    EXPECT_FLOAT_EQ(strip->x(), -PAGE - 60);
}

TEST_F(TulaPageTest, ADragOfMoveUnitIsAMoveAndSwallowsTheClickButATapOpens) {
    build(3 * PAGE, 3);
    struct Case {
        float by;
        bool opens;
    };
    for (Case c : {Case{0, true}, Case{-1, true}, Case{-float(UNIT - 1), true}, Case{-float(UNIT), false},
                   Case{float(UNIT), false}}) {
        SCOPED_TRACE(c.by);
        strip->setX(0);
        opened.clear();
        // Over item 1 (screen x 55 + 205 + 50), dragged slowly and let go where the item still is.
        const float x = 310;
        drag(x, {x + c.by, x + c.by});
        hold(600);
        stage->pointerUp(x + c.by, 160);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
        settle();
        if (c.by == -1) {
            EXPECT_FLOAT_EQ(strip->x(), -1) << "a slow pixel's drag stays";
            EXPECT_EQ(page->PageIndex(), 1);
        }
    }
}

TEST_F(TulaPageTest, AReleaseOutsideTheStripEndsTheDrag) {
    build(3 * PAGE, 3);
    drag(500, {400, 300});
    hold(600);
    stage->pointerUp(300, 600); // below the list
    stage->pointerMove(100, 600);
    settle();
    EXPECT_FLOAT_EQ(strip->x(), -200) << "the pointer moving afterwards drags nothing";
}

TEST_F(TulaPageTest, ATouchThatCatchesAMovingStripOpensNothingAndHoldsItStill) {
    build(4 * PAGE, 4);
    struct Case {
        const char* what;
        std::function<void()> start;
    };
    const Case cases[] = {
        {"coasting after a flick",
         [&] {
             drag(500, {470, 440});
             stage->pointerUp(440, 160);
         }},
        {"turning a page by the wheel",
         [&] {
             stage->pointerMove(500, 160);
             stage->pointerWheel(0, -1);
         }},
        {"springing back",
         [&] {
             drag(500, {650, 800});
             hold(600);
             stage->pointerUp(800, 160);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        strip->setX(0);
        settle();
        opened.clear();
        c.start();
        frames(3);
        // A tap as the headless control sends one (press and release at once), and a held touch.
        float x = itemInWindow();
        stage->pointerDown(x, 160);
        stage->pointerUp(x, 160);
        EXPECT_TRUE(opened.empty());
        stage->pointerDown(x, 160);
        frames();
        const float held = strip->x();
        frames(5);
        EXPECT_FLOAT_EQ(strip->x(), held);
        stage->pointerUp(x, 160);
        EXPECT_TRUE(opened.empty());
        settle();
        x = itemInWindow();
        stage->pointerDown(x, 160);
        frames(3);
        stage->pointerUp(x, 160);
        EXPECT_EQ(opened.size(), 1u) << "a tap on a resting strip opens";
    }
}

TEST_F(TulaPageTest, TheWheelAndArrowKeysTurnTheListUnderThePointerByAPage) {
    build(3 * PAGE - 300, 3); // the last page is short
    struct Case {
        const char* what;
        std::function<void()> next, back;
        // The arrow keys also turn the list in sight with the pointer elsewhere; the wheel does not.
        bool turnsBeside;
    };
    const Case cases[] = {
        {"wheel", [&] { stage->pointerWheel(0, -1); }, [&] { stage->pointerWheel(0, 1); }, false},
        {"arrow keys", [&] { stage->keyDown("Right"); }, [&] { stage->keyDown("Left"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        strip->setX(0);
        stage->pointerMove(500, 160);
        c.next();
        frames();
        EXPECT_NEAR(strip->x(), -PAGE / 4, 0.01f) << "the glide of a flick: a quarter of the way each tick";
        EXPECT_TRUE(page->ifMove());
        settle();
        EXPECT_EQ(strip->x(), -PAGE);
        EXPECT_EQ(page->PageIndex(), 1);
        // Two quick turns add up; the last page stops at the strip's far edge.
        c.next();
        frames();
        c.next();
        settle();
        EXPECT_EQ(strip->x(), PAGE - (3 * PAGE - 300));
        c.back();
        settle();
        EXPECT_EQ(strip->x(), -PAGE);
        // Not under the pointer: beside the list, or with something laid over it.
        stage->pointerMove(500, 400);
        c.back();
        settle();
        EXPECT_EQ(strip->x(), c.turnsBeside ? 0 : -PAGE);
        if (c.turnsBeside) {
            c.next();
            settle();
        }
        auto cover = std::make_shared<platform::Sprite>();
        cover->graphics().beginFill(0);
        cover->graphics().drawRect(0, 0, 960, 640);
        frame->addChild(cover);
        stage->pointerMove(500, 160);
        c.back();
        settle();
        EXPECT_EQ(strip->x(), -PAGE);
        frame->removeChild(cover);
    }
}

TEST_F(TulaPageTest, WithTheFocusOnATileOfAnotherListTheArrowKeysTurnThatListOnly) {
    build(3 * PAGE, 3);
    // A second list below the first, on the same screen.
    auto otherHolder = std::make_shared<platform::Sprite>();
    otherHolder->setX(LIST_X);
    otherHolder->setY(LIST_Y + 200);
    frame->addChild(otherHolder);
    auto otherStrip = std::make_shared<platform::Sprite>();
    otherStrip->graphics().beginFill(0xeeeeee);
    otherStrip->graphics().drawRect(0, 0, 3 * PAGE, 120);
    auto tile = std::make_shared<platform::Sprite>();
    tile->graphics().beginFill(0x3366aa);
    tile->graphics().drawRect(0, 0, 100, 80);
    tile->addEventListener(platform::MouseEvent::CLICK, [](platform::Event&) {});
    otherStrip->addChild(tile);
    otherHolder->addChild(otherStrip);
    TulaPage other(otherStrip, frame, PAGE, nullptr, 0, std::nullopt, UNIT);
    other.updatePage(3);
    stage->pointerMove(5, 630);
    while (stage->keyFocus() != tile.get()) {
        ASSERT_NE(stage->navigator().move(false), nullptr);
    }
    stage->keyDown("Right");
    settle();
    frames(60);
    EXPECT_EQ(otherStrip->x(), -PAGE);
    EXPECT_EQ(strip->x(), 0);
}

TEST_F(TulaPageTest, ReleasedItListensToNothing) {
    build(3 * PAGE, 3);
    page->release();
    drag(500, {300});
    stage->pointerUp(300, 160);
    stage->pointerWheel(0, -1);
    frames(30);
    EXPECT_EQ(strip->x(), 0);
    EXPECT_FALSE(frame->hasEventListener(platform::Event::ENTER_FRAME));
}
