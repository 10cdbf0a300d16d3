/*
 * Checks the settings record through its whole life: written as scrambled XML to
 * save/BaseSetting.dat, read back through the scheduler, created on a first run, and protected
 * when the file cannot be read. The record is static, so tests call reset() between writing and
 * loading to prove that values come from the file. loadData() finishes on a later tick, which is
 * why most tests go through the fixture's load(). A file that fails to load blocks writing until
 * loginCompleted() is called.
 */
#include "games/tabby/dao/BaseSetting.h"

#include "games/tabby/dao/BaseParameters.h"
#include "platform/time/Scheduler.h"
#include "support/TempDir.h"
#include "util/codec/TulaString.h"
#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using tabby::BaseParameters;
using tabby::BaseSetting;
using util::TulaParameter;
using util::TulaString;

namespace {

class BaseSettingTest : public ::testing::Test {
protected:
    // Points storage at a temporary folder and gathers log lines, so a test can tell a quiet load
    // from a reported failure. The queue is cleared so that no call left by an earlier test runs
    // in this one, and the field values come after each reset() so that it cannot undo them.
    void SetUp() override {
        savedStorage_ = TulaParameter::root(TulaParameter::FILE_TYPE_STORAGE);
        TulaParameter::setRoot(TulaParameter::FILE_TYPE_STORAGE, dir_.str());
        previousSink_ = util::DebugLog::setSink([this](std::string_view line) { log_.emplace_back(line); });
        platform::Scheduler::main().clear();
        BaseSetting::reset();
        BaseSetting::saveFolder = "save";
        BaseSetting::systemLanguage = "en";
        BaseParameters::reset();
        BaseParameters::Version = "0.1.0";
    }
    void TearDown() override {
        // The sink captures this fixture and writes to log_, so it has to go before the fixture
        // does.
        util::DebugLog::setSink(previousSink_);
        TulaParameter::setRoot(TulaParameter::FILE_TYPE_STORAGE, savedStorage_);
        platform::Scheduler::main().clear();
        BaseSetting::reset();
        BaseParameters::reset();
    }

    std::filesystem::path file() const { return dir_.path() / "save/BaseSetting.dat"; }
    // Undoes the scrambling with the same key the tests write with, so they can look for XML
    // elements in the text.
    std::string plainFile() const { return TulaString::decode(TempDir::read(file()), TulaString::dataKey()); }
    void writePlain(const std::string& xml) const {
        TempDir::write(file(), TulaString::encode(xml, TulaString::dataKey()));
    }

    // Runs loadData to its end and answers how often the continuation ran.
    int load() {
        int calls = 0;
        BaseSetting::loadData([&] { ++calls; });
        // One tick is enough for a read; the further ones give a continuation that wrongly runs
        // twice the chance to show up as 2.
        for (int i = 0; i < 3; ++i) {
            platform::Scheduler::main().tick();
        }
        return calls;
    }

    TempDir dir_;
    std::string savedStorage_;
    std::vector<std::string> log_;
    util::DebugLog::Sink previousSink_;
};

// The exact text expected in the file: element order, tabs and line ends all count. Flags are
// written as 1 or 0, the characters &, < and > are escaped, and the cat sign stays as plain UTF-8.
const char* const KNOWN_FILE = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<TulaMobile>\n"
                               "\t<IsNew>0</IsNew>\n"
                               "\t<IsSysMust>1</IsSysMust>\n"
                               "\t<IsMusicMust>0</IsMusicMust>\n"
                               "\t<Version>0.1.0</Version>\n"
                               "\t<IsRate>1</IsRate>\n"
                               "\t<IsFans>0</IsFans>\n"
                               "\t<Sensitivity>3</Sensitivity>\n"
                               "\t<Lang>zh_TW</Lang>\n"
                               "\t<guestId>guest42</guestId>\n"
                               "\t<bindingMode>facebook</bindingMode>\n"
                               "\t<bindingId>1234</bindingId>\n"
                               "\t<firstname>Anna &amp; &lt;Bo&gt; 猫</firstname>\n"
                               "\t<PlayStory>1</PlayStory>\n"
                               "\t<TeachNew>1</TeachNew>\n"
                               "\t<TeachFriend>0</TeachFriend>\n"
                               "\t<TeachLitter>0</TeachLitter>\n"
                               "\t<TeachCollection>0</TeachCollection>\n"
                               "\t<TeachEat>1</TeachEat>\n"
                               "\t<TeachFirstCat>0</TeachFirstCat>\n"
                               "\t<TeachVisit>0</TeachVisit>\n"
                               "\t<TeachTouch>0</TeachTouch>\n"
                               "\t<TeachAlbum>0</TeachAlbum>\n"
                               "\t<TeachStatus>1</TeachStatus>\n"
                               "</TulaMobile>\n";

} // namespace

// The five flags passed below stand for IsNew, IsSysMust, IsMusicMust, IsRate and IsFans in that
// order: false, true, false, true, false become 0, 1, 0, 1, 0 in the file. The tutorial flags and
// the account fields are not arguments; they are taken from the static record.
TEST_F(BaseSettingTest, WritesTheKnownRecordByteForByteAndReadsItBack) {
    BaseSetting::guestId = "guest42";
    BaseSetting::bindingMode = "facebook";
    BaseSetting::bindingId = "1234";
    BaseSetting::firstname = "Anna & <Bo> 猫";
    BaseSetting::PlayStory = true;
    BaseSetting::TeachNew = BaseSetting::TeachEat = BaseSetting::TeachStatus = true;
    // The version argument is the record's; the file always gets the parameters table's.
    ASSERT_TRUE(BaseSetting::updateSettingXml("zh_TW", false, true, false, true, false, "0.0.9", 3));

    const std::string raw = TempDir::read(file());
    EXPECT_EQ(raw, TulaString::encode(KNOWN_FILE, TulaString::dataKey()));
    // The XML has many lines, but its scrambled form must be a single one.
    EXPECT_EQ(raw.find_first_of("\r\n"), std::string::npos);

    // Clears the record, so that the values below can only come from the file.
    BaseSetting::reset();
    EXPECT_EQ(load(), 1);
    EXPECT_FALSE(BaseSetting::isNew);
    EXPECT_TRUE(BaseSetting::isSysMust);
    EXPECT_FALSE(BaseSetting::isMusicMust);
    EXPECT_TRUE(BaseSetting::isRate);
    EXPECT_FALSE(BaseSetting::isFans);
    EXPECT_EQ(BaseSetting::sensitivity, 3);
    // The parameters table's version, not the 0.0.9 that was passed in.
    EXPECT_EQ(BaseSetting::version, "0.1.0");
    EXPECT_EQ(BaseSetting::lang, "zh_TW");
    EXPECT_EQ(BaseSetting::guestId, "guest42");
    EXPECT_EQ(BaseSetting::bindingMode, "facebook");
    EXPECT_EQ(BaseSetting::bindingId, "1234");
    EXPECT_EQ(BaseSetting::firstname, "Anna & <Bo> 猫");
    EXPECT_TRUE(BaseSetting::PlayStory);
    EXPECT_TRUE(BaseSetting::TeachNew && BaseSetting::TeachEat && BaseSetting::TeachStatus);
    EXPECT_FALSE(BaseSetting::TeachFriend || BaseSetting::TeachAlbum);
    EXPECT_TRUE(log_.empty());
}

TEST_F(BaseSettingTest, ReadingCompletesOnALaterTickNotInsideTheCall) {
    writePlain(KNOWN_FILE);
    int calls = 0;
    BaseSetting::loadData([&] { ++calls; });
    // A caller can finish its own work after loadData() returns before the continuation runs, even
    // when the file is there at once.
    EXPECT_EQ(calls, 0);
    platform::Scheduler::main().tick();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(BaseSetting::guestId, "guest42");
}

// The game drops every pending call when it closes: a read dropped that way, before or after it
// completed, must free its reader (the sanitized build fails this test on a leak).
TEST_F(BaseSettingTest, AReadWhoseCallsAreDroppedLeavesNothingBehind) {
    writePlain(KNOWN_FILE);
    int calls = 0;
    BaseSetting::loadData([&] { ++calls; });
    // The first read is dropped before its tick and never answers; the second answers on the tick
    // below. The later clear and tick add nothing, so the total is 1.
    platform::Scheduler::main().clear();
    BaseSetting::loadData([&] { ++calls; });
    platform::Scheduler::main().tick();
    platform::Scheduler::main().clear();
    platform::Scheduler::main().tick();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(platform::Scheduler::main().empty());
}

TEST_F(BaseSettingTest, FirstRunWritesANewFileWithTheSystemLanguageWhichWinsLater) {
    BaseSetting::systemLanguage = "ja";
    EXPECT_EQ(load(), 1);
    EXPECT_TRUE(BaseSetting::isNew);
    // The system language goes into the new file only. The record's own language stays empty until
    // a later load reads it back.
    EXPECT_EQ(BaseSetting::lang, "");
    EXPECT_EQ(BaseSetting::firstname, "Me");
    EXPECT_EQ(BaseSetting::sensitivity, 2);
    EXPECT_EQ(BaseSetting::version, "0.1.0");
    EXPECT_TRUE(BaseSetting::hasTeach());
    const std::string plain = plainFile();
    for (const char* element :
         {"<IsNew>1</IsNew>", "<IsSysMust>0</IsSysMust>", "<Version>0.1.0</Version>", "<Sensitivity>2</Sensitivity>",
          "<Lang>ja</Lang>", "<guestId></guestId>", "<firstname>Me</firstname>", "<TeachStatus>0</TeachStatus>"}) {
        EXPECT_NE(plain.find(element), std::string::npos) << element;
    }

    // The phone is set to English later: the file's language stands.
    BaseSetting::reset();
    // Differs from the language in the file, so the check below shows which of the two wins.
    BaseSetting::systemLanguage = "en";
    EXPECT_EQ(load(), 1);
    EXPECT_EQ(BaseSetting::lang, "ja");
    EXPECT_TRUE(log_.empty());
}

TEST_F(BaseSettingTest, AFileThatCannotBeUnscrambledOrParsedChangesNothingButStartUpGoesOn) {
    // The cases fail at different stages: characters outside Base64, bytes that are not UTF-8, XML
    // that breaks off, and sound XML with the wrong root element.
    const std::string cases[] = {
        "this is $$$ not Base64",
        TulaString::base64Encode("\xFF\xFE\xFD"),                                   // not UTF-8 once unscrambled
        TulaString::encode("<TulaMobile><guestId>x</guest", TulaString::dataKey()), // cut short
        TulaString::encode("<Other><guestId>x</guestId></Other>", TulaString::dataKey()),
        "",
    };
    for (const std::string& content : cases) {
        SCOPED_TRACE(content);
        TempDir::write(file(), content);
        BaseSetting::reset();
        // A marker set after the reset: it survives only if the failed load leaves the record
        // untouched.
        BaseSetting::guestId = "kept";
        log_.clear();
        EXPECT_EQ(load(), 1);
        EXPECT_EQ(BaseSetting::guestId, "kept");
        EXPECT_EQ(BaseSetting::lang, "");
        // A damaged file is not taken for a first run, which would have written a new file over
        // it.
        EXPECT_FALSE(BaseSetting::isNew);
        EXPECT_FALSE(log_.empty());
        // Left for the next login to replace; a new file is not written over it.
        EXPECT_EQ(TempDir::read(file()), content);
    }
}

TEST_F(BaseSettingTest, AFileThatCannotBeReadStillLetsStartUpGoOn) {
    // A folder where the file should be: neither readable nor replaceable.
    std::filesystem::create_directories(file());
    // The continuation must run even though reading fails, or start-up would wait forever.
    EXPECT_EQ(load(), 1);
    EXPECT_FALSE(log_.empty());
}

// The unreadable file may hold the only copy of the account id: no write but the one after a
// completed login replaces it, and that one keeps it aside for recovery.
TEST_F(BaseSettingTest, AnUnreadableFileIsWrittenOverOnlyAfterALoginAndIsKeptAside) {
    const std::filesystem::path aside = dir_.path() / "save/BaseSetting.dat.bad";
    for (const std::string& content :
         {std::string("this is $$$ not Base64"),
          TulaString::encode("<TulaMobile><guestId>guest-old</guest", TulaString::dataKey())}) {
        SCOPED_TRACE(content);
        // The pass before leaves a kept file behind, which would break the check that none exists
        // before the login.
        std::filesystem::remove(aside);
        TempDir::write(file(), content);
        BaseSetting::reset();
        ASSERT_EQ(load(), 1);
        EXPECT_TRUE(BaseSetting::isFileUnreadable());
        // What start-up writes before the login answers (the new version's record) is refused.
        BaseSetting::version = "9.9.9";
        // Refused while the file counts as unreadable: the call answers false, the content stays
        // as it was and nothing is moved aside.
        EXPECT_FALSE(BaseSetting::updateSettingXml("en", false, true, false, false, false, "9.9.9", 2));
        EXPECT_EQ(TempDir::read(file()), content);
        EXPECT_FALSE(std::filesystem::exists(aside));

        // Lifts the hold. After the next write the old content is found under the .bad name and
        // the new record under the normal one.
        BaseSetting::loginCompleted();
        EXPECT_FALSE(BaseSetting::isFileUnreadable());
        BaseSetting::guestId = "guest-new";
        EXPECT_TRUE(BaseSetting::updateSettingXml("en"));
        EXPECT_EQ(TempDir::read(aside), content);
        EXPECT_NE(plainFile().find("<guestId>guest-new</guestId>"), std::string::npos) << plainFile();
        // Later writes leave the kept file alone.
        BaseSetting::firstname = "Bo";
        // If this write moved the file aside again, the .bad copy would hold the guest-new record
        // and the old account id would be lost.
        EXPECT_TRUE(BaseSetting::updateSettingXml("ja"));
        EXPECT_EQ(TempDir::read(aside), content);
    }
}

// The counterpart of the test above: after a good load, writing works without a login and leaves
// no .bad file.
TEST_F(BaseSettingTest, AReadableFileIsNeitherHeldNorMovedAside) {
    writePlain(KNOWN_FILE);
    ASSERT_EQ(load(), 1);
    EXPECT_FALSE(BaseSetting::isFileUnreadable());
    EXPECT_TRUE(BaseSetting::updateSettingXml("en"));
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "save/BaseSetting.dat.bad"));
}

// The text is read as a number and compared with one, so spaces around it and 1.0 still count.
// Words such as true are not numbers and give false, as does a missing element.
TEST_F(BaseSettingTest, OnlyTheNumberOneSetsAFlag) {
    const std::pair<const char*, bool> cases[] = {
        {"<IsSysMust>1</IsSysMust>", true},
        {"<IsSysMust> 1 </IsSysMust>", true},
        {"<IsSysMust>1.0</IsSysMust>", true},
        {"<IsSysMust>0</IsSysMust>", false},
        {"<IsSysMust>2</IsSysMust>", false},
        {"<IsSysMust>yes</IsSysMust>", false},
        {"<IsSysMust>true</IsSysMust>", false},
        {"<IsSysMust></IsSysMust>", false},
        {"", false},
    };
    for (const auto& [element, muted] : cases) {
        SCOPED_TRACE(element);
        writePlain(std::string("<?xml version=\"1.0\"?><TulaMobile>") + element +
                   "<Sensitivity>x</Sensitivity></TulaMobile>");
        BaseSetting::reset();
        // A value no file here contains: ending at 0 shows that the unreadable number x was stored
        // as zero, not skipped.
        BaseSetting::sensitivity = 9;
        EXPECT_EQ(load(), 1);
        EXPECT_EQ(BaseSetting::isSysMust, muted);
        EXPECT_EQ(BaseSetting::sensitivity, 0);
        // A missing text element gives an empty string, not the "Me" of a first run.
        EXPECT_EQ(BaseSetting::firstname, "");
    }
}

TEST_F(BaseSettingTest, HasTeachUntilAllTenTutorialFlagsAreSet) {
    bool* flags[] = {&BaseSetting::TeachNew,        &BaseSetting::TeachFriend, &BaseSetting::TeachLitter,
                     &BaseSetting::TeachCollection, &BaseSetting::TeachEat,    &BaseSetting::TeachFirstCat,
                     &BaseSetting::TeachVisit,      &BaseSetting::TeachTouch,  &BaseSetting::TeachAlbum,
                     &BaseSetting::TeachStatus};
    // The question is asked with zero to nine flags set and must be true each time; only the tenth
    // turns it to false.
    for (bool* f : flags) {
        EXPECT_TRUE(BaseSetting::hasTeach());
        *f = true;
    }
    EXPECT_FALSE(BaseSetting::hasTeach());
    // PlayStory is no tutorial flag: switching it off does not bring the tutorial back.
    BaseSetting::PlayStory = false;
    EXPECT_FALSE(BaseSetting::hasTeach());
}

TEST_F(BaseSettingTest, SystemLanguageMapsExactly) {
    // Only the four exact codes have a language of their own; the rest fall back to English. There
    // is no matching by prefix (ja-JP gives en), and the underscore form zh_CN is a result, not an
    // accepted input.
    const std::pair<const char*, const char*> cases[] = {
        {"zh-CN", "zh_CN"}, {"zh-TW", "zh_TW"}, {"ja", "ja"}, {"en", "en"}, {"zh-HK", "en"},
        {"zh", "en"},       {"ja-JP", "en"},    {"fr", "en"}, {"", "en"},   {"zh_CN", "en"},
    };
    for (const auto& [code, lang] : cases) {
        EXPECT_EQ(BaseSetting::mapSystemLanguage(code), lang) << code;
    }
}

TEST_F(BaseSettingTest, AFailedWriteKeepsTheRecordAndTheOldFile) {
    writePlain(KNOWN_FILE);
    const std::string before = TempDir::read(file());
    // The storage root becomes a file: the save folder cannot be reached.
    TulaParameter::setRoot(TulaParameter::FILE_TYPE_STORAGE, file().string());
    BaseSetting::guestId = "guest7";
    EXPECT_FALSE(BaseSetting::updateSettingXml("en"));
    // The change stays in memory although it could not be saved.
    EXPECT_EQ(BaseSetting::guestId, "guest7");
    EXPECT_FALSE(log_.empty());
    // file() is built from the temporary folder, not from the changed root, so it still names the
    // original file.
    EXPECT_EQ(TempDir::read(file()), before);
}
