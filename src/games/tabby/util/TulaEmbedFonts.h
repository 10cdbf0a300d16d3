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
};

} // namespace tabby
