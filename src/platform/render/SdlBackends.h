#pragma once

namespace platform {

// Installs the SDL_ttf text engine and the SDL_image picture decoder as the display tree's
// TextEngine and PictureDecoder. Every program that shows the tree's text or pictures calls it
// once before making them (the shell, the tools, test fixtures); calling it again does nothing.
void installSdlBackends();

} // namespace platform
