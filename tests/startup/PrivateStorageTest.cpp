/*
 * Checks that the storage folder is chosen, created and filled so that other users of the machine
 * cannot get at it. The first helpers find a base folder that is private all the way up, because a
 * check of the whole path would otherwise fail for reasons outside the test. Each test makes a
 * PrivateFolder there, resolves a DeviceInfo from a made-up environment or redirects the storage
 * roots, and then compares permission bits. Where no private base exists, the tests skip.
 */
#include "platform/app/AppOptions.h"
#include "platform/app/DeviceInfo.h"
#include "support/TempDir.h"
#include "util/files/SaveTextFile.h"
#include "util/files/TulaParameter.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using platform::AppOptions;
using platform::DeviceInfo;
using util::TulaParameter;

// Keeps the nine permission bits and drops the file type and the sticky bit, so results compare
// directly with values such as 0700. A failed stat is reported as a test failure.
unsigned mode(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
}

// Whether no folder from the root down to `folder` lets other users write to it.
bool privateAllTheWay(const fs::path& folder) {
    // Grows by one component per round: /home/me/build is checked as /, /home, /home/me and
    // /home/me/build.
    fs::path walked;
    for (const auto& part : fs::absolute(folder)) {
        walked /= part;
        struct stat st {};
        // A component that cannot be examined counts as not private. The sticky bit does not help
        // either: a folder with mode 1777 is still writable by others.
        if (::stat(walked.c_str(), &st) != 0 || (st.st_mode & S_IWOTH) != 0) {
            return false;
        }
    }
    return true;
}

// Where a private folder can be made: the build tree, unless the checkout itself lies under a
// folder others can write to (a clone in /tmp), then the home folder.
fs::path privateBase() {
    // HOME may be unset; the null becomes an empty path, which the loop passes over.
    const char* home = std::getenv("HOME");
    for (const fs::path& candidate : {fs::current_path(), home ? fs::path(home) : fs::path()}) {
        if (!candidate.empty() && privateAllTheWay(candidate)) {
            return candidate;
        }
    }
    // An empty path means no candidate fits. Callers must test for it before making a
    // PrivateFolder, which would otherwise get a relative path.
    return {};
}

// A folder no other user can write to, nor any folder above it.
class PrivateFolder {
public:
    // The process id keeps test processes that run at the same time apart. An old folder of that
    // name is deleted first, and the mode is set explicitly because the one from
    // create_directories depends on the umask.
    PrivateFolder() : path_(privateBase() / ("pw-private-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
        fs::permissions(path_, fs::perms::owner_all);
    }
    ~PrivateFolder() {
        std::error_code ec;
        // The overload with an error code does not throw, which matters in a destructor.
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Resolves against the given map instead of the real environment, so the result does not depend on
// who runs the test. A missing name gives null, as getenv does; the returned pointers belong to
// env, which outlives the call.
DeviceInfo resolve(const AppOptions& options, const std::map<std::string, std::string>& env) {
    return DeviceInfo::resolve(options,
                               [&env](const char* name) -> const char* {
                                   auto it = env.find(name);
                                   return it == env.end() ? nullptr : it->second.c_str();
                               },
                               "/opt/pawbury/bin/pawbury", {});
}

TEST(PrivateStorageTest, AStorageFolderPickedWhereOthersCanWriteIsRefusedUnlessGiven) {
    if (privateBase().empty()) {
        GTEST_SKIP() << "neither the build tree nor HOME lies in folders only this user can write to";
    }
    PrivateFolder own;
    // Lies inside the private folder, so its own mode of 1777 is the sole reason for a refusal
    // here.
    const fs::path shared = own.path() / "shared";
    fs::create_directories(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    const TempDir tmp;
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        std::string given;
        bool refused;
    };
    // The temporary folder appears both as HOME, which is refused, and as a folder given
    // explicitly, which is accepted: the check applies to places picked by default, not to the
    // user's own choice. The folder shared/home is not created by the test, so its refusal has to
    // come from the folder above it.
    const std::vector<Case> cases = {
        {"no HOME", {}, "", true},
        {"HOME under the temporary folder", {{"HOME", tmp.str()}}, "", true},
        {"XDG data under the temporary folder",
         {{"HOME", own.path().string()}, {"XDG_DATA_HOME", tmp.str()}},
         "",
         true},
        {"HOME under a sticky folder everyone writes", {{"HOME", (shared / "home").string()}}, "", true},
        {"a private HOME", {{"HOME", own.path().string()}}, "", false},
        {"XDG data in a private folder, no HOME", {{"XDG_DATA_HOME", own.path().string()}}, "", false},
        {"given under the temporary folder", {}, (tmp.path() / "store").string(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppOptions options;
        options.storageDir = c.given;
        const DeviceInfo d = resolve(options, c.env);
        EXPECT_EQ(!d.storageError.empty(), c.refused) << d.storageError;
        if (c.refused) {
            // The message has to name the option that gets the user out of the refusal.
            EXPECT_NE(d.storageError.find("--storage-dir"), std::string::npos) << d.storageError;
        }
    }
}

TEST(PrivateStorageTest, TheStorageFolderIsMadeForItsOwnerOnly) {
    if (privateBase().empty()) {
        GTEST_SKIP() << "neither the build tree nor HOME lies in folders only this user can write to";
    }
    PrivateFolder own;
    AppOptions options;
    DeviceInfo d = resolve(options, {{"HOME", own.path().string()}});
    std::string error;
    ASSERT_TRUE(d.makeStorageDir(error)) << error;
    EXPECT_EQ(mode(d.storageDir), 0700u);

    // The default folder an earlier version left open is closed; a given one keeps its mode.
    fs::permissions(d.storageDir, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(d.makeStorageDir(error)) << error;
    EXPECT_EQ(mode(d.storageDir), 0700u);
    const fs::path given = own.path() / "given";
    fs::create_directories(given);
    fs::permissions(given, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    options.storageDir = given.string();
    // The empty environment shows that a given folder needs no HOME. Its mode 0750 must come
    // through unchanged.
    d = resolve(options, {});
    ASSERT_TRUE(d.makeStorageDir(error)) << error;
    EXPECT_EQ(mode(given), 0750u);
}

TEST(PrivateStorageTest, FilesInThePrivateStorageAreTheOwnersAlone) {
    if (privateBase().empty()) {
        GTEST_SKIP() << "neither the build tree nor HOME lies in folders only this user can write to";
    }
    PrivateFolder own;
    const std::string saved = TulaParameter::root(TulaParameter::FILE_TYPE_STORAGE);
    const std::string savedDocs = TulaParameter::root(TulaParameter::FILE_TYPE_Doc);
    TulaParameter::setRoot(TulaParameter::FILE_TYPE_STORAGE, (own.path() / "storage").string());
    TulaParameter::setRoot(TulaParameter::FILE_TYPE_Doc, (own.path() / "docs").string());
    for (int run = 0; run < 2; ++run) {
        // The second write replaces a file that an earlier version left readable by everyone.
        util::SaveTextFile file(TulaParameter::FILE_TYPE_STORAGE, "save/deep", "BaseSetting.dat");
        EXPECT_TRUE(file.writeText("secret"));
        EXPECT_TRUE(file.close());
        EXPECT_EQ(mode(own.path() / "storage/save/deep/BaseSetting.dat"), 0600u);
        // Mode 0777 is left behind on purpose: the second pass gives 0600 only if the replacement
        // does not take over the mode of the old file.
        fs::permissions(own.path() / "storage/save/deep/BaseSetting.dat", fs::perms::all);
    }
    // Both levels were missing at first, so each folder the writer creates has to be private, not
    // just the innermost.
    EXPECT_EQ(mode(own.path() / "storage/save"), 0700u);
    EXPECT_EQ(mode(own.path() / "storage/save/deep"), 0700u);

    util::SaveTextFile shared(TulaParameter::FILE_TYPE_Doc, "", "note.txt");
    EXPECT_TRUE(shared.writeText("for everyone"));
    EXPECT_TRUE(shared.close());
    // The umask can be read only by setting it, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // Documents follow the usual rule for new files: with a umask of 022 this is 0666 & ~022 =
    // 0644.
    EXPECT_EQ(mode(own.path() / "docs/note.txt"), 0666u & ~mask);
    TulaParameter::setRoot(TulaParameter::FILE_TYPE_STORAGE, saved);
    TulaParameter::setRoot(TulaParameter::FILE_TYPE_Doc, savedDocs);
}

} // namespace
