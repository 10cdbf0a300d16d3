#pragma once

#include "Wave.h"

// The voices of the generator. Each gives one note: its frequency in Hz, how long it is held
// in seconds (the tail after it is included) and a velocity from 0 to 1.
namespace soundgen::instruments {

// A music-box tine: bright, quick to fade. The title theme's melody.
Wave musicBox(int rate, double freq, double velocity);
// A plucked string (Karplus-Strong): the harp of the album and the title's off-beat chords.
Wave pluck(int rate, double freq, double velocity, double brightness);
// A soft string pad with a slow swell.
Wave pad(int rate, double freq, double held, double velocity);
// A round bass.
Wave bass(int rate, double freq, double held, double velocity);
// A warm electric piano (two-operator FM with a slow tremolo): the room's chords.
Wave electricPiano(int rate, double freq, double held, double velocity);
// A breathy flute with a late vibrato: the room's melody.
Wave flute(int rate, double freq, double held, double velocity);
// A glassy bell with a long ring: the album's melody.
Wave glassBell(int rate, double freq, double velocity);
// A short brushed shaker hit.
Wave shaker(int rate, double velocity, unsigned seed);
// A two-operator FM bell for effects: modulator at ratio times the carrier, its index
// falling from index to a tenth of it, amplitude decaying with time constant tau.
Wave fmBell(int rate, double freq, double ratio, double index, double tau, double seconds);

} // namespace soundgen::instruments
