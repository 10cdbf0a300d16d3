#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// FontRegistry: which font files draw an embedded-font id. Known ids are looked up through
// fontconfig; any other id, and any id whose face is missing, uses the fallback face, which
// covers Latin, kana and Han. Every id draws through a chain of faces, so that a glyph its own
// face lacks (Han and kana in a Latin display face) comes from the next face that has it.
// Tests and settings may map ids to files of their own.
class FontRegistry {
public:
    FontRegistry();

    // The registry text fields use. Replaceable, so a test can pin fonts.
    static FontRegistry& instance();
    static std::shared_ptr<FontRegistry> setInstance(std::shared_ptr<FontRegistry> registry);

    // The font file for an id (bold asks for the bold face where the family has one). Empty
    // only when no font at all was found.
    std::string fileFor(const std::string& fontId, bool bold = false) const;
    // The faces that draw an id, in the order they are asked for a glyph: the id's own face
    // first, then the faces that cover what display faces lack (Han, kana, symbols). Never
    // empty while any font was found.
    std::vector<std::string> chainFor(const std::string& fontId, bool bold = false) const;
    // A face that has the glyph, found through fontconfig, for a character no face of a chain
    // has; empty when no installed face has it.
    static std::string findFontWithChar(char32_t codePoint);
    // Maps an id to a font file, overriding the lookup.
    void map(const std::string& fontId, const std::string& file);
    // The face used for unknown ids.
    std::string fallbackFile() const;
    void setFallbackFile(const std::string& file);

    // Finds a file through fontconfig for a pattern such as "DejaVu Sans:bold"; empty when
    // fontconfig offers no face of that family.
    static std::string findFont(const std::string& pattern);

private:
    std::map<std::string, std::string> explicit_;
    mutable std::map<std::string, std::string> found_;
    mutable std::string fallback_;
    mutable std::vector<std::string> coverage_;
};

} // namespace platform
