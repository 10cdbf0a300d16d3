/*
 * Builds small trees of named sprites and checks what happens when they change: frame ticks while
 * listeners remove objects, the events for entering and leaving the stage, and the parent and
 * order rules of containers. Listeners write into local logs and counters captured by reference,
 * and the tests compare those with the expected sequence after driving the stage.
 */
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

std::shared_ptr<Sprite> named(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    return s;
}

TEST(StageEnterFrameTest, ChildRemovingItselfDuringEnterFrameDoesNotDisturbItsSiblings) {
    auto stage = std::make_shared<Stage>();
    std::vector<std::string> ticks;
    std::vector<std::shared_ptr<Sprite>> kids;
    for (const char* n : {"a", "b", "c"}) {
        kids.push_back(named(n));
        stage->addChild(kids.back());
    }
    // The listener holds only a weak pointer. A shared one would let the sprite own a listener
    // that owns the sprite, and it would never expire.
    std::weak_ptr<Sprite> weakB = kids[1];
    kids[1]->addEventListener(Event::ENTER_FRAME, [&ticks, weakB](Event&) {
        ticks.push_back("b");
        // The locked pointer keeps the sprite alive until the removal returns, even when its
        // parent gives up the last other reference.
        if (auto b = weakB.lock())
            b->parent()->removeChild(b.get());
    });
    kids[0]->addEventListener(Event::ENTER_FRAME, [&](Event&) { ticks.push_back("a"); });
    kids[2]->addEventListener(Event::ENTER_FRAME, [&](Event&) { ticks.push_back("c"); });
    kids[1].reset(); // the stage is now its only owner

    stage->enterFrame();
    stage->enterFrame();
    // The first frame still reaches "c" although "b" left the list in the middle of the walk; the
    // second frame has only the two that remain.
    EXPECT_EQ(ticks, (std::vector<std::string>{"a", "b", "c", "a", "c"}));
    EXPECT_TRUE(weakB.expired());
}

TEST(StageEnterFrameTest, ObjectRemovedByAnEarlierListenerGetsNoTickThatFrame) {
    auto stage = std::make_shared<Stage>();
    auto a = named("a");
    auto b = named("b");
    stage->addChild(a);
    stage->addChild(b);
    int bTicks = 0;
    // The listener runs on "a", which was added first, so "b" leaves before its turn. The test
    // still holds "b", so a missing tick cannot be explained by its destruction.
    a->addEventListener(Event::ENTER_FRAME, [&](Event&) { stage->removeChild(b); });
    b->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++bTicks; });
    stage->enterFrame();
    EXPECT_EQ(bTicks, 0);
}

TEST(StageEnterFrameTest, AddedAndRemovedFromStageReachTheWholeSubtreeOnce) {
    auto stage = std::make_shared<Stage>();
    auto parent = named("parent");
    auto child = named("child");
    parent->addChild(child);
    std::vector<std::string> log;
    // Each listener copies the name, which dies with its loop pass. The raw pointer is valid
    // because the test holds both sprites, and it adds no ownership cycle.
    for (auto* o : {parent.get(), child.get()}) {
        std::string n = o->name();
        o->addEventListener(Event::ADDED_TO_STAGE, [&log, n](Event&) { log.push_back(n + "+"); });
        o->addEventListener(Event::REMOVED_FROM_STAGE, [&log, n, o](Event&) {
            // Still on the stage while being told it is leaving.
            log.push_back(n + (o->stage() ? "-" : "-gone"));
        });
    }
    stage->addChild(parent);
    EXPECT_EQ(child->stage(), stage.get());
    auto holder = named("holder");
    stage->addChild(holder);
    holder->addChild(parent); // moving within the stage leaves it and comes back
    stage->removeChild(holder);
    EXPECT_EQ(child->stage(), nullptr);
    // Adding the parent gives two entries, the move into the holder four, and removing the holder
    // the last two. In each group the parent is told before its child.
    EXPECT_EQ(log, (std::vector<std::string>{"parent+", "child+", "parent-", "child-", "parent+", "child+", "parent-",
                                             "child-"}));
}

TEST(StageEnterFrameTest, ContainerRefusesToHoldItsOwnAncestor) {
    auto a = named("a");
    auto b = named("b");
    a->addChild(b);
    // Accepting this would close a loop of parents. The refusal returns null and leaves the tree
    // as it was.
    EXPECT_EQ(b->addChild(a), nullptr);
    EXPECT_EQ(a->addChild(a), nullptr);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(a->contains(b.get()));
    EXPECT_FALSE(b->contains(a.get()));
}

TEST(StageEnterFrameTest, ChildOrderOperations) {
    auto s = named("s");
    auto a = named("a"), b = named("b"), c = named("c");
    s->addChild(a);
    s->addChild(b);
    s->addChildAt(c, 0);
    // Index 0 is the bottom of the stack, so the string reads from the lowest child to the
    // topmost.
    auto order = [&] {
        std::string o;
        for (const auto& k : s->children())
            o += k->name();
        return o;
    };
    EXPECT_EQ(order(), "cab");
    // The index counts after the child has been taken out: "cab" without c is "ab", and position 2
    // is then its end.
    s->setChildIndex(c, 2);
    EXPECT_EQ(order(), "abc");
    s->swapChildren(a.get(), c.get());
    EXPECT_EQ(order(), "cba");
    s->addChild(c); // already a child: moves to the top
    EXPECT_EQ(order(), "bac");
    EXPECT_EQ(s->getChildByName("a"), a);
    EXPECT_EQ(s->getChildIndex(b), 0);
    // An index beyond the three children gives null and removes nothing.
    EXPECT_EQ(s->removeChildAt(7), nullptr);
    s->removeChildren();
    EXPECT_EQ(s->numChildren(), 0);
    EXPECT_EQ(a->parent(), nullptr);
}

} // namespace
