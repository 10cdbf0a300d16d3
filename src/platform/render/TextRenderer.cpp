#include "platform/render/TextRenderer.h"

#include "platform/display/BitmapData.h"
#include "platform/render/BitmapRenderer.h"
#include "platform/render/ImageCodec.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstring>
#include <vector>

namespace platform {

TextRenderer& TextRenderer::instance() {
    static TextRenderer renderer;
    return renderer;
}

// SDL_ttf counts initialisations: holding one of our own keeps it alive until the fonts
// opened here are closed, whatever the shell or a tool does with its own.
TextRenderer::TextRenderer() {
    ready_ = ownsInit_ = TTF_Init() == 0;
}

TextRenderer::~TextRenderer() {
    if (!ownsInit_ || TTF_WasInit() <= 0)
        return;
    for (auto& [key, f] : fonts_)
        if (f)
            TTF_CloseFont(f);
    fonts_.clear();
    TTF_Quit();
}

TTF_Font* TextRenderer::font(const std::string& file, int pixelSize, bool bold) {
    if (!ready_ || file.empty() || pixelSize <= 0)
        return nullptr;
    auto key = std::make_tuple(file, pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (f && bold) {
        const char* style = TTF_FontFaceStyleName(f);
        if (!style || !std::strstr(style, "Bold"))
            TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    }
    fonts_[key] = f;
    return f;
}

TextRenderer::Metrics TextRenderer::metrics(const std::string& file, int pixelSize, bool bold) {
    TTF_Font* f = font(file, pixelSize, bold);
    if (!f)
        return {};
    return {float(TTF_FontAscent(f)), float(TTF_FontHeight(f))};
}

float TextRenderer::measure(const std::string& file, int pixelSize, const std::string& utf8, bool bold) {
    TTF_Font* f = font(file, pixelSize, bold);
    if (!f || utf8.empty())
        return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0)
        return 0;
    return float(w);
}

void TextRenderer::drawLine(BitmapData& target, const std::string& file, int pixelSize, const std::string& utf8,
                            std::uint32_t rgb, int x, int y, bool bold) {
    TTF_Font* f = font(file, pixelSize, bold);
    if (!f || utf8.empty())
        return;
    SDL_Color color{Uint8((rgb >> 16) & 0xff), Uint8((rgb >> 8) & 0xff), Uint8(rgb & 0xff), 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, utf8.c_str(), color);
    if (!rendered)
        return;
    std::shared_ptr<BitmapData> line = ImageCodec::fromSurface(rendered);
    if (!line)
        return;
    BitmapRenderer renderer(target);
    renderer.drawBitmap(*line, line->rect(), Matrix::translation(float(x), float(y)), ColorTransform{}, false);
}

} // namespace platform
