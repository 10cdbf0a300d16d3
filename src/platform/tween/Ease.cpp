#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr double BACK_OVERSHOOT = 1.70158;
constexpr double PI = std::numbers::pi;

// Every curve is written once in its "in" form; out and in-out are derived from it.
double easeIn(Ease curve, double t) {
    switch (curve) {
    case Ease::Linear:
        return t;
    case Ease::Sine:
        return 1.0 - std::cos(t * PI / 2.0);
    case Ease::Expo:
        // The plain formula leaves 2^-10 at t = 0; the ends are pinned by the caller.
        return std::pow(2.0, 10.0 * (t - 1.0));
    case Ease::Back:
        return t * t * ((BACK_OVERSHOOT + 1.0) * t - BACK_OVERSHOOT);
    case Ease::Bounce: {
        // The bounce is naturally an "out" curve (it lands); "in" is its mirror.
        double u = 1.0 - t;
        constexpr double N = 7.5625;
        constexpr double D = 2.75;
        double out;
        if (u < 1.0 / D) {
            out = N * u * u;
        } else if (u < 2.0 / D) {
            u -= 1.5 / D;
            out = N * u * u + 0.75;
        } else if (u < 2.5 / D) {
            u -= 2.25 / D;
            out = N * u * u + 0.9375;
        } else {
            u -= 2.625 / D;
            out = N * u * u + 0.984375;
        }
        return 1.0 - out;
    }
    case Ease::Elastic: {
        // Amplitude 1, period 0.3 of the duration.
        constexpr double PERIOD = 0.3;
        const double s = PERIOD / 4.0;
        const double u = t - 1.0;
        return -(std::pow(2.0, 10.0 * u) * std::sin((u - s) * (2.0 * PI) / PERIOD));
    }
    }
    return t;
}

} // namespace

double easeProgress(Ease curve, EaseDir dir, double t) {
    if (!(t > 0.0)) {
        return 0.0; // also NaN
    }
    if (t >= 1.0) {
        return 1.0;
    }
    switch (dir) {
    case EaseDir::In:
        return easeIn(curve, t);
    case EaseDir::Out:
        return 1.0 - easeIn(curve, 1.0 - t);
    case EaseDir::InOut:
        return t < 0.5 ? easeIn(curve, 2.0 * t) / 2.0 : 1.0 - easeIn(curve, 2.0 - 2.0 * t) / 2.0;
    }
    return t;
}

} // namespace platform
