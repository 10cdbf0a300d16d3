/*
 * Maps languages to font ids and font ids to the faces that draw them.
 */
#include "games/tabby/util/TulaEmbedFonts.h"

#include "platform/display/TextField.h"

namespace tabby {

// catNameFontOf can return "cnCatName", which becomes "twCatName" only here, so a caller that sets
// a font without setFontEmbed has to apply this itself.
std::string TulaEmbedFonts::faceOf(const std::string& fontId) {
    return fontId == "cnCatName" ? "twCatName" : fontId;
}

void TulaEmbedFonts::setFontEmbed(platform::TextField& field, const std::string& fontId) {
    field.setFontId(faceOf(fontId));
}

std::string TulaEmbedFonts::catNameFontOf(const std::string& lang) {
    if (lang == "ja") {
        return "jaCatName";
    }
    if (lang == "zh_TW") {
        return "twCatName";
    }
    if (lang == "zh_CN") {
        return "cnCatName";
    }
    return "enCatName";
}

} // namespace tabby
