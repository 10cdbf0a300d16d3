#include <SDL.h>
#include <cstdlib>

namespace {

// Every display test runs without a window: the offscreen video driver and software
// renderers, whatever the machine has.
struct OffscreenVideo {
    OffscreenVideo() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO);
    }
    ~OffscreenVideo() { SDL_Quit(); }
};

const OffscreenVideo OFFSCREEN_VIDEO;

} // namespace
