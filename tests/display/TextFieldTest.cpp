/*
 * Checks font lookup, alignment, line breaking, size fitting, editing and automatic sizing of text
 * fields. Layout is mostly read from the field's own line count and text width; alignment alone is
 * measured on drawn pixels. Widths come from real font faces, so most expectations are relative or
 * have a tolerance. The text area is 4 pixels smaller than the box, which is why a width of 80 is
 * checked against 76 and one of 200 against 196.
 */
#include "platform/display/TextField.h"

#include "platform/display/BitmapData.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The bounding box of pixels with any alpha.
Rect inked(const BitmapData& b) {
    // The limits start inside out, so the first inked pixel sets all four. If r is still -1 after
    // the loops, nothing was inked.
    int l = b.width(), t = b.height(), r = -1, bt = -1;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.getPixel32(x, y) >> 24) {
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x);
                bt = std::max(bt, y);
            }
    // Both limits are inclusive, hence the + 1: ink in columns 3 to 7 is 5 wide.
    return r < 0 ? Rect{} : Rect{float(l), float(t), float(r - l + 1), float(bt - t + 1)};
}

TEST(TextFieldTest, FontIdsMapToTheirFacesAndEverythingElseToTheFallback) {
    FontRegistry& fonts = FontRegistry::instance();
    std::string fallback = fonts.fallbackFile();
    ASSERT_FALSE(fallback.empty());
    // Only a part of the path is compared, so the directory in which the font is installed does
    // not matter.
    EXPECT_NE(fallback.find("wqy"), std::string::npos) << fallback;
    EXPECT_NE(fonts.fileFor("Ba93").find("DejaVuSans-Bold"), std::string::npos) << fonts.fileFor("Ba93");
    EXPECT_NE(fonts.fileFor("enCatName").find("Comfortaa"), std::string::npos);
    EXPECT_EQ(fonts.fileFor("jaCatName"), fallback);
    EXPECT_EQ(FontRegistry::findFont("No Such Family Anywhere"), "");
}

TEST(TextFieldTest, AlignmentPlacesTheLineInTheBox) {
    TextField f;
    f.setSize(20);
    f.setWidth(200);
    f.setHeight(30);
    f.setText("Mimi");
    Rect left, centre, right;
    for (auto [align, out] :
         {std::pair{TextAlign::Left, &left}, {TextAlign::Center, &centre}, {TextAlign::Right, &right}}) {
        f.setAlign(align);
        // Each alignment needs a new bitmap, or ink from the pass before would widen the measured
        // box.
        BitmapData b(200, 30);
        b.draw(f);
        *out = inked(b);
    }
    ASSERT_FALSE(left.isEmpty());
    EXPECT_LT(left.x, 6);
    EXPECT_NEAR(centre.x + centre.width / 2, 100, 3);
    EXPECT_GT(right.right(), 193);
    // Alignment may move the line but not change its shape; one pixel is allowed for edges that
    // fall differently on the grid.
    EXPECT_NEAR(left.width, right.width, 1);
}

TEST(TextFieldTest, WordWrapBreaksBetweenWordsAndHanMayBreakAnywhere) {
    TextField f;
    f.setSize(16);
    f.setWidth(80);
    f.setWordWrap(true);
    f.setText("one two three four");
    EXPECT_GT(f.numLines(), 1);
    EXPECT_LE(f.textWidth(), 76);
    // This text has no spaces, so it can wrap only between characters.
    f.setText("猫猫猫猫猫猫猫猫猫猫猫猫");
    EXPECT_GT(f.numLines(), 1);
    EXPECT_LE(f.textWidth(), 76);
    f.setWordWrap(false);
    EXPECT_EQ(f.numLines(), 1);
    f.setText("a\nb");
    EXPECT_EQ(f.numLines(), 1) << "a single-line field shows a break as a space";
    f.setMultiline(true);
    EXPECT_EQ(f.numLines(), 2);
}

// Chinese and Japanese lines break between any two characters, except that closing and sentence
// marks and small kana never start a line and opening brackets never end one; a line is still as
// full as the rule allows.
TEST(TextFieldTest, CjkLinesNeverStartWithAClosingMarkNorEndWithAnOpeningOne) {
    TextField f;
    f.setFontId("wqy");
    f.setSize(16);
    f.setWordWrap(true);
    f.setMultiline(true);
    f.setText("猫");
    // The glyph is measured, not assumed to be as wide as the font size. The box then gets five
    // and a half glyphs plus the margin of 4, so rounding cannot push the fifth out and a sixth
    // never fits.
    const float glyph = f.textWidth();
    ASSERT_GT(glyph, 0);
    // Five glyphs to a line.
    f.setWidth(glyph * 5.5f + 4);
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // When the sixth glyph is a closing mark, the fifth moves down with it: five cats and a full
    // stop break as four, then cat and stop. An opening bracket in fifth place moves down by
    // itself. A comma in fourth place changes nothing, and the line keeps its five glyphs.
    const std::vector<Case> cases = {
        {"猫猫猫猫猫猫猫", {"猫猫猫猫猫", "猫猫"}}, {"猫猫猫猫猫。猫猫", {"猫猫猫猫", "猫。猫猫"}},
        {"猫猫猫猫猫、猫", {"猫猫猫猫", "猫、猫"}}, {"猫猫猫猫猫！？", {"猫猫猫猫", "猫！？"}},
        {"猫猫猫猫猫」猫", {"猫猫猫猫", "猫」猫"}}, {"猫猫猫猫「猫猫", {"猫猫猫猫", "「猫猫"}},
        {"ねこねこねっこ", {"ねこねこ", "ねっこ"}}, {"猫猫猫，猫猫猫", {"猫猫猫，猫", "猫猫"}},
    };
    for (const Case& c : cases) {
        f.setText(c.text);
        std::vector<std::string> lines;
        for (int i = 0; i < f.numLines(); ++i) {
            lines.push_back(f.lineText(i));
        }
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST(TextFieldTest, FitSizeShrinksALongTextToItsBoxAndNoFurtherThanTheSmallestSize) {
    TextField f;
    f.setFontId("wqy");
    f.setWidth(200);
    struct Case {
        const char* text;
        bool shrinks;
        bool fits;
    };
    for (const Case c : {Case{"ねこ", false, true}, Case{"マーマレードスコティッシュ", true, true},
                         Case{"マーマレードスコティッシュフォールドのこねこちゃん", true, false}}) {
        // The field has no text at this point in every pass, because the loop empties it at its
        // end.
        const float size = f.fitSize(20, 12);
        f.setText(c.text);
        const float fitted = f.fitSize(20, 12);
        EXPECT_EQ(size, 20) << "an empty text takes the largest size";
        EXPECT_EQ(fitted < 20, c.shrinks) << c.text;
        // No size is set after the fitting, so this relies on fitSize leaving the field at the
        // size it returned.
        EXPECT_EQ(f.textWidth() <= 196, c.fits) << c.text;
        if (c.fits && c.shrinks) {
            f.setSize(fitted + 1);
            EXPECT_GT(f.textWidth(), 146) << "the largest size that fits: " << c.text;
        }
        if (!c.fits) {
            // The shrinking stops at the lower limit even though the text is still too wide there.
            EXPECT_EQ(fitted, 12);
        }
        f.setText("");
    }
}

TEST(TextFieldTest, InputTakesTextAndBackspaceUpToMaxCharsAndSendsChange) {
    auto stage = std::make_shared<Stage>();
    auto f = std::make_shared<TextField>();
    f->setInput(true);
    f->setMaxChars(4);
    stage->addChild(f);
    int changes = 0;
    f->addEventListener(Event::CHANGE, [&](Event&) { ++changes; });
    // Typed text and keys are sent to the stage, which hands them to the field in focus.
    stage->setFocus(f.get());
    stage->textInput("ねこ");
    // Two of the four places are taken, so "cat" is cut to "ca" and not refused as a whole. In
    // UTF-8 each kana takes three bytes, so a byte limit would have stopped much earlier.
    stage->textInput("cat");
    EXPECT_EQ(f->text(), "ねこca") << "limited to four characters, not bytes";
    stage->keyDown("Backspace");
    EXPECT_EQ(f->text(), "ねこc");
    // The caret stands after the third character; two steps left put it behind the first, which
    // the backspace then deletes.
    stage->keyDown("Left");
    stage->keyDown("Left");
    stage->keyDown("Backspace");
    EXPECT_EQ(f->text(), "こc");
    // Two insertions and two deletions make four; moving the caret sends no change.
    EXPECT_EQ(changes, 4);
    f->setText("set by code");
    EXPECT_EQ(changes, 4) << "only edits by the player count as changes";
    // A field that was not made an input field ignores inserted text.
    TextField plain;
    plain.insertText("x");
    EXPECT_EQ(plain.text(), "");
}

TEST(TextFieldTest, AutoSizeFitsTheBoxToTheText) {
    TextField f;
    f.setAutoSize(true);
    f.setSize(12);
    f.setText("W");
    float narrow = f.width();
    f.setText("WWWWWWWW");
    // Eight letters are compared with four boxes and not eight, because the margin is part of each
    // box and does not grow with the text.
    EXPECT_GT(f.width(), narrow * 4);
    EXPECT_NEAR(f.height(), f.textHeight() + 4, 0.01);
}

} // namespace

namespace {

TEST(TextFieldTest, BoldEmboldensAPlainFaceButNotOneThatIsBoldAlready) {
    struct Case {
        const char* fontId;
        bool wider;
    };
    // The first id resolves to the fallback face, which has to be thickened and so gets wider. The
    // second already maps to a bold file, and its width must not grow.
    for (Case c : {Case{"jaCatName", true}, Case{"Ba93", false}}) {
        TextField f;
        f.setFontId(c.fontId);
        f.setSize(20);
        f.setText("Mimi 42");
        float plain = f.textWidth();
        f.setBold(true);
        EXPECT_EQ(f.textWidth() > plain, c.wider) << c.fontId << " " << plain << " -> " << f.textWidth();
    }
}

} // namespace
