/*
 * Checks GraphicNumber through the digit sprites it puts on display: which digits show, where they
 * stand, how a count advances and how a wave moves them. The fixture registers a ten-frame digit
 * symbol in the shared symbol library before each test and removes it afterwards. Counts advance
 * by direct tick() calls, while the wave runs on the shared TweenManager under a manual clock, so
 * no test waits for real time.
 */
#include "util/widgets/GraphicNumber.h"

#include "platform/display/MovieClip.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"
#include "util/display/AssetPackage.h"
#include "util/display/SymbolLibrary.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using util::GraphicNumber;

namespace {

// A digit symbol whose frames are labelled like the game's: Num0 … Num9.
class GraphicNumberTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string xml = "<package name='Digits'><symbol name='TestDigits' frames='10' play='false'>";
        // Frames count from 1 and digits from 0, so digit d sits on frame d + 1: Num0 on frame 1,
        // Num9 on frame 10.
        for (int d = 0; d < 10; ++d) {
            xml += "<label frame='" + std::to_string(d + 1) + "' name='Num" + std::to_string(d) + "'/>";
        }
        xml += "</symbol></package>";
        std::string error;
        util::SymbolLibrary::main().add(util::AssetPackage::parse(xml, "Digits.pkg", &error));
        ASSERT_TRUE(error.empty()) << error;
        number = std::make_shared<GraphicNumber>();
    }
    void TearDown() override { util::SymbolLibrary::main().remove("Digits"); }

    // The digits on display, left to right, read from their frame labels.
    std::string shown() const {
        std::vector<std::pair<float, std::string>> digits;
        for (const auto& d : number->arryNumbers()) {
            if (number->contains(d.get())) {
                digits.emplace_back(d->x(), d->currentFrameLabel().substr(3));
            }
        }
        // The list runs from the rightmost digit to the left, so sorting by x gives reading order;
        // the label decides only between equal positions.
        std::sort(digits.begin(), digits.end());
        std::string s;
        for (const auto& [x, t] : digits) {
            s += t;
        }
        return s;
    }

    std::shared_ptr<GraphicNumber> number;
};

} // namespace

TEST_F(GraphicNumberTest, LeadingZerosAndAlignmentPlaceTheDigits) {
    number->init("TestDigits", 20, "left", 3);
    number->updateNumber(7);
    EXPECT_EQ(shown(), "007");
    // Left alignment starts the rightmost digit at three widths and steps back by one each.
    ASSERT_GE(number->arryNumbers().size(), 3u);
    EXPECT_EQ(number->arryNumbers()[0]->x(), 60);
    EXPECT_EQ(number->arryNumbers()[2]->x(), 20);

    number->init("TestDigits", 23, "right", 0);
    number->updateNumber(100);
    EXPECT_EQ(shown(), "100");
    number->updateNumber(99);
    EXPECT_EQ(shown(), "99") << "a shorter number leaves no stale digit";
    EXPECT_EQ(number->arryNumbers()[0]->x(), 0);
}

TEST_F(GraphicNumberTest, CountingStepsToTheTargetAndCallsBackOnce) {
    number->init("TestDigits", 20, "left");
    number->updateNumber(10);
    int calls = 0;
    // From 10 in steps of 10 the count passes 20 and 30, and the last step is cut to 5 to land on
    // 35.
    number->updateNumber(35, GraphicNumber::PLAY_MODE_INCREASE, 10, [&] { ++calls; });
    std::vector<std::string> seen;
    // Three ticks reach the target; the two extra ones would expose a callback that fires again.
    for (int i = 0; i < 5; ++i) {
        number->tick();
        seen.push_back(shown());
    }
    EXPECT_EQ(seen[0], "20");
    EXPECT_EQ(seen[1], "30");
    EXPECT_EQ(seen[2], "35");
    EXPECT_EQ(calls, 1);
}

TEST_F(GraphicNumberTest, ARestartedCountStartsFromThePreviousTarget) {
    number->init("TestDigits", 20, "left");
    number->updateNumber(0);
    number->updateNumber(100, GraphicNumber::PLAY_MODE_INCREASE, 1);
    number->tick();
    EXPECT_EQ(number->nowNum(), 1);
    // The display stands at 1 here, yet the new count sets out from 100, so one tick gives 99 and
    // not 2.
    number->updateNumber(50, GraphicNumber::PLAY_MODE_INCREASE, 1);
    number->tick();
    EXPECT_EQ(number->nowNum(), 99) << "counts down from 100, the number last asked for";
}

TEST_F(GraphicNumberTest, AWaveIsOneElasticHopOfThirtyPixelsOverASecond) {
    auto clock = std::make_shared<platform::ManualClock>(1'000'000);
    auto previous = platform::Clock::setDevice(clock);
    // The manager is shared, so motions left by other tests would spoil the count of 2 below.
    platform::TweenManager::main().clear();
    number->init("TestDigits", 20, "left");
    number->updateNumber(42, GraphicNumber::PLAY_MODE_WAVE);
    EXPECT_EQ(platform::TweenManager::main().count(), 2u) << "one motion per digit";
    const auto& digit = number->arryNumbers()[0];
    // y grows downwards: the top of the hop is the minimum, and a value above 0 would mean the
    // digit sank below its line.
    float highest = 0, lowest = 0, earlyTop = 0;
    for (int ms = 5; ms < 1000; ms += 5) {
        clock->set(1'000'000 + ms);
        platform::TweenManager::main().tick();
        highest = std::min(highest, digit->y());
        lowest = std::max(lowest, digit->y());
        if (ms <= 100) {
            earlyTop = std::min(earlyTop, digit->y());
        }
    }
    EXPECT_NEAR(highest, -30, 0.5);
    EXPECT_LT(earlyTop, -29) << "the elastic ease carries the digit to the top at once";
    EXPECT_LE(lowest, 0.01) << "the digit never drops below its line";
    clock->set(1'001'000);
    platform::TweenManager::main().tick();
    EXPECT_EQ(digit->y(), 0);
    EXPECT_EQ(digit->rotation(), 0);
    EXPECT_EQ(platform::TweenManager::main().count(), 0u) << "the motion ends after one second";
    platform::TweenManager::main().clear();
    platform::Clock::setDevice(previous);
}
