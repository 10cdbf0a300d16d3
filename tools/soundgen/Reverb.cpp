/*
 * Adds room sound to a loop by sending each dry sample through all combs side by side, then their
 * sum through the all-passes one after another. The delay lines start silent and keep their
 * contents between the two passes, which is what carries the tail over the seam. The result holds
 * the wet signal alone, so the caller mixes it with the dry one.
 */
#include "Reverb.h"

#include <array>
#include <vector>

namespace soundgen {

namespace {

// An echo with a low-pass in its feedback: a higher damp keeps more of the previous store, so
// treble dies away sooner. The line must not be empty, because pos wraps by its length.
struct Comb {
    std::vector<float> line;
    std::size_t pos = 0;
    float store = 0.0f;

    float process(float x, float feedback, float damp) {
        float out = line[pos];
        store = out * (1.0f - damp) + store * damp;
        line[pos] = x + store * feedback;
        pos = (pos + 1) % line.size();
        return out;
    }
};

// Thickens the echoes: the input leaves inverted at once and again after the delay, with half of
// the delayed sample fed back.
struct AllPass {
    std::vector<float> line;
    std::size_t pos = 0;

    float process(float x) {
        float buffered = line[pos];
        float out = buffered - x;
        line[pos] = x + buffered * 0.5f;
        pos = (pos + 1) % line.size();
        return out;
    }
};

} // namespace

Wave Reverb::ofLoop(const Wave& dry, double roomSize, double damping) {
    // Delay lengths of the classic design at 44.1 kHz, scaled to the rate.
    constexpr std::array<int, 6> COMBS{1116, 1188, 1277, 1356, 1422, 1491};
    constexpr std::array<int, 3> ALL_PASSES{556, 441, 341};
    double scale = dry.rate() / 44100.0;
    std::vector<Comb> combs;
    for (int length : COMBS) {
        combs.push_back({std::vector<float>(static_cast<std::size_t>(length * scale), 0.0f)});
    }
    std::vector<AllPass> passes;
    for (int length : ALL_PASSES) {
        passes.push_back({std::vector<float>(static_cast<std::size_t>(length * scale), 0.0f)});
    }
    // A roomSize from 0 to 1 gives 0.7 to 0.98. Feedback must stay below 1 or the tail would never
    // die away.
    auto feedback = static_cast<float>(0.7 + 0.28 * roomSize);
    auto damp = static_cast<float>(damping);
    Wave wet(dry.rate(), dry.seconds());
    const auto& in = dry.samples();
    auto& out = wet.samples();
    std::size_t n = in.size();
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            // Scaled down because the combs build up: at feedback 0.98 a steady input grows 1 / (1
            // - 0.98) = 50 times in each.
            float x = in[i] * 0.015f;
            float sum = 0.0f;
            for (auto& comb : combs) {
                sum += comb.process(x, feedback, damp);
            }
            for (auto& ap : passes) {
                sum = ap.process(sum);
            }
            if (pass == 1 && i < out.size()) {
                out[i] = sum;
            }
        }
    }
    return wet;
}

} // namespace soundgen
