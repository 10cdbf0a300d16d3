#pragma once

#include <string_view>
#include <vector>

// Note and chord names as the scores below write them.
namespace soundgen::notation {

// "C4", "F#5", "Eb3" to a MIDI note number (C4 = 60); "R" (a rest) gives -1.
int note(std::string_view name);
// A chord symbol ("C", "Am", "Gmaj7", "Em7", "D7", "Cm6") to its notes, root in the octave.
std::vector<int> chord(std::string_view symbol, int octave);
// The root of a chord symbol in the octave.
int chordRoot(std::string_view symbol, int octave);
double frequency(int midi);

} // namespace soundgen::notation
