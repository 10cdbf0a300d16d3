#include "util/codec/TulaString.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using util::TulaString;

namespace {

struct Vector {
    const char* text;
    const char* key;
    const char* scrambled;
};

// Worked out by hand from the bytes: XOR with the repeating key, then standard Base64.
const Vector VECTORS[] = {
    {"", "pawbury26", ""},
    {"A", "pawbury26", "MQ=="},                                            // 0x41 ^ 'p' = 0x31
    {"0123456789", "pawbury26", "QFBFUUFHTwUOSQ=="},                       // 10th byte meets the key's 1st
    {"aaaaaaaaaaaaaaaaaaa", "pawbury26", "EQAWAxQTGFNXEQAWAxQTGFNXEQ=="},  // period 9: bytes 0, 9, 18 agree
    {"abcd", "pw", "ERUTEw=="},                                            // 2-byte key: a^p b^w c^p d^w
    {"\xE7\x8C\xAB", "pw", "l/vb"},                                        // one character, three key bytes
    {"\xE3\x81\xAD\xE3\x81\x93\xE7\x8C\xAB", "pawbury26", "k+DagfThnr6d"}, // kana and Han over 9 bytes
};

} // namespace

TEST(TulaStringTest, EncodesAndDecodesKnownVectors) {
    for (const Vector& v : VECTORS) {
        SCOPED_TRACE(v.text);
        EXPECT_EQ(TulaString::encode(v.text, v.key), v.scrambled);
        EXPECT_EQ(TulaString::decode(v.scrambled, v.key), v.text);
    }
}

TEST(TulaStringTest, KeyRestartsAtEveryMultipleOfItsLength) {
    const std::string bytes = TulaString::base64Decode(TulaString::encode(std::string(27, 'x'), "pawbury26"));
    ASSERT_EQ(bytes.size(), 27u);
    for (std::size_t i = 9; i < bytes.size(); ++i) {
        EXPECT_EQ(bytes[i], bytes[i - 9]) << i;
    }
    const std::string two = TulaString::base64Decode(TulaString::encode("xxxxx", "pw"));
    EXPECT_EQ(two[0], two[2]);
    EXPECT_EQ(two[2], two[4]);
    EXPECT_NE(two[0], two[1]);
}

TEST(TulaStringTest, Base64MatchesTheStandardPaddingCases) {
    const std::pair<const char*, const char*> cases[] = {
        {"f", "Zg=="},        {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, coded] : cases) {
        EXPECT_EQ(TulaString::base64Encode(plain), coded);
        EXPECT_EQ(TulaString::base64Decode(coded), plain);
    }
    // Bytes above 0x7F use "+" and "/".
    EXPECT_EQ(TulaString::base64Encode("\xFB\xFF"), "+/8=");
}

TEST(TulaStringTest, RoundTripsEveryByteValueThroughTheBuildKey) {
    std::string text;
    for (int c = 1; c < 0x80; ++c) {
        text.push_back(static_cast<char>(c));
    }
    text += "猫ねこ\xF0\x9F\x90\xB1 & <tag>";
    EXPECT_EQ(TulaString::decode(TulaString::encode(text, TulaString::dataKey()), TulaString::dataKey()), text);
    EXPECT_EQ(TulaString::dataKey().size(), 9u);
    EXPECT_EQ(TulaString::displayKey().size(), 2u);
}

TEST(TulaStringTest, RejectsWhatIsNotAScrambledText) {
    const char* bad[] = {"abc$", "Q", "QQ=A", "Q===", "QQ==QQ=="};
    for (const char* text : bad) {
        EXPECT_THROW(TulaString::decode(text, "pawbury26"), std::invalid_argument) << text;
        EXPECT_FALSE(TulaString::tryDecode(text, "pawbury26")) << text;
    }
    // Bytes that are not UTF-8 once unscrambled: a damaged file or another key.
    EXPECT_THROW(TulaString::decode(TulaString::base64Encode("\xFF\xFE"), ""), std::invalid_argument);
    // A trailing line feed from an editor is tolerated.
    EXPECT_EQ(TulaString::decode("MQ==\n", "pawbury26"), "A");
}

TEST(TulaStringTest, Utf8CheckRefusesOverlongSurrogateAndTruncatedForms) {
    EXPECT_TRUE(TulaString::isValidUtf8("a\xC3\xA9\xE7\x8C\xAB\xF0\x9F\x90\xB1"));
    const char* bad[] = {"\xC0\xAF", "\xED\xA0\x80", "\xE7\x8C", "\xF4\x90\x80\x80", "\x80"};
    for (const char* b : bad) {
        EXPECT_FALSE(TulaString::isValidUtf8(b)) << b;
    }
}

TEST(TulaStringTest, DisplayedPlayerIdDropsTheFirstFiveCharactersBehindThreeZeros) {
    EXPECT_EQ(TulaString::displayPlayerId("guest12345"), TulaString::encode("00012345", TulaString::displayKey()));
    EXPECT_EQ(TulaString::decode(TulaString::displayPlayerId("guest987"), TulaString::displayKey()), "000987");
    // Shorter ids than the prefix show just the zeros.
    EXPECT_EQ(TulaString::decode(TulaString::displayPlayerId("abc"), TulaString::displayKey()), "000");
}
