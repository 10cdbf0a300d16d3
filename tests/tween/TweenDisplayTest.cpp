#include "platform/display/DisplayObject.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Tween.h"
#include "tween/TweenClockTest.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace platform;

using TweenDisplayTest = TweenClockTest;

TEST_F(TweenDisplayTest, ChainedDisplayPropertiesMoveTogether) {
    auto s = std::make_shared<Sprite>();
    s->setX(10);
    s->setAlpha(1);
    s->setRotation(0);
    bool done = false;
    Tween::to(s, 0.5).x(110).y(-20).scale(3).rotation(90).alpha(0).ease(Ease::Linear, EaseDir::In).onComplete([&] {
        done = true;
    });
    at(0);
    at(250);
    EXPECT_FLOAT_EQ(s->x(), 60);
    EXPECT_FLOAT_EQ(s->y(), -10);
    EXPECT_FLOAT_EQ(s->scaleX(), 2);
    EXPECT_FLOAT_EQ(s->scaleY(), 2);
    EXPECT_FLOAT_EQ(s->rotation(), 45);
    EXPECT_FLOAT_EQ(s->alpha(), 0.5f);
    EXPECT_FALSE(done);
    at(500);
    EXPECT_FLOAT_EQ(s->x(), 110);
    EXPECT_FLOAT_EQ(s->alpha(), 0);
    EXPECT_TRUE(done);
}

// Sliding a bar back while an older, longer slide still runs: the newer tween takes y for good,
// even after it has ended, while the older one keeps x and its completion, so a chain waiting on
// it goes on.
TEST_F(TweenDisplayTest, NewerTweenTakesOverAPropertyButTheOlderOneStillCompletes) {
    auto s = std::make_shared<Sprite>();
    bool olderDone = false;
    Tween::to(s, 2.0).y(100).x(100).onComplete([&] { olderDone = true; });
    at(0);
    at(1'000);
    Tween::to(s, 0.5).y(0);
    at(1'000);
    at(1'250);
    EXPECT_FLOAT_EQ(s->y(), 25); // halfway from 50 down to 0
    at(1'500);
    EXPECT_FLOAT_EQ(s->y(), 0);
    at(1'800);
    EXPECT_FLOAT_EQ(s->y(), 0);
    EXPECT_FLOAT_EQ(s->x(), 90);
    at(2'000);
    EXPECT_FLOAT_EQ(s->x(), 100);
    EXPECT_FLOAT_EQ(s->y(), 0);
    EXPECT_TRUE(olderDone);
}

TEST_F(TweenDisplayTest, DisplayObjectGoneMidTweenAndKillByRawPointer) {
    auto kept = std::make_shared<Sprite>();
    auto dropped = std::make_shared<Sprite>();
    bool droppedDone = false;
    Tween::to(dropped, 1.0).x(100).onComplete([&] { droppedDone = true; });
    Tween::to(kept, 1.0).x(100);
    at(0);
    dropped.reset();
    // Killed through the base pointer the object knows itself by, as a screen's own code would.
    Tween::killTweensOf(static_cast<DisplayObject*>(kept.get()));
    at(1'000);
    EXPECT_FALSE(droppedDone);
    EXPECT_FLOAT_EQ(kept->x(), 0);
    EXPECT_EQ(TweenManager::main().count(), 0u);
}

// A null target counts as one already gone, not as a misuse.
TEST_F(TweenDisplayTest, DisplayPropertyOnAPlainObjectIsAnErrorButANullTargetIsGone) {
    auto plain = std::make_shared<int>(0);
    EXPECT_THROW(Tween::to(plain, 1.0).x(3), std::logic_error);
    bool done = false;
    Tween t = Tween::to(std::shared_ptr<Sprite>(), 1.0).x(3).onComplete([&] { done = true; });
    EXPECT_FALSE(t.running());
    at(2'000);
    EXPECT_FALSE(done);
}
