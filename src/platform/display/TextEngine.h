#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class BitmapData;

// TextEngine: what text fields measure and draw lines of UTF-8 text through. A line is drawn
// through a chain of faces (FontRegistry::chainFor), each character from the first face that
// has it. The shell installs the real one at start-up; with none installed text has no size
// and draws nothing, so the rest of the tree works without fonts.
class TextEngine {
public:
    virtual ~TextEngine() = default;

    struct Metrics {
        float ascent = 0;
        float height = 0;
    };
    // The line metrics of the chain's first face, which sets the line's baseline and height.
    // With `bold`, a face that is not bold itself is emboldened. Zero when no face opens.
    virtual Metrics metrics(const std::vector<std::string>& faces, int pixelSize, bool bold = false) = 0;
    // Advance width of the text in pixels.
    virtual float measure(const std::vector<std::string>& faces, int pixelSize, const std::string& utf8,
                          bool bold = false) = 0;
    // Blends the line into the picture with its top left at (x, y).
    virtual void drawLine(BitmapData& target, const std::vector<std::string>& faces, int pixelSize,
                          const std::string& utf8, std::uint32_t rgb, int x, int y, bool bold = false) = 0;

    // The engine text fields use; null until one is installed.
    static TextEngine* installed();
    // Replaces the engine (null for none); the engine must outlive its use.
    static void install(TextEngine* engine);
};

} // namespace platform
