/*
 * Holds one shared palette pointer without owning it, so the palette must outlive its use.
 */
#include "games/tabby/dao/ColorPalette.h"

namespace tabby {

namespace {
const ColorPalette* currentPalette = nullptr;
}

const ColorPalette* ColorPalette::current() {
    return currentPalette;
}

void ColorPalette::setCurrent(const ColorPalette* palette) {
    currentPalette = palette;
}

} // namespace tabby
