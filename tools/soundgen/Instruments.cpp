/*
 * Synthesizes single notes sample by sample into a Wave whose length is fixed before the loop
 * starts, tail included. Most voices compute a value straight from the time t = i / rate, so a
 * sample depends on no earlier one; pluck, flute and shaker carry state along in a delay line, a
 * phase or a filter and must run in order. Voices that take a held time share envelope() for
 * attack, hold and release, while the others decay from their start.
 */
#include "Instruments.h"

#include "Random.h"
#include "Svf.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace soundgen::instruments {

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;

// Linear attack, hold, then an exponential release once the note is let go.
double envelope(double t, double attack, double held, double release) {
    if (t < attack) {
        return t / attack;
    }
    if (t < held) {
        return 1.0;
    }
    // Time is counted from held, so the release starts at exp(0) = 1 and joins the hold without a
    // jump.
    return std::exp(-(t - held) / release);
}

} // namespace

Wave musicBox(int rate, double freq, double velocity) {
    Wave w(rate, 2.2);
    auto& s = w.samples();
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double attack = std::min(1.0, t / 0.002);
        double v = std::sin(TWO_PI * freq * t) * std::exp(-t / 0.8) +
                   0.22 * std::sin(TWO_PI * 2.0 * freq * t) * std::exp(-t / 0.25) +
                   0.08 * std::sin(TWO_PI * 5.4 * freq * t) * std::exp(-t / 0.05);
        s[i] = static_cast<float>(velocity * attack * v);
    }
    w.fadeEdges(0.0, 0.05);
    return w;
}

Wave pluck(int rate, double freq, double velocity, double brightness) {
    Wave w(rate, 2.5);
    auto& s = w.samples();
    // The delay line is a whole number of samples long: 44100 / 440 = 100.2 becomes 100. The
    // minimum of 2 keeps the modulo below from dividing by zero when freq is far above the rate.
    auto period = std::max<std::size_t>(2, static_cast<std::size_t>(std::lround(rate / freq)));
    std::vector<double> line(period);
    Random random(static_cast<unsigned>(freq * 1000.0));
    // A softened noise burst gives a round, not a wiry, start.
    Svf tone(rate, 800.0 + 5000.0 * brightness, 0.7);
    for (auto& x : line) {
        x = tone.process(random.noise()).low;
    }
    // Loss per trip round the line: 0.9995 up to 220 Hz, about 0.9969 at 880 Hz. It must stay
    // below 1 for the string to die away.
    double decay = 0.996 + 0.0035 * std::min(1.0, 220.0 / freq);
    std::size_t pos = 0;
    double previous = 0.0;
    for (auto& out : s) {
        // Read the old value before overwriting it. Averaging it with its predecessor dulls the
        // high partials a little more on each trip, as in a real string.
        double current = line[pos];
        double averaged = 0.5 * (current + previous);
        previous = current;
        line[pos] = averaged * std::min(decay, 0.9995);
        pos = (pos + 1) % period;
        out = static_cast<float>(velocity * current);
    }
    w.fadeEdges(0.0, 0.3);
    return w;
}

Wave pad(int rate, double freq, double held, double velocity) {
    constexpr double RELEASE = 0.9;
    // Four release times of tail leave exp(-4), about 0.018 of the level, for the closing fade to
    // remove.
    Wave w(rate, held + RELEASE * 4.0);
    auto& s = w.samples();
    // Three voices slightly apart beat slowly against each other: at 440 Hz they sound at about
    // 438.2, 440 and 441.9 Hz.
    const double detunes[3] = {-0.004, 0.0, 0.0043};
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double v = 0.0;
        for (double detune : detunes) {
            double f = freq * (1.0 + detune);
            // Partials stop below 8 kHz, so a 1000 Hz voice gets seven instead of eight.
            for (int k = 1; k <= 8 && k * f < 8000.0; ++k) {
                // The detune also shifts the phase, so the three voices don't start in step.
                v += std::sin(TWO_PI * k * f * t + k * detune * 300.0) / std::pow(k, 1.8);
            }
        }
        s[i] = static_cast<float>(velocity * envelope(t, 0.5, held, RELEASE) * v / 3.0);
    }
    w.fadeEdges(0.0, 0.2);
    return w;
}

Wave bass(int rate, double freq, double held, double velocity) {
    Wave w(rate, held + 0.6);
    auto& s = w.samples();
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // Runs from the note's start, so the bass fades even while it is held.
        double body = std::exp(-t / 1.2);
        double v = std::sin(TWO_PI * freq * t) + 0.3 * std::sin(TWO_PI * 2 * freq * t) * std::exp(-t / 0.3) +
                   0.1 * std::sin(TWO_PI * 3 * freq * t) * std::exp(-t / 0.15);
        s[i] = static_cast<float>(velocity * envelope(t, 0.008, held, 0.08) * body * v);
    }
    w.fadeEdges(0.0, 0.05);
    return w;
}

Wave electricPiano(int rate, double freq, double held, double velocity) {
    Wave w(rate, held + 1.2);
    auto& s = w.samples();
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // The modulation index falls from 1.85 towards 0.25: a bright strike that mellows to
        // nearly a sine.
        double index = 1.6 * std::exp(-t / 0.35) + 0.25;
        double mod = std::sin(TWO_PI * freq * t);
        double v = std::sin(TWO_PI * freq * t + index * mod);
        double tremolo = 1.0 - 0.12 * (0.5 + 0.5 * std::sin(TWO_PI * 4.5 * t));
        double body = std::exp(-t / 1.6);
        s[i] = static_cast<float>(velocity * envelope(t, 0.003, held, 0.2) * body * tremolo * v);
    }
    w.fadeEdges(0.0, 0.1);
    return w;
}

Wave flute(int rate, double freq, double held, double velocity) {
    Wave w(rate, held + 0.5);
    auto& s = w.samples();
    Random random(static_cast<unsigned>(freq * 31.0));
    Svf breath(rate, freq * 2.0, 2.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // No vibrato for the first 0.25 s, then it grows to 0.5 % of the pitch at 0.55 s.
        double vibratoDepth = 0.005 * std::clamp((t - 0.25) / 0.3, 0.0, 1.0);
        double f = freq * (1.0 + vibratoDepth * std::sin(TWO_PI * 5.0 * t));
        // The phase is summed step by step because f changes; sin(TWO_PI * f * t) would swing the
        // pitch ever wider as t grows.
        phase += TWO_PI * f / rate;
        double tone = std::sin(phase) + 0.2 * std::sin(2.0 * phase) + 0.06 * std::sin(3.0 * phase);
        double air = breath.process(random.noise()).band * 0.25;
        s[i] = static_cast<float>(velocity * envelope(t, 0.07, held, 0.12) * (tone + air));
    }
    w.fadeEdges(0.0, 0.05);
    return w;
}

Wave glassBell(int rate, double freq, double velocity) {
    Wave w(rate, 3.0);
    auto& s = w.samples();
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double index = 0.9 * std::exp(-t / 0.5) + 0.1;
        double v = std::sin(TWO_PI * freq * t + index * std::sin(TWO_PI * 3.0 * freq * t)) +
                   0.15 * std::sin(TWO_PI * 2.0 * freq * t) * std::exp(-t / 0.6);
        double attack = std::min(1.0, t / 0.004);
        s[i] = static_cast<float>(velocity * attack * std::exp(-t / 1.1) * v);
    }
    w.fadeEdges(0.0, 0.2);
    return w;
}

Wave shaker(int rate, double velocity, unsigned seed) {
    Wave w(rate, 0.15);
    auto& s = w.samples();
    Random random(seed);
    Svf high(rate, 7000.0, 0.8);
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // The 6 ms rise softens the onset, and the 35 ms decay leaves little by the end of the
        // 0.15 s.
        double env = std::min(1.0, t / 0.006) * std::exp(-t / 0.035);
        s[i] = static_cast<float>(velocity * env * high.process(random.noise()).high);
    }
    return w;
}

Wave fmBell(int rate, double freq, double ratio, double index, double tau, double seconds) {
    Wave w(rate, seconds);
    auto& s = w.samples();
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double env = std::exp(-t / tau);
        double currentIndex = index * (0.1 + 0.9 * env);
        double v = std::sin(TWO_PI * freq * t + currentIndex * std::sin(TWO_PI * ratio * freq * t));
        s[i] = static_cast<float>(std::min(1.0, t / 0.002) * env * v);
    }
    // Short bells get a shorter fade, at most a quarter of their length: 0.1 s gives 0.025 s.
    w.fadeEdges(0.0, std::min(0.05, seconds / 4));
    return w;
}

} // namespace soundgen::instruments
