#pragma once

#include "platform/display/DisplayObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

enum class TextAlign { Left, Center, Right };

// TextField: a box of text in one font, size, colour and alignment, drawn with the font its
// font id maps to (FontRegistry). In input mode it takes text and Backspace while it has the
// stage's focus, shows a caret, and sends a "change" event after each edit.
class TextField : public DisplayObject {
public:
    TextField();
    ~TextField() override;
    const char* className() const override { return "TextField"; }

    const std::string& text() const { return text_; }
    // UTF-8. Without multiline, line breaks are shown as spaces.
    void setText(std::string text);
    void appendText(const std::string& text) { setText(text_ + text); }
    const std::string& fontId() const { return fontId_; }
    void setFontId(std::string id);
    // Pixels, as the editor gives them.
    float size() const { return size_; }
    void setSize(float size);
    // Sets the largest size, from `largest` down to `smallest` a pixel at a time, at which the
    // text fits the box's width on one line; `smallest` when none does. Returns it.
    float fitSize(float largest, float smallest);
    // 0xRRGGBB.
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb);
    TextAlign align() const { return align_; }
    void setAlign(TextAlign align);
    bool bold() const { return bold_; }
    void setBold(bool bold);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wrap);
    bool multiline() const { return multiline_; }
    void setMultiline(bool multiline);
    // Extra pixels between lines.
    float leading() const { return leading_; }
    void setLeading(float leading);

    // The box (in the field's own space, before its scale); text outside it is cut off.
    float width() const override { return boxWidth_ * scaleX(); }
    float height() const override { return boxHeight_ * scaleY(); }
    void setWidth(float w) override;
    void setHeight(float h) override;
    float boxWidth() const { return boxWidth_; }
    float boxHeight() const { return boxHeight_; }
    // Grows or shrinks the box to the text each time the text changes.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool v);
    // Size of the laid-out text, without the 2-pixel gutter around it.
    float textWidth() const;
    float textHeight() const;
    int numLines() const;
    // The text of laid-out line `index` as it is drawn (empty past the last line).
    std::string lineText(int index) const;

    // Input mode: takes focus on a press, receives typed text and Backspace.
    bool input() const { return input_; }
    void setInput(bool input);
    // 0 for no limit; counted in characters (code points), not bytes.
    int maxChars() const { return maxChars_; }
    void setMaxChars(int n) { maxChars_ = n; }
    // Caret position in characters.
    int caretIndex() const { return caret_; }
    void setCaretIndex(int index);
    bool focused() const { return focused_; }

    // The stage routes typed text and keys here while the field has the focus.
    void insertText(const std::string& utf8);
    void handleKey(const std::string& keyName);
    void setFocused(bool focused);

protected:
    void renderSelf(Renderer& renderer, const Matrix& m, const ColorTransform& ct) const override;
    Rect boundsIn(const Matrix& m) const override;
    bool hitLocal(Point local, bool shapeFlag) const override;

private:
    struct Layout;
    const Layout& layout() const;
    void changed();
    void sendChange();

    std::string text_;
    std::string fontId_;
    float size_ = 12;
    std::uint32_t color_ = 0;
    TextAlign align_ = TextAlign::Left;
    bool bold_ = false;
    bool wordWrap_ = false;
    bool multiline_ = false;
    float leading_ = 0;
    float boxWidth_ = 100;
    float boxHeight_ = 100;
    bool autoSize_ = false;
    bool input_ = false;
    int maxChars_ = 0;
    int caret_ = 0;
    bool focused_ = false;
    std::uint64_t version_ = 1;
    mutable std::unique_ptr<Layout> layout_;
    struct Raster;
    mutable std::unique_ptr<Raster> raster_;
};

} // namespace platform
