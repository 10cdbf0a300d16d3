/*
 * Checks which request paths AdsFiles answers from an ads folder and which it turns down. The
 * fixture builds a small tree on disk, and the tests pass its folder and a request path straight
 * to the static answer(), then compare status, body and content type. No HTTP server runs, so the
 * paths arrive exactly as written, with dots, escapes and backslashes intact.
 */
#include "server/scripts/AdsFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

using server::AdsFiles;

// An ads folder with a list, two pictures, a hidden file, a subfolder and links out of it, beside
// a secret that must never be served.
class AdsFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test processes apart. A leftover tree from a crashed run
        // with the same id is removed first, as create_symlink fails on an existing name.
        root_ = std::filesystem::temp_directory_path() / ("pw-ads-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        ads_ = root_ / "ads";
        std::filesystem::create_directories(ads_ / "sub");
        write(root_ / "secret.png", "SECRET");
        write(ads_ / "AdInfo_ja.xml", "<AdInfoList><LastVersion>7</LastVersion></AdInfoList>");
        write(ads_ / "sale.png", "PNGDATA");
        write(ads_ / "Photo.JPG", "JPEGDATA");
        write(ads_ / ".hidden.png", "HIDDEN");
        write(ads_ / "sub" / "inner.png", "INNER");
        write(ads_ / "notes.txt", "NOTES");
        std::filesystem::create_symlink(root_ / "secret.png", ads_ / "out.png");
        std::filesystem::create_symlink(ads_ / "sale.png", ads_ / "alias.png");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next step.
    static void write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

    std::filesystem::path root_;
    std::filesystem::path ads_;
};

TEST_F(AdsFilesTest, ServesTheListsAndPicturesOfTheFolderAndNothingElse) {
    struct Case {
        const char* path;
        int status;
        const char* body; // null: not checked
        const char* type;
    };
    // The refused paths mostly point at files that do exist, so a 404 shows that the rule held and
    // not that nothing was there. For example, out.png resolves to secret.png one level above the
    // ads folder, while alias.png resolves to sale.png within it.
    const Case cases[] = {
        {"/data/AdInfo_ja.xml", 200, "<AdInfoList><LastVersion>7</LastVersion></AdInfoList>", "application/xml"},
        {"/data/AdInfo_en.xml", 200, nullptr, "application/xml"}, // no file: a list with no entries
        {"/data/AdInfo_de.xml", 404, "", nullptr},
        {"/data/AdInfo_../secret.xml", 404, "", nullptr},
        {"/data/ads/sale.png", 200, "PNGDATA", "image/png"},
        {"/data/ads/Photo.JPG", 200, "JPEGDATA", "image/jpeg"},
        {"/data/ads/alias.png", 200, "PNGDATA", "image/png"}, // a link that stays inside
        {"/data/ads/out.png", 404, "", nullptr},              // a link that leads out
        {"/data/ads/../secret.png", 404, "", nullptr},
        {"/data/ads/..%2Fsecret.png", 404, "", nullptr},
        {"/data/ads/sub/inner.png", 404, "", nullptr},
        {"/data/ads/.hidden.png", 404, "", nullptr},
        {"/data/ads/notes.txt", 404, "", nullptr},
        {"/data/ads/AdInfo_ja.xml", 404, "", nullptr},
        {"/data/ads/", 404, "", nullptr},
        {"/data/ads/missing.png", 404, "", nullptr},
        {"/data/ads/sale.png\\..\\..\\secret.png", 404, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const AdsFiles::Answer answer = AdsFiles::answer(ads_.string(), c.path);
        EXPECT_EQ(answer.status, c.status);
        if (c.body) {
            EXPECT_EQ(answer.body, c.body);
        }
        if (c.type) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test that lets a charset follow the type.
            EXPECT_EQ(answer.contentType.rfind(c.type, 0), 0u) << answer.contentType;
        }
    }
}

TEST_F(AdsFilesTest, WithoutAFolderEveryListIsEmptyAndNoPictureIsServed) {
    const AdsFiles::Answer list = AdsFiles::answer("", "/data/AdInfo_zh_TW.xml");
    EXPECT_EQ(list.status, 200);
    EXPECT_NE(list.body.find("<LastVersion>"), std::string::npos);
    // A list without entries still carries LastVersion but has no AdInfo element. The closing
    // bracket in the search text keeps the root AdInfoList from matching.
    EXPECT_EQ(list.body.find("<AdInfo>"), std::string::npos);
    EXPECT_EQ(AdsFiles::answer("", "/data/ads/sale.png").status, 404);
}

} // namespace
