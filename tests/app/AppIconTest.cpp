/*
 * Renders the icon at 64 by 64 and samples the alpha of a few pixels: corners and ear notch must
 * be clear, cheeks and ear solid.
 */
#include "platform/app/AppIcon.h"

#include <gtest/gtest.h>

namespace {

using platform::AppIcon;

std::uint32_t alpha(std::uint32_t argb) {
    // The top byte of an ARGB value is its alpha, so 0xff000000 gives 255.
    return argb >> 24;
}

TEST(AppIconTest, IsAnOpaqueFaceOnATransparentSquare) {
    const int size = 64;
    const auto px = AppIcon::pixels(size);
    ASSERT_EQ(px.size(), static_cast<std::size_t>(size * size));
    auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y) * size + x]; };
    for (auto corner : {at(0, 0), at(size - 1, 0), at(0, size - 1), at(size - 1, size - 1)}) {
        EXPECT_EQ(alpha(corner), 0u);
    }
    EXPECT_EQ(alpha(at(size / 2, size * 3 / 4)), 255u) << "the cheeks between the whiskers";
    EXPECT_EQ(alpha(at(size / 2, size / 8)), 0u) << "the notch between the ears";
    EXPECT_EQ(alpha(at(size * 15 / 100, size / 6)), 255u) << "an ear";
}

} // namespace
