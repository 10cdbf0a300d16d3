#pragma once

#include <map>
#include <memory>
#include <string>

namespace platform {

// FontRegistry: which font file draws an embedded-font id. Known ids are looked up through
// fontconfig; any other id, and any id whose face is missing, uses the fallback face, which
// covers Latin, kana and Han. Tests and settings may map ids to files of their own.
class FontRegistry {
public:
    FontRegistry();

    // The registry text fields use. Replaceable, so a test can pin fonts.
    static FontRegistry& instance();
    static std::shared_ptr<FontRegistry> setInstance(std::shared_ptr<FontRegistry> registry);

    // The font file for an id (bold asks for the bold face where the family has one). Empty
    // only when no font at all was found.
    std::string fileFor(const std::string& fontId, bool bold = false) const;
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
};

} // namespace platform
