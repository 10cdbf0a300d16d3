#pragma once

#include "Wave.h"

// The background tracks. Each is a whole number of bars that loops without a seam.
namespace soundgen::music {

// Title screen: bright and bouncy, a music box over plucked chords (C major, 104 bpm).
Wave titleTheme(int rate);
// Lobby and rooms: relaxed and cosy, electric piano, flute and shaker (G major, 80 bpm).
Wave roomTheme(int rate);
// Album: a gentle, wistful waltz of harp and glass bell (A minor, 84 bpm, 3/4).
Wave albumTheme(int rate);
// Story: a storybook tune of flute and harp as long as the introduction movie (F major, 96 bpm).
Wave storyTheme(int rate);

} // namespace soundgen::music
