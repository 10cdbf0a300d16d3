/*
 * Checks how a MovieClip turns a Timeline of labels, tracks and keyframes into children, their
 * positions and a running playhead. The tests share the ten-frame timeline from sample(), and
 * jumps work on a clip standing alone. Playing needs a Stage: each enterFrame() moves a clip that
 * is on it and playing forward one frame, then runs that frame's script.
 */
#include "platform/display/MovieClip.h"

#include "platform/display/Stage.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

TimelineKeyframe key(int frame, float x, bool tween = false, float alpha = 1) {
    TimelineKeyframe k;
    k.frame = frame;
    k.x = x;
    k.alpha = alpha;
    k.tween = tween;
    return k;
}

// Ten frames: labels "en" (1), "ja" (5); "_body" on every frame and tweened x 0 -> 90 over
// 1..10; "_star" only on frames 5..7; "_eye" above "_star" with one key.
std::shared_ptr<const Timeline> sample() {
    auto t = std::make_shared<Timeline>();
    t->totalFrames = 10;
    t->labels = {{"en", 1}, {"ja", 5}};
    // Each call makes a new sprite, so clips built from one timeline can have children of their
    // own.
    auto makeSprite = [] { return std::make_shared<Sprite>(); };
    // The tween flag on the first key spreads 90 over 9 steps, 10 per frame: frame 4 gives x 30.
    t->tracks.push_back({"_body", makeSprite, 1, 10, {key(1, 0, true), key(10, 90)}});
    t->tracks.push_back({"_star", makeSprite, 5, 7, {}});
    t->tracks.push_back({"_eye", makeSprite, 1, 10, {key(1, 7)}});
    return t;
}

TEST(MovieClipTest, LabelsNameFramesAndCurrentLabelIsTheLastOneReached) {
    MovieClip clip(sample());
    EXPECT_EQ(clip.totalFrames(), 10);
    clip.gotoAndStop("ja");
    EXPECT_EQ(clip.currentFrame(), 5);
    EXPECT_EQ(clip.currentFrameLabel(), "ja");
    // Frame 7 carries no label of its own; the last one at or before it is "ja" on frame 5.
    clip.gotoAndStop(7);
    EXPECT_EQ(clip.currentLabel(), "ja");
    EXPECT_EQ(clip.currentFrameLabel(), "");
    clip.gotoAndStop("zh_TW");
    EXPECT_EQ(clip.currentFrame(), 7) << "an unknown label leaves the clip where it is";
    clip.gotoAndStop(99);
    EXPECT_EQ(clip.currentFrame(), 10);
}

TEST(MovieClipTest, ChildrenArePresentOnTheirFrameRangeInTrackOrderAndKeepTheirIdentity) {
    auto clip = std::make_shared<MovieClip>(sample());
    EXPECT_EQ(clip->getChildByName("_star"), nullptr);
    auto body = clip->getChildByName("_body");
    ASSERT_NE(body, nullptr);
    clip->gotoAndStop(5);
    auto star = clip->getChildByName("_star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(clip->getChildIndex(star), 1) << "between _body and _eye";
    EXPECT_EQ(clip->getChildByName("_body"), body);
    clip->gotoAndStop(8);
    EXPECT_EQ(clip->getChildByName("_star"), nullptr);
    clip->gotoAndStop(6);
    // The star is the same object after its absence on frame 8, so a reference held by code still
    // points at the child shown.
    EXPECT_EQ(clip->getChildByName("_star"), star);
}

TEST(MovieClipTest, KeyedPropertiesTweenBetweenKeyframesAndASingleKeyLeavesCodeInCharge) {
    auto clip = std::make_shared<MovieClip>(sample());
    struct Case {
        int frame;
        float x;
    };
    // The last case goes back from 10 to 2, so x must come from the frame number and not from
    // steps taken.
    for (Case c : {Case{1, 0}, Case{4, 30}, Case{10, 90}, Case{2, 10}}) {
        clip->gotoAndStop(c.frame);
        EXPECT_FLOAT_EQ(clip->getChildByName("_body")->x(), c.x) << "frame " << c.frame;
    }
    auto eye = clip->getChildByName("_eye");
    EXPECT_FLOAT_EQ(eye->x(), 7);
    eye->setX(50);
    clip->gotoAndStop(3);
    EXPECT_FLOAT_EQ(eye->x(), 50);
}

TEST(MovieClipTest, PlayingClipAdvancesOnePerTickLoopsAndRunsFrameScripts) {
    auto stage = std::make_shared<Stage>();
    auto clip = std::make_shared<MovieClip>(sample());
    stage->addChild(clip);
    std::vector<int> scriptFrames;
    clip->addFrameScript(3, [&] { scriptFrames.push_back(clip->currentFrame()); });
    clip->addFrameScript(10, [&] {
        scriptFrames.push_back(10);
        clip->gotoAndPlay(2);
    });
    // Nine ticks from frame 1 reach frame 10, whose script jumps to 2 within the same tick.
    for (int i = 0; i < 9; ++i)
        stage->enterFrame();
    EXPECT_EQ(clip->currentFrame(), 2) << "frame 10 jumped back to 2";
    // The tenth tick goes from 2 to 3 and runs that script a second time.
    stage->enterFrame();
    EXPECT_EQ(scriptFrames, (std::vector<int>{3, 10, 3}));

    clip->stop();
    stage->enterFrame();
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_FALSE(clip->isPlaying());
    clip->gotoAndStop(3);
    EXPECT_EQ(scriptFrames.size(), 3u) << "staying on a frame does not run its script again";
}

TEST(MovieClipTest, ClipLoopsToFrameOneAndStopFramesHaltIt) {
    // sample() returns a const Timeline, so a copy is made to add the stop frame.
    auto withStop = std::make_shared<Timeline>(*sample());
    withStop->stopFrames = {4};
    auto stage = std::make_shared<Stage>();
    auto looping = std::make_shared<MovieClip>(sample());
    auto stopping = std::make_shared<MovieClip>(withStop);
    stage->addChild(looping);
    stage->addChild(stopping);
    looping->gotoAndPlay(9);
    stage->enterFrame();
    stage->enterFrame();
    EXPECT_EQ(looping->currentFrame(), 1);
    // With the two ticks above this makes eight, enough to reach frame 9 if frame 4 did not stop
    // the clip.
    for (int i = 0; i < 6; ++i)
        stage->enterFrame();
    EXPECT_EQ(stopping->currentFrame(), 4);
    EXPECT_FALSE(stopping->isPlaying());
}

TEST(MovieClipTest, ClipOffTheStageDoesNotAdvance) {
    auto clip = std::make_shared<MovieClip>(sample());
    auto stage = std::make_shared<Stage>();
    stage->enterFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
}

} // namespace
