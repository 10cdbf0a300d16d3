#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// AppIcon: the window icon, a round cream cat face with pointed ears, drawn in code so no file has to be
// found before the window opens.
class AppIcon {
public:
    // size by size pixels, 0xAARRGGBB, not premultiplied, rows top to bottom.
    static std::vector<std::uint32_t> pixels(int size);
};

} // namespace platform
