/*
 * Checks which addresses may be opened and what the opening program then receives. The fixture's
 * script runs as a separate process, so tests learn its arguments from a file and have to wait for
 * that file to appear. The last test puts a callback in place of the opener and needs no process.
 */
#include "platform/net/OpenUrl.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using platform::openUrl;

namespace {

namespace fs = std::filesystem;

// Puts a stand-in xdg-open first on PATH that writes its arguments, one a line, to a file, so the
// test sees exactly what the opener received and no browser starts.
class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs that go on side by side in separate folders.
        dir = fs::temp_directory_path() / ("pw_open_url_" + std::to_string(getpid()));
        fs::create_directories(dir);
        logFile = dir / "args.txt";
        const fs::path script = dir / "xdg-open";
        // Each argument gets its own line, so an address split in two would show as two lines. The
        // temporary stream closes at the end of the statement, which completes the script before
        // it is made executable.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << logFile.string()
                              << "'; done\necho noise-on-stdout\n";
        fs::permissions(script, fs::perms::owner_all);
        const char* old = std::getenv("PATH");
        oldPath = old != nullptr ? old : "";
        // The old path stays behind the new folder, so other programs are still found.
        setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        fs::remove_all(dir);
    }
    // The lines the stand-in wrote, once it has written them.
    std::string logged() {
        // Waits at most 5 s, 500 times 10 ms. If the file never comes, the stream below does not
        // open and the result is an empty string.
        for (int i = 0; i < 500 && !fs::exists(logFile); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The file exists as soon as the shell opens it, which is before the text is in it, so the
        // write gets a moment to follow.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(logFile);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
    fs::path logFile;
    std::string oldPath;
};

} // namespace

// Shell metacharacters reach the opener as one plain argument: no shell ever reads them.
TEST_F(OpenUrlTest, WebAddressReachesTheOpenerAsOneUntouchedArgument) {
    const std::string url = "https://example.test/get?a=1&b=$(touch%20x);c='q'|d`e`";
    ASSERT_TRUE(openUrl(url));
    EXPECT_EQ(logged(), url + "\n");
    EXPECT_FALSE(fs::exists(dir / "x"));
}

TEST_F(OpenUrlTest, AnythingButAPlainWebAddressIsRefusedWithoutStartingTheOpener) {
    // Covers an empty address, other schemes, a word that looks like an option, a missing host, a
    // blank and a line break inside the address, and a bare path.
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://host/x", "-h", "http://",
                            "https://a b", "http://host/\nsecond", "mailto:someone@example.test", "/usr/bin/true"}) {
        EXPECT_FALSE(openUrl(bad)) << bad;
    }
    EXPECT_TRUE(openUrl("HTTP://Example.test/upper"));
    // The scheme is accepted in capitals and passed on as written. That this is the only line also
    // shows that no refused address started the opener.
    EXPECT_EQ(logged(), "HTTP://Example.test/upper\n");
}

TEST_F(OpenUrlTest, OnlyAPlainMailAddressOpensTheMailProgram) {
    // Refuses missing parts, an added header, a second recipient, a name that looks like an
    // option, a blank and a web address.
    for (const char* bad : {"mailto:", "mailto:@host", "mailto:me@", "mailto:me@host?attach=/etc/passwd",
                            "mailto:a@b,c@d", "mailto:-x@host", "mailto:me@ho st", "https://example.test/"}) {
        EXPECT_FALSE(platform::openMailTo(bad)) << bad;
    }
    EXPECT_TRUE(platform::openMailTo("mailto:hello.cats+1@pawbury.example"));
    EXPECT_EQ(logged(), "mailto:hello.cats+1@pawbury.example\n");
}

TEST(UrlOpenerTest, ReplacedOpenerSeesOnlyAddressesThatPassedTheChecks) {
    std::vector<std::string> opened;
    platform::UrlOpener previous = platform::setUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(openUrl("https://example.test/upgrade"));
    EXPECT_FALSE(openUrl("file:///etc/passwd"));
    // The callback refers to a local vector, so the earlier opener must be back before this test
    // ends.
    platform::setUrlOpener(previous);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.test/upgrade"}));
}
