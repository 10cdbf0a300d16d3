/*
 * Lays out, edits and draws one box of UTF-8 text. Setters that alter the look and edits to the
 * text go through changed(), which raises version_ and drops the cached layout; layout() rebuilds
 * it on demand, and renderSelf redraws its bitmap when the version or the scale differs. Caret and
 * line positions count code points, not bytes, and codePointOffsets translates between the two. An
 * edit by the user calls changed() before sendChange(), so listeners see the new layout.
 */
#include "platform/display/TextField.h"

#include "platform/display/BitmapData.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/RasterScale.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/display/TextEngine.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace platform {

namespace {

// Space between the box and the text, as editors lay text out.
constexpr float GUTTER = 2;

// The high bits of the first byte give the length: 0xc3 gives 2, 0xe3 gives 3. A stray
// continuation byte counts as 1, so a walk over malformed text still moves forward.
std::size_t codePointLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xe)
        return 3;
    if ((lead >> 3) == 0x1e)
        return 4;
    return 1;
}

// Byte offsets of each code point, plus the end.
std::vector<std::size_t> codePointOffsets(const std::string& s) {
    // "aé" is the bytes 61 c3 a9 and gives {0, 1, 3}. The number of code points is the size less
    // one, and an empty string gives {0}, so the result is never empty.
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < s.size(); i += codePointLength(static_cast<unsigned char>(s[i])))
        out.push_back(i);
    out.push_back(s.size());
    return out;
}

// Ideographs, kana and full-width forms may break anywhere.
bool breaksAnywhere(const std::string& s, std::size_t at) {
    unsigned char c = static_cast<unsigned char>(s[at]);
    // Lead bytes e3 to ef open the three-byte code points U+3000 to U+FFFF.
    return c >= 0xe3 && c <= 0xef;
}

char32_t codePointAt(const std::string& s, std::size_t at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    const std::size_t n = codePointLength(lead);
    // A sequence cut off by the end of the string yields its lead byte alone, so nothing is read
    // past the end.
    if (n == 1 || at + n > s.size())
        return lead;
    // The mask keeps the payload of the lead byte, and each further byte adds six bits: e3 80 81
    // gives 3, then 0xc0, then 0x3001.
    char32_t cp = lead & (0xff >> (n + 1));
    for (std::size_t k = 1; k < n; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[at + k]) & 0x3f);
    return cp;
}

// Closing marks, sentence marks, the long vowel mark and small kana never start a line in
// Chinese or Japanese text.
bool neverStartsALine(char32_t c) {
    static constexpr std::u32string_view MARKS = U"、。，．！？：；」』）】〕〉》〗〙〛ー・…‥～"
                                                 U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ";
    return MARKS.find(c) != std::u32string_view::npos;
}

// Opening brackets never end one.
bool neverEndsALine(char32_t c) {
    static constexpr std::u32string_view MARKS = U"「『（【〔〈《〖〘〚([";
    return MARKS.find(c) != std::u32string_view::npos;
}

// Without an installed engine text takes no room and draws nothing, as with a font that
// does not open.
class NoTextEngine : public TextEngine {
public:
    Metrics metrics(const std::vector<std::string>&, int, bool) override { return {}; }
    float measure(const std::vector<std::string>&, int, const std::string&, bool) override { return 0; }
    void drawLine(BitmapData&, const std::vector<std::string>&, int, const std::string&, std::uint32_t, int, int,
                  bool) override {}
};

TextEngine& textEngine() {
    static NoTextEngine none;
    // Asked for at each use, so an engine installed later serves the next layout.
    TextEngine* engine = TextEngine::installed();
    return engine ? *engine : none;
}

} // namespace

struct TextField::Layout {
    struct Line {
        std::string text;
        // firstChar and chars count code points of the whole text, including spaces trimmed from
        // the end of `text`, so a caret position can be matched to a line.
        int firstChar = 0;
        int chars = 0;
        float width = 0;
    };
    std::vector<Line> lines;
    float lineHeight = 0;
    float ascent = 0;
    float textWidth = 0;
    float textHeight = 0;
    std::vector<std::string> faces;
};

struct TextField::Raster {
    std::shared_ptr<BitmapData> pixels;
    // The version and scale the pixels were drawn for; a difference from the current ones means
    // they are stale.
    std::uint64_t version = 0;
    float scale = 0;
    std::shared_ptr<BitmapData> caret;
};

TextField::TextField() = default;
TextField::~TextField() = default;

void TextField::changed() {
    ++version_;
    // The old layout must go before the box is sized, since layout() returns a cached one as it
    // is. Text 50 wide then gives a box 54 wide, with a gutter on each side.
    layout_.reset();
    if (autoSize_) {
        const Layout& l = layout();
        boxWidth_ = l.textWidth + 2 * GUTTER;
        boxHeight_ = l.textHeight + 2 * GUTTER;
    }
}

void TextField::setText(std::string text) {
    // Setting the same text again costs no new layout or bitmap. No change event is sent from
    // here; that is left to edits through insertText and handleKey.
    if (text == text_)
        return;
    text_ = std::move(text);
    // The caret stays where it was unless the new text is too short for it.
    caret_ = std::min<int>(caret_, int(codePointOffsets(text_).size()) - 1);
    changed();
}

void TextField::setFontId(std::string id) {
    fontId_ = std::move(id);
    changed();
}

void TextField::setSize(float size) {
    size_ = size;
    changed();
}

float TextField::fitSize(float largest, float smallest) {
    float size = largest;
    setSize(size);
    const float room = boxWidth_ - 2 * GUTTER;
    // Goes down a unit at a time, with the last step clamped: from 20 to 17.5 it tries 20, 19, 18
    // and 17.5. The field keeps the size returned, which at the smallest may still be too wide.
    while (size > smallest && textWidth() > room) {
        size = std::max(smallest, size - 1);
        setSize(size);
    }
    return size;
}

void TextField::setColor(std::uint32_t rgb) {
    color_ = rgb & 0xffffff;
    changed();
}

void TextField::setAlign(TextAlign align) {
    align_ = align;
    changed();
}

void TextField::setBold(bool bold) {
    bold_ = bold;
    changed();
}

void TextField::setWordWrap(bool wrap) {
    wordWrap_ = wrap;
    changed();
}

void TextField::setMultiline(bool multiline) {
    multiline_ = multiline;
    changed();
}

void TextField::setLeading(float leading) {
    leading_ = leading;
    changed();
}

void TextField::setWidth(float w) {
    boxWidth_ = std::max(0.0f, w);
    changed();
}

void TextField::setHeight(float h) {
    boxHeight_ = std::max(0.0f, h);
    changed();
}

void TextField::setAutoSize(bool v) {
    autoSize_ = v;
    changed();
}

void TextField::setInput(bool input) {
    input_ = input;
}

void TextField::setCaretIndex(int index) {
    caret_ = std::clamp(index, 0, int(codePointOffsets(text_).size()) - 1);
}

void TextField::setFocused(bool focused) {
    focused_ = focused;
    // Gaining the focus puts the caret after the last character; losing it leaves the caret alone.
    if (focused)
        caret_ = int(codePointOffsets(text_).size()) - 1;
}

float TextField::textWidth() const {
    return layout().textWidth;
}
float TextField::textHeight() const {
    return layout().textHeight;
}
int TextField::numLines() const {
    return int(layout().lines.size());
}

std::string TextField::lineText(int index) const {
    const auto& lines = layout().lines;
    return index >= 0 && index < int(lines.size()) ? lines[std::size_t(index)].text : std::string();
}

const TextField::Layout& TextField::layout() const {
    if (layout_)
        return *layout_;
    layout_ = std::make_unique<Layout>();
    Layout& l = *layout_;
    TextEngine& tr = textEngine();
    l.faces = FontRegistry::instance().chainFor(fontId_, bold_);
    // Layout is measured at the unscaled size, so line breaks do not depend on the zoom. The size
    // is at least one pixel.
    int px = std::max(1, int(std::lround(size_)));
    TextEngine::Metrics metrics = tr.metrics(l.faces, px, bold_);
    l.lineHeight = metrics.height;
    l.ascent = metrics.ascent;
    float maxWidth = boxWidth_ - 2 * GUTTER;

    std::vector<std::size_t> offsets = codePointOffsets(text_);
    std::size_t count = offsets.size() - 1;
    std::size_t start = 0;
    // Adds the code points from `from` up to, but not including, `to` as one line. Any break left
    // in them, as in a single-line field, becomes a space.
    auto emit = [&](std::size_t from, std::size_t to) {
        Layout::Line line;
        line.text = text_.substr(offsets[from], offsets[to] - offsets[from]);
        for (char& c : line.text)
            if (c == '\n' || c == '\r')
                c = ' ';
        // A wrapped line ends at its last word: the space after it must not shift a centred or
        // right-aligned line.
        if (wordWrap_)
            while (!line.text.empty() && line.text.back() == ' ')
                line.text.pop_back();
        line.firstChar = int(from);
        // Counted before trimming, so the caret can still stand among the dropped spaces.
        line.chars = int(to - from);
        line.width = tr.measure(l.faces, px, line.text, bold_);
        l.lines.push_back(std::move(line));
    };
    // Running to count inclusive gives empty text one line, and gives "a\n" in a multiline field a
    // second, empty line for the caret to go to.
    while (start <= count) {
        // One paragraph: up to the next line break (a break only counts in multiline fields).
        std::size_t end = start;
        while (end < count && !(multiline_ && (text_[offsets[end]] == '\n' || text_[offsets[end]] == '\r')))
            ++end;
        std::size_t lineStart = start;
        // A line may start at code point i after a space, or before an ideograph, kana or
        // full-width form, unless that is a mark that never starts a line or follows one that
        // never ends it.
        auto mayStartAt = [&](std::size_t i) {
            if (i <= lineStart || i >= end)
                return false;
            if (neverStartsALine(codePointAt(text_, offsets[i])) || neverEndsALine(codePointAt(text_, offsets[i - 1])))
                return false;
            return text_[offsets[i - 1]] == ' ' || breaksAnywhere(text_, offsets[i]);
        };
        if (wordWrap_ && maxWidth > 0) {
            std::size_t lastBreak = lineStart;
            for (std::size_t i = lineStart; i < end; ++i) {
                char c = text_[offsets[i]];
                std::string candidate = text_.substr(offsets[lineStart], offsets[i + 1] - offsets[lineStart]);
                // A space never causes a wrap, since it would be trimmed at the line's end. The
                // first character is exempt too, so each line takes at least one however narrow
                // the box.
                if (i > lineStart && c != ' ' && tr.measure(l.faces, px, candidate, bold_) > maxWidth) {
                    // With room for four equal characters, "aa bb" overflows at the last b. No
                    // line may start there, so it is cut at the recorded break, 3, giving "aa" and
                    // "bb". A word with no break before it is split where it overflows.
                    std::size_t cut = mayStartAt(i) ? i : (lastBreak > lineStart ? lastBreak : i);
                    // With no place to break, a mark that never starts a line takes the
                    // character before it along.
                    if (cut == i && cut > lineStart + 1 && neverStartsALine(codePointAt(text_, offsets[i])))
                        --cut;
                    emit(lineStart, cut);
                    lineStart = cut;
                    while (lineStart < end && text_[offsets[lineStart]] == ' ')
                        ++lineStart;
                    lastBreak = lineStart;
                    // One before the new line's start, because the loop's ++i follows: the
                    // characters carried over are measured again as part of the new line.
                    i = lineStart == 0 ? 0 : lineStart - 1;
                    if (lineStart >= end)
                        break;
                    continue;
                }
                // The break is recorded after the space, so the space stays with the line it ends.
                if (c == ' ' && mayStartAt(i + 1))
                    lastBreak = i + 1;
                else if (mayStartAt(i))
                    lastBreak = i;
            }
        }
        // An empty paragraph still gets its line, but nothing is added when wrapping has used up
        // the whole paragraph.
        if (lineStart < end || lineStart == start)
            emit(lineStart, end);
        // Skip the break itself (\r\n counts once).
        if (end < count && text_[offsets[end]] == '\r' && end + 1 < count && text_[offsets[end + 1]] == '\n')
            ++end;
        start = end + 1;
    }
    for (const auto& line : l.lines)
        l.textWidth = std::max(l.textWidth, line.width);
    std::size_t n = l.lines.size();
    // Leading lies between lines only: three lines of 20 with leading 4 make 68. Empty text keeps
    // the height of its one line.
    l.textHeight = n == 0 ? 0 : float(n) * l.lineHeight + float(n - 1) * leading_;
    if (text_.empty())
        l.textWidth = 0;
    return l;
}

void TextField::insertText(const std::string& utf8) {
    if (!input_ || utf8.empty())
        return;
    std::string add = utf8;
    if (!multiline_)
        std::erase_if(add, [](char c) { return c == '\n' || c == '\r'; });
    std::vector<std::size_t> offsets = codePointOffsets(text_);
    int have = int(offsets.size()) - 1;
    std::vector<std::size_t> addOffsets = codePointOffsets(add);
    int adding = int(addOffsets.size()) - 1;
    // The limit counts code points, and zero or less means none: with a limit of 10 and 8 present,
    // 5 typed characters are cut to 2.
    if (maxChars_ > 0)
        adding = std::max(0, std::min(adding, maxChars_ - have));
    if (adding == 0)
        return;
    // Cut at a code point boundary, so no character is left half inserted.
    add.resize(addOffsets[adding]);
    caret_ = std::clamp(caret_, 0, have);
    text_.insert(offsets[caret_], add);
    caret_ += adding;
    changed();
    sendChange();
}

void TextField::handleKey(const std::string& keyName) {
    if (!input_)
        return;
    std::vector<std::size_t> offsets = codePointOffsets(text_);
    int count = int(offsets.size()) - 1;
    caret_ = std::clamp(caret_, 0, count);
    if (keyName == "Backspace") {
        if (caret_ == 0)
            return;
        // Removes all the bytes of the code point before the caret, then steps the caret back over
        // it.
        text_.erase(offsets[caret_ - 1], offsets[caret_] - offsets[caret_ - 1]);
        --caret_;
        changed();
        sendChange();
    } else if (keyName == "Delete") {
        if (caret_ >= count)
            return;
        text_.erase(offsets[caret_], offsets[caret_ + 1] - offsets[caret_]);
        changed();
        sendChange();
    } else if (keyName == "Left") {
        // Moving the caret does not call changed(), as neither the layout nor the text bitmap
        // depends on it.
        caret_ = std::max(0, caret_ - 1);
    } else if (keyName == "Right") {
        caret_ = std::min(count, caret_ + 1);
    } else if (keyName == "Home") {
        caret_ = 0;
    } else if (keyName == "End") {
        caret_ = count;
    } else if ((keyName == "Return" || keyName == "Enter") && multiline_) {
        // Goes through insertText, so the length limit and the change event apply to a typed break
        // as well.
        insertText("\n");
    }
}

void TextField::sendChange() {
    Event e(Event::CHANGE, true);
    dispatchEvent(e);
}

void TextField::renderSelf(Renderer& renderer, const Matrix& m, const ColorTransform& ct) const {
    Rect box{0, 0, boxWidth_, boxHeight_};
    // An empty box, or one wholly outside the target, is skipped before any layout or bitmap is
    // made.
    if (box.isEmpty() || m.mapRect(box).intersected(renderer.targetBounds()).isEmpty())
        return;
    const Layout& l = layout();
    float scale = RasterScale::bucket(m.scaleFactor());
    if (!raster_)
        raster_ = std::make_unique<Raster>();
    if (!text_.empty() && (raster_->version != version_ || raster_->scale != scale)) {
        raster_->version = version_;
        raster_->scale = scale;
        // The bitmap is made in scaled pixels, at most 4096 a side, and drawn back through
        // 1/scale: at scale 2 a 100 by 30 box gets 200 by 60 pixels.
        int w = std::min(4096, int(std::ceil(boxWidth_ * scale)));
        int h = std::min(4096, int(std::ceil(boxHeight_ * scale)));
        auto pixels = std::make_shared<BitmapData>(w, h);
        TextEngine& tr = textEngine();
        int px = std::max(1, int(std::lround(size_ * scale)));
        float y = GUTTER * scale;
        for (const auto& line : l.lines) {
            if (y >= float(h))
                break;
            // Measured again at the raster size, because rounding keeps widths from scaling
            // exactly: size 13 at scale 1.5 is 19.5 and is drawn at 20.
            float lw = tr.measure(l.faces, px, line.text, bold_);
            float inner = (boxWidth_ - 2 * GUTTER) * scale;
            float x = GUTTER * scale;
            if (align_ == TextAlign::Center)
                x += (inner - lw) / 2;
            else if (align_ == TextAlign::Right)
                x += inner - lw;
            tr.drawLine(*pixels, l.faces, px, line.text, color_, int(std::lround(x)), int(std::lround(y)), bold_);
            // Steps by the layout's line height rather than the raster font's, so lines keep their
            // places at every scale.
            y += (l.lineHeight + leading_) * scale;
        }
        raster_->pixels = pixels;
    }
    if (!text_.empty() && raster_->pixels)
        renderer.drawBitmap(*raster_->pixels, raster_->pixels->rect(), m * Matrix::scaling(1 / scale, 1 / scale), ct,
                            true);

    // The caret blinks at half a second on, half off, counted in stage frames.
    if (input_ && focused_ && stage() && (stage()->frameCount() / 30) % 2 == 0) {
        int line = 0;
        float cx = GUTTER;
        // The loop does not stop at the first match: where one line ends at the position the next
        // begins, the later line takes the caret.
        for (std::size_t i = 0; i < l.lines.size(); ++i) {
            const auto& ln = l.lines[i];
            if (caret_ >= ln.firstChar && caret_ <= ln.firstChar + ln.chars) {
                line = int(i);
                std::vector<std::size_t> offs = codePointOffsets(ln.text);
                // The line may have lost trailing spaces, so a caret among them is shown at the
                // end of the visible text.
                int within = std::min(caret_ - ln.firstChar, int(offs.size()) - 1);
                float lead = textEngine().measure(l.faces, std::max(1, int(std::lround(size_))),
                                                  ln.text.substr(0, offs[within]), bold_);
                float inner = boxWidth_ - 2 * GUTTER;
                float offset = align_ == TextAlign::Center  ? (inner - ln.width) / 2
                               : align_ == TextAlign::Right ? inner - ln.width
                                                            : 0;
                cx = GUTTER + offset + lead;
            }
        }
        // The caret is a single opaque pixel, made again only when the text colour changes.
        if (!raster_->caret || raster_->caret->getPixel32(0, 0) != (0xff000000u | color_))
            raster_->caret = std::make_shared<BitmapData>(1, 1, true, 0xff000000u | color_);
        // With no font the line height is zero, and the font size stands in so that the caret
        // still shows.
        float lh = l.lineHeight > 0 ? l.lineHeight : size_;
        float cy = GUTTER + float(line) * (l.lineHeight + leading_);
        // The scaling applies first: the pixel becomes one unit wide and a line tall, then is
        // moved to its place in the box.
        Matrix caretM = m * Matrix::translation(cx, cy) * Matrix::scaling(1, lh);
        renderer.drawBitmap(*raster_->caret, raster_->caret->rect(), caretM, ct, false);
    }
}

Rect TextField::boundsIn(const Matrix& m) const {
    return m.mapRect({0, 0, boxWidth_, boxHeight_});
}

bool TextField::hitLocal(Point local, bool) const {
    // The whole box takes hits, not just the letters, so an empty input field can still be
    // pressed.
    return Rect{0, 0, boxWidth_, boxHeight_}.contains(local.x, local.y);
}

} // namespace platform
