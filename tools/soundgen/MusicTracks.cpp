/*
 * Builds four looping tracks from scores written as text. melody() and chords() turn a score into
 * events timed in beats from the loop's start, and each theme renders those events with the
 * instruments and adds them to a Loop, which converts beats to seconds and wraps the tails.
 * finish() comes last, since it adds reverb to the complete dry mix and sets the level. A theme's
 * tune and harmony must have as many bars as the length given to its Loop; melody() checks the
 * beats within a bar, but not the number of bars.
 */
#include "MusicTracks.h"

#include "Instruments.h"
#include "Notation.h"
#include "Reverb.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace soundgen::music {

namespace {

namespace in = instruments;
using notation::frequency;

// Rests stay in the list, so each theme tests midi >= 0 before asking for a frequency.
struct Note {
    int midi;     // -1 for a rest
    double beat;  // start, from the loop's first beat
    double beats; // length
};

// One chord per bar, or several that share the bar equally.
struct Chord {
    std::string symbol;
    double beat;
    double beats;
};

// Spaces around the bars are kept, as the callers read tokens by whitespace. A '|' at the very end
// of the text adds no bar, but an empty stretch between two of them counts as one.
std::vector<std::string> splitBars(const std::string& text) {
    std::vector<std::string> bars;
    std::stringstream in(text);
    std::string bar;
    while (std::getline(in, bar, '|')) {
        bars.push_back(bar);
    }
    return bars;
}

// "E5:1 G5:1.5 ... | ..." to notes; every bar must fill exactly beatsPerBar, which catches
// slips in the scores.
std::vector<Note> melody(const std::string& text, int beatsPerBar) {
    std::vector<Note> notes;
    double barStart = 0.0;
    for (const auto& bar : splitBars(text)) {
        std::stringstream in(bar);
        std::string token;
        // Each token starts where the one before it ended, so the score needs lengths but no
        // positions.
        double beat = barStart;
        while (in >> token) {
            auto colon = token.find(':');
            double length = std::stod(token.substr(colon + 1));
            notes.push_back({notation::note(token.substr(0, colon)), beat, length});
            beat += length;
        }
        // The tolerance lets through lengths that binary fractions can't hold exactly. A bar
        // without tokens fails too, so silence has to be written as a rest.
        if (std::abs(beat - barStart - beatsPerBar) > 1e-9) {
            throw std::logic_error("a bar does not add up: " + bar);
        }
        // Moves on by the nominal bar length, not by the sum, so rounding can't build up over the
        // bars.
        barStart += beatsPerBar;
    }
    return notes;
}

std::vector<Chord> chords(const std::string& text, int beatsPerBar) {
    std::vector<Chord> result;
    double barStart = 0.0;
    for (const auto& bar : splitBars(text)) {
        std::stringstream in(bar);
        std::vector<std::string> symbols;
        std::string symbol;
        while (in >> symbol) {
            symbols.push_back(symbol);
        }
        // "Dm G" in a bar of four gives each chord 2 beats; as the seventh bar they start at beats
        // 24 and 26. A blank bar adds no chords but still takes up its time.
        double share = static_cast<double>(beatsPerBar) / static_cast<double>(symbols.size());
        for (std::size_t i = 0; i < symbols.size(); ++i) {
            result.push_back({symbols[i], barStart + share * static_cast<double>(i), share});
        }
        barStart += beatsPerBar;
    }
    return result;
}

// Everything of a track is laid into a loop of fixed length; notes ringing past its end wrap
// round into its start.
class Loop {
public:
    // The length is settled here from the tempo: 64 beats at 104 bpm make about 36.9 s.
    Loop(int rate, double bpm, double beats) : rate_(rate), beatSeconds_(60.0 / bpm), dry_(rate, beats * 60.0 / bpm) {}

    double seconds(double beats) const { return beats * beatSeconds_; }
    int rate() const { return rate_; }
    // The position is given in beats and mixed in seconds. The final true makes the mix wrap, so a
    // note on the last beat rings on over the first.
    void add(const Wave& note, double beat, double gain) { dry_.mix(note, seconds(beat), gain, true); }

    // Works on a copy, so the dry mix stays as it was. The reverb is computed from the whole loop
    // and wrapped in like the notes, so its tail also crosses the seam. Normalizing comes after
    // that because the reverb raises the level.
    Wave finish(double roomSize, double damping, double wetGain) const {
        Wave out = dry_;
        out.mix(Reverb::ofLoop(dry_, roomSize, damping), 0.0, wetGain, true);
        out.normalize(-3.0);
        return out;
    }

private:
    int rate_;
    double beatSeconds_;
    Wave dry_;
};

} // namespace

Wave titleTheme(int rate) {
    constexpr int BAR = 4;
    const std::string harmony = "C | Am | F | G | C | Am | Dm G | C | F | G | Em | Am | F | G | C | G7";
    const std::string tune = "E5:1 G5:1 C6:1.5 B5:0.5 | A5:2 E5:1 C5:1 | F5:1 A5:1 C6:1 A5:1 | G5:3 R:1 |"
                             "E5:1 G5:1 C6:1 E6:1 | D6:1.5 C6:0.5 A5:2 | F5:1 A5:1 G5:1 B5:1 | C6:3 R:1 |"
                             "A5:1 C6:1 F6:1.5 E6:0.5 | D6:1 B5:1 G5:2 | G5:1 B5:1 E6:1 D6:1 | C6:2 A5:2 |"
                             "A5:1 G5:1 F5:1 A5:1 | G5:1 B5:1 D6:1.5 C6:0.5 | C6:2 G5:1 E5:1 | F5:1 D5:1 B4:1 D5:1";
    auto harmonyList = chords(harmony, BAR);
    // Sixteen bars, the count in both the harmony and the tune above; change all three together.
    Loop loop(rate, 104.0, 16.0 * BAR);
    for (const auto& n : melody(tune, BAR)) {
        if (n.midi >= 0) {
            loop.add(in::musicBox(rate, frequency(n.midi), 1.0), n.beat, 0.42);
            // A quiet octave below gives the tine some body.
            loop.add(in::musicBox(rate, frequency(n.midi - 12), 1.0), n.beat, 0.12);
        }
    }
    for (const auto& c : harmonyList) {
        auto notes = notation::chord(c.symbol, 4);
        int root = notation::chordRoot(c.symbol, 2);
        // Bass every two beats: the root first, then the fifth, seven semitones up. A four-beat
        // chord gets both, a two-beat chord just its root.
        for (double b = 0.0; b < c.beats; b += 2.0) {
            loop.add(in::bass(rate, frequency(b == 0.0 ? root : root + 7), loop.seconds(1.6), 1.0), c.beat + b, 0.35);
        }
        // The plucks answer between the bass notes, on the second and fourth beats of a four-beat
        // chord.
        for (double b = 1.0; b < c.beats; b += 2.0) {
            for (int midi : notes) {
                loop.add(in::pluck(rate, frequency(midi), 1.0, 0.5), c.beat + b, 0.11);
            }
        }
        // The pad takes the chord an octave below the plucks, held for the chord's full span.
        for (int midi : notation::chord(c.symbol, 3)) {
            loop.add(in::pad(rate, frequency(midi), loop.seconds(c.beats), 1.0), c.beat, 0.05);
        }
    }
    // 16 bars of 4 beats give 128 eighths. Odd ones fall between the beats and are louder, which
    // makes the bounce. Each has its own seed, so the hits don't repeat one noise burst.
    for (int eighth = 0; eighth < 16 * BAR * 2; ++eighth) {
        double gain = eighth % 2 == 1 ? 0.10 : 0.04;
        loop.add(in::shaker(rate, 1.0, 17u + static_cast<unsigned>(eighth)), eighth * 0.5, gain);
    }
    return loop.finish(0.5, 0.4, 1.6);
}

Wave roomTheme(int rate) {
    constexpr int BAR = 4;
    const std::string harmony = "Gmaj7 | Em7 | Cmaj7 | D7 | Bm7 | Em7 | Am7 | D7 |"
                                "Gmaj7 | G7 | Cmaj7 | Cm7 | Bm7 | E7 | Am7 D7 | Gmaj7";
    const std::string tune = "B4:1.5 D5:0.5 F#5:2 | E5:1 D5:1 B4:2 | G4:1 B4:1 E5:1.5 D5:0.5 | C5:3 R:1 |"
                             "D5:1.5 F#5:0.5 A5:2 | G5:1 F#5:1 E5:2 | C5:1 E5:1 G5:1 E5:1 | F#5:3 R:1 |"
                             "B5:2 A5:1 G5:1 | F5:2 D5:2 | E5:1.5 G5:0.5 B5:2 | A5:1 G5:1 Eb5:2 |"
                             "D5:1 F#5:1 A5:1 F#5:1 | G#5:2 E5:2 | C5:1 E5:1 D5:1 C5:1 | B4:3 R:1";
    Loop loop(rate, 80.0, 16.0 * BAR);
    for (const auto& n : melody(tune, BAR)) {
        if (n.midi >= 0) {
            // Held for 92 % of the written length, so neighbouring notes stay apart: one beat at
            // 80 bpm is 0.75 s, held for 0.69 s.
            loop.add(in::flute(rate, frequency(n.midi), loop.seconds(n.beats) * 0.92, 1.0), n.beat, 0.38);
        }
    }
    for (const auto& c : chords(harmony, BAR)) {
        auto notes = notation::chord(c.symbol, 3);
        int root = notation::chordRoot(c.symbol, 2);
        // A lazy two-hit comp: on the beat and on the off-beat of two.
        const double hits[2][2] = {{0.0, 1.4}, {1.5, 1.2}};
        for (const auto& hit : hits) {
            // Drops a hit that would start after the chord has ended. A two-beat chord still gets
            // both, a one-beat chord would get the first.
            if (hit[0] >= c.beats) {
                continue;
            }
            for (int midi : notes) {
                loop.add(in::electricPiano(rate, frequency(midi), loop.seconds(hit[1]), 1.0), c.beat + hit[0], 0.10);
            }
        }
        // Ends at least 0.2 beats before the chord does. Two-beat and four-beat chords both come
        // to 1.8, which also clears the fifth that enters on beat 2.
        loop.add(in::bass(rate, frequency(root), loop.seconds(std::min(1.8, c.beats - 0.2)), 1.0), c.beat, 0.36);
        // In a chord of two beats this note would land on the next chord's root.
        if (c.beats > 2.0) {
            loop.add(in::bass(rate, frequency(root + 7), loop.seconds(0.9), 1.0), c.beat + 2.0, 0.28);
        }
        for (int midi : notation::chord(c.symbol, 4)) {
            loop.add(in::pad(rate, frequency(midi), loop.seconds(c.beats), 1.0), c.beat, 0.025);
        }
    }
    for (int eighth = 0; eighth < 16 * BAR * 2; ++eighth) {
        double gain = eighth % 2 == 1 ? 0.09 : 0.045;
        loop.add(in::shaker(rate, 1.0, 101u + static_cast<unsigned>(eighth)), eighth * 0.5, gain);
    }
    return loop.finish(0.6, 0.5, 1.5);
}

Wave albumTheme(int rate) {
    constexpr int BAR = 3;
    const std::string harmony = "Am | F | C | G | Am | F | E | E | Dm | G | C | Am |"
                                "F | G | E | E7 | F | G | Em | Am | Dm | E | Am | E7";
    const std::string tune = "E5:2 A5:1 | C6:2 A5:1 | G5:2 E5:1 | D5:3 | E5:1 A5:1 B5:1 | C6:2 D6:1 |"
                             "B5:2 G#5:1 | E5:3 | F5:2 A5:1 | D6:2 B5:1 | C6:1 B5:1 G5:1 | A5:3 |"
                             "A5:1 C6:1 F6:1 | E6:2 D6:1 | B5:2 G#5:1 | D6:3 | C6:2 A5:1 | B5:2 G5:1 |"
                             "G5:1 B5:1 E6:1 | C6:3 | D6:1 C6:1 A5:1 | B5:2 G#5:1 | A5:3 | G#5:2 B5:1";
    // 24 bars of three beats, 72 beats in all, last about 51.4 s at 84 bpm.
    Loop loop(rate, 84.0, 24.0 * BAR);
    for (const auto& n : melody(tune, BAR)) {
        if (n.midi >= 0) {
            loop.add(in::glassBell(rate, frequency(n.midi), 1.0), n.beat, 0.30);
        }
    }
    for (const auto& c : chords(harmony, BAR)) {
        auto low = notation::chord(c.symbol, 3);
        auto high = notation::chord(c.symbol, 4);
        // Root, fifth, octave, third, fifth, third: the harp's rising and falling figure.
        const int figure[6] = {low[0], low[2], high[0], high[1], high[2], high[1]};
        // Six eighths fill exactly one bar of three, so this relies on the harmony having one
        // chord per bar; a chord sharing its bar would run into the next one.
        for (int i = 0; i < 6; ++i) {
            loop.add(in::pluck(rate, frequency(figure[i]), 1.0, 0.3), c.beat + 0.5 * i, i == 0 ? 0.26 : 0.18);
        }
        loop.add(in::bass(rate, frequency(notation::chordRoot(c.symbol, 2)), loop.seconds(2.6), 1.0), c.beat, 0.3);
        for (int midi : low) {
            loop.add(in::pad(rate, frequency(midi), loop.seconds(c.beats), 1.0), c.beat, 0.05);
        }
    }
    // The largest room and the strongest reverb gain of the four tracks.
    return loop.finish(0.8, 0.5, 2.2);
}

Wave storyTheme(int rate) {
    constexpr int BAR = 4;
    // Eighteen bars at 96 bpm last the movie's 45 s; the scenes change every four bars or so, so
    // the tune moves from a morning call through a tender middle to an evening close on F.
    const std::string harmony = "F | Dm | Bb | C | F | Am | Bb | C7 |"
                                "Dm | Bb | F | C | Gm7 | C7 | Am | Dm | Bb C | F";
    const std::string tune = "C5:1 F5:1 A5:1.5 G5:0.5 | F5:2 D5:1 A4:1 | Bb4:1 D5:1 F5:1 D5:1 | C5:3 R:1 |"
                             "A4:1 C5:1 F5:1 A5:1 | G5:1.5 E5:0.5 C5:2 | D5:1 F5:1 Bb5:1 A5:1 | G5:3 R:1 |"
                             "A5:1.5 G5:0.5 F5:1 D5:1 | Bb4:2 D5:2 | C5:1 F5:1 A5:1 C6:1 | G5:3 R:1 |"
                             "Bb5:1 A5:1 G5:1 F5:1 | E5:2 G5:2 | C5:1 E5:1 A5:1.5 G5:0.5 | F5:2 D5:2 |"
                             "D5:1 F5:1 E5:1 G5:1 | F5:4";
    Loop loop(rate, 96.0, 18.0 * BAR);
    for (const auto& n : melody(tune, BAR)) {
        if (n.midi >= 0) {
            // A little shorter than in the room theme, 90 % of the written length.
            loop.add(in::flute(rate, frequency(n.midi), loop.seconds(n.beats) * 0.9, 1.0), n.beat, 0.34);
            // A music box an octave up doubles the tune like a storybook's chime.
            loop.add(in::musicBox(rate, frequency(n.midi + 12), 1.0), n.beat, 0.10);
        }
    }
    for (const auto& c : chords(harmony, BAR)) {
        auto low = notation::chord(c.symbol, 3);
        auto high = notation::chord(c.symbol, 4);
        // A harp rolls up the chord on each beat of its span.
        const int figure[4] = {low[0], low[2], high[0], high[1]};
        // Counts whole beats: four for a full bar, two each for "Bb C".
        for (int i = 0; i < static_cast<int>(c.beats); ++i) {
            loop.add(in::pluck(rate, frequency(figure[i % 4]), 1.0, 0.35), c.beat + i, i == 0 ? 0.22 : 0.15);
            // The off-beat pluck runs two steps ahead in the figure, so a two-beat chord plays
            // entries 0, 2, 1, 3. The modulo brings the later beats back to the start.
            loop.add(in::pluck(rate, frequency(figure[(i + 2) % 4]), 1.0, 0.35), c.beat + i + 0.5, 0.10);
        }
        // A full bar holds the bass for 3.6 beats, a half bar for 1.8, so it lets go before the
        // next root.
        loop.add(in::bass(rate, frequency(notation::chordRoot(c.symbol, 2)), loop.seconds(std::min(3.6, c.beats - 0.2)),
                          1.0),
                 c.beat, 0.30);
        for (int midi : low) {
            loop.add(in::pad(rate, frequency(midi), loop.seconds(c.beats), 1.0), c.beat, 0.045);
        }
    }
    return loop.finish(0.7, 0.5, 1.8);
}

} // namespace soundgen::music
