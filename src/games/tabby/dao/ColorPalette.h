#pragma once

#include <cstdint>
#include <string>

namespace tabby {

// Turns a colour name and an intensity into the RGB the cat figure is tinted with. The screens'
// palette implements it; the model only asks it, so cats stay testable without a display.
class ColorPalette {
public:
    virtual ~ColorPalette() = default;
    // 24-bit RGB of the colour at that intensity (0 to about 200).
    virtual std::uint32_t getPureColor(const std::string& colorName, int intensity) const = 0;

    // The palette eye and tail colours are read from; none until the screens set one.
    static const ColorPalette* current();
    static void setCurrent(const ColorPalette* palette);
};

} // namespace tabby
