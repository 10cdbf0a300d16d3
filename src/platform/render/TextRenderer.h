#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace platform {

class BitmapData;

// TextRenderer: measures and draws lines of UTF-8 text with SDL_ttf, keeping the opened
// fonts (one per file and pixel size) for the run.
class TextRenderer {
public:
    static TextRenderer& instance();
    ~TextRenderer();

    struct Metrics {
        float ascent = 0;
        float height = 0;
    };
    // With `bold`, a face that is not bold itself is emboldened.
    // Zero metrics when the font cannot be opened.
    Metrics metrics(const std::string& file, int pixelSize, bool bold = false);
    // Advance width of the text in pixels.
    float measure(const std::string& file, int pixelSize, const std::string& utf8, bool bold = false);
    // Blends the line into the picture with its top left at (x, y).
    void drawLine(BitmapData& target, const std::string& file, int pixelSize, const std::string& utf8,
                  std::uint32_t rgb, int x, int y, bool bold = false);

private:
    TextRenderer();
    TTF_Font* font(const std::string& file, int pixelSize, bool bold);

    bool ready_ = false;
    bool ownsInit_ = false;
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts_;
};

} // namespace platform
