#include "games/tabby/util/TulaEmbedFonts.h"

#include "platform/display/TextField.h"

namespace tabby {

std::string TulaEmbedFonts::faceOf(const std::string& fontId) {
    return fontId == "cnCatName" ? "twCatName" : fontId;
}

void TulaEmbedFonts::setFontEmbed(platform::TextField& field, const std::string& fontId) {
    field.setFontId(faceOf(fontId));
}

} // namespace tabby
