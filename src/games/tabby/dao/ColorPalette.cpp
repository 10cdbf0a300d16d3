#include "games/tabby/dao/ColorPalette.h"

namespace tabby {

namespace {
const ColorPalette* g_current = nullptr;
}

const ColorPalette* ColorPalette::current() {
    return g_current;
}

void ColorPalette::setCurrent(const ColorPalette* palette) {
    g_current = palette;
}

} // namespace tabby
