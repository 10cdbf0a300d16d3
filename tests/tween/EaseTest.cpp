#include "platform/tween/Ease.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::Ease;
using platform::EaseDir;
using platform::easeProgress;

namespace {

struct Sample {
    Ease curve;
    EaseDir dir;
    double t;
    double expected;
};

std::string describe(const Sample& s) {
    return "curve " + std::to_string(static_cast<int>(s.curve)) + " dir " + std::to_string(static_cast<int>(s.dir)) +
           " t " + std::to_string(s.t);
}

} // namespace

// Values worked out by hand from the textbook curves (back overshoot 1.70158, elastic period
// 0.3, the four-arc bounce).
TEST(EaseTest, CurvesPassThroughKnownValues) {
    const std::vector<Sample> samples = {
        {Ease::Linear, EaseDir::In, 0.3, 0.3},          {Ease::Linear, EaseDir::InOut, 0.7, 0.7},
        {Ease::Sine, EaseDir::In, 0.5, 0.2928932},      {Ease::Sine, EaseDir::Out, 0.5, 0.7071068},
        {Ease::Sine, EaseDir::InOut, 0.25, 0.1464466},  {Ease::Expo, EaseDir::In, 0.5, 0.03125},
        {Ease::Expo, EaseDir::Out, 0.5, 0.96875},       {Ease::Expo, EaseDir::InOut, 0.25, 0.015625},
        {Ease::Back, EaseDir::In, 0.5, -0.0876975},     {Ease::Back, EaseDir::Out, 0.5, 1.0876975},
        {Ease::Back, EaseDir::InOut, 0.25, -0.0438488}, {Ease::Bounce, EaseDir::Out, 0.2, 0.3025},
        {Ease::Bounce, EaseDir::Out, 0.5, 0.765625},    {Ease::Bounce, EaseDir::Out, 0.9, 0.988125},
        {Ease::Bounce, EaseDir::In, 0.5, 0.234375},     {Ease::Bounce, EaseDir::InOut, 0.25, 0.1171875},
        {Ease::Elastic, EaseDir::In, 0.5, -0.015625},   {Ease::Elastic, EaseDir::Out, 0.5, 1.015625},
        {Ease::Elastic, EaseDir::Out, 0.1, 1.25},       {Ease::Elastic, EaseDir::InOut, 0.75, 1.0078125},
    };
    for (const Sample& s : samples) {
        EXPECT_NEAR(easeProgress(s.curve, s.dir, s.t), s.expected, 1e-6) << describe(s);
    }
}

// The ends are exact for every curve (expo's formula alone leaves 2^-10 at 0), and progress
// outside 0..1 is held at the ends, so a late tick never overshoots the final value.
TEST(EaseTest, EveryCurveStartsAndEndsExactlyAndClampsOutside) {
    for (Ease curve : {Ease::Linear, Ease::Sine, Ease::Expo, Ease::Back, Ease::Bounce, Ease::Elastic}) {
        for (EaseDir dir : {EaseDir::In, EaseDir::Out, EaseDir::InOut}) {
            const Sample s{curve, dir, 0, 0};
            EXPECT_EQ(easeProgress(curve, dir, 0.0), 0.0) << describe(s);
            EXPECT_EQ(easeProgress(curve, dir, 1.0), 1.0) << describe(s);
            EXPECT_EQ(easeProgress(curve, dir, -0.5), 0.0) << describe(s);
            EXPECT_EQ(easeProgress(curve, dir, 1.5), 1.0) << describe(s);
            // In-out is symmetric about its middle.
            if (dir == EaseDir::InOut) {
                EXPECT_NEAR(easeProgress(curve, dir, 0.5), 0.5, 1e-9) << describe(s);
                EXPECT_NEAR(easeProgress(curve, dir, 0.3) + easeProgress(curve, dir, 0.7), 1.0, 1e-9) << describe(s);
            }
        }
    }
}
