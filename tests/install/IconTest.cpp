// The menu's scalable icon is drawn by hand after the window icon's code; this keeps the two the same
// face, so a change to one that forgets the other fails here.

#include "platform/app/AppIcon.h"
#include "platform/display/BitmapData.h"
#include "platform/render/ImageCodec.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

constexpr int SIZE = 128;
// The SVG is drawn on a 100 by 100 grid.
constexpr float SVG_SIDE = 100.0f;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int channel(std::uint32_t argb, int shift) {
    return static_cast<int>((argb >> shift) & 0xff);
}

TEST(AppIconTest, TheScalableIconDrawsTheWindowIconsFace) {
    const std::string svg = readFile(PAWBURY_SOURCE_DIR "/dist/icons/org.pawbury.Pawbury.svg");
    ASSERT_FALSE(svg.empty());
    const auto drawn = platform::ImageCodec::decode(svg.data(), svg.size(), SIZE / SVG_SIDE);
    ASSERT_NE(drawn, nullptr);
    ASSERT_EQ(drawn->width(), SIZE);
    ASSERT_EQ(drawn->height(), SIZE);
    const auto coded = platform::AppIcon::pixels(SIZE);

    // Edges are anti-aliased differently by the two rasterisers, so a pixel counts as different only
    // when its coverage or its colour is clearly off; a moved or recoloured shape changes hundreds.
    int different = 0;
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const std::uint32_t a = drawn->getPixel32(x, y);
            const std::uint32_t b = coded[static_cast<std::size_t>(y) * SIZE + x];
            int worst = std::abs(channel(a, 24) - channel(b, 24));
            if (channel(a, 24) > 200 && channel(b, 24) > 200) {
                for (int shift : {16, 8, 0}) {
                    worst = std::max(worst, std::abs(channel(a, shift) - channel(b, shift)));
                }
            }
            if (worst > 40) {
                ++different;
            }
        }
    }
    EXPECT_LT(different, SIZE * SIZE / 100) << different << " of " << SIZE * SIZE << " pixels differ";
}

} // namespace
