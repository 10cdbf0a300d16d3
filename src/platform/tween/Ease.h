#pragma once

namespace platform {

// Easing curves of a tween. The curve and its direction are separate settings, so every curve
// comes in, out and in-out.
enum class Ease { Linear, Sine, Expo, Back, Bounce, Elastic };
enum class EaseDir { In, Out, InOut };

// Maps a tween's progress t (0 to 1) through the curve. 0 and 1 map exactly to 0 and 1, so a
// tween always starts and ends on its values; Back and Elastic overshoot in between. t outside
// 0..1 is clamped.
double easeProgress(Ease curve, EaseDir dir, double t);

} // namespace platform
