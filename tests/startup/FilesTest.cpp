/*
 * Checks how file locations are resolved, read and written, against four roots redirected into a
 * temporary folder. A location is a kind, a folder and a name; TulaParameter joins them below the
 * root of that kind, LocalXml reads the result on a later scheduler tick, and SaveTextFile
 * replaces it on close. Roots, debug sink and main scheduler are process-wide, so the fixture
 * swaps them in before each test and puts them back afterwards. Refusals are counted through the
 * log lines the fixture collects.
 */
#include "platform/time/Scheduler.h"
#include "support/TempDir.h"
#include "util/files/DebugLog.h"
#include "util/files/LocalXml.h"
#include "util/files/SaveTextFile.h"
#include "util/files/TulaParameter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using util::LocalXml;
using util::SaveTextFile;
using util::TulaParameter;

namespace {

class FilesTest : public ::testing::Test {
protected:
    // The old roots must be read before the first setRoot, or TearDown would restore the test's
    // own paths.
    void SetUp() override {
        for (auto kind : {TulaParameter::FILE_TYPE_APP, TulaParameter::FILE_TYPE_STORAGE, TulaParameter::FILE_TYPE_Doc,
                          TulaParameter::FILE_TYPE_HTTP}) {
            saved_.push_back(TulaParameter::root(kind));
        }
        TulaParameter::setRoot(TulaParameter::FILE_TYPE_APP, (dir_.path() / "app").string());
        TulaParameter::setRoot(TulaParameter::FILE_TYPE_STORAGE, (dir_.path() / "storage").string());
        TulaParameter::setRoot(TulaParameter::FILE_TYPE_Doc, (dir_.path() / "docs").string());
        TulaParameter::setRoot(TulaParameter::FILE_TYPE_HTTP, "http://127.0.0.1:8080/data/");
        // The sink captures this, so it must be replaced before the fixture is destroyed. The
        // string_view is copied into a string because the line need not outlive the call.
        previousSink_ = util::DebugLog::setSink([this](std::string_view line) { log_.emplace_back(line); });
        // Work queued by another test would otherwise run on this test's first tick.
        platform::Scheduler::main().clear();
    }
    void TearDown() override {
        util::DebugLog::setSink(previousSink_);
        // Index i pairs each kind with its saved root, so this list must keep the same order as
        // the one in SetUp.
        int i = 0;
        for (auto kind : {TulaParameter::FILE_TYPE_APP, TulaParameter::FILE_TYPE_STORAGE, TulaParameter::FILE_TYPE_Doc,
                          TulaParameter::FILE_TYPE_HTTP}) {
            TulaParameter::setRoot(kind, saved_[i++]);
        }
        platform::Scheduler::main().clear();
    }

    TempDir dir_;
    // Former roots in the order APP, STORAGE, Doc, HTTP.
    std::vector<std::string> saved_;
    std::vector<std::string> log_;
    util::DebugLog::Sink previousSink_;
};

} // namespace

TEST_F(FilesTest, ResolvesEachKindBelowItsRoot) {
    EXPECT_EQ(TulaParameter::resolve("application", "tabby/datas", "AllTag_en.dat"),
              (dir_.path() / "app/tabby/datas/AllTag_en.dat").string());
    EXPECT_EQ(TulaParameter::resolve("storage", "save", "BaseSetting.dat"),
              (dir_.path() / "storage/save/BaseSetting.dat").string());
    EXPECT_EQ(TulaParameter::resolve("document", "", "x.txt"), (dir_.path() / "docs/x.txt").string());
    EXPECT_EQ(TulaParameter::resolve("http", "images", "unknown.png"), "http://127.0.0.1:8080/data/images/unknown.png");
    // With folder and name both empty the result is the root itself, with no slash added at the
    // end.
    EXPECT_EQ(TulaParameter::resolve("storage", "", ""), (dir_.path() / "storage").lexically_normal().string());
}

// A refusal is an empty string plus one log line, so the four bad calls give exactly four lines.
TEST_F(FilesTest, RefusesUnknownKindsAndPathsThatClimbOutOfTheRoot) {
    EXPECT_EQ(TulaParameter::resolve("floppy", "a", "b"), "");
    EXPECT_EQ(TulaParameter::resolve("storage", "../..", "etc"), "");
    // The check covers the joined path: save/../../x steps out of save and then out of the storage
    // root, although the folder alone is harmless.
    EXPECT_EQ(TulaParameter::resolve("storage", "save", "../../x"), "");
    EXPECT_EQ(TulaParameter::resolve("application", "/etc", "passwd"), "");
    EXPECT_EQ(log_.size(), 4u);
    EXPECT_TRUE(TulaParameter::isWritable("storage"));
    EXPECT_TRUE(TulaParameter::isWritable("document"));
    EXPECT_FALSE(TulaParameter::isWritable("application"));
    EXPECT_FALSE(TulaParameter::isWritable("http"));
}

TEST_F(FilesTest, ReadCompletesOnALaterTickWithTheWholeText) {
    // The explicit length of 26 bytes keeps the zero byte and the tail; without it the string
    // would end at the zero. The character 猫 counts as three bytes in UTF-8.
    const std::string text("<a>猫 &amp; dog</a>\n\0tail", 26);
    TempDir::write(dir_.path() / "app/tabby/datas/T.dat", text);
    LocalXml reader("application", "tabby/datas", "T.dat");
    EXPECT_TRUE(reader.isExistFile());
    std::vector<std::string> got;
    reader.addXmlListener(LocalXml::COMPLETE, [&](const LocalXml::XmlEvent& e) { got.push_back(e.data); });
    reader.loadRequest();
    // Nothing may fire inside loadRequest itself, so a caller can still add listeners or close
    // after it.
    EXPECT_TRUE(got.empty());
    platform::Scheduler::main().tick();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], text);
    // A second tick shows that one request gives one event and does not stay queued.
    platform::Scheduler::main().tick();
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(FilesTest, MissingFileReportsAnErrorEventAndCloseCancelsARead) {
    LocalXml missing("storage", "save", "none.dat");
    EXPECT_FALSE(missing.isExistFile());
    int errors = 0;
    missing.addXmlListener(LocalXml::IO_ERROR, [&](const LocalXml::XmlEvent&) { ++errors; });
    missing.loadRequest();
    platform::Scheduler::main().tick();
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(log_.empty());

    TempDir::write(dir_.path() / "storage/f.txt", "x");
    int completions = 0;
    {
        LocalXml closed("storage", "", "f.txt");
        closed.addXmlListener(LocalXml::COMPLETE, [&](const LocalXml::XmlEvent&) { ++completions; });
        // Both readers have a request under way when they are stopped, one by close and one by
        // destruction, and each gets a tick in which a forgotten callback would raise completions.
        closed.loadRequest();
        closed.close();
        platform::Scheduler::main().tick();
        // A reader destroyed with a read pending must not fire either.
        auto dropped = std::make_unique<LocalXml>("storage", "", "f.txt");
        dropped->addXmlListener(LocalXml::COMPLETE, [&](const LocalXml::XmlEvent&) { ++completions; });
        dropped->loadRequest();
        dropped.reset();
        platform::Scheduler::main().tick();
    }
    EXPECT_EQ(completions, 0);
}

TEST_F(FilesTest, ReadyFileIsUsedAsItIsAndAHandlerMayRemoveItself) {
    const auto file = dir_.path() / "elsewhere.xml";
    TempDir::write(file, "<x/>");
    // The fourth argument is a complete path that takes the place of the other three, so even the
    // http kind reads a local file here.
    LocalXml reader("http", "ignored", "ignored", file.string());
    EXPECT_TRUE(reader.isExistFile());
    int first = 0, second = 0;
    // Declared before the listener because the lambda captures it by reference; its value is
    // assigned when addXmlListener returns, which is before any tick can run the handler.
    LocalXml::ListenerId id = 0;
    id = reader.addXmlListener(LocalXml::COMPLETE, [&](const LocalXml::XmlEvent&) {
        ++first;
        reader.removeXmlListener(id);
    });
    reader.addXmlListener(LocalXml::COMPLETE, [&](const LocalXml::XmlEvent&) { ++second; });
    reader.loadRequest();
    platform::Scheduler::main().tick();
    reader.loadRequest();
    platform::Scheduler::main().tick();
    // The first handler drops out during the first event, yet the second still gets that event and
    // the next one: counts of 1 and 2 for two loads.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(FilesTest, WriterMakesTheFolderAndReplacesTheFileOnlyOnClose) {
    const auto target = dir_.path() / "storage/save/BaseSetting.dat";
    {
        SaveTextFile file("storage", "save", "BaseSetting.dat");
        ASSERT_TRUE(file.isOpen());
        EXPECT_TRUE(file.writeText("first"));
        EXPECT_TRUE(file.close());
    }
    EXPECT_EQ(TempDir::read(target), "first");
    {
        // No close call here: leaving the block commits the text, so the destructor has to finish
        // what close would do.
        SaveTextFile file("storage", "save", "BaseSetting.dat");
        file.writeText("sec");
        file.writeText("ond ✓");
        // Until close the old text stays whole: a crash now loses the new text, never the file.
        EXPECT_EQ(TempDir::read(target), "first");
    }
    EXPECT_EQ(TempDir::read(target), "second ✓");
    // BaseSetting.dat must be the sole entry, so whatever the writer used to hold unfinished text
    // is gone too.
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path())) {
        EXPECT_EQ(entry.path().filename(), "BaseSetting.dat") << "leftover " << entry.path();
    }
}

TEST_F(FilesTest, WriterRefusesReadOnlyLocationsAndFailsWhereItCannotWrite) {
    for (const char* kind : {"application", "http"}) {
        SaveTextFile file(kind, "tabby/datas", "x.dat");
        EXPECT_FALSE(file.isOpen());
        EXPECT_FALSE(file.writeText("x"));
        EXPECT_FALSE(file.close());
    }
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "app/tabby/datas/x.dat"));
    // Two refused writers with three failing checks each leave two lines: the refusal is logged
    // once per writer, not again by writeText or close.
    EXPECT_EQ(log_.size(), 2u);

    // A file where the folder should be: the folder cannot be made.
    TempDir::write(dir_.path() / "storage/blocked", "");
    SaveTextFile blocked("storage", "blocked", "f.txt");
    EXPECT_FALSE(blocked.isOpen());
    EXPECT_FALSE(blocked.close());
}
