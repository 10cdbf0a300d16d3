/*
 * Builds, measures and stores a mono sample buffer. Times in seconds become sample indices through
 * the wave's own rate. Mixing adds without limiting, so samples may pass full scale until
 * normalize brings them down; writeWav clamps whatever is still too large. Levels go through toDb,
 * whose floor for silence is also what normalize checks before it computes a gain.
 */
#include "Wave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace soundgen {

namespace {

// The logarithm of zero is minus infinity, so silence gets a finite floor of -200 instead.
double toDb(double v) {
    return v > 0.0 ? 20.0 * std::log10(v) : -200.0;
}

// WAV stores numbers low byte first; splitting by shifts gives that order on any host.
void put16(std::ofstream& out, std::uint16_t v) {
    char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

} // namespace

// Adding 0.5 rounds to the nearest frame, and a negative length gives an empty wave.
Wave::Wave(int rate, double seconds)
    : rate_(rate), samples_(static_cast<std::size_t>(std::max(0.0, seconds) * rate + 0.5), 0.0f) {}

void Wave::mix(const Wave& other, double atSeconds, double gain, bool wrap) {
    // Samples are added one for one without resampling, so both waves must have the same rate.
    auto start = static_cast<std::size_t>(std::max(0.0, atSeconds) * rate_ + 0.5);
    const auto& src = other.samples_;
    if (wrap) {
        if (samples_.empty()) {
            return;
        }
        std::size_t n = samples_.size();
        for (std::size_t i = 0; i < src.size(); ++i) {
            // With n = 100, start = 90 and 30 source samples, these land on 90 to 99 and then 0 to
            // 19. A source longer than the loop goes round again and adds onto itself.
            samples_[(start + i) % n] += static_cast<float>(src[i] * gain);
        }
        return;
    }
    if (start + src.size() > samples_.size()) {
        samples_.resize(start + src.size(), 0.0f);
    }
    for (std::size_t i = 0; i < src.size(); ++i) {
        samples_[start + i] += static_cast<float>(src[i] * gain);
    }
}

double Wave::peakDb() const {
    float peak = 0.0f;
    for (float s : samples_) {
        peak = std::max(peak, std::abs(s));
    }
    return toDb(peak);
}

double Wave::rmsDb() const {
    if (samples_.empty()) {
        return -200.0;
    }
    double sum = 0.0;
    for (float s : samples_) {
        sum += static_cast<double>(s) * s;
    }
    return toDb(std::sqrt(sum / static_cast<double>(samples_.size())));
}

void Wave::normalize(double peakDb) {
    double current = this->peakDb();
    // Silence has no peak to scale from, and the -200 floor would produce an enormous gain.
    if (current <= -199.0) {
        return;
    }
    // Raising a peak from -12 to -6 dBFS takes 10^(6/20), about 1.995.
    auto gain = static_cast<float>(std::pow(10.0, (peakDb - current) / 20.0));
    for (float& s : samples_) {
        s *= gain;
    }
}

void Wave::truncate(double seconds) {
    auto n = static_cast<std::size_t>(std::max(0.0, seconds) * rate_ + 0.5);
    if (n < samples_.size()) {
        samples_.resize(n);
    }
}

void Wave::fadeEdges(double inSeconds, double outSeconds) {
    std::size_t n = samples_.size();
    auto in = std::min(n, static_cast<std::size_t>(inSeconds * rate_));
    auto out = std::min(n, static_cast<std::size_t>(outSeconds * rate_));
    for (std::size_t i = 0; i < in; ++i) {
        // A fade of 4 samples multiplies by 0, 0.25, 0.5 and 0.75. A fade of zero length skips the
        // loop, so nothing is divided by zero.
        samples_[i] *= static_cast<float>(i) / static_cast<float>(in);
    }
    for (std::size_t i = 0; i < out; ++i) {
        // Counts back from the last sample, which becomes 0. Where the fades overlap, both factors
        // apply.
        samples_[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

bool Wave::writeWav(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        return false;
    }
    auto bytes = static_cast<std::uint32_t>(samples_.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 leading bytes: 4 for "WAVE", 24 for the format chunk and
    // 8 for the data header make 36.
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, static_cast<std::uint32_t>(rate_));
    // Bytes per second, at 2 bytes for each mono frame; the next two fields are bytes per frame
    // and bits per sample.
    put32(out, static_cast<std::uint32_t>(rate_ * 2));
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    for (float s : samples_) {
        // Without the clamp a sample above 1 would not fit 16 bits and could flip sign. The scale
        // is symmetric, so -1 becomes -32767.
        auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put16(out, static_cast<std::uint16_t>(v));
    }
    return static_cast<bool>(out);
}

} // namespace soundgen
