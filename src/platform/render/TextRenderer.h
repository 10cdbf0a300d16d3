#pragma once

#include "platform/display/TextEngine.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform {

class BitmapData;

// TextRenderer: the text engine on SDL_ttf, measuring and drawing lines of UTF-8 text and keeping the opened
// fonts (one per file and pixel size) for the run. A line is drawn through a chain of faces
// (FontRegistry::chainFor): each character comes from the first face that has it, and one that
// no face of the chain has from a face fontconfig finds for it.
class TextRenderer : public TextEngine {
public:
    static TextRenderer& instance();
    ~TextRenderer() override;

    Metrics metrics(const std::vector<std::string>& faces, int pixelSize, bool bold = false) override;
    float measure(const std::vector<std::string>& faces, int pixelSize, const std::string& utf8,
                  bool bold = false) override;
    void drawLine(BitmapData& target, const std::vector<std::string>& faces, int pixelSize, const std::string& utf8,
                  std::uint32_t rgb, int x, int y, bool bold = false) override;
    // The characters of the text that no face draws (they would show as empty boxes); spaces and
    // line breaks need no glyph.
    std::vector<char32_t> missingGlyphs(const std::vector<std::string>& faces, int pixelSize, const std::string& utf8);

private:
    TextRenderer();
    TTF_Font* font(const std::string& file, int pixelSize, bool bold);
    struct Run {
        std::string file;
        std::string text;
    };
    // The text cut into pieces that one face draws each.
    std::vector<Run> runs(const std::vector<std::string>& faces, int pixelSize, const std::string& utf8, bool bold);
    // The face that draws the character, or empty when none does.
    const std::string* faceFor(const std::vector<std::string>& faces, int pixelSize, char32_t c, bool bold);

    bool ready_ = false;
    bool ownsInit_ = false;
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts_;
    // Faces fontconfig found for characters no chain had, by character; empty for none.
    std::map<char32_t, std::string> extra_;
};

} // namespace platform
