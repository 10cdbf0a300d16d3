/*
 * Feeds argument lists to the option parser and checks the resulting fields. An empty error string
 * means the list was accepted, so the good cases compare it with "" and the bad ones only require
 * some text in it.
 */
#include "platform/app/AppOptions.h"

#include <gtest/gtest.h>

namespace {

using platform::AppOptions;

TEST(AppOptionsTest, ReadsEveryOptionInBothSpellings) {
    // Values come both as the next argument and after an equals sign.
    const AppOptions o = AppOptions::parse(
        {"--server", "http://127.0.0.1:8080/data/", "--app-dir=/opt/app", "--storage-dir", "/tmp/s", "--lang=zh-TW",
         "--window", "960x640", "--fullscreen", "--headless", "--control", "--rate-url=https://pawbury.example/rate"});
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.server, "http://127.0.0.1:8080/data/");
    EXPECT_EQ(o.appDir, "/opt/app");
    EXPECT_EQ(o.storageDir, "/tmp/s");
    EXPECT_EQ(o.lang, "zh-TW");
    EXPECT_EQ(o.rateUrl, "https://pawbury.example/rate");
    EXPECT_EQ(o.windowWidth, 960);
    EXPECT_EQ(o.windowHeight, 640);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.control);
    EXPECT_FALSE(o.help);
}

TEST(AppOptionsTest, DefaultsStandForAPhoneOf1136By640) {
    const AppOptions o = AppOptions::parse(std::vector<std::string>{});
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.windowWidth, 1136);
    EXPECT_EQ(o.windowHeight, 640);
    EXPECT_EQ(o.rateUrl, AppOptions::DEFAULT_RATE_URL);
    EXPECT_FALSE(o.headless);
}

TEST(AppOptionsTest, RejectsWhatItDoesNotUnderstand) {
    // Each entry is one whole argument list. A lone --control is refused here, although the first
    // test accepts it together with --headless.
    const std::vector<std::vector<std::string>> bad = {
        {"--window", "1136"},    {"--window", "0x640"},  {"--window", "x640"}, {"--window", "100x-3"},
        {"--window", "99999x1"}, {"--window", "12x34x"}, {"--server"},         {"--bogus"},
        {"positional"},          {"--fullscreen=yes"},   {"--control"},
    };
    for (const auto& args : bad) {
        const AppOptions o = AppOptions::parse(args);
        // The message adds the second argument only where there is one, as "--server" stands
        // alone.
        EXPECT_NE(o.error, "") << args.front() << (args.size() > 1 ? " " + args[1] : "");
    }
}

TEST(AppOptionsTest, UsageNamesEveryOption) {
    const std::string text = AppOptions::usage("pawbury");
    // This list is kept by hand, so a new option is checked only once its name is added here.
    for (const char* name : {"--server", "--app-dir", "--storage-dir", "--lang", "--rate-url", "--window",
                             "--fullscreen", "--headless", "--control", "--help"}) {
        EXPECT_NE(text.find(name), std::string::npos) << name;
    }
}

} // namespace
