/*
 * Parses small packages from strings and checks what comes out of them: the error text for bad
 * input, the position, alpha and label on chosen frames, symbols resolved across packages, and the
 * pixels of a drawn symbol. Apart from the error table, the tests go through parseOk and then
 * build instances, either from the package itself or from a SymbolLibrary of their own, which
 * leaves the shared main library untouched.
 */
#include "util/display/AssetPackage.h"

#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/DebugLog.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using platform::MovieClip;
using util::AssetPackage;

namespace {

// On failure the parser's message is reported and null is returned without ending the test, so a
// test that calls create on the result asserts it first.
std::shared_ptr<AssetPackage> parseOk(const std::string& xml) {
    std::string error;
    auto p = AssetPackage::parse(xml, "/tmp/Test.pkg", &error);
    EXPECT_TRUE(p) << error;
    return p;
}

} // namespace

TEST(AssetPackageTest, ErrorsNameTheFileAndLine) {
    struct Case {
        const char* what;
        std::string xml;
        std::string expected;
    };
    const Case cases[] = {
        {"broken XML", "<package name='P'>\n<symbol name='A'>\n</package>", "/tmp/Bad.pkg:3:"},
        {"not a package", "<pack/>", "/tmp/Bad.pkg:1: the root element must be <package>"},
        {"frame out of range",
         "<package name='P'>\n<symbol name='A' frames='2'>\n<label frame='3' name='x'/>\n</symbol></package>",
         "/tmp/Bad.pkg:3: frame 3 is outside 1..2"},
        {"bad number", "<package name='P'>\n\n<symbol name='A'><shape x='ten'/></symbol></package>",
         "/tmp/Bad.pkg:3: attribute x is not a number"},
        {"unknown use", "<package name='P'><symbol name='A'>\n<use symbol='Nope'/></symbol></package>",
         "/tmp/Bad.pkg:2: symbol \"Nope\" is not in this package"},
        {"duplicate symbol", "<package name='P'><symbol name='A'/>\n<symbol name='A'/></package>",
         "/tmp/Bad.pkg:2: symbol \"A\" is defined twice"},
        {"missing picture", "<package name='P'><symbol name='A'>\n<image src='none.svg'/></symbol></package>",
         "/tmp/Bad.pkg:2: picture \"none.svg\" is missing"},
        {"picture outside the folder", "<package name='P'><symbol name='A'><image src='../x.png'/></symbol></package>",
         "inside the package's folder"},
        {"keys out of order",
         "<package name='P'><symbol name='A' frames='5'><shape from='2'>\n<key frame='2'/></shape></symbol></package>",
         "/tmp/Bad.pkg:2: keys must follow"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AssetPackage::parse(c.xml, "/tmp/Bad.pkg", &error), nullptr) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
}

TEST(AssetPackageTest, FramesLabelsAndKeyframesFollowTheTimeline) {
    auto p = parseOk(R"(<package name="P">
      <symbol name="Walk" frames="10">
        <label frame="1" name="start"/><label frame="6" name="half"/>
        <shape name="_mcBody" x="0" y="0" tween="true"><rect w="10" h="10" fill="#636363"/>
          <key frame="5" x="40" alpha="0.5" tween="true"/>
          <key frame="10" x="40" y="20"/>
        </shape>
        <shape name="_mcLate" from="4" to="7"><circle r="3" fill="#fff"/></shape>
      </symbol></package>)");
    ASSERT_TRUE(p);
    auto clip = p->create("Walk");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->totalFrames(), 10);
    EXPECT_EQ(clip->frameOfLabel("half"), 6);

    struct Sample {
        int frame;
        float x, y, alpha;
        bool late;
        const char* label;
    };
    // Frame 3 lies halfway between the keys at 1 and 5; from 5 to 10 x holds and y moves.
    const Sample samples[] = {
        {1, 0, 0, 1, false, "start"},   {3, 20, 0, 0.75f, false, "start"}, {5, 40, 0, 0.5f, true, "start"},
        {7, 40, 8, 0.5f, true, "half"}, {10, 40, 20, 0.5f, false, "half"},
    };
    // Frame 7 is two fifths of the way from key 5 to key 10, so y is 20 * 2 / 5 = 8, while alpha
    // stays 0.5 because the key at 10 gives none. _mcLate is still there on 7, its last frame, and
    // gone on 10.
    for (const Sample& s : samples) {
        clip->gotoAndStop(s.frame);
        auto body = clip->getChildByName("_mcBody");
        ASSERT_TRUE(body) << s.frame;
        EXPECT_NEAR(body->x(), s.x, 0.01f) << "frame " << s.frame;
        EXPECT_NEAR(body->y(), s.y, 0.01f) << "frame " << s.frame;
        EXPECT_NEAR(body->alpha(), s.alpha, 0.01f) << "frame " << s.frame;
        EXPECT_EQ(clip->getChildByName("_mcLate") != nullptr, s.late) << "frame " << s.frame;
        // A label holds until the next one: frame 5 still reads start, since half begins at 6.
        EXPECT_EQ(clip->currentLabel(), s.label) << "frame " << s.frame;
    }
}

TEST(AssetPackageTest, NestedSymbolsAndOtherPackagesResolveByName) {
    util::SymbolLibrary library;
    library.add(parseOk(
        R"(<package name="Base"><symbol name="Dot"><shape><circle r="2" fill="#000"/></shape></symbol></package>)"));
    // A use without external must name a symbol of its own package, as the unknown use case above
    // shows; with it, Top parses although Dot is in Base.
    library.add(parseOk(R"(<package name="Top"><symbol name="Pair">
        <use name="a" symbol="Dot" external="true"/><use name="b" symbol="Dot" external="true" x="10"/>
      </symbol></package>)"));
    auto pair = library.create("Pair");
    ASSERT_TRUE(pair);
    ASSERT_EQ(pair->numChildren(), 2);
    auto b = std::dynamic_pointer_cast<MovieClip>(pair->getChildByName("b"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->x(), 10);
    // Dot's one circle shape is inside, so the use was filled with the real symbol and not left
    // empty.
    EXPECT_EQ(b->numChildren(), 1);
}

TEST(AssetPackageTest, AMissingSymbolIsLoggedWithItsNameAndNeverCrashes) {
    util::SymbolLibrary library;
    library.add(parseOk(R"(<package name="Only"><symbol name="A"/></package>)"));
    std::string logged;
    auto previous = util::DebugLog::setSink([&](std::string_view line) { logged += line; });
    EXPECT_EQ(library.create("Ghost"), nullptr);
    auto empty = library.createOrEmpty("Ghost");
    // The sink writes to a local string, so the old one goes back before the assertion below,
    // which could end the test early and leave the sink referring to a string that is gone.
    util::DebugLog::setSink(previous);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->name(), "Ghost");
    EXPECT_NE(logged.find("\"Ghost\""), std::string::npos);
    EXPECT_NE(logged.find("Only"), std::string::npos);
}

TEST(AssetPackageTest, ADrawnSymbolCapturesToTheExpectedPixels) {
    // A tinted grey square over a red one: the tint's offsets turn mid grey into the colour.
    auto p = parseOk(R"(<package name="P"><symbol name="Swatch">
        <shape><rect x="0" y="0" w="20" h="20" fill="#ff0000"/></shape>
        <shape name="_mcTint" x="5" y="5" color="1 1 1 1 100 -99 -49 0"><rect w="10" h="10" fill="#636363"/></shape>
      </symbol></package>)");
    ASSERT_TRUE(p);
    auto clip = p->create("Swatch");
    platform::BitmapData out(20, 20, true, 0);
    out.draw(*clip);
    // The tinted square covers 5 to 15 both ways, so this pixel and the one at (17, 17) lie
    // outside it and must keep the plain red of the lower square.
    EXPECT_EQ(out.getPixel32(2, 2), 0xffff0000u);
    // 99 + 100 = 199, 99 - 99 = 0, 99 - 49 = 50.
    EXPECT_EQ(out.getPixel32(10, 10), 0xffc70032u);
    EXPECT_EQ(out.getPixel32(17, 17), 0xffff0000u);
}
