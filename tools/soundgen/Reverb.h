#pragma once

#include "Wave.h"

namespace soundgen {

// Reverb: a small room of parallel combs and series all-passes that softens the music.
class Reverb {
public:
    // Returns the wet signal of a loop: the loop is run through twice and the second pass is
    // kept, so the tail of its end is already ringing at its start and the loop has no seam.
    static Wave ofLoop(const Wave& dry, double roomSize, double damping);
};

} // namespace soundgen
