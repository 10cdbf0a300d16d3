#pragma once

#include <string>

namespace platform {
class TextField;
}

namespace tabby {

// TulaEmbedFonts: switches a text field to one of the game's fonts by its short id
// ("Ba93" digits, "enCatName", "jaCatName", "twCatName", "cnCatName" kind names).
class TulaEmbedFonts {
public:
    static void setFontEmbed(platform::TextField& field, const std::string& fontId);
    // The registry id a font id draws with: the Simplified and Traditional Chinese names share
    // one face.
    static std::string faceOf(const std::string& fontId);
    // The font id of cat kind names in a language ("ja", "zh_TW", "zh_CN"; any other is English).
    static std::string catNameFontOf(const std::string& lang);
};

} // namespace tabby
