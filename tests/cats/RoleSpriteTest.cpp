/*
 * Checks the figure class on a stage driven by the fixture's manual clock. Test time moves by
 * frame, frames or runFor: a frame adds 16 ms, then runs due calls, tweens and clip frames, so
 * walks, waits and loop callbacks fall on predictable frames. loadedCat puts a figure on the stage
 * and runs the frame in which its package arrives, while the tests about late, missing or replaced
 * packages call loadPicture themselves. The tests then change action, direction, colour or tail
 * and read the outcome from the clip on show, with part finding the named pieces inside it.
 */
#include "games/tabby/map/RoleSprite.h"

#include "SceneFixture.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"

#include <cmath>
#include <optional>

using tabby::RoleSprite;

namespace {

class RoleSpriteTest : public SceneFixture {
protected:
    // A figure of the fixture kind on the stage, its package arrived.
    std::shared_ptr<RoleSprite> loadedCat(const std::string& kind = "C7001") {
        auto cat = std::make_shared<RoleSprite>();
        stage->addChild(cat);
        bool loaded = false;
        // The package and this callback are due by the next frame, hence the frame() below. The
        // callback writes to a local, so it has to be done before the return.
        cat->loadPicture(kind, [&] { loaded = true; });
        frame();
        EXPECT_TRUE(loaded);
        return cat;
    }

    // Searches depth first: a child's name is tested before its own children, and the next sibling
    // comes after both, so the first match in child order wins. The clip passed in is not tested
    // itself. Null means no such name, or a match that is not a Sprite.
    static std::shared_ptr<platform::Sprite> part(const platform::Sprite& clip, const std::string& name) {
        for (const auto& c : clip.children()) {
            if (c->name() == name) {
                return std::dynamic_pointer_cast<platform::Sprite>(c);
            }
            if (auto s = std::dynamic_pointer_cast<platform::Sprite>(c)) {
                if (auto found = part(*s, name)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
};

} // namespace

// One clip at a time is on the figure: going to Walk takes Normal off it, and going back to Normal
// shows it again, so the child count stays at 1.
TEST_F(RoleSpriteTest, ShowsOneActionClipAtTheOriginAndSwapsItBackIntoThePackage) {
    auto cat = loadedCat();
    ASSERT_TRUE(cat->mcCatNow());
    EXPECT_EQ(cat->mcCatNow()->name(), "Normal");
    EXPECT_EQ(cat->ActNow(), "Normal");
    cat->changeAction(RoleSprite::CAT_ACT_WALK);
    EXPECT_EQ(cat->mcCatNow()->name(), "Walk");
    EXPECT_EQ(cat->numChildren(), 1);
    EXPECT_FALSE(cat->getChildByName("Normal"));
    cat->changeAction(RoleSprite::CAT_ACT_NORMAL);
    EXPECT_EQ(cat->mcCatNow()->name(), "Normal");
    EXPECT_EQ(cat->numChildren(), 1);
}

TEST_F(RoleSpriteTest, AWalkOfAPixelOrLessArrivesAtOnceAndChangesNothing) {
    auto cat = loadedCat();
    cat->setX(100);
    cat->setY(200);
    int arrived = 0;
    // The offsets are 1 and 0.5, so neither axis moves more than a pixel, though the straight line
    // is about 1.12 long. Comparing that length with 1 would start a walk here.
    EXPECT_EQ(cat->walk2Pos(101, 200.5f, 1, [&] { ++arrived; }), 0);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(cat->ActNow(), "Normal");
    EXPECT_EQ(cat->Dir(), "Left");
    // Ten frames are 160 ms, enough for a started tween or a second arrival call to show.
    frames(10);
    EXPECT_FLOAT_EQ(cat->x(), 100);
    EXPECT_EQ(arrived, 1);
}

TEST_F(RoleSpriteTest, WalkDurationFollowsDistanceAndSpeedAndArrivalSettlesToNormal) {
    // The seconds follow from 50 pixels a second for each unit of speed: 130 / (50 * 1.3) = 2 and
    // 100 / 50 = 2. The 60 by 80 diagonal is 100 long, so at speed 2 it takes 100 / 100 = 1.
    struct Case {
        float dx, dy;
        double speed;
        double seconds;
        const char* dir;
    };
    // Kitten with tail (1.3), pure kitten (1), adult (2), a speed of 0 walking like 1; straight
    // down keeps the facing.
    const Case cases[] = {
        {130, 0, 1.3, 2.0, "Right"}, {-100, 0, 1, 2.0, "Left"}, {60, 80, 2, 1.0, "Right"}, {0, 100, 0, 2.0, "Left"}};
    for (const Case& c : cases) {
        auto cat = loadedCat();
        cat->setX(300);
        cat->setY(300);
        int arrived = 0;
        std::string actionAtArrival;
        // The action is noted inside the callback because the figure must already be back in
        // Normal when the arrival is told, not just some time later.
        double seconds = cat->walk2Pos(300 + c.dx, 300 + c.dy, c.speed, [&] {
            ++arrived;
            actionAtArrival = cat->ActNow();
        });
        EXPECT_DOUBLE_EQ(seconds, c.seconds) << c.dx << "," << c.dy;
        EXPECT_EQ(cat->ActNow(), "Walk");
        EXPECT_EQ(cat->Dir(), c.dir);
        // The two runs close in on the arrival. For a walk of 2 seconds, 1950 ms takes 122 frames
        // and ends at 1952 ms, and the next 100 ms takes 7 frames and ends at 2064 ms.
        runFor(std::int64_t(c.seconds * 1000) - 50);
        EXPECT_EQ(arrived, 0);
        runFor(100);
        EXPECT_EQ(arrived, 1);
        EXPECT_EQ(actionAtArrival, "Normal");
        EXPECT_FLOAT_EQ(cat->x(), 300 + c.dx);
        EXPECT_FLOAT_EQ(cat->y(), 300 + c.dy);
        stage->removeChild(cat);
    }
}

TEST_F(RoleSpriteTest, TheSortCallbackTicksEverySecondUntilTheTimerIsReleased) {
    auto cat = loadedCat();
    int sorts = 0;
    // 200 pixels at speed 1 take 4 seconds, so the first three ticks fall within the walk and the
    // fifth comes about a second after it.
    cat->walk2Pos(
        cat->x() + 200, 0, 1, nullptr, [&] { ++sorts; }, RoleSprite::CAT_ACT_SWOOP);
    EXPECT_EQ(cat->ActNow(), "Swoop");
    runFor(3050);
    EXPECT_EQ(sorts, 3);
    // The timer outlives the walk until something releases it.
    runFor(2000);
    EXPECT_EQ(sorts, 5);
    // Setting a wait releases the sort timer. Its 10 seconds lie far beyond the 2 seconds run
    // below, so its own callback plays no part.
    cat->wait(10'000, [] {});
    runFor(2000);
    EXPECT_EQ(sorts, 5);
}

TEST_F(RoleSpriteTest, ANewWaitOrWalkReplacesThePendingCallbackAndStopWalkForgetsArrival) {
    auto cat = loadedCat();
    std::vector<std::string> calls;
    cat->wait(500, [&] { calls.push_back("first"); });
    runFor(200);
    // About 200 ms of the first wait have passed. The 1000 ms below cover both deadlines, so the
    // single entry shows that the first callback was dropped, not merely late.
    cat->wait(500, [&] { calls.push_back("second"); });
    runFor(1000);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});

    // This walk needs 2 seconds. It is stopped after about half a second, and the 3 seconds that
    // follow would be enough to finish it if the stop had left anything running.
    cat->walk2Pos(cat->x() + 100, cat->y(), 1, [&] { calls.push_back("arrived"); });
    runFor(500);
    cat->stopWalk();
    float stoppedAt = cat->x();
    runFor(3000);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FLOAT_EQ(cat->x(), stoppedAt);

    // A wait's callback may start the next step at once.
    cat->wait(100, [&] { cat->wait(100, [&] { calls.push_back("chained"); }); });
    runFor(400);
    EXPECT_EQ(calls.back(), "chained");
}

TEST_F(RoleSpriteTest, StopMovingSettlesTheAction) {
    struct Case {
        const char* before;
        const char* after;
    };
    // Sleep settles to Sit and not to Normal, and a figure that already sits stays seated. Walk
    // and Jump end in Normal.
    const Case cases[] = {
        {"Walk", "Normal"}, {"Sleep", "Sit"}, {"Sit", "Sit"}, {"Normal", "Normal"}, {"Jump", "Normal"}};
    for (const Case& c : cases) {
        auto cat = loadedCat();
        int called = 0;
        // Walk goes through walk2Pos so that the stop has a movement and an arrival to cancel. The
        // other actions leave a loop callback pending, except Normal: it is already on show, and
        // an unforced change to the same action sets no callback.
        if (std::string(c.before) == "Walk") {
            cat->walk2Pos(cat->x() + 300, 0, 1, [&] { ++called; });
        } else {
            cat->changeAction(c.before, false, 3, [&] { ++called; });
        }
        cat->stopMoving();
        EXPECT_EQ(cat->ActNow(), c.after) << c.before;
        EXPECT_EQ(cat->mcCatNow()->name(), c.after);
        // 8 seconds outlast the 300 pixel walk, which would need 6.
        runFor(8000);
        EXPECT_EQ(called, 0) << c.before;
        stage->removeChild(cat);
    }
}

TEST_F(RoleSpriteTest, LoopCallbackRunsAfterTheClipReachedItsLastFrameThatManyTimes) {
    auto cat = loadedCat();
    int done = 0;
    cat->changeAction(RoleSprite::CAT_ACT_JUMP, true, 2, [&] { ++done; });
    // The jump clip has 5 frames and starts on the first: last frame after 4 ticks, then every 5.
    frames(8);
    // The second visit to the last frame comes at tick 4 + 5 = 9, so 8 ticks are one too few. The
    // 20 frames after the callback are four more passes and show that it runs once.
    EXPECT_EQ(done, 0);
    frame();
    EXPECT_EQ(done, 1);
    frames(20);
    EXPECT_EQ(done, 1);

    // The same name without force keeps the clip and sets no callback.
    auto clip = cat->mcCatNow();
    int again = 0;
    cat->changeAction(RoleSprite::CAT_ACT_JUMP, false, 1, [&] { ++again; });
    EXPECT_EQ(cat->mcCatNow(), clip);
    frames(20);
    EXPECT_EQ(again, 0);

    // A new action stops counting for the old one.
    int dropped = 0;
    // The callback belongs to the action it was set with. Changing to Sit before a frame has run
    // drops it, and its count is not carried over to the Sit clip.
    cat->changeAction(RoleSprite::CAT_ACT_WALK, false, 1, [&] { ++dropped; });
    cat->changeAction(RoleSprite::CAT_ACT_SIT);
    frames(20);
    EXPECT_EQ(dropped, 0);
}

// The facing belongs to the figure and is put on whichever clip it shows: Right is a scaleX of -1
// at x 0, Left is 1.
TEST_F(RoleSpriteTest, FacingRightMirrorsEveryClipAboutTheOriginUntilTurnedBack) {
    auto cat = loadedCat();
    cat->changeDir(std::string(RoleSprite::CAT_DIR_RIGHT));
    EXPECT_EQ(cat->Dir(), "Right");
    EXPECT_FLOAT_EQ(cat->mcCatNow()->scaleX(), -1);
    EXPECT_FLOAT_EQ(cat->mcCatNow()->x(), 0);
    cat->changeAction(RoleSprite::CAT_ACT_SIT);
    EXPECT_EQ(cat->Dir(), "Right");
    EXPECT_FLOAT_EQ(cat->mcCatNow()->scaleX(), -1);
    // Held so the clip can be looked at after it has left the figure. It must go back upright,
    // because the facing may have changed by the time it is used again.
    auto sit = cat->mcCatNow();
    cat->changeAction(RoleSprite::CAT_ACT_NORMAL);
    // The clip that went back into the package is upright again.
    EXPECT_FLOAT_EQ(sit->scaleX(), 1);
    EXPECT_FLOAT_EQ(cat->mcCatNow()->scaleX(), -1);
    cat->changeDir();
    EXPECT_EQ(cat->Dir(), "Left");
    EXPECT_FLOAT_EQ(cat->mcCatNow()->scaleX(), 1);
    cat->changeDir();
    EXPECT_EQ(cat->Dir(), "Right");
    // Sit goes on mirrored, is turned while on show, leaves and comes back. The 1 at the end shows
    // that the current facing counts, with no -1 left over on the clip.
    cat->changeAction(RoleSprite::CAT_ACT_SIT);
    cat->changeDir();
    cat->changeAction(RoleSprite::CAT_ACT_NORMAL);
    cat->changeAction(RoleSprite::CAT_ACT_SIT);
    EXPECT_FLOAT_EQ(cat->mcCatNow()->scaleX(), 1);
}

TEST_F(RoleSpriteTest, ColoursTintEveryDirectChildOfTheNamedPartsAsOffsetsFromMidGrey) {
    auto cat = loadedCat();
    cat->changeColor(0xff8040, 0x00ff00, 0x2040a0);
    auto clip = cat->mcCatNow();
    // Each offset is the channel minus 99: 0xff8040 gives 255 - 99 = 156, 128 - 99 = 29 and 64 -
    // 99 = -35. The eye takes the third colour, 0x2040a0: 32 - 99 = -67, 64 - 99 = -35 and 160 -
    // 99 = 61.
    const platform::ColorTransform body = platform::ColorTransform::offsets(156, 29, -35);
    const platform::ColorTransform eye = platform::ColorTransform::offsets(-67, -35, 61);
    for (const char* name : {"_body", "_ear_L", "_ear_R", "_foot_FL"}) {
        auto p = part(*clip, name);
        ASSERT_TRUE(p) << name;
        for (const auto& child : p->children()) {
            EXPECT_EQ(child->colorTransform(), body) << name;
        }
        // The named part itself stays untinted; the offsets sit on its direct children.
        EXPECT_TRUE(p->colorTransform().isIdentity()) << name;
    }
    EXPECT_EQ(part(*clip, "_eyeColor")->getChildAt(0)->colorTransform(), eye);
    // The eye's shine and the drawn tail keep their own colours.
    EXPECT_TRUE(part(*clip, "_eyes")->getChildByName("_mcShine")->colorTransform().isIdentity());
    EXPECT_TRUE(part(*clip, "_tail")->getChildAt(0)->colorTransform().isIdentity());
    // A later clip takes the same colours.
    cat->changeAction(RoleSprite::CAT_ACT_WALK);
    EXPECT_EQ(part(*cat->mcCatNow(), "_body")->getChildAt(0)->colorTransform(), body);
}

TEST_F(RoleSpriteTest, TheNoResultKindTakesItsTableColourOnBodyTailAndEyes) {
    struct Case {
        const char* colour;
        float r, g, b;
    };
    // These are ready offsets and not colours less 99: the -249 of red lies below the -99 that a
    // channel of 0 gives in changeColor.
    const Case cases[] = {{"red", -32, -249, -172},
                          {"yellow", 33, -47, -168},
                          {"blue", -191, -29, 39},
                          {"purple", -82, -115, 19},
                          {"none", 0, 0, 0}};
    for (const Case& c : cases) {
        auto cat = loadedCat();
        cat->changeColorC9999(c.colour);
        auto expected = platform::ColorTransform::offsets(c.r, c.g, c.b);
        auto clip = cat->mcCatNow();
        EXPECT_EQ(part(*clip, "_body")->getChildAt(0)->colorTransform(), expected) << c.colour;
        // The drawn tail is tinted here, while changeColor leaves it alone.
        EXPECT_EQ(part(*clip, "_tail")->getChildAt(0)->colorTransform(), expected) << c.colour;
        EXPECT_EQ(part(*clip, "_eyeColor")->getChildAt(0)->colorTransform(), expected) << c.colour;
        stage->removeChild(cat);
    }
}

TEST_F(RoleSpriteTest, TailsArePlacedAtTheNextActionChangeAndThePlainOneHidesItsContainer) {
    auto cat = loadedCat();
    // No tail clip: the drawn tail shows.
    EXPECT_TRUE(part(*cat->mcCatNow(), "_tail")->visible());
    EXPECT_EQ(part(*cat->mcCatNow(), "_tail")->getChildAt(0)->name(), "_mcTailFur");

    // changeTail only prepares the clip, which has no parent yet. The next changeAction puts it
    // into the new clip's tail container, where it takes the place of the drawn tail.
    cat->changeTail(RoleSprite::TAIL_NORMAL);
    auto tail = cat->mcTail();
    ASSERT_TRUE(tail);
    EXPECT_EQ(tail->parent(), nullptr);
    cat->changeAction(RoleSprite::CAT_ACT_WALK);
    auto container = part(*cat->mcCatNow(), "_tail");
    EXPECT_EQ(container->numChildren(), 1);
    EXPECT_EQ(container->getChildAt(0), tail);
    EXPECT_FALSE(container->visible());

    // The same kind keeps the clip; another kind replaces it and shows the container.
    cat->changeTail(RoleSprite::TAIL_NORMAL);
    EXPECT_EQ(cat->mcTail(), tail);
    // The old tail leaves its container at once, while the new one waits for the next action
    // change.
    cat->changeTail(RoleSprite::TAIL_GRADIENT);
    EXPECT_NE(cat->mcTail(), tail);
    EXPECT_EQ(tail->parent(), nullptr);
    cat->changeAction(RoleSprite::CAT_ACT_SIT);
    container = part(*cat->mcCatNow(), "_tail");
    EXPECT_TRUE(container->visible());
    EXPECT_EQ(container->getChildAt(0), cat->mcTail());
}

TEST_F(RoleSpriteTest, EachChangeColorStacksOneMoreGradientOnTheGradientTail) {
    auto cat = loadedCat();
    cat->changeTail(RoleSprite::TAIL_GRADIENT);
    cat->changeAction(RoleSprite::CAT_ACT_SIT);
    // This pointer keeps the same container in view throughout, even after its tail has been
    // replaced further down.
    auto gradient = part(*cat->mcTail(), "_gradient");
    ASSERT_TRUE(gradient);
    cat->changeColor(0x3060c0, 0xe04040, 0x20a020);
    EXPECT_EQ(gradient->numChildren(), 1);
    // The same colours again still add a fill, so the count is one per call and not one per
    // distinct colour.
    cat->changeColor(0x3060c0, 0xe04040, 0x20a020);
    ASSERT_EQ(gradient->numChildren(), 2);
    // The rectangle covers the tail clip.
    platform::Rect tailBox = cat->mcTail()->getBounds(gradient.get());
    // Both boxes are measured in the gradient container's own coordinates, so they can be compared
    // directly. Index 1 is the newer fill.
    platform::Rect fill = gradient->getChildAt(1)->getBounds(gradient.get());
    EXPECT_NEAR(fill.x, tailBox.x, 1);
    EXPECT_NEAR(fill.height, tailBox.height, 1);
    // A plain tail takes no gradient.
    cat->changeTail(RoleSprite::TAIL_NORMAL);
    cat->changeColor(0x3060c0, 0xe04040, 0x20a020);
    EXPECT_EQ(gradient->numChildren(), 2);
}

TEST_F(RoleSpriteTest, AnActionAskedBeforeThePackageArrivesShowsThenWithoutItsLoopCallback) {
    auto cat = std::make_shared<RoleSprite>();
    stage->addChild(cat);
    // No clip exists yet, so the colour has to be remembered until Jump appears: 0xaa is 170,
    // which gives 170 - 99 = 71, and the two zero channels give -99.
    cat->changeColor(0xaa0000, 0xaa0000, 0xaa0000);
    cat->loadPicture("C7001");
    int looped = 0;
    cat->changeAction(RoleSprite::CAT_ACT_JUMP, false, 1, [&] { ++looped; });
    EXPECT_FALSE(cat->mcCatNow());
    frame();
    ASSERT_TRUE(cat->mcCatNow());
    EXPECT_EQ(cat->mcCatNow()->name(), "Jump");
    EXPECT_EQ(part(*cat->mcCatNow(), "_body")->getChildAt(0)->colorTransform(),
              platform::ColorTransform::offsets(71, -99, -99));
    // 30 frames are about six passes of the 5-frame clip, so a loop count of 1 would have been
    // reached had it been kept.
    frames(30);
    EXPECT_EQ(looped, 0);
}

TEST_F(RoleSpriteTest, AMissingPackageOrActionShowsAGreySilhouetteAndTheRoomGoesOn) {
    auto cat = std::make_shared<RoleSprite>();
    stage->addChild(cat);
    int loaded = 0;
    cat->loadPicture("C0404", [&] { ++loaded; });
    frame();
    // The load callback comes for a missing package too, so whoever waits for it can go on;
    // isLoaded tells the two outcomes apart.
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(cat->isLoaded());
    EXPECT_TRUE(cat->showsPlaceholder());
    EXPECT_GT(cat->getBounds().height, 40);
    int looped = 0;
    // Without a clip there are no frames to count, yet the loop callback still comes: two loops
    // within 1.1 seconds here, and one within 0.6 for the missing action below.
    cat->changeAction(RoleSprite::CAT_ACT_JUMP, true, 2, [&] { ++looped; });
    runFor(1100);
    EXPECT_EQ(looped, 1);
    // Walks and waits do not need the pictures.
    int arrived = 0;
    cat->walk2Pos(cat->x() + 50, 0, 1, [&] { ++arrived; });
    runFor(1100);
    EXPECT_EQ(arrived, 1);

    auto known = loadedCat();
    // This package did arrive but has no clip for this action. The placeholder stands in and
    // mcCatNow is null until an action with a clip is asked for.
    known->changeAction(RoleSprite::CAT_ACT_EAT, false, 1, [&] { ++looped; });
    EXPECT_TRUE(known->showsPlaceholder());
    EXPECT_FALSE(known->mcCatNow());
    runFor(600);
    EXPECT_EQ(looped, 2);
    known->changeAction(RoleSprite::CAT_ACT_NORMAL);
    EXPECT_FALSE(known->showsPlaceholder());
    EXPECT_TRUE(known->mcCatNow());
}

TEST_F(RoleSpriteTest, ReleaseDropsClipsCallbacksAndColours) {
    auto cat = loadedCat();
    cat->changeTail(RoleSprite::TAIL_GRADIENT);
    cat->changeColor(0x123456, 0x123456, 0x123456);
    int called = 0;
    // Both callbacks would fall due in the 3 seconds below, the sort after 1 and the arrival after
    // 2, so a count of 0 means that release ended the timer as well as the walk.
    cat->walk2Pos(
        cat->x() + 100, 0, 1, [&] { ++called; }, [&] { ++called; });
    cat->release();
    EXPECT_EQ(cat->numChildren(), 0);
    EXPECT_FALSE(cat->mcCatNow());
    EXPECT_FALSE(cat->mcTail());
    EXPECT_FALSE(cat->bodyTransform());
    EXPECT_FALSE(cat->isLoaded());
    runFor(3000);
    EXPECT_EQ(called, 0);
}

TEST_F(RoleSpriteTest, AnArrivalMayStartTheNextWalkAsTheRoomsLoopDoes) {
    auto cat = loadedCat();
    cat->setX(100);
    std::vector<float> arrivals;
    // next passes itself on and holds everything by reference, so it has to outlive the last
    // arrival. The size is read after the push: 1 sends the figure to 100, 2 back to 200, and 3
    // ends the chain.
    std::function<void()> next = [&] {
        arrivals.push_back(cat->x());
        if (arrivals.size() < 3) {
            cat->walk2Pos(arrivals.size() % 2 ? 100.0f : 200.0f, 0, 2, next);
        }
    };
    cat->walk2Pos(200, 0, 2, next);
    // Each leg is 100 pixels at speed 2, so 1 second. The 200 ms on top of three legs leave room
    // for rounding each one up to whole frames.
    runFor(3200);
    EXPECT_EQ(arrivals, (std::vector<float>{200, 100, 200}));
    EXPECT_EQ(cat->ActNow(), "Normal");
    EXPECT_EQ(cat->Dir(), "Right");
}

TEST_F(RoleSpriteTest, AnotherKindReplacesTheClipsOfTheKindBefore) {
    auto cat = loadedCat("B0001");
    auto blockClip = cat->mcCatNow();
    ASSERT_TRUE(blockClip);
    cat->changeDir();
    int loaded = 0;
    // Both loads are asked for before a frame runs, and the later one wins. A missing package
    // calls back as well, so a count of 1 shows that the first request's callback was dropped.
    cat->loadPicture("C0404", [&] { ++loaded; });
    cat->loadPicture("C7001", [&] { ++loaded; });
    frame();
    EXPECT_EQ(loaded, 1);
    ASSERT_TRUE(cat->mcCatNow());
    EXPECT_NE(cat->mcCatNow(), blockClip);
    EXPECT_TRUE(part(*cat->mcCatNow(), "_face"));
    EXPECT_FALSE(cat->showsPlaceholder());
    EXPECT_EQ(cat->numChildren(), 1);
    // The turn was made while the old kind was on show and carries over to the new clip, while the
    // old clip is left upright.
    EXPECT_FLOAT_EQ(cat->mcCatNow()->scaleX(), -1);
    EXPECT_FLOAT_EQ(blockClip->scaleX(), 1);
}
