// pawbury-icons OUT_DIR SIZE...: writes the window icon as OUT_DIR/SIZExSIZE/apps/NAME.png for each
// size, the folder layout of the hicolor icon theme, so the menu shows the same face as the window.

#include "platform/app/AppIcon.h"
#include "platform/display/BitmapData.h"
#include "platform/render/ImageCodec.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "Usage: %s OUT_DIR NAME SIZE...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::string_view text = argv[i];
        int size = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (ec != std::errc() || end != text.data() + text.size() || size < 1 || size > 4096) {
            std::fprintf(stderr, "%s: not an icon size: %s\n", argv[0], argv[i]);
            return 2;
        }
        const std::string side = std::to_string(size);
        const std::filesystem::path folder = out / (side + "x" + side) / "apps";
        std::error_code made;
        std::filesystem::create_directories(folder, made);
        const platform::BitmapData icon(size, size, platform::AppIcon::pixels(size));
        const std::filesystem::path file = folder / (name + ".png");
        if (made || !platform::ImageCodec::savePng(icon, file.string())) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], file.c_str());
            return 1;
        }
    }
    return 0;
}
