/*
 * Splits UTF-8 text into runs of characters that share a font face, then sizes or draws those runs
 * one after another through SDL_ttf. Measuring and drawing use the same split, so their widths
 * agree. Faces are chosen per character: first from the caller's chain, then from a fallback
 * lookup whose answers are remembered. Opened fonts are cached and shared by all these paths, and
 * stay open until the renderer is destroyed.
 */
#include "platform/render/TextRenderer.h"

#include "platform/display/BitmapData.h"
#include "platform/display/BitmapRenderer.h"
#include "platform/display/FontRegistry.h"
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

// If the library has already been shut down completely, the cached handles are left alone, since
// closing a font needs a live SDL_ttf. Otherwise the fonts are closed before this object's own
// initialisation is given back.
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
    // Bold is part of the key because the style is set on the handle itself; a shared handle would
    // turn regular text bold too.
    auto key = std::make_tuple(file, pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (f && bold) {
        const char* style = TTF_FontFaceStyleName(f);
        // A face that is already bold by design gets no synthetic bold on top, which would thicken
        // its strokes twice.
        if (!style || !std::strstr(style, "Bold"))
            TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    }
    // A failed open is stored as null as well, so a missing file is tried once and not on every
    // character.
    fonts_[key] = f;
    return f;
}

namespace {

// Decodes one code point at `i` and moves past it; a broken sequence reads as U+FFFD.
char32_t nextCodePoint(const std::string& s, std::size_t& i) {
    const auto b = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = b(i);
    // The lead byte's high bits give the length. For C3 A9, C3 >> 5 is 6, so two bytes: C3 & 1F is
    // 3, and 3 << 6 | 29 gives E9, the letter é.
    std::size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xfffd;
    }
    char32_t c = len == 1 ? lead : len == 2 ? lead & 0x1f : len == 3 ? lead & 0x0f : lead & 0x07;
    for (std::size_t k = 1; k < len; ++k) {
        if ((b(i + k) & 0xc0) != 0x80) {
            // Only one byte is skipped, so a valid character that follows a cut-off sequence is
            // still read.
            ++i;
            return 0xfffd;
        }
        c = (c << 6) | (b(i + k) & 0x3f);
    }
    i += len;
    return c;
}

// Spaces and control characters stay with the run around them, so a line of one script is one run. Wider
// spaces (the ideographic one) need a face that has them, like any other character.
bool needsNoGlyph(char32_t c) {
    return c == ' ' || c < 0x20;
}

} // namespace

const std::string* TextRenderer::faceFor(const std::vector<std::string>& faces, int pixelSize, char32_t c, bool bold) {
    for (const std::string& file : faces)
        if (TTF_Font* f = font(file, pixelSize, bold); f && TTF_GlyphIsProvided32(f, Uint32(c)))
            return &file;
    // Fallback answers are kept by character alone, for every size and weight, and an empty answer
    // is kept too, so each character is looked up once. The returned pointer stays valid because
    // map nodes do not move when others are added.
    auto it = extra_.find(c);
    if (it == extra_.end())
        it = extra_.emplace(c, FontRegistry::findFontWithChar(c)).first;
    if (it->second.empty())
        return nullptr;
    TTF_Font* f = font(it->second, pixelSize, bold);
    return f && TTF_GlyphIsProvided32(f, Uint32(c)) ? &it->second : nullptr;
}

std::vector<TextRenderer::Run> TextRenderer::runs(const std::vector<std::string>& faces, int pixelSize,
                                                  const std::string& utf8, bool bold) {
    std::vector<Run> out;
    if (faces.empty())
        return out;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t from = i;
        const char32_t c = nextCodePoint(utf8, i);
        const std::string* file = nullptr;
        // A space at the very start has no run to join, so it goes through the face lookup like
        // other characters.
        if (needsNoGlyph(c) && !out.empty()) {
            file = &out.back().file;
        } else {
            file = faceFor(faces, pixelSize, c, bold);
            // Nothing has it: the first face shows its empty box.
            if (file == nullptr)
                file = &faces.front();
        }
        if (out.empty() || out.back().file != *file)
            out.push_back({*file, {}});
        // The original bytes are copied, not the decoded value, so the runs joined together equal
        // the input.
        out.back().text.append(utf8, from, i - from);
    }
    return out;
}

TextRenderer::Metrics TextRenderer::metrics(const std::vector<std::string>& faces, int pixelSize, bool bold) {
    TTF_Font* f = faces.empty() ? nullptr : font(faces.front(), pixelSize, bold);
    if (!f)
        return {};
    return {float(TTF_FontAscent(f)), float(TTF_FontHeight(f))};
}

float TextRenderer::measure(const std::vector<std::string>& faces, int pixelSize, const std::string& utf8, bool bold) {
    float width = 0;
    // A run whose font fails to open or be sized adds nothing to the width.
    for (const Run& run : runs(faces, pixelSize, utf8, bold)) {
        TTF_Font* f = font(run.file, pixelSize, bold);
        int w = 0, h = 0;
        if (f && TTF_SizeUTF8(f, run.text.c_str(), &w, &h) == 0)
            width += float(w);
    }
    return width;
}

void TextRenderer::drawLine(BitmapData& target, const std::vector<std::string>& faces, int pixelSize,
                            const std::string& utf8, std::uint32_t rgb, int x, int y, bool bold) {
    TTF_Font* first = faces.empty() ? nullptr : font(faces.front(), pixelSize, bold);
    if (!first || utf8.empty())
        return;
    const int baseline = TTF_FontAscent(first);
    SDL_Color color{Uint8((rgb >> 16) & 0xff), Uint8((rgb >> 8) & 0xff), Uint8(rgb & 0xff), 255};
    BitmapRenderer renderer(target);
    int at = x;
    for (const Run& run : runs(faces, pixelSize, utf8, bold)) {
        TTF_Font* f = font(run.file, pixelSize, bold);
        if (!f)
            continue;
        int w = 0, h = 0;
        // With y 10, a first face ascent of 20 and a fallback ascent of 24, the top is 6, and both
        // baselines land on 30.
        TTF_SizeUTF8(f, run.text.c_str(), &w, &h);
        // Faces of one line share its baseline, whatever their own ascent.
        const int top = y + baseline - TTF_FontAscent(f);
        if (SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, run.text.c_str(), color)) {
            if (std::shared_ptr<BitmapData> line = ImageCodec::fromSurface(rendered))
                renderer.drawBitmap(*line, line->rect(), Matrix::translation(float(at), float(top)), ColorTransform{},
                                    false);
        }
        // The pen moves by the measured width even when the run produced no picture, so later runs
        // keep their place.
        at += w;
    }
}

// Characters are listed in text order, and repeated ones appear repeatedly. Only the regular
// weight is checked.
std::vector<char32_t> TextRenderer::missingGlyphs(const std::vector<std::string>& faces, int pixelSize,
                                                  const std::string& utf8) {
    std::vector<char32_t> missing;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = nextCodePoint(utf8, i);
        if (!needsNoGlyph(c) && faceFor(faces, pixelSize, c, false) == nullptr)
            missing.push_back(c);
    }
    return missing;
}

} // namespace platform
