// Every text the game ships, in every language, drawn with every font id its packages use: no character
// may fall through to an empty box.

#include "platform/display/BitmapData.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/TextField.h"
#include "platform/render/TextRenderer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

using namespace platform;
namespace fs = std::filesystem;

const fs::path ASSETS = PAWBURY_ASSETS_DIR;

// The font ids the shipped packages give their text fields, and the ids the screens switch fields to
// (embedded fonts of the cat kind names and digits).
std::set<std::string> fontIds() {
    std::set<std::string> ids{"", "Ba93", "enCatName", "jaCatName", "twCatName", "cnCatName"};
    const std::regex font("font=\"([^\"]*)\"");
    for (const auto& entry : fs::recursive_directory_iterator(ASSETS / "images")) {
        if (entry.path().extension() != ".pkg")
            continue;
        pugi::xml_document doc;
        if (!doc.load_file(entry.path().c_str()))
            continue;
        for (const pugi::xpath_node& n : doc.select_nodes("//*[@font]"))
            ids.insert(n.node().attribute("font").value());
    }
    return ids;
}

std::string hex(char32_t c) {
    std::ostringstream o;
    o << "U+" << std::hex << std::uppercase << std::uint32_t(c);
    return o.str();
}

TEST(GlyphCoverageTest, EveryTextOfTheTextTableHasEveryGlyphInEveryFontId) {
    const std::set<std::string> ids = fontIds();
    ASSERT_TRUE(ids.contains("enCatName")) << "the message box's lettering is among the ids checked";
    int texts = 0;
    for (const char* lang : {"en", "zh_CN", "zh_TW", "ja"}) {
        pugi::xml_document doc;
        const fs::path table = ASSETS / "datas" / (std::string("AllTag_") + lang + ".xml");
        ASSERT_TRUE(doc.load_file(table.c_str())) << table;
        for (const std::string& id : ids) {
            for (bool bold : {false, true}) {
                const std::vector<std::string> faces = FontRegistry::instance().chainFor(id, bold);
                ASSERT_FALSE(faces.empty()) << id;
                for (pugi::xml_node text : doc.document_element().children()) {
                    if (text.type() != pugi::node_element)
                        continue;
                    ++texts;
                    for (char32_t c : TextRenderer::instance().missingGlyphs(faces, 20, text.text().get()))
                        ADD_FAILURE() << lang << " " << text.name() << " in font id \"" << id << "\""
                                      << (bold ? " bold" : "") << ": no face draws " << hex(c);
                }
            }
        }
    }
    EXPECT_GT(texts, 0);
}

// What a player sees: Han and kana in a field whose own face draws only Latin come out as their glyphs, not
// as one empty box repeated.
TEST(GlyphCoverageTest, ALatinDisplayFaceDrawsHanAndKanaThroughTheFallback) {
    auto draw = [](const std::string& fontId, const std::string& text) {
        TextField f;
        f.setFontId(fontId);
        f.setSize(24);
        f.setWidth(80);
        f.setHeight(40);
        f.setText(text);
        BitmapData b(80, 40);
        b.draw(f);
        std::vector<std::uint32_t> px(b.pixels(), b.pixels() + 80 * 40);
        return px;
    };
    const std::vector<std::uint32_t> blank(80 * 40, 0);
    for (const char* id : {"enCatName", "Ba93"}) {
        const auto cat = draw(id, "猫");
        const auto bird = draw(id, "鳥");
        const auto kana = draw(id, "ね");
        EXPECT_NE(cat, blank) << id;
        EXPECT_NE(cat, bird) << id << ": two different characters drew the same box";
        EXPECT_NE(cat, kana) << id;
    }
    // A Latin text keeps its own face: "enCatName" is not the CJK face.
    EXPECT_NE(draw("enCatName", "Mimi"), draw("wqy", "Mimi"));
}

} // namespace
