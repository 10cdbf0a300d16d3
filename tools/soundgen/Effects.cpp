/*
 * Synthesises short sound effects and hands them out by file name. recipes() ties each name to a
 * maker, names() lists those names, and make() runs the maker and brings the result to a common
 * level, so the makers need not match each other's loudness. Makers compute samples through
 * shape() from a function of time, mix bells and other sounds into a wave at set offsets, or do
 * both. Phases and filters outlive the single sample and advance with each one, so shape() has to
 * ask for samples in order.
 */
#include "Effects.h"

#include "Instruments.h"
#include "Notation.h"
#include "Random.h"
#include "Svf.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <stdexcept>

namespace soundgen::effects {

namespace {

namespace in = instruments;
using notation::frequency;
using notation::note;

constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr double PEAK_DB = -3.0;
// Sustained effects are held down to this level, so that none is loud beside a click.
constexpr double MAX_RMS_DB = -12.0;

// Fills a wave sample by sample from a function of time.
Wave shape(int rate, double seconds, const std::function<double(double)>& at) {
    Wave w(rate, seconds);
    auto& s = w.samples();
    // Each sample is asked for once, in rising time. Callers add to a phase or feed a filter
    // inside at(), so skipping, repeating or splitting this loop would change the sound.
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = static_cast<float>(at(static_cast<double>(i) / rate));
    }
    return w;
}

// Eases from 0 at edge0 to 1 at edge1 with a flat start and end, so envelopes and glides have no
// corners; halfway gives 0.5. The edges must differ, or the division is by zero.
double smoothstep(double edge0, double edge1, double x) {
    double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// A cat's meow: a voiced tone whose harmonics are weighted by two moving formants, the
// vowel gliding from an "ee" through an "ah" to an "oo", as the mouth opens and closes.
struct MeowShape {
    double seconds;
    // Pitch at the start, at peakAt and at the end. peakHz need not be the highest: Meow4 goes
    // 560, 640, 860.
    double startHz, peakHz, endHz;
    double peakAt;      // where the pitch peaks, as a share of the length
    double trillHz = 0; // a purring roll at the start ("mrrp"), 0 for none
};

Wave meow(int rate, const MeowShape& m, unsigned seed) {
    Random random(seed);
    Svf breathFilter(rate, 3000.0, 0.7);
    double phase = 0.0;
    return shape(rate, m.seconds, [&](double t) {
        // x runs from 0 to 1 whatever the length, so the timings below are shares, not seconds.
        double x = t / m.seconds;
        // Two glides that meet at peakHz. Meow1 rises from 520 to 720 Hz in the first 0.4 of its
        // length, passing 620 at x = 0.2, then falls to 440.
        double f0 = x < m.peakAt ? m.startHz + (m.peakHz - m.startHz) * smoothstep(0.0, m.peakAt, x)
                                 : m.peakHz + (m.endHz - m.peakHz) * smoothstep(m.peakAt, 1.0, x);
        f0 *= 1.0 + 0.01 * std::sin(TWO_PI * 6.0 * t);
        // Adds up the changing pitch step by step; taking f0 * t instead would bend the tone
        // whenever f0 moves.
        phase += TWO_PI * f0 / rate;
        // Vowel: ee (0) -> ah (0.45) -> oo (1).
        double open = smoothstep(0.0, 0.45, x) - smoothstep(0.6, 1.0, x) * 0.6;
        // open is 0 at the start, 1 from x = 0.45 to 0.6 and 0.4 at the end, so the first formant
        // goes 450, 1100, 710 Hz.
        double f1 = 450.0 + 650.0 * open;
        double f2 = 2500.0 - 900.0 * smoothstep(0.0, 0.5, x) - 500.0 * smoothstep(0.6, 1.0, x);
        double v = 0.0;
        // Stops below 9000 Hz, so a pitch of 720 Hz gets 12 harmonics (up to 8640) and a rate
        // above 18000 can hold them all. f0 must stay positive, or the loop would not end.
        for (int k = 1; k * f0 < 9000.0; ++k) {
            double fk = k * f0;
            // A harmonic right on f1 gets 1 from the first term, one 260 Hz away 0.37. The 0.15 /
            // k part keeps a little of each harmonic between the formants.
            double gain = std::exp(-std::pow((fk - f1) / 260.0, 2)) + 0.5 * std::exp(-std::pow((fk - f2) / 350.0, 2)) +
                          0.12 * std::exp(-std::pow((fk - 3800.0) / 500.0, 2)) + 0.15 / k;
            v += gain * std::sin(k * phase);
        }
        double env = smoothstep(0.0, 0.08, x) * (1.0 - smoothstep(0.7, 1.0, x));
        if (m.trillHz > 0.0) {
            // The roll dips the volume to 0.4 at its deepest and has died away by x = 0.35.
            double roll = 1.0 - smoothstep(0.0, 0.35, x);
            env *= 1.0 - 0.6 * roll * (0.5 + 0.5 * std::cos(TWO_PI * m.trillHz * t));
        }
        double breath = breathFilter.process(random.noise()).band * 0.08;
        return env * (v * 0.25 + breath);
    });
}

Wave click(int rate) {
    Random random(7);
    Svf band(rate, 3200.0, 1.5);
    double phase = 0.0;
    return shape(rate, 0.09, [&](double t) {
        double f = 900.0 + 700.0 * std::exp(-t / 0.01);
        phase += TWO_PI * f / rate;
        double tick = band.process(random.noise()).band * std::exp(-t / 0.003);
        // The 1 ms ramp lets the sound start from zero. The tone then fades over 18 ms and the
        // noise tick over 3, so only the first instant is noisy.
        return std::min(1.0, t / 0.001) * (std::sin(phase) * std::exp(-t / 0.018) + 0.5 * tick);
    });
}

Wave askFood(int rate) {
    // A rising question: two soft bells, the second a fourth above.
    Wave w(rate, 0.6);
    w.mix(in::fmBell(rate, frequency(note("G5")), 2.0, 1.2, 0.18, 0.45), 0.0, 0.8);
    w.mix(in::fmBell(rate, frequency(note("C6")), 2.0, 1.2, 0.22, 0.45), 0.15, 1.0);
    return w;
}

Wave hungry(int rate) {
    // A rumbling tummy: a low wobbling growl with gurgles.
    Random random(23);
    Svf low(rate, 220.0, 0.9);
    double phase = 0.0;
    return shape(rate, 0.9, [&](double t) {
        // Stays between 57 and 113 Hz; the two wobbles run at different rates, which keeps the
        // growl uneven.
        double f = 85.0 + 18.0 * std::sin(TWO_PI * 2.3 * t) + 10.0 * std::sin(TWO_PI * 5.1 * t);
        phase += TWO_PI * f / rate;
        double gurgle = 0.5 + 0.5 * std::sin(TWO_PI * 7.0 * t + 2.0 * std::sin(TWO_PI * 1.7 * t));
        double tone = std::sin(phase) + 0.45 * std::sin(2.0 * phase) + 0.2 * std::sin(3.0 * phase);
        double noise = low.process(random.noise()).low * 2.5;
        // Here the edges are seconds, and the last one equals the length given to shape(); change
        // both together.
        double env = smoothstep(0.0, 0.12, t) * (1.0 - smoothstep(0.6, 0.9, t));
        return env * (0.6 + 0.4 * gurgle) * (tone * 0.6 + noise);
    });
}

Wave coinDrop(int rate) {
    // A coin landing: three metallic taps, each quicker and quieter.
    Wave w(rate, 0.6);
    const double when[3] = {0.0, 0.15, 0.25};
    const double gain[3] = {1.0, 0.55, 0.3};
    for (int i = 0; i < 3; ++i) {
        w.mix(in::fmBell(rate, 2300.0, 1.41, 2.2, 0.06, 0.3), when[i], gain[i]);
        w.mix(in::fmBell(rate, 3450.0, 1.0, 0.5, 0.04, 0.2), when[i], gain[i] * 0.4);
    }
    return w;
}

Wave coin(int rate) {
    // Two quick notes, the second ringing: the sound of a coin picked up.
    auto tone = [rate](double freq, double seconds, double tau) {
        // Odd harmonics at 1, 1/9 and 1/25, the strengths found in a triangle wave. The pitch is
        // fixed, so the phase can come straight from t.
        return shape(rate, seconds, [=](double t) {
            double v = std::sin(TWO_PI * freq * t) + std::sin(TWO_PI * 3 * freq * t) / 9.0 +
                       std::sin(TWO_PI * 5 * freq * t) / 25.0;
            return std::min(1.0, t / 0.002) * std::exp(-t / tau) * v;
        });
    };
    Wave w(rate, 0.5);
    w.mix(tone(frequency(note("B5")), 0.09, 0.2), 0.0, 0.8);
    w.mix(tone(frequency(note("E6")), 0.42, 0.14), 0.075, 1.0);
    return w;
}

Wave noVideo(int rate) {
    // A let-down "boo-boop", a minor third down, over faint static.
    Random random(41);
    Svf hiss(rate, 5000.0, 0.7);
    auto boop = [](double t, double start, double length, double freq) {
        double u = t - start;
        // Silent outside its own window, so calls with different starts can simply be added.
        if (u < 0.0 || u > length) {
            return 0.0;
        }
        double env = smoothstep(0.0, 0.02, u) * (1.0 - smoothstep(length * 0.6, length, u));
        // As f multiplies u, the heard pitch has slid by about 8 % at the end, twice the 0.04.
        double f = freq * (1.0 - 0.04 * u / length);
        return env * (std::sin(TWO_PI * f * u) + 0.25 * std::sin(TWO_PI * 2 * f * u));
    };
    return shape(rate, 0.72, [&](double t) {
        double v = boop(t, 0.0, 0.26, frequency(note("A4"))) + boop(t, 0.3, 0.4, frequency(note("F#4")));
        double staticEnv = 0.5 * (1.0 - smoothstep(0.4, 0.72, t));
        return v + staticEnv * 0.12 * hiss.process(random.noise()).band;
    });
}

Wave playToyOne(int rate) {
    // A jingling ball: little bells shaken in a quick rattle.
    Wave w(rate, 0.85);
    Random random(59);
    const double when[6] = {0.0, 0.09, 0.17, 0.3, 0.39, 0.47};
    for (int i = 0; i < 6; ++i) {
        double f = 2600.0 + 900.0 * random.next();
        double gain = i < 3 ? 0.8 : 0.55;
        w.mix(in::fmBell(rate, f, 1.53, 1.5, 0.09, 0.35), when[i], gain);
        w.mix(in::shaker(rate, 1.0, 200u + static_cast<unsigned>(i)), when[i], 0.5 * gain);
    }
    return w;
}

Wave playToyTwo(int rate) {
    // A springy toy: a "boing" whose pitch wobbles and settles.
    double phase = 0.0;
    return shape(rate, 0.65, [&](double t) {
        // Starts at 330 + 120 = 450 Hz; both the 11 Hz wobble and the extra 120 Hz die away, which
        // leaves 330.
        double f =
            330.0 * (1.0 + 0.45 * std::exp(-t / 0.14) * std::sin(TWO_PI * 11.0 * t)) + 120.0 * std::exp(-t / 0.05);
        phase += TWO_PI * f / rate;
        double v = std::sin(phase + 0.8 * std::exp(-t / 0.1) * std::sin(2.0 * phase));
        return std::min(1.0, t / 0.003) * std::exp(-t / 0.2) * v;
    });
}

Wave result(int rate) {
    // A bright rising arpeggio that rings out: something has been gained.
    Wave w(rate, 1.0);
    const char* notes[4] = {"C6", "E6", "G6", "C7"};
    for (int i = 0; i < 4; ++i) {
        w.mix(in::fmBell(rate, frequency(note(notes[i])), 1.0, 0.8, 0.28, 0.75), 0.075 * i, i == 3 ? 0.9 : 0.7);
    }
    for (const char* n : {"C5", "G5"}) {
        w.mix(in::pad(rate, frequency(note(n)), 0.3, 1.0), 0.0, 0.25);
    }
    // Cut before fading: the other way round, the cut could take off the end of the fade.
    w.truncate(1.0);
    w.fadeEdges(0.0, 0.25);
    return w;
}

Wave sleep(int rate) {
    // A purr: a low hum pulsed some 26 times a second, swelling on the breath in and out.
    Random random(71);
    Svf body(rate, 380.0, 1.2);
    Svf air(rate, 900.0, 0.7);
    return shape(rate, 1.3, [&](double t) {
        // The rate jumps at 0.6 s, where one breath has ended and the next has reached only about
        // 0.04, so the jump is nearly silent.
        double pulseRate = t < 0.6 ? 24.0 : 27.0; // breathing in purrs a little slower
        double pulse = std::pow(0.5 + 0.5 * std::sin(TWO_PI * pulseRate * t), 3.0);
        double hum =
            std::sin(TWO_PI * 52.0 * t) + 0.5 * std::sin(TWO_PI * 104.0 * t) + 0.25 * std::sin(TWO_PI * 156.0 * t);
        double rasp = body.process(random.noise()).band * 3.0;
        double breath = 0.55 * smoothstep(0.0, 0.25, t) * (1.0 - smoothstep(0.45, 0.6, t)) +
                        1.0 * smoothstep(0.58, 0.75, t) * (1.0 - smoothstep(1.0, 1.3, t));
        return breath * pulse * (hum * 0.6 + rasp) + breath * 0.05 * air.process(random.noise()).low;
    });
}

Wave teleport(int rate) {
    // A shimmering rise that thins out into sparkles.
    Wave w(rate, 1.25);
    double phase = 0.0;
    Wave sweep = shape(rate, 1.2, [&](double t) {
        // Grows by equal ratios from 300 to 1800 Hz, passing 735 halfway, which the ear takes as
        // an even climb.
        double f = 300.0 * std::pow(6.0, t / 1.2);
        phase += TWO_PI * f / rate;
        double v = std::sin(phase + 1.2 * std::sin(1.5 * phase)) * (0.7 + 0.3 * std::sin(TWO_PI * 14.0 * t));
        return smoothstep(0.0, 0.1, t) * (1.0 - smoothstep(0.8, 1.2, t)) * v;
    });
    w.mix(sweep, 0.0, 0.6);
    Random random(83);
    for (int i = 0; i < 12; ++i) {
        double at = 0.15 + 0.08 * i;
        double f = 2000.0 + 250.0 * i + 400.0 * random.next();
        w.mix(in::fmBell(rate, f, 2.0, 0.6, 0.05, 0.2), at, 0.25 + 0.02 * i);
    }
    return w;
}

Wave turnBody(int rate) {
    // A swirl of air that ends in a soft pop: something turns into something else.
    Random random(97);
    Svf swirl(rate, 400.0, 3.0);
    double popPhase = 0.0;
    return shape(rate, 0.7, [&](double t) {
        double centre = 400.0 * std::pow(7.0, std::min(t, 0.45) / 0.45);
        swirl.set(centre, 3.0);
        double air = swirl.process(random.noise()).band * smoothstep(0.0, 0.3, t) * (1.0 - smoothstep(0.35, 0.5, t));
        double pop = 0.0;
        // popPhase moves only from here on, so the pop begins near phase zero whatever came
        // before; its pitch falls from 680 towards 180 Hz.
        if (t >= 0.42) {
            double u = t - 0.42;
            popPhase += TWO_PI * (180.0 + 500.0 * std::exp(-u / 0.02)) / rate;
            pop = std::sin(popPhase) * std::min(1.0, u / 0.002) * std::exp(-u / 0.06);
        }
        return air * 1.6 + pop;
    });
}

Wave transformTwo(int rate) {
    // The big change: a fast upward run of bells over a swelling chord, then a sparkling ring.
    Wave w(rate, 1.5);
    const char* run[7] = {"C5", "E5", "G5", "B5", "D6", "G6", "C7"};
    for (int i = 0; i < 7; ++i) {
        w.mix(in::fmBell(rate, frequency(note(run[i])), 1.0, 1.0, 0.35, 0.9), 0.06 * i, 0.5);
    }
    for (const char* n : {"C4", "G4", "E5"}) {
        w.mix(in::pad(rate, frequency(note(n)), 0.6, 1.0), 0.0, 0.3);
    }
    Random random(113);
    for (int i = 0; i < 10; ++i) {
        double at = 0.45 + 0.07 * i;
        w.mix(in::fmBell(rate, 3000.0 + 1500.0 * random.next(), 2.0, 0.5, 0.06, 0.25), at, 0.22);
    }
    // As in result(), the length is fixed first so that the fade reaches zero at the real end.
    w.truncate(1.5);
    w.fadeEdges(0.0, 0.3);
    return w;
}

Wave pickup(int rate) {
    // A bubble pop and two sparkles: a reward appears.
    double phase = 0.0;
    Wave w = shape(rate, 0.55, [&](double t) {
        // The pop has already faded to zero by 60 ms; the rest stays silent as room for the bells
        // mixed in below.
        if (t > 0.06) {
            return 0.0;
        }
        phase += TWO_PI * (400.0 + 900.0 * t / 0.06) / rate;
        return std::sin(phase) * std::min(1.0, t / 0.002) * (1.0 - t / 0.06);
    });
    w.mix(in::fmBell(rate, frequency(note("E6")), 2.0, 0.7, 0.12, 0.4), 0.05, 0.7);
    w.mix(in::fmBell(rate, frequency(note("B6")), 2.0, 0.7, 0.15, 0.45), 0.11, 0.6);
    return w;
}

using Maker = std::function<Wave(int)>;

const std::vector<std::pair<std::string, Maker>>& recipes() {
    // Built on first use. The order here is the order of names(), and make() compares names
    // exactly, so "coin.mp3" finds nothing.
    static const std::vector<std::pair<std::string, Maker>> list = {
        {"Click.mp3", click},
        {"AskFood.mp3", askFood},
        {"hungry.mp3", hungry},
        {"Meow1.mp3",
         [](int rate) {
             return meow(rate, {0.75, 520, 720, 440, 0.4}, 1);
         }},
        {"Meow2.mp3",
         [](int rate) {
             return meow(rate, {0.4, 650, 1000, 900, 0.6}, 2);
         }},
        {"Meow3.mp3",
         [](int rate) {
             // The sixth value turns on the roll, 22 times a second; the other meows leave it at
             // 0.
             return meow(rate, {0.6, 480, 610, 470, 0.5, 22.0}, 3);
         }},
        {"Meow4.mp3",
         [](int rate) {
             return meow(rate, {0.55, 560, 640, 860, 0.3}, 4);
         }},
        {"Meow5.mp3",
         [](int rate) {
             return meow(rate, {0.22, 1050, 1250, 1000, 0.35}, 5);
         }},
        {"coindrop.mp3", coinDrop},
        {"Coin.mp3", coin},
        {"NoVideo.mp3", noVideo},
        {"PlayT0001.mp3", playToyOne},
        {"PlayT0002.mp3", playToyTwo},
        {"Result.mp3", result},
        {"Sleep.mp3", sleep},
        {"Teleport.mp3", teleport},
        {"TurnBody.mp3", turnBody},
        {"Transform2.mp3", transformTwo},
        {"Pickup.mp3", pickup},
    };
    return list;
}

} // namespace

const std::vector<std::string>& names() {
    // Taken from recipes() once, so a new recipe shows up here without a second list to keep.
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        for (const auto& [name, maker] : recipes()) {
            out.push_back(name);
        }
        return out;
    }();
    return list;
}

Wave make(const std::string& name, int rate) {
    for (const auto& [n, maker] : recipes()) {
        if (n == name) {
            Wave w = maker(rate);
            // Faded before levelling, so that the level is set on the sound with its final edges.
            w.fadeEdges(0.001, 0.01);
            w.normalize(PEAK_DB);
            // A gain moves peak and RMS by the same number of dB. With an RMS of -9 the excess is
            // 3, so the peak is set to -6 and the RMS lands at -12.
            if (double rms = w.rmsDb(); rms > MAX_RMS_DB) {
                w.normalize(PEAK_DB - (rms - MAX_RMS_DB));
            }
            return w;
        }
    }
    throw std::invalid_argument("no such effect: " + name);
}

} // namespace soundgen::effects
