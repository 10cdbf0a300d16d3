/*
 * Turns note names and chord symbols into MIDI numbers, and MIDI numbers into hertz. Notes and
 * chords share pitchClass, which consumes the letter and accidental and leaves pos at the rest of
 * the text: an octave number for a note, a quality suffix for a chord. A chord's octave comes from
 * the caller instead of the symbol.
 */
#include "Notation.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace soundgen::notation {

namespace {

// Reads a letter and an optional sharp or flat; returns the pitch class and advances pos.
int pitchClass(std::string_view text, std::size_t& pos) {
    static constexpr int CLASSES[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (pos >= text.size() || text[pos] < 'A' || text[pos] > 'G') {
        throw std::invalid_argument("not a note: " + std::string(text));
    }
    int pc = CLASSES[text[pos] - 'A'];
    ++pos;
    if (pos < text.size() && text[pos] == '#') {
        ++pc;
        ++pos;
    } else if (pos < text.size() && text[pos] == 'b') {
        --pc;
        ++pos;
    }
    return (pc + 12) % 12;
}

} // namespace

int note(std::string_view name) {
    if (name == "R") {
        return -1;
    }
    std::size_t pos = 0;
    int pc = pitchClass(name, pos);
    // std::stoi throws when no number follows the letter. A minus sign is accepted, so "C-1" gives
    // 0.
    int octave = std::stoi(std::string(name.substr(pos)));
    // For "F#5" this is 12 * 6 + 6 = 78.
    return 12 * (octave + 1) + pc;
}

int chordRoot(std::string_view symbol, int octave) {
    std::size_t pos = 0;
    return 12 * (octave + 1) + pitchClass(symbol, pos);
}

std::vector<int> chord(std::string_view symbol, int octave) {
    std::size_t pos = 0;
    int root = 12 * (octave + 1) + pitchClass(symbol, pos);
    std::string_view quality = symbol.substr(pos);
    std::vector<int> intervals;
    if (quality.empty()) {
        intervals = {0, 4, 7};
    } else if (quality == "m") {
        intervals = {0, 3, 7};
    } else if (quality == "maj7") {
        intervals = {0, 4, 7, 11};
    } else if (quality == "m7") {
        intervals = {0, 3, 7, 10};
    } else if (quality == "7") {
        intervals = {0, 4, 7, 10};
    } else if (quality == "m6") {
        intervals = {0, 3, 7, 9};
    } else {
        throw std::invalid_argument("unknown chord: " + std::string(symbol));
    }
    std::vector<int> notes;
    for (int i : intervals) {
        // Em7 in octave 3 has root 52 and gives 52, 55, 59, 62, so upper notes may leave the
        // octave.
        notes.push_back(root + i);
    }
    return notes;
}

double frequency(int midi) {
    // Equal temperament around A4, number 69, at 440 Hz; 60 gives about 261.63. Callers must
    // handle a rest first, since -1 gives a low frequency, not silence.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

} // namespace soundgen::notation
