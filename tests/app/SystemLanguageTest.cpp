/*
 * Checks how a locale name becomes a language code, and which environment variable the name is
 * taken from. Both tests are tables run in a loop, and the second passes fromEnvironment a lookup
 * over a map, so the result does not depend on the machine's own settings.
 */
#include "platform/app/SystemLanguage.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using platform::SystemLanguage;

TEST(SystemLanguageTest, MapsLocaleNamesToThePhonesLanguageCodes) {
    // Of the languages here Chinese alone keeps its region: ja_JP gives ja, zh_TW gives zh-TW and
    // a bare zh stays zh. Case, separator and encoding do not matter, so ZH_cn.utf8 gives zh-CN.
    const std::map<std::string, std::string> cases = {
        {"zh_CN.UTF-8", "zh-CN"},
        {"zh_TW.UTF-8", "zh-TW"},
        {"zh_HK.UTF-8", "zh-HK"},
        {"zh_TW", "zh-TW"},
        {"ja_JP.UTF-8", "ja"},
        {"ja_JP.eucJP", "ja"},
        {"en_US.UTF-8", "en"},
        {"en_GB", "en"},
        {"de_DE@euro", "de"},
        {"fr", "fr"},
        {"C", "en"},
        {"C.UTF-8", "en"},
        {"POSIX", "en"},
        {"", "en"},
        {"zh", "zh"},
        {"zh-cn", "zh-CN"},
        {"ZH_cn.utf8", "zh-CN"},
        {"1234", "en"},
    };
    for (const auto& [locale, code] : cases) {
        EXPECT_EQ(SystemLanguage::fromLocale(locale), code) << "locale \"" << locale << "\"";
    }
}

TEST(SystemLanguageTest, TakesTheFirstOfLcAllLcMessagesAndLangThatIsSet) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string code;
    };
    const Case cases[] = {
        {{{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "ja"},
        {{{"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "zh-CN"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "zh_TW.UTF-8"}}, "zh-TW"},
        {{{"LC_CTYPE", "ja_JP.UTF-8"}}, "en"},
        {{}, "en"},
    };
    for (const Case& c : cases) {
        const std::string code = SystemLanguage::fromEnvironment([&c](const char* name) -> const char* {
            auto it = c.env.find(name);
            // Null stands for a variable that is not set, as getenv reports it.
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(code, c.code);
    }
}

} // namespace
