#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace soundgen {

// Wave: a mono sound at a fixed sample rate, in floats from -1 to 1, with the mixing and
// level tools the generator needs and a 16-bit WAV writer.
class Wave {
public:
    explicit Wave(int rate, double seconds = 0.0);

    int rate() const { return rate_; }
    std::size_t frames() const { return samples_.size(); }
    double seconds() const { return static_cast<double>(samples_.size()) / rate_; }
    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }

    // Adds other, scaled by gain, starting at atSeconds. With wrap, whatever runs past the
    // end continues at the start, so that a loop's last notes ring on into its first bar;
    // without it the wave grows to fit.
    void mix(const Wave& other, double atSeconds, double gain = 1.0, bool wrap = false);
    // Largest absolute sample, and the root mean square level, both as dBFS.
    double peakDb() const;
    double rmsDb() const;
    // Scales so that the largest sample sits at the given level in dBFS.
    void normalize(double peakDb);
    // Cuts the wave to at most that length.
    void truncate(double seconds);
    // Straight fades at both ends, so an effect neither clicks on nor off.
    void fadeEdges(double inSeconds, double outSeconds);
    // Writes 16-bit mono PCM; false when the file cannot be written.
    bool writeWav(const std::string& path) const;

private:
    int rate_;
    std::vector<float> samples_;
};

} // namespace soundgen
