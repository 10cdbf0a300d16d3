/*
 * Checks percent-encoding in both directions and the form encoding, which treats spaces and the
 * tilde differently.
 */
#include "platform/net/UrlEncoding.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

TEST(UrlEncodingTest, UrlEncodeKeepsOnlyUnreservedCharacters) {
    // The row with a zero byte gives its length, since a C string would end there. Each row is
    // checked in both directions.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a b+c&d=e", "a%20b%2Bc%26d%3De"},
        {"/?#%", "%2F%3F%23%25"},
        {"\xE7\x8C\xAB", "%E7%8C%AB"}, // 猫
        {std::string("\0\xff", 2), "%00%FF"},
        {"", ""},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(urlEncode(plain), encoded) << plain;
        EXPECT_EQ(urlDecode(encoded), plain) << encoded;
    }
}

TEST(UrlEncodingTest, UrlDecodeLeavesPlusAndRefusesBrokenEscapes) {
    // Plus means a space only in form encoding, so it stays here; hex digits are read in either
    // case.
    EXPECT_EQ(urlDecode("a+b%3cc%3C"), "a+b<c<");
    // An escape needs two hex digits, and one broken escape voids the whole result, even after
    // good text as in abc%.
    for (const char* broken : {"%", "%4", "abc%", "%zz", "%4g", "100%"}) {
        EXPECT_EQ(urlDecode(broken), std::nullopt) << broken;
    }
}

TEST(UrlEncodingTest, FormEncodeKeepsOrderAndEscapesTheFormSeparators) {
    // The tilde is escaped here though urlEncode keeps it, while the asterisk stays.
    const FormFields fields = {
        {"fbid", "a b"}, {"x+y", "1+1=2&3"}, {"name", "\xE3\x81\xAD\xE3\x81\x93"},
        {"empty", ""},   {"keep", "*-._"},   {"tilde", "~'!"},
    };
    EXPECT_EQ(formEncode(fields),
              "fbid=a+b&x%2By=1%2B1%3D2%263&name=%E3%81%AD%E3%81%93&empty=&keep=*-._&tilde=%7E%27%21");
    EXPECT_EQ(formEncode({}), "");
}
